#pragma once

// Test fixtures: Windows bitmaps written byte by byte, with every header
// field open to override so that damaged files can be made too. Independent
// of the system's decoder.

#include <array>
#include <cstdint>
#include <vector>

struct BmpRecipe {
    int width = 4;
    int height = 3; // negative: rows stored top-down
    int bitsPerPixel = 24;
    std::uint32_t compression = 0;
    std::uint32_t infoSize = 40; // bytes written for the info header (at least 40)
    std::vector<std::uint32_t> palette; // 0x00RRGGBB, written blue, green, red, 0
    long long colorsUsed = -1; // -1: the palette's size
    std::array<std::uint32_t, 3> masks {}; // red, green, blue; written at offset 54 with compression 3
    std::vector<std::uint8_t> pixelData; // the bytes as stored
    long long fileSizeField = -1; // -1: the real size
    long long pixelOffsetField = -1; // -1: where the pixel data is written
};

std::vector<std::uint8_t> makeBmp(const BmpRecipe& recipe);

// Rows given top first become stored rows (bottom-up unless topDown), each
// padded to 4 bytes: values are indexes for 1, 4 and 8 bits, little-endian
// words for 16 and 32 bits, and 0xRRGGBB for 24 bits.
std::vector<std::uint8_t> packBmpRows(const std::vector<std::vector<std::uint32_t>>& rowsTopFirst, int bitsPerPixel,
    bool topDown = false);

// Rows of indexes given top first, run-length encoded bottom-up (RLE8, or
// RLE4 when nibbles): runs of equal values, absolute runs for the rest, an
// end of line after each row and an end of bitmap.
std::vector<std::uint8_t> encodeBmpRle(const std::vector<std::vector<std::uint8_t>>& rowsTopFirst, bool nibbles);
