#include "player/ScreenWindow.h"

#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowPaint.h"
#include "player/ControlBar.h"

ScreenWindow::~ScreenWindow()
{
    destroy();
}

bool ScreenWindow::create(HWND parent, const RECT& place, bool visible)
{
    const DWORD style = visible ? kChildStyle : kChildStyle & ~WS_VISIBLE;
    return createChild("VuzoScreenWindow", parent, place, 0, style);
}

LRESULT ScreenWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
        if (m_bar)
            m_bar->key(wParam);
        m_typed.key(wParam);
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(window());
        return 0;
    case WM_ERASEBKGND:
        // The scene player's frames stay where they are.
        return 1;
    default:
        return ChildWindow::handle(message, wParam, lParam);
    }
}
