/*
 * Gives the standard controls their shared drawing. A control builds a ControlColors for one
 * paint, which asks the parent for a brush and leaves the DC with the agreed text and background
 * colours, and a SelectedFont, which puts the old font back when it goes. The edge and face
 * functions fill nested one-pixel rings and return the rectangle left for content, so that callers
 * can chain them from the outside in.
 */
#include "platform/ui/ControlLook.h"

#include "platform/gdi/FramebufferWindow.h"
#include "platform/gdi/GdiPaint.h"
#include "platform/gdi/GdiText.h"

#include <algorithm>

ControlColors::ControlColors(HWND control, HDC dc, UINT message, COLORREF defaultBackground)
{
    // The defaults go in before the parent is asked, so a parent that returns a brush but sets
    // only one of the two colours leaves the other at its default.
    SetTextColor(dc, SystemColor::windowText);
    SetBkColor(dc, defaultBackground);
    HWND parent = GetParent(control);
    if (parent)
        m_brush = reinterpret_cast<HBRUSH>(
            SendMessageA(parent, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
    if (!m_brush) {
        // No brush: the default colours, whatever the parent set.
        SetTextColor(dc, SystemColor::windowText);
        SetBkColor(dc, defaultBackground);
        // Only a brush made here is kept in m_own and deleted by the destructor; the parent's
        // brush stays the parent's.
        m_own = CreateSolidBrush(defaultBackground);
        m_brush = m_own;
    }
    // Setting a colour returns the one before it, so each colour is read by setting 0 and then put
    // back.
    m_text = SetTextColor(dc, 0);
    SetTextColor(dc, m_text);
    m_background = SetBkColor(dc, 0);
    SetBkColor(dc, m_background);
}

ControlColors::~ControlColors()
{
    if (m_own)
        DeleteObject(m_own);
}

COLORREF ControlColors::brushColor() const
{
    // A brush tells its colour by what it paints.
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP pixel = CreateCompatibleBitmap(dc, 1, 1);
    HGDIOBJ old = SelectObject(dc, pixel);
    const RECT one { 0, 0, 1, 1 };
    FillRect(dc, &one, m_brush);
    const COLORREF color = GetPixel(dc, 0, 0);
    // The old bitmap goes back first, because a bitmap still selected into a DC cannot be deleted.
    SelectObject(dc, old);
    DeleteObject(pixel);
    DeleteDC(dc);
    return color;
}

SelectedFont::SelectedFont(HDC dc, HFONT font)
    : m_dc(dc)
{
    if (font)
        m_old = SelectObject(dc, font);
}

SelectedFont::~SelectedFont()
{
    // m_old is null when no font was given, and the DC is then left as it is.
    if (m_old)
        SelectObject(m_dc, m_old);
}

void fillColor(HDC dc, const RECT& rect, COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

namespace {

// One pixel of frame along rect's inside: top and left in one colour,
// bottom and right in another.
void frame(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight)
{
    fillColor(dc, RECT { r.left, r.top, r.right, r.top + 1 }, topLeft);
    fillColor(dc, RECT { r.left, r.top, r.left + 1, r.bottom }, topLeft);
    // Drawn after the top and left, so the two shared corners take the second colour: in a 10 by
    // 10 rect at the origin, pixels (9, 0) and (0, 9) are bottomRight.
    fillColor(dc, RECT { r.left, r.bottom - 1, r.right, r.bottom }, bottomRight);
    fillColor(dc, RECT { r.right - 1, r.top, r.right, r.bottom }, bottomRight);
}

RECT inset(const RECT& r, int by) { return RECT { r.left + by, r.top + by, r.right - by, r.bottom - by }; }

} // namespace

RECT drawEdge(HDC dc, const RECT& rect, Edge edge)
{
    if (edge == Edge::Raised) {
        frame(dc, rect, SystemColor::highlight, SystemColor::darkShadow);
        frame(dc, inset(rect, 1), SystemColor::light, SystemColor::shadow);
    } else {
        frame(dc, rect, SystemColor::shadow, SystemColor::highlight);
        frame(dc, inset(rect, 1), SystemColor::darkShadow, SystemColor::light);
    }
    // The two rings take two pixels from each side: 0, 0, 20, 20 gives 2, 2, 18, 18.
    return inset(rect, 2);
}

RECT drawPushFace(HDC dc, const RECT& rect, bool pushed)
{
    fillColor(dc, rect, SystemColor::face);
    if (!pushed)
        return drawEdge(dc, rect, Edge::Raised);
    frame(dc, rect, SystemColor::darkShadow, SystemColor::darkShadow);
    frame(dc, inset(rect, 1), SystemColor::shadow, SystemColor::face);
    const RECT content = inset(rect, 2);
    // The shift moves the content without resizing it: for 0, 0, 20, 20 it is 3, 3, 19, 19 instead
    // of 2, 2, 18, 18.
    return RECT { content.left + 1, content.top + 1, content.right + 1, content.bottom + 1 };
}

void drawFocusFrame(HDC dc, const RECT& rect)
{
    HBRUSH brush = CreateSolidBrush(SystemColor::windowText);
    auto dot = [&](LONG x, LONG y) {
        const RECT one { x, y, x + 1, y + 1 };
        FillRect(dc, &one, brush);
    };
    // Every second pixel is set, starting at the left: a rect from 0 to 5 gets dots at 0, 2 and 4.
    // The pixels between keep what was painted before.
    for (LONG x = rect.left; x < rect.right; x += 2) {
        dot(x, rect.top);
        dot(x, rect.bottom - 1);
    }
    for (LONG y = rect.top; y < rect.bottom; y += 2) {
        dot(rect.left, y);
        dot(rect.right - 1, y);
    }
    DeleteObject(brush);
}

void drawDropArrow(HDC dc, const RECT& rect, COLORREF color)
{
    // Seven pixels wide at the top, one at the tip.
    const int cx = (rect.left + rect.right) / 2, top = (rect.top + rect.bottom) / 2 - 2;
    // Right edges are exclusive, so the rows are 7, 5, 3 and 1 pixels wide. In a 16 by 16 rect at
    // the origin they lie at y 6 to 9, centred on x 8.
    for (int row = 0; row < 4; ++row)
        fillColor(dc, RECT { cx - 3 + row, top + row, cx + 4 - row, top + row + 1 }, color);
}
