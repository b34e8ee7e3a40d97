/*
 * Writes a cursor file with one image in a single pass, appending fields in file order: directory,
 * entry, info header, colour rows, mask rows. Sizes are worked out first because the entry states
 * them before the data. The recipe's type, depth, compression, offset and height flag change only
 * the stored fields, never the layout that follows them.
 */
#include "tests/support/CursorFileWriter.h"

#include <cstddef>

namespace {

void put16(std::vector<std::uint8_t>& out, unsigned v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

} // namespace

std::vector<std::uint8_t> makeCursorFile(const CursorRecipe& r)
{
    const auto side = static_cast<std::uint32_t>(r.side);
    // One bit a pixel, rounded up to 4 bytes: side 32 gives 4, side 33 gives 8.
    const std::uint32_t maskStride = (side + 31) / 32 * 4;
    const std::uint32_t colourBytes = side * side * 4;
    const std::uint32_t maskBytes = maskStride * side;
    std::vector<std::uint8_t> out;
    put16(out, 0);
    put16(out, r.type);
    put16(out, 1);
    // A side of 256 is cut to 0 here, which is how the format spells 256.
    out.push_back(static_cast<std::uint8_t>(side));
    out.push_back(static_cast<std::uint8_t>(side));
    put16(out, 0);
    put16(out, static_cast<unsigned>(r.hotX));
    put16(out, static_cast<unsigned>(r.hotY));
    put32(out, 40 + colourBytes + maskBytes);
    // The image really starts at 6 + 16 = 22, whatever offset is stored.
    put32(out, r.imageOffset);
    put32(out, 40);
    put32(out, side);
    put32(out, r.doubledHeight ? side * 2 : side);
    put16(out, 1);
    put16(out, r.bitsPerPixel);
    put32(out, r.compression);
    put32(out, colourBytes + maskBytes);
    for (int i = 0; i < 4; ++i)
        put32(out, 0);
    // Unchecked: pixels must hold at least side * side entries.
    const auto pixel = [&](std::uint32_t x, std::uint32_t y) { return r.pixels[static_cast<std::size_t>(y * side + x)]; };
    // Tests y before lowering it, so the unsigned counter ends after row 0 instead of wrapping
    // round.
    for (std::uint32_t y = side; y-- > 0;)
        for (std::uint32_t x = 0; x < side; ++x)
            put32(out, pixel(x, y));
    for (std::uint32_t y = side; y-- > 0;) {
        std::vector<std::uint8_t> row(maskStride, 0);
        for (std::uint32_t x = 0; x < side; ++x)
            if ((pixel(x, y) >> 24) == 0)
                row[x / 8] = static_cast<std::uint8_t>(row[x / 8] | (0x80 >> (x % 8)));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}
