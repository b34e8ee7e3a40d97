#pragma once

// Windows bitmap decoding into 32-bit pixels through the decoder callbacks:
// 1, 4, 8, 16, 24 and 32 bits a pixel, RLE8, RLE4 and bit fields, bottom-up
// and top-down. Any thread; failures return null and report nothing.

#include "engine/graphics/codec/DecoderOutput.h"

#include <cstddef>
#include <cstdint>

// The file header at data, the info header at data + 14. Nothing outside the
// size bytes is read; rows that the data does not hold come out as index 0
// (or black) as if the missing bytes were zero.
PixelBuffer decodeBmpMemory(const std::uint8_t* data, std::size_t size, int* width, int* height, int* pitch,
    unsigned flags, AllocateRowsFn allocate, ConvertRowFn convertRow);

// path is CP949. The whole file is read (its real length, not the header's
// file size). Null when the file cannot be opened or read.
PixelBuffer decodeBmpFile(const char* path, int* width, int* height, int* pitch, unsigned flags,
    AllocateRowsFn allocate, ConvertRowFn convertRow);

// The BMP test of type detection: "BM" and a compression (32-bit at offset
// 30) of 0 to 3 (subtype 0, error 0). Compressions 4 and 5 set the subtype to
// theirs and error 3, and fail; anything else gives error 1.
bool isBmp(const std::uint8_t* data, std::size_t size, int* subtype, int* error);
