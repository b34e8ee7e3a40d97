/*
 * Places, shows and stacks windows, and converts between client and screen coordinates. A record's
 * rectangle is relative to its parent, and screen positions are worked out from it when asked for.
 * Changes are made to the record under the tree's lock; the framebuffer, focus and messages follow
 * once it is released. The screen size and work area are kept here apart from the tree, the work
 * area under its own mutex.
 */
#include "platform/ui/WindowPlacement.h"

#include "platform/base/LastError.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowRecord.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>

namespace {

// In force until setScreenSize is called.
std::atomic<int> g_screenWidth { 1024 };
std::atomic<int> g_screenHeight { 768 };
std::mutex g_workAreaLock;
std::optional<RECT> g_workArea; // guarded by g_workAreaLock; none: the screen

// Restacks window among its siblings (under the tree's lock).
void restackLocked(HWND window, const WindowRecord& record, HWND insertAfter)
{
    WindowRecord* parent = recordLocked(record.parent);
    if (!parent)
        return; // top-level windows stack in the desktop's own order
    auto& siblings = parent->children;
    // Children are kept front to back. The window is taken out before the search, so the position
    // found is not shifted: with A, B, C, putting A after C leaves B, C, then gives B, C, A.
    std::erase(siblings, window);
    if (insertAfter == HWND_TOP) {
        siblings.insert(siblings.begin(), window);
        return;
    }
    // An insertAfter that is not among the siblings, or is the window itself, puts the window at
    // the back.
    auto after = insertAfter == HWND_BOTTOM ? siblings.end() : std::find(siblings.begin(), siblings.end(), insertAfter);
    siblings.insert(after == siblings.end() ? siblings.end() : after + 1, window);
}

// Sets the visible bit; whether it was set.
bool setShown(HWND window, bool shown, bool* changed)
{
    // Touches the window's own bit and not its parents', so a window marked visible may still be
    // hidden by a parent. For a dead window changed is left as the caller set it.
    std::scoped_lock lock(windowTreeLock());
    WindowRecord* r = recordLocked(window);
    if (!r)
        return false;
    const bool was = (r->style & WS_VISIBLE) != 0;
    *changed = was != shown;
    r->style = shown ? r->style | WS_VISIBLE : r->style & ~WS_VISIBLE;
    return was;
}

// Moves and sizes the record as flags allow; whether the size changed.
bool placeLocked(HWND window, WindowRecord& r, int x, int y, int width, int height, UINT flags, HWND insertAfter)
{
    // The old size is read before the rectangle is overwritten. Example: (10, 10, 110, 60) moved
    // to (30, 20) with SWP_NOSIZE becomes (30, 20, 130, 70), and the result is false because a
    // move alone is no change of size. Negative sizes become 0.
    const int oldWidth = r.rect.right - r.rect.left, oldHeight = r.rect.bottom - r.rect.top;
    const int left = flags & SWP_NOMOVE ? r.rect.left : x;
    const int top = flags & SWP_NOMOVE ? r.rect.top : y;
    const int w = flags & SWP_NOSIZE ? oldWidth : std::max(width, 0);
    const int h = flags & SWP_NOSIZE ? oldHeight : std::max(height, 0);
    r.rect = RECT { left, top, left + w, top + h };
    if (!(flags & SWP_NOZORDER))
        restackLocked(window, r, insertAfter);
    return w != oldWidth || h != oldHeight;
}

} // namespace

BOOL ShowWindow(HWND window, int command)
{
    auto record = findWindowRecord(window);
    if (!record)
        return FALSE;
    const bool show = command != SW_HIDE;
    bool changed = false;
    // The bit changes first; invalidating and dropping the focus then act on the new state, and
    // are skipped when the window was already as asked.
    const bool was = setShown(window, show, &changed);
    if (changed && show)
        InvalidateRect(window, nullptr, TRUE);
    if (changed && !show)
        dropFocusWithin(window);
    // Active windows are kept per thread, so a window is activated here only from its own thread.
    // Children and the two no-activate commands are left out.
    if (show && !record->parent && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE
        && record->thread == std::this_thread::get_id())
        SetActiveWindow(window);
    if (changed)
        wakeOwner(*record);
    return was ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window)
{
    std::scoped_lock lock(windowTreeLock());
    const WindowRecord* r = recordLocked(window);
    return r && visibleLocked(*r) ? TRUE : FALSE;
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    auto record = findWindowRecord(window);
    if (!record)
        return FALSE;
    WINDOWPOS pos { window, insertAfter, x, y, width, height, flags };
    bool resized = false;
    {
        // The lock covers the record alone. The calls below can run the window's procedure, which
        // may itself call functions that take this lock.
        std::scoped_lock lock(windowTreeLock());
        resized = placeLocked(window, *record, x, y, width, height, flags, insertAfter);
        // The message reports where the window now is, not what was asked: under SWP_NOMOVE the x
        // and y passed in are replaced by the present ones.
        pos.x = record->rect.left;
        pos.y = record->rect.top;
        pos.cx = record->rect.right - record->rect.left;
        pos.cy = record->rect.bottom - record->rect.top;
    }
    // An unchanged size is marked with SWP_NOSIZE, so the receiver of WM_WINDOWPOSCHANGED can tell
    // a resize from a mere move.
    if (resized)
        resizeFramebufferWindow(window, pos.cx, pos.cy);
    else
        pos.flags |= SWP_NOSIZE;
    if (flags & SWP_SHOWWINDOW)
        ShowWindow(window, flags & SWP_NOACTIVATE ? SW_SHOWNA : SW_SHOW);
    if (flags & SWP_HIDEWINDOW)
        ShowWindow(window, SW_HIDE);
    wakeOwner(*record);
    // Sent last, when size, stacking and visibility are settled. It points to a local, so the
    // receiver must not keep the pointer.
    SendMessageA(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL)
{
    // SWP_NOZORDER makes the null insertAfter meaningless, so the stacking stays as it is.
    return SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL GetWindowRect(HWND window, RECT* rect)
{
    std::scoped_lock lock(windowTreeLock());
    const WindowRecord* r = recordLocked(window);
    if (!r || !rect) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // The origin comes from the tree and the size from the record. A 100 x 50 child at (10, 20) in
    // a top-level window at (200, 100) gives (210, 120, 310, 170).
    const POINT origin = screenOriginLocked(*r);
    *rect = RECT { origin.x, origin.y, origin.x + (r->rect.right - r->rect.left),
        origin.y + (r->rect.bottom - r->rect.top) };
    return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point)
{
    if (!point || !IsWindow(window))
        return FALSE;
    MapWindowPoints(window, nullptr, point, 1);
    return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point)
{
    if (!point || !IsWindow(window))
        return FALSE;
    MapWindowPoints(nullptr, window, point, 1);
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count)
{
    std::scoped_lock lock(windowTreeLock());
    // A null window stands for the screen and keeps the origin (0, 0). Both windows are looked up
    // before a point is touched, so a failure leaves the points as they were.
    POINT a {}, b {};
    for (auto [window, origin] : { std::pair { from, &a }, std::pair { to, &b } }) {
        if (!window)
            continue;
        const WindowRecord* r = recordLocked(window);
        if (!r) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        *origin = screenOriginLocked(*r);
    }
    // From a window at (200, 100) to one at (50, 30) the offset is (150, 70), and the point (5, 5)
    // becomes (155, 75).
    const LONG dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    // Two windows with the same origin also give 0, so the error is cleared to tell that result
    // from a failure.
    SetLastError(0);
    // The offset is packed with x in the low word and y in the high word, each cut to 16 bits; -5
    // is packed as 0xFFFB.
    return static_cast<int>(MAKELPARAM(static_cast<WORD>(dx & 0xFFFF), static_cast<WORD>(dy & 0xFFFF)));
}

int GetSystemMetrics(int index)
{
    if (index == SM_CXSCREEN)
        return g_screenWidth.load();
    if (index == SM_CYSCREEN)
        return g_screenHeight.load();
    return 0;
}

void setScreenSize(int width, int height)
{
    g_screenWidth.store(width);
    g_screenHeight.store(height);
    // A new screen size resets the work area to the whole screen, so a smaller one has to be set
    // again afterwards.
    setWorkArea(RECT { 0, 0, width, height });
}

RECT workArea()
{
    std::scoped_lock lock(g_workAreaLock);
    // Returns a copy made under the lock; until an area is set, the screen's size is used.
    if (g_workArea)
        return *g_workArea;
    return RECT { 0, 0, g_screenWidth.load(), g_screenHeight.load() };
}

void setWorkArea(const RECT& area)
{
    std::scoped_lock lock(g_workAreaLock);
    g_workArea = area;
}

BOOL AdjustWindowRect(RECT* rect, DWORD, BOOL)
{
    // With no frame to add, the rectangle stays as given: a 640 x 480 client area needs a 640 x
    // 480 window.
    return rect ? TRUE : FALSE;
}
