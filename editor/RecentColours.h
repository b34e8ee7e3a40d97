#pragma once

// The text panel's row of recently used colours: eight cells filled in
// order, the oldest pushed out once they are full, painted under the palette
// and hit by the panel's clicks. The eyedropper fills it through the canvas.
// Owned by the text panel; window thread.

#include "editor/ColourPick.h"

#include <array>
#include <optional>

class RecentColours : public ColourPick {
public:
    static constexpr int kCount = 8;
    static constexpr POINT kOrigin { 82, 269 };
    static constexpr int kCellWidth = 12;
    static constexpr int kCellHeight = 14;
    static constexpr int kPitch = 13; // a cell and its grey separator

    // Into the next unused cell; when all are used the others move one
    // place towards the first and the colour takes the last. Repeats stay.
    void push(COLORREF colour);
    // The colour of the used cell that holds point; none for unused cells.
    std::optional<COLORREF> hit(POINT point) const;
    // Every cell with its separator.
    void paint(HDC dc) const;

    int used() const { return m_used; }
    COLORREF entry(int index) const { return m_entries[static_cast<std::size_t>(index)]; }

    // --- ColourPick ---
    void pushColour(COLORREF colour) override { push(colour); }
    void repaint(HDC dc) override { paint(dc); }

private:
    std::array<COLORREF, kCount> m_entries { 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
        0xFFFFFF };
    int m_used = 0;
};
