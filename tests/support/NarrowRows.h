#pragma once

// An allocator for the decoders' output that hands back a pitch one pixel
// short of a row (and a buffer of pitch * height bytes and one more), so that a
// decoder that accepts it writes past the buffer's end.

#include "engine/graphics/codec/DecoderOutput.h"

#include <new>

inline PixelBuffer allocNarrowRows(int width, int height, unsigned, int* pitch)
{
    *pitch = (width - 1) * 4;
    return PixelBuffer(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(*pitch) * height + 1]);
}
