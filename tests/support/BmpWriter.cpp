/*
 * Builds the bytes of Windows bitmaps for tests. Pixel rows are first turned into stored bytes,
 * either packed at a given depth or run-length encoded, and the caller puts the result into a
 * recipe's pixelData. makeBmp then lays out headers, colour masks, palette and pixel data in that
 * order. It copies the pixel data without checking it against the size, depth or compression named
 * in the recipe, so the caller has to keep them in step or may let them disagree on purpose.
 */
#include "tests/support/BmpWriter.h"

#include <algorithm>
#include <cstddef>

namespace {

// Overwrites bytes already in the buffer, low byte first, and does not grow it: at + 1 must be a
// valid index.
void put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

} // namespace

std::vector<std::uint8_t> makeBmp(const BmpRecipe& recipe)
{
    // The layout keeps room for at least 40 bytes even when the recipe asks for fewer. The field
    // at offset 14 still gets the smaller number, so a wrong size can be stored without moving
    // anything else.
    const std::size_t infoSize = std::max<std::uint32_t>(recipe.infoSize, 40);
    std::size_t headers = 14 + infoSize;
    // An info header of 52 bytes or more already covers the masks at offsets 54 to 65. A shorter
    // one does not, so the palette and pixels must start at 66 or they would overlap the masks.
    if (recipe.compression == 3 && infoSize < 52)
        headers = 54 + 12; // the masks follow a short info header
    // Zero filling matters: the fields not written below, such as the reserved words of the file
    // header, stay 0.
    std::vector<std::uint8_t> b(headers + recipe.palette.size() * 4, 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 14, recipe.infoSize);
    put32(b, 18, static_cast<std::uint32_t>(recipe.width));
    put32(b, 22, static_cast<std::uint32_t>(recipe.height));
    put16(b, 26, 1);
    put16(b, 28, static_cast<std::uint32_t>(recipe.bitsPerPixel));
    put32(b, 30, recipe.compression);
    put32(b, 34, static_cast<std::uint32_t>(recipe.pixelData.size()));
    put32(b, 38, 2835); // 72 dots an inch
    put32(b, 42, 2835);
    put32(b, 46, static_cast<std::uint32_t>(recipe.colorsUsed < 0 ? static_cast<long long>(recipe.palette.size())
                                                              : recipe.colorsUsed));
    if (recipe.compression == 3)
        for (std::size_t i = 0; i < 3; ++i)
            put32(b, 54 + 4 * i, recipe.masks[i]);
    // The fourth byte of a palette entry is reserved, so whatever the recipe has in the top byte
    // is cleared.
    for (std::size_t i = 0; i < recipe.palette.size(); ++i)
        put32(b, headers + 4 * i, recipe.palette[i] & 0xFFFFFFu);
    // Has to be taken before the pixels are appended, while the size of the buffer is still the
    // place where they begin.
    const std::size_t pixelOffset = b.size();
    b.insert(b.end(), recipe.pixelData.begin(), recipe.pixelData.end());
    // Known only now that the pixels are in. A plain 4 x 3 bitmap at 24 bits has 12-byte rows, so
    // the size is 54 + 36 = 90 and the pixel offset 54.
    put32(b, 2, static_cast<std::uint32_t>(recipe.fileSizeField < 0 ? static_cast<long long>(b.size()) : recipe.fileSizeField));
    put32(b, 10, static_cast<std::uint32_t>(recipe.pixelOffsetField < 0 ? static_cast<long long>(pixelOffset)
                                                                   : recipe.pixelOffsetField));
    return b;
}

std::vector<std::uint8_t> packBmpRows(const std::vector<std::vector<std::uint32_t>>& rowsTopFirst, int bitsPerPixel,
    bool topDown)
{
    std::vector<std::uint8_t> out;
    const std::size_t count = rowsTopFirst.size();
    for (std::size_t r = 0; r < count; ++r) {
        const auto& row = rowsTopFirst[topDown ? r : count - 1 - r];
        // Rounds the row's bits up to whole 32-bit words: 3 pixels at 24 bits are 72 bits, so 3
        // words or 12 bytes. The padding stays 0.
        std::vector<std::uint8_t> bytes((row.size() * static_cast<std::size_t>(bitsPerPixel) + 31) / 32 * 4, 0);
        for (std::size_t x = 0; x < row.size(); ++x) {
            const std::uint32_t v = row[x];
            switch (bitsPerPixel) {
            case 1:
                // The leftmost pixel sits in the highest bit, so x = 0 goes to bit 7 and x = 7 to
                // bit 0.
                bytes[x / 8] = static_cast<std::uint8_t>(bytes[x / 8] | (v & 1u) << (7 - x % 8));
                break;
            case 4:
                // The left pixel of each pair takes the high nibble.
                bytes[x / 2] = static_cast<std::uint8_t>(bytes[x / 2] | (v & 15u) << (x % 2 ? 0 : 4));
                break;
            case 8:
                bytes[x] = static_cast<std::uint8_t>(v);
                break;
            case 16:
                put16(bytes, 2 * x, v);
                break;
            case 24:
                bytes[3 * x] = static_cast<std::uint8_t>(v);
                bytes[3 * x + 1] = static_cast<std::uint8_t>(v >> 8);
                bytes[3 * x + 2] = static_cast<std::uint8_t>(v >> 16);
                break;
            default:
                put32(bytes, 4 * x, v);
                break;
            }
        }
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

std::vector<std::uint8_t> encodeBmpRle(const std::vector<std::vector<std::uint8_t>>& rowsTopFirst, bool nibbles)
{
    std::vector<std::uint8_t> out;
    // Writes an absolute run: a zero, the count, then the values themselves. The format uses
    // counts 0, 1 and 2 after a zero as codes (end of line, end of bitmap, move), so n must be 3
    // to 255.
    auto absolute = [&](const std::uint8_t* p, std::size_t n) {
        out.push_back(0);
        out.push_back(static_cast<std::uint8_t>(n));
        std::size_t bytes = 0;
        for (std::size_t i = 0; i < n; i += nibbles ? 2 : 1, ++bytes) {
            if (nibbles)
                out.push_back(static_cast<std::uint8_t>(p[i] << 4 | (i + 1 < n ? p[i + 1] & 15 : 0)));
            else
                out.push_back(p[i]);
        }
        // Absolute data is padded to an even number of bytes, counted in bytes and not in pixels:
        // 5 nibbles take 3 bytes and get one more.
        if (bytes % 2)
            out.push_back(0);
    };
    for (auto r = rowsTopFirst.rbegin(); r != rowsTopFirst.rend(); ++r) {
        const auto& row = *r;
        std::size_t x = 0;
        while (x < row.size()) {
            std::size_t run = 1;
            while (x + run < row.size() && run < 255 && row[x + run] == row[x])
                ++run;
            // With fewer than 3 pixels left an absolute run is impossible, so even unequal values
            // go out as runs: a tail of 7, 8 becomes 1 7 1 8.
            if (run >= 3 || row.size() - x < 3) {
                // A run; RLE4 runs repeat one nibble when both nibbles are equal.
                out.push_back(static_cast<std::uint8_t>(run));
                // Multiplying by 17 copies the nibble into both halves: 5 becomes 0x55.
                out.push_back(nibbles ? static_cast<std::uint8_t>((row[x] & 15) * 17) : row[x]);
                x += run;
                continue;
            }
            std::size_t n = 0;
            // Gathers pixels group by group until a run of 3 or more begins, which is cheaper to
            // encode as a run.
            while (x + n < row.size() && n < 255) {
                std::size_t same = 1;
                while (x + n + same < row.size() && row[x + n + same] == row[x + n])
                    ++same;
                if (same >= 3)
                    break;
                n += same;
            }
            // n can be too small or too large. In 1 2 2 2 the gathering stops after one pixel, so
            // 1 2 2 is written as absolute and the last 2 as a run. A pair met at 254 gives 256,
            // which does not fit the count byte.
            n = std::min<std::size_t>(std::max<std::size_t>(n, 3), 255);
            n = std::min(n, row.size() - x);
            absolute(row.data() + x, n);
            x += n;
        }
        out.push_back(0);
        out.push_back(0);
    }
    out.push_back(0);
    out.push_back(1);
    return out;
}
