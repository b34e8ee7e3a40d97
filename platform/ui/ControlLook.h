#pragma once

// The look the standard controls share: the system's colours, the colours a
// parent gives through WM_CTLCOLOR*, and the edges, faces and marks the
// controls draw. Window thread; one DC by one thread at a time.

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiFont.h"
#include "platform/ui/Window.h"

// The system's colours, as the classic look has them.
namespace SystemColor {
constexpr COLORREF face = RGB(240, 240, 240);
constexpr COLORREF window = RGB(255, 255, 255);
constexpr COLORREF windowText = RGB(0, 0, 0);
constexpr COLORREF grayText = RGB(109, 109, 109);
constexpr COLORREF highlight = RGB(255, 255, 255);
constexpr COLORREF light = RGB(227, 227, 227);
constexpr COLORREF shadow = RGB(160, 160, 160);
constexpr COLORREF darkShadow = RGB(105, 105, 105);
} // namespace SystemColor

// The colours a control paints with: its parent's answer to a WM_CTLCOLOR*
// message, or, when the parent gives no brush, the system's text colour on
// the default background. Lives for one paint.
class ControlColors {
public:
    ControlColors(HWND control, HDC dc, UINT message, COLORREF defaultBackground);
    ~ControlColors();
    ControlColors(const ControlColors&) = delete;
    ControlColors& operator=(const ControlColors&) = delete;

    HBRUSH brush() const { return m_brush; }
    // The DC's text and background colours after the answer.
    COLORREF text() const { return m_text; }
    COLORREF background() const { return m_background; }
    // The colour the brush paints (a solid brush's colour).
    COLORREF brushColor() const;

private:
    HBRUSH m_brush = nullptr;
    HBRUSH m_own = nullptr; // the default brush, made for this paint
    COLORREF m_text = 0;
    COLORREF m_background = 0;
};

// Selects a control's font into a DC (null: leaves the default font) for
// as long as it lives.
class SelectedFont {
public:
    SelectedFont(HDC dc, HFONT font);
    ~SelectedFont();
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_old = nullptr;
};

void fillColor(HDC dc, const RECT& rect, COLORREF color);

enum class Edge { Raised, Sunken };
// Two pixels of 3D edge inside rect; returns what lies within them.
RECT drawEdge(HDC dc, const RECT& rect, Edge edge);
// A push button's face over all of rect: raised, or sunken while pushed.
// Returns where its content goes (moved a pixel down and right when pushed).
RECT drawPushFace(HDC dc, const RECT& rect, bool pushed);
// A dotted rectangle one pixel wide along rect's inside.
void drawFocusFrame(HDC dc, const RECT& rect);
// A downward triangle centred in rect.
void drawDropArrow(HDC dc, const RECT& rect, COLORREF color);
