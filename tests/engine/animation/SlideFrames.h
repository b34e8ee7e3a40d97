#pragma once

// A text box for the frames of the effects module's "slide": "ab" in the
// test font, 'a' red and 'b' white, and the pixels that the effect by
// characters makes of it, worked out from its matrices: each glyph moves 30
// pixels right over 1 s, glyph k starting 0.5 k s after the first (the
// stagger map "ramp" over the units a, b and the paragraph end), hidden
// before its start and held at its end.

#include "tests/support/FontFileBuilder.h"

#include <algorithm>
#include <cstdint>
#include <string>

// The box at (4, 4), 80 by 20, with no effect of its own.
inline const std::string kSlideBox
    = R"(<textbox x="4" y="4" width="80" height="20"><content><p align="left" leftMargin="0" rightMargin="0" )"
      R"(firstLineIndent="0" lineSpacing="0"><style name="test emoticon" size="10" style="0" horzScale="100" )"
      R"(color="-16776961">a</style><style name="test emoticon" size="10" style="0" horzScale="100" )"
      R"(color="-1">b</style></p></content><animationBlocks/><shaderBlocks/></textbox>)";
inline constexpr int kSlideBoxLeft = 4;
inline constexpr int kSlideBoxTop = 4;

// 0xRRGGBB at (x, y) of the box drawn at ms over black, its glyphs' top
// at top (the line's ascent, which its paragraph end's style may raise,
// places them); times of whole half seconds give whole pixels.
inline std::uint32_t slideFramePixel(int x, int y, std::uint32_t ms, int top = kSlideBoxTop)
{
    constexpr std::uint32_t kColours[2] = { 0xFF0000, 0xFFFFFF };
    std::uint32_t pixel = 0;
    for (int k = 0; k < 2; ++k) {
        const double since = ms / 1000.0 - 0.5 * k;
        if (since < 0)
            continue;
        const int x0 = kSlideBoxLeft + k * kAdvance + static_cast<int>(30 * std::min(since, 1.0));
        if (x >= x0 && x < x0 + kGlyphSide && y >= top && y < top + kFontSize)
            pixel = kColours[k];
    }
    return pixel;
}
