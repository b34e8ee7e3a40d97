/*
 * Tracks focus, activation and capture per thread and tells the windows concerned by messages when
 * focus or activation moves. Messages are sent synchronously and a procedure may call back in
 * here, so the state is changed before the message about it goes out. Setting the focus may
 * activate the top-level window first, and clearing the active window clears the focus too.
 */
#include "platform/ui/WindowFocus.h"

#include "platform/ui/WindowRecord.h"

#include <utility>

namespace {

// The calling thread's focus, active window and capture.
struct InputState {
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
};

InputState& input()
{
    // One state per thread, so it needs no lock; the reference stays good across nested calls made
    // by procedures on the same thread.
    thread_local InputState state;
    return state;
}

bool withinLocked(HWND window, HWND ancestor)
{
    // Climbs from window to its parents, and a window counts as within itself. The caller holds
    // the tree's lock.
    for (const WindowRecord* r = recordLocked(window); r; r = recordLocked(r->parent)) {
        if (window == ancestor)
            return true;
        window = r->parent;
    }
    return false;
}

bool within(HWND window, HWND ancestor)
{
    std::scoped_lock lock(windowTreeLock());
    return window && withinLocked(window, ancestor);
}

// The top-level window of a live, enabled window of this thread; null otherwise.
HWND focusableTop(HWND window)
{
    std::scoped_lock lock(windowTreeLock());
    const WindowRecord* r = recordLocked(window);
    if (!r || r->thread != std::this_thread::get_id() || r->destroying)
        return nullptr;
    for (;;) {
        // Checked at each level, so a disabled parent also keeps its children from taking the
        // focus.
        if (r->style & WS_DISABLED)
            return nullptr;
        if (!r->parent)
            return window;
        window = r->parent;
        r = recordLocked(window);
        if (!r)
            return nullptr;
    }
}

} // namespace

HWND SetFocus(HWND window)
{
    InputState& s = input();
    if (!window) {
        HWND old = std::exchange(s.focus, nullptr);
        if (old)
            SendMessageA(old, WM_KILLFOCUS, 0, 0);
        return old;
    }
    HWND top = focusableTop(window);
    if (!top)
        return nullptr;
    HWND before = s.focus;
    if (before == window)
        return window;
    // Example: the focus moves to a child of an inactive window. Activation may give the top-level
    // window the focus first; that window then gets WM_KILLFOCUS, and the child gets WM_SETFOCUS
    // naming it. The return value is still the holder from before activation.
    if (s.active != top)
        activateWindow(top, WA_ACTIVE);
    // Activation may have moved the focus already (to the top-level window).
    HWND old = std::exchange(s.focus, window);
    if (old && old != window)
        SendMessageA(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    // The WM_KILLFOCUS handler may have moved the focus elsewhere; the window is told it has the
    // focus only if that still holds.
    if (s.focus == window && old != window)
        SendMessageA(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return before;
}

HWND GetFocus() { return input().focus; }

void activateWindow(HWND window, WPARAM state)
{
    InputState& s = input();
    if (window == s.active)
        return;
    if (window && !focusableTop(window))
        return;
    HWND old = std::exchange(s.active, window);
    // The window that was active may be gone by now, so it is checked before it is told.
    if (old && IsWindow(old))
        SendMessageA(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(window));
    if (!window) {
        SetFocus(nullptr);
        return;
    }
    SendMessageA(window, WM_ACTIVATE, state, reinterpret_cast<LPARAM>(old));
}

HWND SetActiveWindow(HWND window)
{
    HWND old = input().active;
    activateWindow(window, WA_ACTIVE);
    return old;
}

HWND GetActiveWindow() { return input().active; }

HWND SetCapture(HWND window)
{
    // Null passes the test and releases the capture; a window that cannot take it leaves the
    // present capture alone.
    if (!focusableTop(window) && window)
        return nullptr;
    return std::exchange(input().capture, window);
}

BOOL ReleaseCapture()
{
    input().capture = nullptr;
    return TRUE;
}

HWND GetCapture() { return input().capture; }

void dropFocusWithin(HWND window)
{
    // Each handle is tested by climbing the tree, so this has to run while window and its parents
    // still have their records. The state is cleared before each message, and the messages name no
    // successor.
    InputState& s = input();
    if (within(s.capture, window))
        s.capture = nullptr;
    if (within(s.focus, window)) {
        HWND old = std::exchange(s.focus, nullptr);
        SendMessageA(old, WM_KILLFOCUS, 0, 0);
    }
    if (within(s.active, window)) {
        HWND old = std::exchange(s.active, nullptr);
        SendMessageA(old, WM_ACTIVATE, WA_INACTIVE, 0);
    }
}
