#pragma once

// The conversions between FreeType's 26.6 coordinates and the 16.16 values
// of native glyph outlines, and 26.6 to whole pixels. Pure arithmetic.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>

// 26.6 to 16.16, held to the 32-bit range.
constexpr std::int32_t fixedFrom26Dot6(FT_Pos v)
{
    constexpr FT_Pos kLimit = INT32_MAX >> 10;
    return static_cast<std::int32_t>((v > kLimit ? kLimit : v < -kLimit ? -kLimit : v) * 1024);
}

// 16.16 to 26.6; the shift floors.
constexpr FT_Pos fixedTo26Dot6(std::int32_t v) { return static_cast<FT_Pos>(v >> 10); }

constexpr int floorPixels(FT_Pos v) { return static_cast<int>(v >> 6); }
constexpr int ceilPixels(FT_Pos v) { return static_cast<int>((v + 63) >> 6); }
constexpr int roundPixels(FT_Pos v) { return static_cast<int>((v + 32) >> 6); }
