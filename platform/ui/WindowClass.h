#pragma once

// Window classes: a name registered with the procedure, the cursor and the
// background brush that the windows made of it share. Any thread, locked
// inside; classes stay registered for the process.

#include "platform/base/Module.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/CursorState.h"

#include <memory>

using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
using ATOM = WORD;

// Double clicks of the mouse reach the class's windows as WM_xBUTTONDBLCLK.
constexpr UINT CS_DBLCLKS = 0x0008;

struct WNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    HINSTANCE hInstance;
    HCURSOR hCursor; // set over the client area by DefWindowProcA's WM_SETCURSOR; null: none
    HBRUSH hbrBackground; // erases the background in DefWindowProcA's WM_ERASEBKGND; null: none
    LPCSTR lpszClassName; // CP949
};

constexpr DWORD ERROR_CLASS_ALREADY_EXISTS = 1410;
constexpr DWORD ERROR_CANNOT_FIND_WND_CLASS = 1407;

// 0 (with the error left) when the name is empty or taken; names are
// compared without regard to ASCII case.
ATOM RegisterClassA(const WNDCLASSA* windowClass);

struct WindowClassRecord;
// The registered class of that name, or null.
std::shared_ptr<const WindowClassRecord> findWindowClass(LPCSTR name);
