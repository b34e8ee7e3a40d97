#pragma once

// The alpha of a pixel taken from its colour, by the channel numbers that
// surface copies and textures share: 0 opaque, 1 luminance, 2 inverted
// luminance, 3 red, 4 inverted red, 5 green, 6 inverted green, 7 blue,
// 8 inverted blue. Other numbers give opaque.

#include <cstdint>

constexpr int kChannelAlphaModes = 9;

template<int Mode>
constexpr std::uint8_t channelAlpha(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    if constexpr (Mode == 1 || Mode == 2) {
        const float luminance = static_cast<float>(r) * 0.2999f + static_cast<float>(g) * 0.587f
            + static_cast<float>(b) * 0.114f;
        // Truncation toward zero; 255 - 255.23 for white becomes 0.
        const int v = static_cast<int>(Mode == 1 ? luminance : 255.0f - luminance);
        return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
    } else if constexpr (Mode == 3) {
        return r;
    } else if constexpr (Mode == 4) {
        return static_cast<std::uint8_t>(255 - r);
    } else if constexpr (Mode == 5) {
        return g;
    } else if constexpr (Mode == 6) {
        return static_cast<std::uint8_t>(255 - g);
    } else if constexpr (Mode == 7) {
        return b;
    } else if constexpr (Mode == 8) {
        return static_cast<std::uint8_t>(255 - b);
    } else {
        return 255;
    }
}

// The same for a mode known only at run time (tests, single pixels).
std::uint8_t channelAlphaOf(int mode, std::uint8_t r, std::uint8_t g, std::uint8_t b);

// Sets the alpha byte of every 32-bit pixel (blue, green, red, alpha) of the
// rows from the pixel's own colour.
void applyChannelAlpha(std::uint8_t* pixels, int width, int height, int pitch, int mode);
