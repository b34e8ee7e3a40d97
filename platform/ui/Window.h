#pragma once

// Windows with window procedures: framebuffer windows (platform/gdi) in a
// tree of parents and children, each belonging to the thread that made it,
// which handles what is posted or sent to it (platform/ui/MessageQueue.h).
// A window's client area is all of it: there are no frames or captions, so
// its window and client rectangles have the same size. Queries: any thread,
// locked inside; calls that send messages run procedures on the window's
// thread and are made there.

#include "platform/gdi/FramebufferWindow.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/WindowClass.h"
#include "platform/ui/WindowMessages.h"

#include <functional>

using LONG_PTR = std::intptr_t;
using WindowProc = std::function<LRESULT(HWND window, UINT message, WPARAM wParam, LPARAM lParam)>;

// Styles.
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;
constexpr DWORD WS_EX_CONTROLPARENT = 0x00010000;

// WM_CREATE's lParam points to the creation's arguments.
struct CREATESTRUCTA {
    void* lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu; // a child's id
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};

constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_TLW_WITH_WSCHILD = 1406;

// A window of the class at (x, y) in the parent's client area (a child,
// WS_CHILD) or on the screen, width x height (0 allowed), owned by the
// calling thread. A top-level window given a parent is owned by the parent's
// top-level window, and goes when its owner goes. The procedure gets
// WM_CREATE (lParam: a CREATESTRUCTA; -1 destroys the window and fails the
// call), then WM_SIZE; WS_VISIBLE then shows it. menu is a child's id. Null,
// with the error left, when the class is not registered, a child has no live
// parent, or the window cannot be made.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
    int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);

// A hidden top-level window with a black client area of width x height,
// owned by the calling thread, whose procedure is proc (empty: the default
// one). Null when the framebuffer cannot be made.
HWND createWindow(int width, int height, WindowProc proc);

// Ends a window and its children: first the windows it owns, then WM_DESTROY
// to the window, then to its children (parents before children); then the
// windows go, with their timers and the messages queued for them, and
// nothing reaches their procedures afterwards (a call that runs one still
// finishes). Only the window's own
// thread destroys it, unless that thread has ended; FALSE otherwise, or
// when window is not live.
BOOL DestroyWindow(HWND window);

// What a procedure passes on for the messages it does not handle: paints
// (validating), erases with the class brush, closes by destroying, sets the
// class cursor, hands WM_SETCURSOR, WM_MOUSEACTIVATE, WM_CONTEXTMENU and
// WM_MOUSEWHEEL of a child to its parent, sends WM_CONTEXTMENU (at the
// screen point) for WM_RBUTTONUP, takes the focus on activation,
// keeps the text, and answers WM_WINDOWPOSCHANGED with WM_SIZE; 0 for the rest.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

BOOL IsWindow(HWND window);
// A child's parent; null for a top-level window.
HWND GetParent(HWND window);
// The top-level window that owns window (null: none, or window is a child).
HWND ownerWindow(HWND window);
// The top-level window that window lies in (window itself when it is one);
// null when window is not live.
HWND topLevelWindowOf(HWND window);
// The first child of parent (null: the top-level windows) after childAfter
// (null: from the first, front to back) whose class (null: any) and text
// (null: any) match.
HWND FindWindowExA(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName);
// Calls proc for every window below parent, each child before its own
// children, front to back, until proc returns FALSE; FALSE when there was
// no child or proc stopped the walk.
using WNDENUMPROC = BOOL (*)(HWND window, LPARAM lParam);
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam);

// Through WM_SETTEXT and WM_GETTEXT. GetWindowTextA copies at most
// maxCount - 1 bytes and a terminator, and returns the bytes copied.
BOOL SetWindowTextA(HWND window, LPCSTR text);
int GetWindowTextA(HWND window, LPSTR buffer, int maxCount);
int GetWindowTextLengthA(HWND window);

constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWLP_WNDPROC = -4;
constexpr int GWLP_ID = -12;
constexpr int GWLP_USERDATA = -21;
// The value at index; 0 (with ERROR_INVALID_INDEX) for another index.
// GWLP_WNDPROC is the procedure as a WNDPROC: a class's, or the one set in
// its place; 0 for a window of createWindow, whose procedure is no WNDPROC.
LONG_PTR GetWindowLongPtrA(HWND window, int index);
// Returns the previous value. Setting GWLP_WNDPROC (on the window's thread)
// makes the new procedure get the window's messages from then on; it
// passes on what it leaves through CallWindowProcA to the previous one.
// Windows of createWindow cannot take one (0, with ERROR_INVALID_INDEX).
LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value);
constexpr DWORD ERROR_INVALID_INDEX = 1413;

// Runs proc with the message; 0 for a null proc.
LRESULT CallWindowProcA(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Disabled windows get no mouse or keyboard input. Sends WM_ENABLE on a
// change; returns whether the window was disabled before.
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
