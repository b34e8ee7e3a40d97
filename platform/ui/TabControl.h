#pragma once

// The "SysTabControl32" class: a row of tabs over a framed page, drawn here
// in the font of WM_SETFONT. The first tab inserted is selected; a press on
// another tab selects it and tells the parent through WM_NOTIFY with
// TCN_SELCHANGE. The pages' windows are the parent's (siblings shown over the
// page). Window thread.

#include "platform/ui/Window.h"

// wParam the index (past the end: appended), lParam a TCITEMA; returns the
// new tab's index, -1 when it cannot be kept.
constexpr UINT TCM_INSERTITEMA = 0x1307;
// The selected index, -1 without tabs.
constexpr UINT TCM_GETCURSEL = 0x130B;

constexpr UINT TCIF_TEXT = 0x0001;
struct TCITEMA {
    UINT mask; // TCIF_TEXT: pszText holds the tab's text
    LPSTR pszText; // CP949
};

constexpr UINT TCN_SELCHANGE = static_cast<UINT>(-551);

// The class; once per process (registerStandardControls).
bool registerTabClass();
