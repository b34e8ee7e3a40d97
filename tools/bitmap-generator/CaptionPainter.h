#pragma once

// Draws the Korean captions of the drawn bitmaps with FreeType, in the
// Korean face that fontconfig finds (regular for labels, bold for titles).
// Made once by the generator's main and used on its one thread.

#include "platform/gdi/FreeTypeLibrary.h"

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

// What the generator cannot draw: no Korean face, or a caption that does
// not fit its cell even at the smallest size.
class CaptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CaptionCell {
    int left;
    int top;
    int width;
    int height;
};

struct CaptionStyle {
    std::uint32_t ink; // 0xRRGGBB
    int pixelSize; // the largest size tried; smaller ones until it fits
    bool bold = false;
    bool centred = false; // else set from the cell's left, after a margin
};

class CaptionPainter {
public:
    using Rows = std::vector<std::vector<std::uint32_t>>;

    // Throws CaptionError when fontconfig finds no Korean face.
    CaptionPainter();
    ~CaptionPainter();
    CaptionPainter(const CaptionPainter&) = delete;
    CaptionPainter& operator=(const CaptionPainter&) = delete;

    // Draws text anti-aliased over what the rows hold, its ink wholly inside
    // the cell with a pixel to spare on every side; throws CaptionError when
    // it cannot fit.
    void draw(Rows& rows, const CaptionCell& cell, std::u16string_view text, const CaptionStyle& style) const;

private:
    struct Glyph;
    struct Line;
    Line layOut(FT_Face face, std::u16string_view text, int pixelSize) const;

    FreeTypeLibrary m_library;
    FT_Face m_regular = nullptr;
    FT_Face m_bold = nullptr;
};
