#pragma once

// Test fixtures: embedded font files ("font.kvf") written byte by byte from
// the format (32-bit little-endian fields; font records of a 32-byte face,
// size, style, 56 bytes of text metrics and, after version 100, an item id;
// glyph records of font index, code, scale, W, H, offsets, 20 bytes of glyph
// metrics and, when W and H are non-zero, type, length and payload), with
// every count and length open to override so that damaged files can be made
// too. Independent of the system's writer.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

struct KvfFont {
    std::string face;
    std::optional<Bytes> rawFace; // the 32 bytes as they stand, instead of face
    std::int32_t size = 12;
    std::uint32_t style = 0;
    // tmHeight ... tmDigitizedAspectY, then tmFirstChar ... tmCharSet.
    std::array<std::int32_t, 11> metricLongs {};
    std::array<std::uint8_t, 9> metricBytes {};
    std::string itemId; // written with its NUL; empty: a length of 0
    std::optional<std::uint32_t> itemIdLength; // written instead of the real one
};

struct KvfGlyph {
    std::int32_t fontIndex = 0;
    std::uint32_t code = 'a';
    std::int32_t horzScale = 100;
    std::uint32_t width = 1;
    std::uint32_t height = 1;
    std::int32_t offsetX = 0;
    std::int32_t offsetY = 0;
    std::uint32_t blackBoxX = 0, blackBoxY = 0;
    std::int32_t originX = 0, originY = 0;
    std::int16_t cellIncX = 0, cellIncY = 0;
    std::uint32_t type = 1; // 0 alpha runs, 1 outline records, 2 image file
    Bytes payload;
    std::optional<std::uint32_t> payloadLength; // written instead of the real one
};

struct KvfRecipe {
    std::int32_t version = 101;
    std::vector<KvfFont> fonts;
    std::vector<KvfGlyph> glyphs;
    std::optional<std::uint32_t> fontCount; // written instead of the real ones
    std::optional<std::uint32_t> glyphCount;
};

Bytes makeFontFile(const KvfRecipe& recipe);

// Alpha runs of an 8-bit picture, row by row: a value 1 to 254 stands for
// itself, 0 and 255 are followed by a count of 1 to 255.
Bytes alphaRuns(const Bytes& pixels, int width);

// The small emoticon font of the text box tests: every printable ASCII
// character an 8 x 10 block, the space an empty picture, each 10 pixels on,
// the font 10 points high and as high as its size.
inline constexpr const char* kTestFace = "test emoticon";
inline constexpr int kAdvance = 10;
inline constexpr int kGlyphSide = 8; // the blocks' width; they are 10 high
inline constexpr int kFontSize = 10;

Bytes testFontFile();
