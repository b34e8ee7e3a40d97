#pragma once

// The solid-colour source: "color://" followed by five decimal integers
// (width, height, red, green, blue) separated by blanks, as written with
// "color://%d %d %d %d %d". Stateless; any thread.

#include <cstdint>
#include <string_view>

struct ColorSource {
    int width = 0;
    int height = 0;
    // As written; only the low 8 bits of each make the colour.
    int red = 0;
    int green = 0;
    int blue = 0;
};

constexpr std::string_view kColorSourcePrefix = "color://";

bool hasColorSourcePrefix(std::string_view source);

// The one reader of colour sources, for the surfaces and for the scene's
// labels and specs alike, so that all take the same sources: reads the five
// numbers after the prefix the way "%d %d %d %d %d" reads them (blanks
// before each number are skipped, text after the fifth is ignored). False,
// with out untouched, when the prefix is missing, a number is missing or
// outside the int range, or the size is one that no decoded image may have
// (DecoderOutput.h).
bool parseColorSource(std::string_view source, ColorSource* out);

// The opaque pixel 0xFFRRGGBB of a color.
std::uint32_t colorSourcePixel(const ColorSource& color);
