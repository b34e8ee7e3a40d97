#pragma once

// The pixel formulas of the rasterizer, each written once. Pixels are
// 0xAARRGGBB words, not premultiplied; every blend writes alpha 0xFF.

#include "engine/graphics/Matrix4.h"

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
