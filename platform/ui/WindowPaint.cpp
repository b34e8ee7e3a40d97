/*
 * Runs the paint cycle: finds a window with an update rectangle, hands that rectangle and a DC to
 * the procedure, and releases the DC at the end. The update is taken in BeginPaint, not in
 * EndPaint, so what is invalidated during painting counts towards the next WM_PAINT.
 */
#include "platform/ui/WindowPaint.h"

#include "platform/ui/WindowPlacement.h"
#include "platform/ui/WindowRecord.h"

#include <cstring>
#include <vector>

HDC BeginPaint(HWND window, PAINTSTRUCT* paint)
{
    if (!paint || !IsWindow(window))
        return nullptr;
    std::memset(paint, 0, sizeof(PAINTSTRUCT));
    bool erase = false;
    // Taken before WM_ERASEBKGND is sent, which needs the erase flag that comes with the
    // rectangle.
    takeFramebufferUpdate(window, &paint->rcPaint, &erase);
    HDC dc = GetDC(window);
    if (!dc)
        return nullptr;
    paint->hdc = dc;
    // A procedure that answers 0 has not erased: the painter is told to.
    paint->fErase = erase && SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
    return dc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint)
{
    if (!paint)
        return FALSE;
    return ReleaseDC(window, paint->hdc) == 1 ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND window)
{
    if (!IsWindow(window))
        return FALSE;
    // A hidden window is sent nothing and keeps its update rectangle; the result is TRUE all the
    // same.
    if (IsWindowVisible(window) && GetUpdateRect(window, nullptr, FALSE))
        SendMessageA(window, WM_PAINT, 0, 0);
    return TRUE;
}

namespace {

// Whether the record is within's or lies below it, under the tree's lock.
bool withinLocked(HWND handle, const WindowRecord& record, HWND within)
{
    if (!within || handle == within)
        return true;
    // Looks at parents only, since the handle itself was compared above. For a grandchild the
    // first step compares its parent, the second its grandparent.
    for (const WindowRecord* r = &record; r && r->parent; r = recordLocked(r->parent))
        if (r->parent == within)
            return true;
    return false;
}

} // namespace

HWND nextWindowToPaint(HWND within)
{
    // Handles are gathered under the tree's lock and their update rectangles asked for after it is
    // released. The order of the walk is kept, so the first match wins.
    std::vector<HWND> shown;
    {
        std::scoped_lock lock(windowTreeLock());
        const auto self = std::this_thread::get_id();
        for (const auto& [handle, record] : windowsLocked())
            if (record->thread == self && !record->destroying && visibleLocked(*record)
                && withinLocked(handle, *record, within))
                shown.push_back(handle);
    }
    for (HWND window : shown)
        if (GetUpdateRect(window, nullptr, FALSE))
            return window;
    return nullptr;
}
