#pragma once

// The text panel's colour picker: the palette picture, picked by its pixels,
// and the swatch of the current colour. Owned by the text panel, which
// paints it on the control's window; window thread.

#include "platform/gdi/Gdi.h"

class ColourSelector {
public:
    static constexpr RECT kPaletteRect { 86, 214, 180, 258 };
    static constexpr RECT kSwatchRect { 84, 291, 98, 305 };

    // Loads the palette picture; without it the palette shows nothing.
    ColourSelector();
    ~ColourSelector();
    ColourSelector(const ColourSelector&) = delete;
    ColourSelector& operator=(const ColourSelector&) = delete;

    // The palette when withPalette, then the swatch outlined in white.
    void paint(HDC dc, bool withPalette) const;
    // A point in the palette makes the pixel under it of dc current.
    bool pick(HDC dc, POINT point);

    COLORREF current() const { return m_current; }
    void setCurrent(COLORREF colour) { m_current = colour; }
    bool hasPalette() const { return m_palette != nullptr; }

private:
    HBITMAP m_palette = nullptr; // owned
    COLORREF m_current = 0xFFFFFF;
};
