#include "plugins/effect/PixelRows.h"

#include "plugins/effect/PixelBlend.h"

#include <cstddef>

namespace {

// The bytes of a row: every product of a byte and a weight fits 16 bits.
std::uint8_t mixByte(std::uint8_t a, std::uint8_t b, std::uint16_t wa, std::uint16_t wb)
{
    return static_cast<std::uint8_t>(static_cast<std::uint16_t>(a * wa + b * wb) >> 8);
}

const std::uint8_t* bytesOf(const std::uint32_t* p)
{
    return reinterpret_cast<const std::uint8_t*>(p);
}

// r * cr + b * cb for the red and blue lanes of x = p & 0x00FF00FF in one
// multiply: both products land in the upper half, neither carries.
std::uint32_t redBlue(std::uint32_t x, std::uint32_t cr, std::uint32_t cb)
{
    return (x * (cb << 16 | cr)) >> 16;
}

} // namespace

void blendRows(std::uint32_t* out, const std::uint32_t* a, const std::uint32_t* b, int n, std::uint32_t w)
{
    std::uint8_t* __restrict o = reinterpret_cast<std::uint8_t*>(out);
    const std::uint8_t* __restrict x = bytesOf(a);
    const std::uint8_t* __restrict y = bytesOf(b);
    const auto wb = static_cast<std::uint16_t>(w), wa = static_cast<std::uint16_t>(kWeightOne - w);
    const std::size_t bytes = static_cast<std::size_t>(n) * 4;
    for (std::size_t i = 0; i < bytes; ++i)
        o[i] = mixByte(x[i], y[i], wa, wb);
}

void blendRowsByByte(std::uint32_t* out, const std::uint32_t* a, const std::uint32_t* b, int n,
    const std::uint16_t* weights)
{
    std::uint8_t* __restrict o = reinterpret_cast<std::uint8_t*>(out);
    const std::uint8_t* __restrict x = bytesOf(a);
    const std::uint8_t* __restrict y = bytesOf(b);
    const std::uint16_t* __restrict w = weights;
    const std::size_t bytes = static_cast<std::size_t>(n) * 4;
    for (std::size_t i = 0; i < bytes; ++i)
        o[i] = mixByte(x[i], y[i], static_cast<std::uint16_t>(kWeightOne - w[i]), w[i]);
}

void scaleRow(std::uint32_t* out, const std::uint32_t* in, int n, std::uint32_t f)
{
    std::uint32_t* __restrict o = out;
    const std::uint32_t* __restrict p = in;
    for (int i = 0; i < n; ++i)
        o[i] = scalePixel(p[i], f);
}

void greyRow(std::uint32_t* out, const std::uint32_t* in, int n)
{
    std::uint32_t* __restrict o = out;
    const std::uint32_t* __restrict p = in;
    for (int i = 0; i < n; ++i) {
        // The luma weights of greyOf.
        const std::uint32_t g = (redBlue(p[i] & 0x00FF00FFu, 77, 29) + ((p[i] >> 8) & 0xFFu) * 150) >> 8;
        o[i] = (p[i] & 0xFF000000u) | g * 0x00010101u;
    }
}

void sepiaRow(std::uint32_t* out, const std::uint32_t* in, int n)
{
    std::uint32_t* __restrict o = out;
    const std::uint32_t* __restrict p = in;
    for (int i = 0; i < n; ++i) {
        // The usual sepia matrix in 8-bit fixed point, each row clamped.
        const std::uint32_t rb = p[i] & 0x00FF00FFu, g = (p[i] >> 8) & 0xFFu;
        const std::uint32_t sr = (redBlue(rb, 101, 48) + g * 197) >> 8;
        const std::uint32_t sg = (redBlue(rb, 89, 43) + g * 176) >> 8;
        const std::uint32_t sb = (redBlue(rb, 70, 34) + g * 137) >> 8;
        o[i] = (p[i] & 0xFF000000u) | (sr < 255 ? sr : 255) << 16 | (sg < 255 ? sg : 255) << 8 | (sb < 255 ? sb : 255);
    }
}

void gainRow(std::uint32_t* out, const std::uint32_t* in, int n, std::uint32_t gain)
{
    std::uint32_t* __restrict o = out;
    const std::uint32_t* __restrict p = in;
    for (int i = 0; i < n; ++i) {
        // Red and blue in two 16-bit lanes (255 * 255 fits one); each lane
        // ends below 1024, and one past 255 has bit 8 or 9 set.
        std::uint32_t rb = (((p[i] & 0x00FF00FFu) * gain) >> 6) & 0x03FF03FFu;
        const std::uint32_t over = (rb >> 8) & 0x00030003u;
        rb = (rb | ((over | over >> 1) & 0x00010001u) * 0xFFu) & 0x00FF00FFu;
        const std::uint32_t g = (((p[i] >> 8) & 0xFFu) * gain) >> 6;
        o[i] = (p[i] & 0xFF000000u) | rb | (g < 255 ? g : 255) << 8;
    }
}
