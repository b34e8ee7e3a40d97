#pragma once

// The "tooltips_class32" class: a hidden window that keeps the tips of its
// tools, each a window (TTF_IDISHWND) with its text. Whoever shows the
// windows asks toolTipTextAt when the pointer rests and shows the tip in its
// own way (the Qt back end: Qt's tool tip). The tips go with the tool tip
// window. Window thread.

#include "platform/ui/Window.h"

#include <string>

constexpr UINT TTF_IDISHWND = 0x0001; // uId is the tool's window
constexpr UINT TTF_SUBCLASS = 0x0010; // accepted: the pointer is watched anyway

// lParam a TOOLINFOA; TRUE when the tool was added. Only window tools with
// a text are taken.
constexpr UINT TTM_ADDTOOLA = WM_USER + 4;

struct TOOLINFOA {
    UINT uFlags;
    HWND hwnd; // the window that owns the tool
    UINT_PTR uId; // with TTF_IDISHWND, the tool's window
    LPSTR lpszText; // CP949, copied
};

// The tip of the tool under point (in top's client coordinates): of the
// calling thread's top-level tool tip windows, the first tool that is the
// deepest shown window there, when that window is enabled; empty for none.
std::string toolTipTextAt(HWND top, POINT point);

// The class; once per process (registerStandardControls).
bool registerToolTipClass();
