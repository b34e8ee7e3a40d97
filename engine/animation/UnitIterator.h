#pragma once

// A walk over a stretch of a text box's laid-out glyphs in reading order,
// with each glyph's pen place: x from its line's start, advanced by the
// width of every glyph passed, and the line's top. Borrows the box, whose
// lines must stay as they are while it walks (its drawing section is
// held); the drawing thread.

#include "engine/scene/QV_TextBox.h"

class QV_Glyph;
class QV_TBLine;

class UnitIterator {
public:
    explicit UnitIterator(const QV_TextBox& box);

    // To the first glyph of range, held to the lines the box has.
    void reset(const UnitRange& range);
    bool done() const { return m_done; }
    void next();

    const QV_Glyph& glyph() const;
    const QV_TBLine& line() const;
    int lineIndex() const { return m_line; }
    int x() const { return m_x; }
    // The top of the glyph: its baseline is the line's.
    int top() const;
    // Whether the glyph is the last of its line that the range holds.
    bool lastOfLine() const { return m_glyph + 1 >= m_lineEnd; }

private:
    // From the current line on, the first that holds a glyph of the range.
    void settle();

    const QV_TextBox& m_box;
    UnitRange m_range;
    int m_line = 0;
    int m_glyph = 0;
    int m_lineEnd = 0; // past the range's last glyph in the current line
    int m_x = 0;
    bool m_done = true;
};
