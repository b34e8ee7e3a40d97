// image-seeds: writes the BMP and GIF seed files of the fuzz targets into a
// folder, with the test fixture writers.

#include "tests/support/BmpWriter.h"
#include "tests/support/GifWriter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

bool write(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closing comes before the test of ok, so a short write does not leak the handle and a failed
    // flush counts as a failure.
    return std::fclose(f) == 0 && ok;
}

// Rows of values below modulus, which must not be 0. At x = 2, y = 1 the sum is 10 + 3 + 2 = 15,
// which stays 15 for 16 colours and becomes 3 for 4.
std::vector<std::vector<std::uint32_t>> pattern(int w, int h, std::uint32_t modulus)
{
    std::vector<std::vector<std::uint32_t>> rows(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            rows[static_cast<std::size_t>(y)].push_back(static_cast<std::uint32_t>(x * 5 + y * 3 + x * y) % modulus);
    return rows;
}

// An even ramp from black to white: 16 entries step by 17, so entry 1 is 0x111111. A single entry
// divides by 1 instead of 0 and is black.
std::vector<std::uint32_t> greys(std::size_t n)
{
    std::vector<std::uint32_t> t;
    for (std::size_t i = 0; i < n; ++i)
        t.push_back(static_cast<std::uint32_t>(i * 255 / (n > 1 ? n - 1 : 1)) * 0x010101u);
    return t;
}

// Compression 1 goes with 8 bits and 2 with 4 bits; the callers keep to this. The width of 7 makes
// most depths need row padding: at 24 bits, 21 bytes become 24.
std::vector<std::uint8_t> bmp(int bits, std::uint32_t compression, bool topDown)
{
    BmpRecipe s;
    s.width = 7;
    // A negative height marks top-down rows in a BMP, so it has to agree with the order given to
    // packBmpRows.
    s.height = topDown ? -5 : 5;
    s.bitsPerPixel = bits;
    s.compression = compression;
    // Both the palette size and the limit of the pattern. The largest pattern sum is 30 + 12 + 24
    // = 66, so only the 1 and 4 bit files wrap.
    const std::uint32_t colours = bits <= 8 ? 1u << bits : 0xFFFFFFu;
    if (bits <= 8)
        s.palette = greys(colours);
    auto rows = pattern(7, 5, colours);
    if (compression == 1 || compression == 2) {
        std::vector<std::vector<std::uint8_t>> indexes;
        // Narrows each value to a byte, which loses nothing as the run-length files have at most
        // 256 colours.
        for (const auto& r : rows)
            indexes.emplace_back(r.begin(), r.end());
        s.pixelData = encodeBmpRle(indexes, compression == 2);
    } else {
        s.pixelData = packBmpRows(rows, bits, topDown);
    }
    if (compression == 3)
        s.masks = bits == 16 ? std::array<std::uint32_t, 3> { 0xF800, 0x07E0, 0x001F }
                             : std::array<std::uint32_t, 3> { 0xFF0000, 0xFF00, 0xFF };
    return makeBmp(s);
}

// Three frames, each inset by one more pixel (9 x 6, 7 x 4, 5 x 2), with disposal 0, 1 and 2, so
// that composing over earlier frames is exercised.
std::vector<std::uint8_t> animatedGif(bool interlaced, bool transparency)
{
    GifRecipe s;
    s.width = 9;
    s.height = 6;
    s.globalTable = greys(16);
    for (int i = 0; i < 3; ++i) {
        GifFrameRecipe f;
        f.left = i;
        f.top = i;
        f.width = 9 - 2 * i;
        f.height = 6 - 2 * i;
        // The second frame has its own table of 4 colours, so its indexes must stay below 4; the
        // others use the global 16. Transparent index 3 exists in both.
        for (const auto& r : pattern(f.width, f.height, i == 1 ? 4 : 16))
            f.indexes.insert(f.indexes.end(), r.begin(), r.end());
        f.graphicControl = true;
        f.disposal = i;
        f.delay = 10 * i;
        f.transparentIndex = transparency ? 3 : -1;
        f.interlaced = interlaced;
        if (i == 1)
            f.localTable = greys(4);
        s.frames.push_back(f);
    }
    s.frames[0].blocksBefore = { loopExtension(), commentExtension("seed") };
    std::vector<Bytes> runs;
    // 54 is 9 x 6, one byte for each pixel of the whole picture, not of the inset frame; the
    // values are 40, 100 and 160.
    for (int i = 0; i < 3; ++i)
        runs.push_back(Bytes(54, static_cast<std::uint8_t>(40 + 60 * i)));
    PrivateAlphaBlock block;
    block.transparency = transparency;
    block.payload = privateAlphaPayload(runs, 3);
    block.frameCountByte = 3;
    s.blocksAfter = { privateAlphaExtension(block) };
    return makeGif(s);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: image-seeds FOLDER\n");
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = true;
    // write stands before ok so that the remaining files are still tried after a failure. The bmp
    // and gif subfolders must exist.
    ok = write(dir + "/bmp/1.bmp", bmp(1, 0, false)) && ok;
    ok = write(dir + "/bmp/4.bmp", bmp(4, 0, false)) && ok;
    ok = write(dir + "/bmp/8.bmp", bmp(8, 0, true)) && ok;
    ok = write(dir + "/bmp/16.bmp", bmp(16, 0, false)) && ok;
    ok = write(dir + "/bmp/24.bmp", bmp(24, 0, true)) && ok;
    ok = write(dir + "/bmp/32.bmp", bmp(32, 0, false)) && ok;
    ok = write(dir + "/bmp/rle8.bmp", bmp(8, 1, false)) && ok;
    ok = write(dir + "/bmp/rle4.bmp", bmp(4, 2, false)) && ok;
    ok = write(dir + "/bmp/fields16.bmp", bmp(16, 3, false)) && ok;
    ok = write(dir + "/bmp/fields32.bmp", bmp(32, 3, false)) && ok;
    ok = write(dir + "/gif/plain.gif", animatedGif(false, false)) && ok;
    ok = write(dir + "/gif/interlaced.gif", animatedGif(true, true)) && ok;
    if (!ok) {
        std::fprintf(stderr, "image-seeds: cannot write into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
