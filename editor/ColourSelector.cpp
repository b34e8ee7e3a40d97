#include "editor/ColourSelector.h"

#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/FramebufferWindow.h"
#include "platform/gdi/GdiPaint.h"

ColourSelector::ColourSelector()
    : m_palette(LoadBitmapA(nullptr, "B_COLOR_SEL"))
{
}

ColourSelector::~ColourSelector()
{
    if (m_palette)
        DeleteObject(m_palette);
}

void ColourSelector::paint(HDC dc, bool withPalette) const
{
    if (withPalette && m_palette) {
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(source, m_palette);
        const RECT& r = kPaletteRect;
        BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, source, 0, 0, SRCCOPY);
        SelectObject(source, old);
        DeleteDC(source);
    }
    HBRUSH brush = CreateSolidBrush(m_current);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(WHITE_PEN));
    const RECT& s = kSwatchRect;
    Rectangle(dc, s.left, s.top, s.right, s.bottom);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
}

bool ColourSelector::pick(HDC dc, POINT point)
{
    const RECT& r = kPaletteRect;
    if (point.x < r.left || point.x >= r.right || point.y < r.top || point.y >= r.bottom)
        return false;
    m_current = GetPixel(dc, static_cast<int>(point.x), static_cast<int>(point.y));
    return true;
}
