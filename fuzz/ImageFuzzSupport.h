#pragma once

// Shared pieces of the image decoder fuzz targets.

#include "engine/graphics/codec/DecoderOutput.h"

#include <cstddef>

// The standard allocation held to 4 million pixels, so that headers that
// promise huge pictures do not slow every run down; the decoders' own caps
// are tested elsewhere.
inline PixelBuffer allocFuzzRows(int width, int height, unsigned flags, int* pitch)
{
    if (static_cast<long long>(width) * height > (1LL << 22))
        return nullptr;
    return allocDecodedRows(width, height, flags, pitch);
}

// Writes the last byte of a decoded buffer, so that ASan sees a short one.
inline void touchLastPixel(PixelBuffer& pixels, int height, int pitch)
{
    if (pixels && height > 0 && pitch > 0)
        pixels[static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height) - 1] ^= 1;
}
