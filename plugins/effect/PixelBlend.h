#pragma once

// The pixel formulas of the effects, each written once: two pixels mixed by a
// weight, a colour scaled, the grey of a colour. Pixels are 0xAARRGGBB, not
// premultiplied; all four channels mix alike. Two channels at a time in one
// 32-bit word (red and blue, alpha and green), so that loops over rows of
// them vectorise.

#include <cstdint>

// Weights run 0 to 256: 0 gives a, 256 gives b, exactly.
constexpr int kWeightOne = 256;

// a * (256 - w) + b * w over 256, per channel, rounded down.
inline std::uint32_t blendPixel(std::uint32_t a, std::uint32_t b, std::uint32_t w)
{
    const std::uint32_t v = kWeightOne - w;
    // Each 16-bit lane holds at most 255 * 256, so no lane carries into the next.
    const std::uint32_t rb = ((a & 0x00FF00FFu) * v + (b & 0x00FF00FFu) * w) >> 8 & 0x00FF00FFu;
    const std::uint32_t ag = (((a >> 8) & 0x00FF00FFu) * v + ((b >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
    return rb | ag;
}

// Red, green and blue times f over 256 (f 0 to 256); alpha kept.
inline std::uint32_t scalePixel(std::uint32_t p, std::uint32_t f)
{
    const std::uint32_t rb = ((p & 0x00FF00FFu) * f) >> 8 & 0x00FF00FFu;
    const std::uint32_t g = ((p & 0x0000FF00u) * f) >> 8 & 0x0000FF00u;
    return (p & 0xFF000000u) | rb | g;
}

// The luma of a colour (0.299, 0.587, 0.114 in 8-bit fixed point).
inline std::uint32_t greyOf(std::uint32_t p)
{
    return (((p >> 16) & 0xFFu) * 77 + ((p >> 8) & 0xFFu) * 150 + (p & 0xFFu) * 29) >> 8;
}

// The opaque-alpha-kept pixel of grey level g.
inline std::uint32_t greyPixel(std::uint32_t p, std::uint32_t g)
{
    return (p & 0xFF000000u) | g << 16 | g << 8 | g;
}

// A weight from a fraction 0..1 (clamped), rounded to the nearest step.
inline std::uint32_t weightOf(float f)
{
    if (!(f > 0.0f))
        return 0;
    if (f >= 1.0f)
        return kWeightOne;
    return static_cast<std::uint32_t>(f * kWeightOne + 0.5f);
}
