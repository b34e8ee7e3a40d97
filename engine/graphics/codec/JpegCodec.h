#pragma once

// JPEG decoding (with the private APP15 alpha marker "ZRQ7ALPA") and
// encoding over libjpeg. Any thread; a fatal decoding error shows the
// "JPEG Fatal Error" message box and fails the call. libjpeg's warnings
// (a cut scan, say) are not printed: each already ends in a result.

#include "engine/graphics/codec/DecoderOutput.h"

#include <cstddef>
#include <cstdint>

PixelBuffer decodeJpegMemory(const std::uint8_t* data, std::size_t size, int* width, int* height, int* pitch,
    unsigned flags, AllocateRowsFn allocate, ConvertRowFn convertRow, ApplyAlphaFn applyAlpha);

// path is CP949. Null without a message when the file cannot be opened.
PixelBuffer decodeJpegFile(const char* path, int* width, int* height, int* pitch, unsigned flags,
    AllocateRowsFn allocate, ConvertRowFn convertRow, ApplyAlphaFn applyAlpha);

// True when the data starts with 0xFF 0xD8 (subtype 0, error 0); else error 1.
bool isJpeg(const std::uint8_t* data, std::size_t size, int* subtype, int* error);

// Writes 32-bit pixels (blue, green, red, alpha bytes) as a baseline JPEG;
// alpha is dropped. False when the file cannot be written completely (the
// partial file is removed).
bool encodeJpegFile(const char* path, int quality, const std::uint8_t* pixels, int width, int height, int pitch);
