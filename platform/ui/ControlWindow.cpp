/*
 * Holds the plumbing that the standard controls' window procedures share. A control's state hangs
 * on its window record under the tree's lock and is handed out as a shared pointer after the class
 * and thread have been checked. Messages that a control does not handle itself go through
 * handleCommonMessage and then to DefWindowProcA. Changes of look only invalidate the window, and
 * the drawing happens in paintControl; notifications go to the parent synchronously.
 */
#include "platform/ui/ControlWindow.h"

#include "platform/ui/WindowPaint.h"
#include "platform/ui/WindowRecord.h"

#include <algorithm>
#include <utility>

void setControlState(HWND window, std::shared_ptr<void> state)
{
    std::shared_ptr<void> old;
    {
        std::scoped_lock lock(windowTreeLock());
        if (WindowRecord* r = recordLocked(window))
            old = std::exchange(r->controlState, std::move(state));
    }
    // What it kept goes outside the lock: a state may own windows and GDI objects.
}

std::shared_ptr<void> controlStateOf(HWND window, WNDPROC classProc)
{
    std::scoped_lock lock(windowTreeLock());
    const WindowRecord* r = recordLocked(window);
    // The template controlState casts the result without a check of its own, so comparing the
    // class procedure here is what keeps one control's state from being read as another's type.
    if (!r || !r->windowClass || r->windowClass->proc != classProc || r->thread != std::this_thread::get_id())
        return nullptr;
    // The caller's copy keeps the state alive through its handler, even if the window drops or
    // replaces it meanwhile.
    return r->controlState;
}

bool handleCommonMessage(HWND window, HFONT& font, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (message) {
    case WM_GETFONT:
        *result = reinterpret_cast<LRESULT>(font);
        return true;
    case WM_SETFONT:
        font = reinterpret_cast<HFONT>(wParam);
        // The low word of lParam is the redraw flag.
        if (LOWORD(static_cast<std::uintptr_t>(lParam)))
            InvalidateRect(window, nullptr, FALSE);
        *result = 0;
        return true;
    case WM_ERASEBKGND:
        *result = 1;
        return true;
    case WM_SETTEXT:
        *result = DefWindowProcA(window, message, wParam, lParam);
        // Invalidated after the default procedure has handled the new text, so that the next paint
        // can show it.
        InvalidateRect(window, nullptr, FALSE);
        return true;
    case WM_ENABLE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateRect(window, nullptr, FALSE);
        *result = 0;
        return true;
    default:
        return false;
    }
}

LRESULT defaultControlProc(HWND window, HFONT& font, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (handleCommonMessage(window, font, message, wParam, lParam, &result))
        return result;
    return DefWindowProcA(window, message, wParam, lParam);
}

void paintControl(HWND window, const std::function<void(HDC dc, const RECT& client)>& draw)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    // Without a DC nothing was begun, so EndPaint is skipped too.
    if (!dc)
        return;
    RECT client {};
    GetClientRect(window, &client);
    draw(dc, client);
    EndPaint(window, &ps);
}

bool registerControlClass(LPCSTR name, WNDPROC proc, LPCSTR cursor)
{
    WNDCLASSA c {};
    c.lpfnWndProc = proc;
    c.hCursor = cursor ? LoadCursorA(nullptr, cursor) : nullptr;
    c.lpszClassName = name;
    return RegisterClassA(&c) != 0;
}

std::string controlText(HWND window)
{
    // One byte more than the length leaves room for the NUL, and the resize to the copied count
    // drops it again: a text of 5 bytes uses a buffer of 6 and ends as 5.
    std::string text(static_cast<std::size_t>(std::max(GetWindowTextLengthA(window), 0)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

void notifyParent(HWND control, WORD code)
{
    // WM_COMMAND packs the id and the code into one wParam, so only the low 16 bits of the id
    // travel.
    const auto id = static_cast<WORD>(GetWindowLongPtrA(control, GWLP_ID) & 0xFFFF);
    if (HWND parent = GetParent(control))
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
}

void notifyParentOfChange(HWND control, UINT code)
{
    // The header lives on this stack frame, which is enough because SendMessageA returns only
    // after the parent has answered; the parent must not keep the pointer.
    NMHDR header { control, static_cast<UINT_PTR>(GetWindowLongPtrA(control, GWLP_ID)), code };
    if (HWND parent = GetParent(control))
        SendMessageA(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}
