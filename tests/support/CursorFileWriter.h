#pragma once

// Test fixtures and the cursor generator: cursor files written byte by byte
// (a directory of one entry, then a bitmap of 32 bits a pixel, bottom-up,
// of twice the image's height: the colour rows and the AND mask), with
// fields a test may set wrong.

#include <cstdint>
#include <vector>

struct CursorRecipe {
    int side = 32;
    int hotX = 0;
    int hotY = 0;
    std::vector<std::uint32_t> pixels; // side x side, 0xAARRGGBB, top row first
    // What a well-formed file holds; tests change them.
    unsigned type = 2;
    unsigned bitsPerPixel = 32;
    std::uint32_t compression = 0;
    std::uint32_t imageOffset = 22;
    bool doubledHeight = true;
};

// The AND mask marks every pixel whose alpha is 0.
std::vector<std::uint8_t> makeCursorFile(const CursorRecipe& recipe);
