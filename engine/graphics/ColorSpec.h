#pragma once

// The solid-colour source: "color://" followed by five decimal integers
// (width, height, red, green, blue) separated by blanks, as written with
// "color://%d %d %d %d %d". Stateless; any thread.

#include <cstdint>
#include <string_view>

struct ColorSpec {
    int width = 0;
    int height = 0;
    // As written; only the low 8 bits of each make the colour.
    int red = 0;
    int green = 0;
    int blue = 0;
};

constexpr std::string_view kColorSpecPrefix = "color://";

bool hasColorSpecPrefix(std::string_view source);

// Reads the five numbers after the prefix the way "%d %d %d %d %d" reads
// them (blanks before each number are skipped, text after the fifth is
// ignored). False, with out untouched, when the prefix is missing, a number
// is missing or outside the int range, or the size is one that no decoded
// image may have (DecoderOutput.h).
bool parseColorSpec(std::string_view source, ColorSpec* out);

// The opaque pixel 0xFFRRGGBB of a spec.
std::uint32_t colorSpecPixel(const ColorSpec& spec);
