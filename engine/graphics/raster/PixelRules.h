#pragma once

// The pixel formulas of the rasterizer, each written once. Pixels are
// 0xAARRGGBB words, not premultiplied; every blend writes alpha 0xFF.

#include "engine/graphics/raster/ColorRGBA.h"

#include <cstdint>

// alpha << 24 | red << 16 | green << 8 | blue from the channels 3, 0, 1, 2.
constexpr std::uint32_t packColor(const ColorRGBA& c)
{
    return (static_cast<std::uint32_t>(c.c[3]) & 0xFFu) << 24 | (static_cast<std::uint32_t>(c.c[0]) & 0xFFu) << 16
        | (static_cast<std::uint32_t>(c.c[1]) & 0xFFu) << 8 | (static_cast<std::uint32_t>(c.c[2]) & 0xFFu);
}

// The source s over d with weight w (0 to 255): 255 stores the colour of s,
// anything less gives each colour channel d + floor(w * (s - d) / 256);
// alpha becomes 0xFF either way. Written as (d * (256 - w) + s * w) >> 8,
// which is the same floor, with red and blue side by side in one word.
constexpr std::uint32_t blendPixel(std::uint32_t d, std::uint32_t s, int w)
{
    if (w >= 255)
        return 0xFF000000u | (s & 0x00FFFFFFu);
    const auto ws = static_cast<std::uint32_t>(w);
    const std::uint32_t wd = 256 - ws;
    const std::uint32_t rb = (((d & 0x00FF00FFu) * wd + (s & 0x00FF00FFu) * ws) >> 8) & 0x00FF00FFu;
    const std::uint32_t g = (((d & 0x0000FF00u) * wd + (s & 0x0000FF00u) * ws) >> 8) & 0x0000FF00u;
    return 0xFF000000u | rb | g;
}

// d + floor(w * (s - d) / 65536) per colour channel for a weight w that is a
// product of two 8-bit factors; alpha becomes 0xFF.
constexpr std::uint32_t blendPixel2(std::uint32_t d, std::uint32_t s, int w)
{
    std::uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const int dc = static_cast<int>((d >> shift) & 0xFFu);
        const int sc = static_cast<int>((s >> shift) & 0xFFu);
        out |= static_cast<std::uint32_t>(dc + ((w * (sc - dc)) >> 16)) << shift;
    }
    return out;
}

// The texel s times the colour c per channel, truncated: s * c / 256; alpha 0xFF.
constexpr std::uint32_t modulatePixel(std::uint32_t s, std::uint32_t c)
{
    std::uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8)
        out |= ((((s >> shift) & 0xFFu) * ((c >> shift) & 0xFFu)) >> 8) << shift;
    return out;
}

// d + floor(w * (s * c - 256 * d) / 65536) per channel for one 8-bit weight;
// with twoWeights, w is a product of two and the divisor 16777216. Alpha 0xFF.
template<bool TwoWeights>
constexpr std::uint32_t blendModulated(std::uint32_t d, std::uint32_t s, std::uint32_t c, int w)
{
    std::uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::int64_t dc = (d >> shift) & 0xFFu;
        const std::int64_t sc = ((s >> shift) & 0xFFu) * ((c >> shift) & 0xFFu);
        const std::int64_t delta = (w * (sc - 256 * dc)) >> (TwoWeights ? 24 : 16);
        out |= static_cast<std::uint32_t>(dc + delta) << shift;
    }
    return out;
}

// The cell of a fill pattern: 0 the back colour, 1 the colour, any other value
// transparent black; both colours packed, stored as they are.
constexpr std::uint32_t patternPixel(std::uint8_t cell, std::uint32_t color, std::uint32_t backColor)
{
    return cell == 0 ? backColor : cell == 1 ? color : 0u;
}
