/*
 * Registers the page's window class unless it is already known, then creates a captioned top-level
 * window without WS_VISIBLE, so the caller has to show it.
 */
#include "host/PageWindow.h"

#include "platform/ui/WindowClass.h"

HWND createPageWindow(const char* className, const char* title, int width, int height)
{
    if (!findWindowClass(className)) {
        WNDCLASSA page {};
        page.lpfnWndProc = DefWindowProcA;
        page.lpszClassName = className;
        if (!RegisterClassA(&page))
            return nullptr;
    }
    return CreateWindowExA(0, className, title, WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, 0, 0, width, height,
        nullptr, nullptr, nullptr, nullptr);
}
