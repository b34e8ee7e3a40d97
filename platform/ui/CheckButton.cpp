/*
 * Paints check boxes, radio buttons and group boxes straight onto the caller's DC and keeps no
 * state between calls. Both entry points first fetch the background brush through ControlColors,
 * fill the whole client area with it, and then draw on top, so the order of the calls is the
 * stacking order. Check boxes and radio buttons share one path and differ only in the mark; both
 * kinds of face end in drawText, which greys the text of a disabled window.
 */
#include "platform/ui/CheckButton.h"

#include "platform/gdi/GdiPaint.h"
#include "platform/gdi/GdiText.h"
#include "platform/ui/ControlLook.h"
#include "platform/ui/ControlWindow.h"

#include <string>

namespace {

// The mark's square, as the classic look draws it.
constexpr int kMarkSize = 13;
// Between the mark and the text.
constexpr int kMarkGap = 4;

void drawCheckMark(HDC dc, const RECT& box, COLORREF color)
{
    // A tick seven pixels wide, three pixels thick, as the classic look's.
    const int x = box.left + 3, y = box.top + 5;
    // For a box at (0, 0) the columns x = 3, 4, 5 start at y = 5, 6, 7, and x = 6 to 9 climb back
    // through 6, 5, 4, 3.
    for (int i = 0; i < 7; ++i) {
        const int top = i < 3 ? y + i : y + 4 - i;
        fillColor(dc, RECT { x + i, top, x + i + 1, top + 3 }, color);
    }
}

void drawMark(HWND window, HDC dc, const RECT& box, const CheckFace& face)
{
    const bool enabled = IsWindowEnabled(window);
    // A pressed or disabled mark is filled with the face colour, so it looks unlike one that can
    // be clicked.
    const COLORREF inside = face.pushed || !enabled ? SystemColor::face : SystemColor::window;
    const COLORREF ink = enabled ? SystemColor::windowText : SystemColor::grayText;
    if (!face.radio) {
        fillColor(dc, drawEdge(dc, box, Edge::Sunken), inside);
        if (face.checked)
            drawCheckMark(dc, box, ink);
        return;
    }
    HBRUSH fill = CreateSolidBrush(inside);
    HPEN rim = CreatePen(PS_SOLID, 1, SystemColor::shadow);
    HGDIOBJ oldBrush = SelectObject(dc, fill), oldPen = SelectObject(dc, rim);
    RoundRect(dc, box.left, box.top, box.right, box.bottom, kMarkSize, kMarkSize);
    // Brush and pen are selected out before they are deleted, because GDI does not delete an
    // object that a DC still uses.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(fill);
    DeleteObject(rim);
    if (face.checked) {
        HBRUSH dot = CreateSolidBrush(ink);
        // A stock pen belongs to the system, so only the dot's brush is deleted below.
        HPEN none = static_cast<HPEN>(GetStockObject(NULL_PEN));
        oldBrush = SelectObject(dc, dot);
        oldPen = SelectObject(dc, none);
        RoundRect(dc, box.left + 4, box.top + 4, box.right - 4, box.bottom - 4, 5, 5);
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(dot);
    }
}

void drawText(HWND window, HDC dc, const std::string& text, HFONT font, RECT box, UINT format)
{
    const SelectedFont selected(dc, font);
    if (!IsWindowEnabled(window))
        SetTextColor(dc, SystemColor::grayText);
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &box, format | DT_SINGLELINE | DT_NOPREFIX);
}

} // namespace

void drawCheckButton(HWND window, HDC dc, const RECT& client, HFONT font, const CheckFace& face)
{
    const ControlColors colors(window, dc, WM_CTLCOLORSTATIC, SystemColor::face);
    FillRect(dc, &client, colors.brush());
    // A client 21 pixels high puts the mark at (21 - 13) / 2 = 4 pixels from the top.
    const int top = client.top + (client.bottom - client.top - kMarkSize) / 2;
    const RECT box { client.left, top, client.left + kMarkSize, top + kMarkSize };
    drawMark(window, dc, box, face);
    const RECT text { box.right + kMarkGap, client.top, client.right, client.bottom };
    drawText(window, dc, controlText(window), font, text, DT_LEFT | DT_VCENTER);
}

void drawGroupBox(HWND window, HDC dc, const RECT& client, HFONT font)
{
    const ControlColors colors(window, dc, WM_CTLCOLORSTATIC, SystemColor::face);
    FillRect(dc, &client, colors.brush());
    const std::string text = controlText(window);
    RECT extent { 0, 0, 0, 0 };
    {
        const SelectedFont selected(dc, font);
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &extent, DT_CALCRECT | DT_SINGLELINE);
    }
    const LONG lineHeight = extent.bottom - extent.top;
    const RECT edge { client.left, client.top + lineHeight / 2, client.right, client.bottom };
    // An etched line: shadow, then light inside it.
    const RECT outer { edge.left, edge.top, edge.right - 1, edge.bottom - 1 };
    const RECT inner { edge.left + 1, edge.top + 1, edge.right, edge.bottom };
    // The light rectangle goes first and the shadow over it, so shadow wins at the pixels where
    // the two cross.
    for (const auto& [r, color] : { std::pair { inner, SystemColor::highlight }, std::pair { outer, SystemColor::shadow } }) {
        fillColor(dc, RECT { r.left, r.top, r.right, r.top + 1 }, color);
        fillColor(dc, RECT { r.left, r.bottom - 1, r.right, r.bottom }, color);
        fillColor(dc, RECT { r.left, r.top, r.left + 1, r.bottom }, color);
        fillColor(dc, RECT { r.right - 1, r.top, r.right, r.bottom }, color);
    }
    if (text.empty())
        return;
    // Text 40 pixels wide gives a label from 8 to 52 with the text at 10, which leaves two pixels
    // of background on either side before the frame resumes.
    const RECT label { client.left + 8, client.top, client.left + 8 + (extent.right - extent.left) + 4, client.top + lineHeight };
    FillRect(dc, &label, colors.brush());
    drawText(window, dc, text, font, RECT { label.left + 2, label.top, label.right, label.bottom }, DT_LEFT);
}
