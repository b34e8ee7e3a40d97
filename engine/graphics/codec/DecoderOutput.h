#pragma once

// The contract between the image decoders and their callers: the decoders
// know no surface class and write through three callbacks (allocate the
// output, convert a decoded row, apply a private alpha block). Output pixels
// are 0xAARRGGBB words (blue, green, red, alpha in memory), rows top-down.

#include <cstddef>
#include <cstdint>
#include <memory>

using PixelBuffer = std::unique_ptr<std::uint8_t[]>;

// Option flag: bits 12-13 equal to 2 make the pitch of allocDecodedRows a power of two.
constexpr unsigned kDecodePow2Pitch = 0x2000;

// Every decoded picture is held to these sizes before anything is allocated.
constexpr int kMaxImageSide = 16384;
constexpr std::size_t kMaxImagePixels = std::size_t { 64 } << 20;

bool imageSizeAllowed(long long width, long long height);

// Returns a buffer of pitch * height bytes, or null (size refused, no memory).
using AllocateRowsFn = PixelBuffer (*)(int width, int height, unsigned flags, int* pitch);

// Row layout codes of ConvertRowFn.
enum RowCode : int {
    kRowGrey8 = 0,
    kRowRgb24 = 1,
    kRowBgr24 = 2,
    kRowIndex8Bgrx = 3,
    kRowIndex8Rgb = 4,
    kRowIndex8RgbKeyed = 5,
    kRowFillPaletteColor = 6,
    kRowBgrx32 = 7,
    kRowRgb555 = 8,
    kRowIndex4Bgrx = 9,
    kRowIndex1Bgrx = 10,
    kRowBgra32 = 11,
};

// Writes width pixels at destination from source by code. A palette, where
// the code uses one, must hold 256 entries (4 bytes each for the BGRX codes,
// 3 for the RGB ones), so that no 8-bit index can leave it; code 6 reads three
// bytes at byte offset transparentIndex (0 to 765).
using ConvertRowFn = void (*)(std::uint8_t* destination, const std::uint8_t* source, int code, int width,
    unsigned flags, const std::uint8_t* palette, int transparentIndex);

// Applies length bytes of alpha data to the pixels.
using ApplyAlphaFn = void (*)(std::uint8_t* pixels, int width, int height, int pitch, const std::uint8_t* data,
    int frameFlag, std::size_t length);

// The standard implementations that every caller passes.
PixelBuffer allocDecodedRows(int width, int height, unsigned flags, int* pitch);
void convertDecodedRow(std::uint8_t* destination, const std::uint8_t* source, int code, int width, unsigned flags,
    const std::uint8_t* palette, int transparentIndex);

// The plain per-pixel version of convertDecodedRow, with the same results
// byte for byte; kept as the reference of the tests and the benchmark.
void convertDecodedRowReference(std::uint8_t* destination, const std::uint8_t* source, int code, int width,
    unsigned flags, const std::uint8_t* palette, int transparentIndex);

// False when convertDecodedRow writes nothing for these arguments: no
// destination, a width below 1, no source or palette where the code reads
// one, or a code 6 offset outside the palette.
bool rowConversionUsable(const std::uint8_t* destination, const std::uint8_t* source, int code, int width,
    const std::uint8_t* palette, int transparentIndex);
