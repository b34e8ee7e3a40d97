#pragma once

// Child windows of the window-less model: windows placed inside a parent,
// shown or hidden, moved and sized. Each is a framebuffer window of its own
// (platform/ui/Window.h) that keeps its parent, its place in the parent's
// client area and whether it is shown. Windows of createWindow are top-level
// windows standing at (0, 0), shown until ShowWindow hides them. Any thread,
// locked inside.

#include "platform/base/Module.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/Menu.h"

using LPVOID = void*;

constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;

// Left by CreateWindowExA for a child without a live parent.
constexpr DWORD ERROR_TLW_WITH_WSCHILD = 1406;

// A window of width x height at (x, y) in parent's client area (parent is
// required with WS_CHILD), shown when style has WS_VISIBLE. Every class is a
// plain window without a window procedure: what it shows is drawn into its
// framebuffer (a clip's video). exStyle, windowName, menu, instance and param
// are accepted and not used. Null (leaving the reason for GetLastError) when
// the size is not positive, the class name is missing or the parent is not live.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
    int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);

// SW_HIDE hides the window, any other command shows it; nonzero when it was
// shown before.
BOOL ShowWindow(HWND window, int command);

// Places the window at (x, y) in its parent's client area with a new black
// client area of width x height. repaint is accepted and not used: the new
// area is all invalid anyway. FALSE for a window that is not live or a size
// that is not positive.
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);

// Whether the window and every parent above it are shown.
BOOL IsWindowVisible(HWND window);

// The window's rectangle in screen coordinates: its place added to its parents'.
BOOL GetWindowRect(HWND window, RECT* rect);
