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

// d + floor(w * (s - d) / 256), with an arithmetic shift.
constexpr std::uint32_t blendChannel(std::uint32_t d, std::uint32_t s, int w)
{
    const int dc = static_cast<int>(d & 0xFFu);
    const int sc = static_cast<int>(s & 0xFFu);
    return static_cast<std::uint32_t>(dc + ((w * (sc - dc)) >> 8));
}

// The source s over d with weight w (0 to 255): 255 stores the colour of s,
// anything less blends each colour channel; alpha becomes 0xFF either way.
constexpr std::uint32_t blendPixel(std::uint32_t d, std::uint32_t s, int w)
{
    if (w >= 255)
        return 0xFF000000u | (s & 0x00FFFFFFu);
    return 0xFF000000u | blendChannel(d >> 16, s >> 16, w) << 16 | blendChannel(d >> 8, s >> 8, w) << 8
        | blendChannel(d, s, w);
}
