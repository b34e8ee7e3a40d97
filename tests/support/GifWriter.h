#pragma once

// Test fixtures: GIF files written byte by byte with our own LZW encoder,
// including the private alpha extensions "ZRQ7ALPA" and "ZRQ7TR00" and
// damaged forms of all of it. Independent of the system's decoder.

#include <cstddef>
#include <cstdint>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

struct GifFrameRecipe {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    Bytes indexes; // width * height, row by row from the top
    std::vector<std::uint32_t> localTable; // 0xRRGGBB; empty: none
    bool interlaced = false; // indexes are still given in picture order
    bool graphicControl = false;
    int disposal = 0;
    int delay = 0;
    int transparentIndex = -1; // -1: no transparent colour
    std::vector<Bytes> blocksBefore; // raw blocks written before the frame's own
    int minCodeSize = -1; // -1: from the colour table's size
    bool rawImageData = false; // imageData is written as it stands after the minimum code size
    Bytes imageData;
};

struct GifRecipe {
    int width = 4;
    int height = 4;
    std::vector<std::uint32_t> globalTable; // empty: none
    std::vector<GifFrameRecipe> frames;
    std::vector<Bytes> blocksAfter; // raw blocks written before the trailer
    bool trailer = true;
    std::size_t subBlockSize = 255;
};

Bytes makeGif(const GifRecipe& recipe);

// The LZW code stream of indexes (a clear code first, an end code last).
Bytes lzwEncode(const Bytes& indexes, int minCodeSize);

// Bytes as data sub-blocks of at most blockSize bytes and a 0 terminator.
Bytes subBlocks(const Bytes& bytes, std::size_t blockSize = 255);

// Rows of a picture in the four-pass interlaced order.
Bytes interlaceRows(const Bytes& indexes, int width, int height);

// The payload of a private alpha extension: frame count, each frame's
// length, then the frames' alpha runs.
Bytes privateAlphaPayload(const std::vector<Bytes>& frameRuns, std::uint32_t storedFrameCount);

// A whole application extension (0x21 0xFF ...). transparency selects
// "ZRQ7TR00" (24-bit big-endian length) over "ZRQ7ALPA" (16-bit length and
// the frame count in byte 11).
struct PrivateAlphaBlock {
    bool transparency = false;
    Bytes payload;
    long long declaredLength = -1; // -1: the payload's size
    int frameCountByte = 0; // "ZRQ7ALPA" byte 11
    std::size_t subBlockSize = 255;
};
Bytes privateAlphaExtension(const PrivateAlphaBlock& block);

// A NETSCAPE2.0 looping extension and a comment, as other writers put them.
Bytes loopExtension();
Bytes commentExtension(const char* text);

// An animation of width x height whose frame i fills the screen with
// colours[i] (0xRRGGBB, each its own entry of the global table) and lasts
// delays[i] hundredths of a second.
Bytes solidFrames(int width, int height, const std::vector<std::uint32_t>& colours, const std::vector<int>& delays);
