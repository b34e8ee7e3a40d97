#pragma once

// The base of the player's own child windows: a window of a class
// registered once per name, whose messages reach the C++ object that made
// it. The object owns its window and destroys it; a window destroyed with
// its parent first lets the object go on without one. Window thread only.

#include "platform/gdi/Gdi.h"
#include "platform/ui/Window.h"

class ChildWindow {
public:
    // WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN.
    static constexpr DWORD kChildStyle = 0x56000000;

    ChildWindow() = default;
    // The window goes without reaching a derived class's handler.
    virtual ~ChildWindow();
    ChildWindow(const ChildWindow&) = delete;
    ChildWindow& operator=(const ChildWindow&) = delete;

    HWND window() const { return m_window; }
    // Destroys the window while the whole object still answers its WM_DESTROY.
    void destroy();
    // Moves the window to place in its parent's client area.
    void place(const RECT& place);

protected:
    // A child of parent at place; false when the window cannot be made.
    bool createChild(LPCSTR className, HWND parent, const RECT& place, int id, DWORD style = kChildStyle);
    // What the object does not handle goes to DefWindowProcA.
    virtual LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT route(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_window = nullptr;
};
