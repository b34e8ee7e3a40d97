/*
 * Writes a text header, then the pixels one converted row at a time, stopping at the first short
 * write.
 */
#include "tools/support/PamWriter.h"

#include "platform/base/Files.h"

#include <cstddef>
#include <cstdio>
#include <vector>

bool writePam(const std::string& path, const std::uint8_t* pixels, int width, int height, int pitch)
{
    FilePtr f = openFile(path, "wb");
    if (!f)
        return false;
    std::fprintf(f.get(), "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n", width,
        height);
    // Holds pixels only, so the padding that pitch may add stays out: width 2 with pitch 12 writes
    // 8 bytes a row.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 4);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* src = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
            // Blue and red change places, since the file wants red first.
            row[x * 4] = src[x * 4 + 2];
            row[x * 4 + 1] = src[x * 4 + 1];
            row[x * 4 + 2] = src[x * 4];
            row[x * 4 + 3] = src[x * 4 + 3];
        }
        if (std::fwrite(row.data(), 1, row.size(), f.get()) != row.size())
            return false;
    }
    // Buffered bytes may reach the disk only at this close, so its result counts too.
    return std::fclose(f.release()) == 0;
}
