#pragma once

// One laid-out line of a text box: the glyphs it shows (borrowed from their
// paragraph), its box, the height and ascent its tallest glyph gives it, and
// the placement of its glyphs by the paragraph's alignment. Owned by the
// text box's line list and rebuilt by every layout; used under the render
// interface's lock by whichever thread lays out or draws.

#include <cstdint>
#include <vector>

class QV_Glyph;
class QV_Paragraph;
class RenderInterface;

class QV_TBLine {
public:
    QV_TBLine(QV_Paragraph* paragraph, int x, int y, int width);
    virtual ~QV_TBLine() = default;
    QV_TBLine(const QV_TBLine&) = delete;
    QV_TBLine& operator=(const QV_TBLine&) = delete;

    // The first glyph and a paragraph end always fit; any other glyph only
    // within the width.
    bool addGlyph(QV_Glyph* glyph);
    // Takes the glyph whatever the width (a wrapped word keeps its glyphs).
    void appendGlyph(QV_Glyph* glyph);
    // Used width, height and ascent again from the glyphs; false at the
    // first glyph past the width, the values then covering those before it.
    bool recompute();
    // The width of the first count glyphs; -1 (or all of them) leaves out a
    // final paragraph end.
    int widthUpTo(int count) const;
    bool endsParagraph() const;
    // The start x for an alignment; 3 justifies.
    void align(int mode);
    // The glyph at a horizontal position and its index; null in an empty line.
    QV_Glyph* hitTest(int x, int* index) const;
    // The spaces among glyphs first to last (-1: the end), plus one when the
    // range does not end on a space.
    int countWords(int first, int last) const;
    // The top at which a glyph of the line stands so that its baseline is
    // the line's: y + ascent - the glyph's tmHeight.
    int glyphTop(const QV_Glyph& glyph) const;
    // Every glyph from the start x on, at its top, at a play time in ms.
    void draw(RenderInterface* renderInterface, std::uint32_t timeMs) const;

    QV_Paragraph* paragraph; // the paragraph the line shows part of
    std::int32_t x; // left edge, in the text box
    std::int32_t y; // top, in the text box
    std::int32_t startX; // x of the first glyph once aligned
    std::int32_t width; // available to glyphs
    std::int32_t usedWidth = 0;
    std::int32_t height = 0; // tmHeight of the tallest glyph
    std::int32_t ascent = 0; // tmAscent of that glyph's font
    std::vector<QV_Glyph*> glyphs; // in reading order

private:
    void take(const QV_Glyph& glyph);
    void justify();
};
