/*
 * Ties a window to its C++ object through the window's user data. createChild passes this to
 * CreateWindowExA, route stores it at WM_CREATE and from then on hands messages to the virtual
 * handle. At WM_DESTROY route cuts the tie from both sides, so neither the object nor the window
 * keeps a stale pointer.
 */
#include "player/ChildWindow.h"

#include "platform/ui/WindowPlacement.h"

#include <cstdint>

ChildWindow::~ChildWindow()
{
    if (m_window && IsWindow(m_window)) {
        // With the user data cleared first, route finds no object and does not call handle on a
        // half-destroyed one.
        SetWindowLongPtrA(m_window, GWLP_USERDATA, 0);
        DestroyWindow(m_window);
    }
}

void ChildWindow::destroy()
{
    if (m_window && IsWindow(m_window))
        DestroyWindow(m_window);
    m_window = nullptr;
}

void ChildWindow::place(const RECT& place)
{
    if (m_window)
        MoveWindow(m_window, place.left, place.top, place.right - place.left, place.bottom - place.top, TRUE);
}

bool ChildWindow::createChild(LPCSTR className, HWND parent, const RECT& place, int id, DWORD style)
{
    if (!findWindowClass(className)) {
        WNDCLASSA windowClass {};
        windowClass.lpfnWndProc = &ChildWindow::route;
        windowClass.lpszClassName = className;
        if (!RegisterClassA(&windowClass))
            return false;
    }
    HWND made = CreateWindowExA(0, className, nullptr, style, place.left, place.top, place.right - place.left,
        place.bottom - place.top, parent, reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, this);
    if (!made)
        m_window = nullptr;
    // The handles match only if route ran WM_CREATE for this object; a class of the same name with
    // another procedure would leave m_window unset.
    return made != nullptr && made == m_window;
}

LRESULT ChildWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(m_window, message, wParam, lParam);
}

LRESULT ChildWindow::route(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* object = reinterpret_cast<ChildWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Messages sent before WM_CREATE have no object yet and go to DefWindowProcA below.
    if (message == WM_CREATE && !object) {
        object = static_cast<ChildWindow*>(reinterpret_cast<const CREATESTRUCTA*>(lParam)->lpCreateParams);
        object->m_window = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
    }
    if (!object)
        return DefWindowProcA(window, message, wParam, lParam);
    // Nothing may leave a window procedure.
    LRESULT result = 0;
    try {
        result = object->handle(message, wParam, lParam);
    } catch (...) {
        result = 0;
    }
    // The object is still used after handle returns, so a handler must not delete it. m_window
    // stays valid during the handler.
    if (message == WM_DESTROY) {
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        object->m_window = nullptr;
    }
    return result;
}
