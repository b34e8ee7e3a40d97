#pragma once

// The "EDIT" class: a field of text, one line or, with ES_MULTILINE, many
// (lines end in CR LF), read-only with ES_READONLY (or EM_SETREADONLY),
// right-aligned with ES_RIGHT, with a vertical scroll bar with WS_VSCROLL.
// Its colours are the parent's answer to WM_CTLCOLOREDIT
// (WM_CTLCOLORSTATIC while read-only or disabled); losing the focus sends
// the parent EN_KILLFOCUS. The text is the window's text. Where the user types,
// the field is a widget of whoever shows the windows (the Qt back end), so
// that keys, input methods and accessibility are that toolkit's; it reads
// the fields below with editControlsWithin and hands typed text back with
// setEditTextFromUser. The window itself only paints its background.
// Window thread.

#include "platform/gdi/GdiFont.h"
#include "platform/ui/Window.h"

#include <string>
#include <vector>

constexpr DWORD ES_RIGHT = 0x00000002;
constexpr DWORD ES_MULTILINE = 0x00000004;
constexpr DWORD ES_READONLY = 0x00000800;

// wParam TRUE sets ES_READONLY, FALSE clears it; returns TRUE.
constexpr UINT EM_SETREADONLY = 0x00CF;
constexpr WORD EN_KILLFOCUS = 0x0200;

// What whoever shows an edit control needs of it.
struct EditControlView {
    HWND window;
    RECT rect; // in the client area of the top-level window it lies in
    bool visible; // it and every window above it shown
    bool enabled; // it and every window above it enabled
    bool multiLine;
    bool readOnly;
    bool rightAligned;
    bool verticalScroll;
    HFONT font; // of WM_SETFONT; null: the default font
    COLORREF text; // from the parent's answer to WM_CTLCOLOREDIT or WM_CTLCOLORSTATIC
    COLORREF background;
    unsigned textVersion; // changes whenever the program sets the text
};

// The edit controls below top, in the order of a walk of its children.
std::vector<EditControlView> editControlsWithin(HWND top);
// The text (CP949) as the user made it, with no new textVersion.
void setEditTextFromUser(HWND edit, const std::string& text);

// The class; once per process (registerStandardControls).
bool registerEditClass();
