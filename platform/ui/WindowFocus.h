#pragma once

// The keyboard focus, the active top-level window and the mouse capture of
// the calling thread; each is a window of that thread. Window thread.

#include "platform/ui/Window.h"

// The focus moves with WM_KILLFOCUS to the window that had it and
// WM_SETFOCUS to the new one (wParam: the other window); a top-level window
// that is not active is activated first. Null takes the focus away. Returns
// the window that had it; null, changing nothing, for a window that is not
// live, is disabled or is of another thread.
HWND SetFocus(HWND window);
HWND GetFocus();

// Activation sends WM_ACTIVATE (WA_INACTIVE to the window that was active,
// then WA_ACTIVE to the new one); DefWindowProcA gives it the focus.
HWND SetActiveWindow(HWND window);
HWND GetActiveWindow();
// As SetActiveWindow, with the state of WM_ACTIVATE given (WA_CLICKACTIVE).
void activateWindow(HWND window, WPARAM state);

// Mouse messages go to the capturing window, wherever the pointer is.
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();

// Forgets focus, activation and capture that lie in window or below it,
// sending WM_KILLFOCUS; for a window that is hidden or goes.
void dropFocusWithin(HWND window);
