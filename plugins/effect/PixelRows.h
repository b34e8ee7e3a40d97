#pragma once

// Rows of pixels through the pixel formulas of PixelBlend.h, shaped so that
// the compiler turns them into vector code: mixes work on the bytes of a
// row in 16-bit lanes, the colour formulas on whole pixels. Rows given to
// one call do not overlap (out may not be an input). Any thread.

#include <cstdint>

// out = blendPixel(a, b, w) for n pixels, w the same for all.
void blendRows(std::uint32_t* out, const std::uint32_t* a, const std::uint32_t* b, int n, std::uint32_t w);
// The same with a weight per byte: four a pixel, each 0 to 256.
void blendRowsByByte(std::uint32_t* out, const std::uint32_t* a, const std::uint32_t* b, int n,
    const std::uint16_t* weights);
// out = scalePixel(in, f).
void scaleRow(std::uint32_t* out, const std::uint32_t* in, int n, std::uint32_t f);
// out = the grey of each pixel, alpha kept.
void greyRow(std::uint32_t* out, const std::uint32_t* in, int n);
// out = the sepia tone of each pixel, alpha kept.
void sepiaRow(std::uint32_t* out, const std::uint32_t* in, int n);
// out = each colour channel times gain / 64 (gain 0 to 255), at most 255;
// alpha kept.
void gainRow(std::uint32_t* out, const std::uint32_t* in, int n, std::uint32_t gain);
