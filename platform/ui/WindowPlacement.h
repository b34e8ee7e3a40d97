#pragma once

// Where windows are and whether they show: positions in the parent's client
// area (a top-level window's on the screen), sizes, stacking among siblings,
// visibility, and the conversions between client and screen coordinates.
// Queries: any thread; changes send messages and are made on the window's
// thread.

#include "platform/ui/Window.h"

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_SHOWNA = 8;

// Shows (invalidating the whole window, and activating a top-level window
// but for SW_SHOWNOACTIVATE and SW_SHOWNA) or hides the window; hiding takes
// the focus from it. Returns whether it was shown before.
BOOL ShowWindow(HWND window, int command);
// Shown, and every ancestor shown.
BOOL IsWindowVisible(HWND window);

constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
constexpr UINT SWP_NOOWNERZORDER = 0x0200;
inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(1);

// WM_WINDOWPOSCHANGED's lParam.
struct WINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    int x;
    int y;
    int cx;
    int cy;
    UINT flags;
};

// Moves, sizes and restacks the window (insertAfter: HWND_TOP, HWND_BOTTOM or
// the sibling it goes behind) as the flags allow, then sends
// WM_WINDOWPOSCHANGED. A new size gives a new framebuffer, all of it to be
// painted; a move keeps the pixels.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
// SetWindowPos without restacking; repaint is not needed (every window
// keeps its own pixels) and is accepted.
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);

// The window rectangle for a client rectangle: the same, as windows have no
// frames (the back end draws captions and borders outside them). FALSE
// without a rectangle.
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu);

// The window's rectangle on the screen.
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL ClientToScreen(HWND window, POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);
// From one window's client coordinates to another's (null: the screen).
// Returns the horizontal offset in its low word and the vertical one in its
// high word; 0 (with the error left) when a window is not live.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
// The screen's size (as the back end sets it; 1024 x 768 without one); 0
// for other indices.
int GetSystemMetrics(int index);
// Sets the screen's size, with all of it the work area.
void setScreenSize(int width, int height);

// The part of the screen that windows stand in, without the desktop's panels
// (as the back end sets it; all of the screen without one).
RECT workArea();
void setWorkArea(const RECT& area);
