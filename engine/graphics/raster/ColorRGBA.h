#pragma once

// The integer colour record of the render context. Plain data; any thread.

#include <cstdint>

// Four channels 0 to 255: 0 red, 1 green, 2 blue, 3 alpha.
struct ColorRGBA {
    std::int32_t c[4];

    // which: 0 all four; 1 channels 0-2; 2, 3, 4, 5 channel 0, 1, 2, 3 alone;
    // anything else changes nothing.
    static void set(ColorRGBA* color, int which, std::uint8_t c0, std::uint8_t c1, std::uint8_t c2, std::uint8_t c3);
    // Each channel the float truncated toward zero, then its low 8 bits.
    static void fromFloats(ColorRGBA* color, float f0, float f1, float f2, float f3);
};
