/*
 * Keeps one table of window records, keyed by the handle of the framebuffer window behind each,
 * and builds the Win32 window calls on it. One lock guards the table and the fields that change
 * after creation; functions ending in Locked expect it held, and messages are sent with it
 * released, because procedures call back into these functions. Creation makes the framebuffer,
 * then the record, then sends the first messages; destruction notifies first and frees afterwards.
 * A message reaches its procedure through runWindowProc, and DefWindowProcA gives the standard
 * answers.
 */
#include "platform/ui/Window.h"

#include "platform/base/LastError.h"
#include "platform/gdi/GdiPaint.h"
#include "platform/ui/ThreadQueue.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowPaint.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/ui/WindowRecord.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <mutex>
#include <new>
#include <utility>

namespace {

// The shared pointers let a caller go on using a record after its window has left the table; being
// in the table is what makes a handle a window.
struct WindowTree {
    std::mutex lock;
    std::map<HWND, std::shared_ptr<WindowRecord>> windows;
};

// Built on first use, which C++ makes safe between threads, so it does not depend on the order in
// which static objects are initialised.
WindowTree& tree()
{
    static WindowTree instance;
    return instance;
}

// Wakes a window's thread for changes of its framebuffer. Framebuffer
// windows made without this layer are no one's; the caller's last error stays.
void observeFramebuffer(HWND window, FramebufferChange)
{
    // Looked up by hand instead of through findWindowRecord, which would set the last error for an
    // unknown handle.
    std::shared_ptr<WindowRecord> record;
    {
        std::scoped_lock lock(windowTreeLock());
        auto it = windowsLocked().find(window);
        if (it == windowsLocked().end())
            return;
        record = it->second;
    }
    wakeOwner(*record);
}

void observeFramebuffers()
{
    // Both creation paths call this before they make a framebuffer, so the observer is in place
    // for the first one; later calls do nothing.
    static std::once_flag once;
    std::call_once(once, [] { setFramebufferObserver(observeFramebuffer); });
}

// A resource number in place of a text (a bitmap static's) leaves the text empty.
std::string textOf(LPCSTR text) { return text && !IS_INTRESOURCE(text) ? text : ""; }

// The procedure as a WNDPROC, under the tree's lock; null for one of createWindow.
WNDPROC procedureLocked(const WindowRecord& r)
{
    // A subclass hides the class procedure here just as it does in runWindowProc, so whoever
    // subclasses next gets the procedure that is really in use and can chain to it.
    if (r.subclass)
        return r.subclass;
    return r.windowClass ? r.windowClass->proc : nullptr;
}

// Adds the record for a new framebuffer window; false when it cannot.
bool addRecord(HWND window, std::shared_ptr<WindowRecord> record)
{
    try {
        std::scoped_lock lock(windowTreeLock());
        if (record->parent) {
            WindowRecord* parent = recordLocked(record->parent);
            // A parent that is being destroyed takes no new children; otherwise a WM_DESTROY
            // handler could keep adding to it.
            if (!parent || parent->destroying)
                return false;
            // The newest child goes to the front, so FindWindowExA and EnumChildWindows meet
            // children in reverse order of creation.
            parent->children.insert(parent->children.begin(), window);
        }
        windowsLocked().emplace(window, std::move(record));
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

std::shared_ptr<WindowRecord> newRecord(const std::shared_ptr<const WindowClassRecord>& windowClass, WindowProc proc)
{
    auto record = std::make_shared<WindowRecord>();
    record->proc = std::move(proc);
    // A class procedure wins over the one passed in, which serves only windows without a class.
    if (windowClass && windowClass->proc)
        record->proc = windowClass->proc;
    record->windowClass = windowClass;
    // The creating thread becomes the owner: its queue is the one woken for this window, and
    // DestroyWindow compares against its id.
    record->queue = ThreadQueue::current();
    record->thread = std::this_thread::get_id();
    return record;
}

// The window and the windows below it, parents before children.
std::vector<HWND> subtreeOf(HWND window)
{
    std::vector<HWND> out { window };
    std::scoped_lock lock(windowTreeLock());
    // The list grows while it is walked, so it is indexed; an iterator would be invalidated by the
    // insert. For A with children B and C, and D below B, the result is A, B, C, D.
    for (std::size_t i = 0; i < out.size(); ++i)
        if (WindowRecord* r = recordLocked(out[i]))
            out.insert(out.end(), r->children.begin(), r->children.end());
    return out;
}

// The live top-level windows that owner owns, in the order they were made.
std::vector<HWND> ownedBy(HWND owner)
{
    std::vector<HWND> out;
    std::scoped_lock lock(windowTreeLock());
    for (const auto& [handle, record] : windowsLocked())
        if (record->owner == owner && !record->destroying)
            out.push_back(handle);
    return out;
}

// Takes the windows out of the tree and frees them, children first.
void freeWindows(const std::vector<HWND>& windows)
{
    // Walking a parents-first list backwards means a child goes while its parent's record is still
    // there to be updated.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        std::shared_ptr<WindowRecord> record;
        {
            std::scoped_lock lock(windowTreeLock());
            auto found = windowsLocked().find(*it);
            if (found == windowsLocked().end())
                continue;
            // Moved out before the erase, so the record outlives its table entry and its queue can
            // still be reached below.
            record = std::move(found->second);
            windowsLocked().erase(found);
            if (WindowRecord* parent = recordLocked(record->parent))
                std::erase(parent->children, *it);
        }
        // Done with the tree's lock released. The queue drops the window before the framebuffer
        // behind the handle goes away.
        if (auto queue = record->queue.lock())
            queue->forgetWindow(*it);
        destroyFramebufferWindow(*it);
    }
}

LRESULT eraseBackground(HWND window, HDC dc)
{
    auto record = findWindowRecord(window);
    if (!record || !record->windowClass || !record->windowClass->background)
        return 0;
    RECT client {};
    GetClientRect(window, &client);
    FillRect(dc, &client, record->windowClass->background);
    return 1;
}

// Acts only over the client area and only for a class with a cursor; FALSE tells the sender that
// no cursor was set.
LRESULT setClassCursor(HWND window, LPARAM lParam)
{
    auto record = findWindowRecord(window);
    if (!record || LOWORD(static_cast<std::uintptr_t>(lParam)) != HTCLIENT || !record->windowClass
        || !record->windowClass->cursor)
        return FALSE;
    SetCursor(record->windowClass->cursor);
    return TRUE;
}

// A capacity of 0 is turned away first, since capacity - 1 would wrap to a huge size. The
// terminator is not counted: "hello" with a capacity of 4 yields "hel" and returns 3.
LRESULT copyText(HWND window, WPARAM capacity, LPARAM buffer)
{
    auto record = findWindowRecord(window);
    auto* out = reinterpret_cast<char*>(buffer);
    if (!record || !out || capacity == 0)
        return 0;
    std::scoped_lock lock(windowTreeLock());
    const std::size_t n = std::min<std::size_t>(record->text.size(), capacity - 1);
    std::memcpy(out, record->text.data(), n);
    out[n] = '\0';
    return static_cast<LRESULT>(n);
}

LRESULT textMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETTEXT)
        return copyText(window, wParam, lParam);
    auto record = findWindowRecord(window);
    if (!record)
        return 0;
    {
        std::scoped_lock lock(windowTreeLock());
        if (message == WM_GETTEXTLENGTH)
            return static_cast<LRESULT>(record->text.size());
        try {
            // The new string is built before it is assigned, so when memory runs out the old text
            // stays and the answer is FALSE.
            record->text = textOf(reinterpret_cast<LPCSTR>(lParam));
        } catch (const std::bad_alloc&) {
            return FALSE;
        }
    }
    // Woken after the lock is released, so that the owner's thread can take note of the new text.
    wakeOwner(*record);
    return TRUE;
}

} // namespace

// A plain mutex, which a thread must not lock twice: a caller that holds it may use only the
// Locked functions, not IsWindow, GetParent or findWindowRecord, and must not send messages.
std::mutex& windowTreeLock() { return tree().lock; }

std::map<HWND, std::shared_ptr<WindowRecord>>& windowsLocked() { return tree().windows; }

// The pointer is good only while the lock is held; to keep a record longer, take the shared
// pointer from findWindowRecord.
WindowRecord* recordLocked(HWND window)
{
    if (!window)
        return nullptr;
    auto& all = windowsLocked();
    auto it = all.find(window);
    return it == all.end() ? nullptr : it->second.get();
}

// Each rectangle is relative to its parent, so the offsets add up along the chain: a child at (10,
// 20) in a top-level window at (100, 200) starts at (110, 220).
POINT screenOriginLocked(const WindowRecord& record)
{
    POINT p { record.rect.left, record.rect.top };
    for (const WindowRecord* r = recordLocked(record.parent); r; r = recordLocked(r->parent)) {
        p.x += r->rect.left;
        p.y += r->rect.top;
    }
    return p;
}

// One hidden ancestor hides the window, whatever its own style says. Owners are not consulted.
bool visibleLocked(const WindowRecord& record)
{
    for (const WindowRecord* r = &record; r; r = recordLocked(r->parent))
        if (!(r->style & WS_VISIBLE))
            return false;
    return true;
}

std::shared_ptr<WindowRecord> findWindowRecord(HWND window)
{
    std::shared_ptr<WindowRecord> record;
    if (window) {
        std::scoped_lock lock(windowTreeLock());
        auto it = windowsLocked().find(window);
        if (it != windowsLocked().end())
            record = it->second;
    }
    if (!record)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return record;
}

// Records hold their queue weakly, so for a window whose thread has ended this does nothing.
void wakeOwner(const WindowRecord& record)
{
    if (auto queue = record.queue.lock())
        queue->kick();
}

LRESULT runWindowProc(const MSG& msg)
{
    std::shared_ptr<WindowRecord> record;
    WNDPROC subclass = nullptr;
    {
        std::scoped_lock lock(windowTreeLock());
        auto it = windowsLocked().find(msg.hwnd);
        if (it == windowsLocked().end())
            return 0;
        // This copy keeps the record, and with it the callable that is running, alive even when
        // the procedure destroys its own window. The subclass is read once, so a change made
        // during the call takes effect with the next message.
        record = it->second;
        subclass = record->subclass;
    }
    // A procedure that raises is stopped here, so that nothing unwinds
    // through the loop that dispatched it.
    try {
        if (subclass)
            return subclass(msg.hwnd, msg.message, msg.wParam, msg.lParam);
        if (!record->proc)
            return DefWindowProcA(msg.hwnd, msg.message, msg.wParam, msg.lParam);
        return record->proc(msg.hwnd, msg.message, msg.wParam, msg.lParam);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "window procedure raised on message 0x%04X: %s\n", msg.message, e.what());
    } catch (...) {
        std::fprintf(stderr, "window procedure raised on message 0x%04X\n", msg.message);
    }
    return 0;
}

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
    int height, HWND parent, HMENU menu, HINSTANCE instance, void* param)
{
    auto windowClass = findWindowClass(className);
    if (!windowClass) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    if ((style & WS_CHILD) && !IsWindow(parent)) {
        SetLastError(ERROR_TLW_WITH_WSCHILD);
        return nullptr;
    }
    observeFramebuffers();
    width = std::max(width, 0);
    height = std::max(height, 0);
    // A window without WS_CHILD is owned by the top-level window above the given parent, not by
    // the parent itself, and has no parent in its record.
    HWND owner = style & WS_CHILD ? nullptr : topLevelWindowOf(parent);
    HWND window = createFramebufferWindow(width, height);
    if (!window)
        return nullptr;
    try {
        auto record = newRecord(windowClass, {});
        // The window stays hidden until it has handled WM_CREATE and WM_SIZE; ShowWindow then sets
        // it visible. The CREATESTRUCTA still shows the style as the caller gave it.
        record->style = style & ~WS_VISIBLE;
        record->exStyle = exStyle;
        record->parent = style & WS_CHILD ? parent : nullptr;
        record->owner = owner;
        record->rect = RECT { x, y, x + width, y + height };
        record->text = textOf(windowName);
        // For a child the menu argument carries its control id, which GWLP_ID reads back.
        record->id = style & WS_CHILD ? reinterpret_cast<UINT_PTR>(menu) : 0;
        if (!addRecord(window, std::move(record))) {
            destroyFramebufferWindow(window);
            return nullptr;
        }
    } catch (const std::bad_alloc&) {
        destroyFramebufferWindow(window);
        return nullptr;
    }
    CREATESTRUCTA create { param, instance, menu, parent, height, width, y, x, static_cast<LONG>(style), windowName,
        className, exStyle };
    if (SendMessageA(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(window);
        return nullptr;
    }
    // The procedure may have destroyed the window during WM_CREATE without answering -1, and the
    // handle must not be used after that.
    if (!IsWindow(window))
        return nullptr;
    SendMessageA(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(width), static_cast<WORD>(height)));
    if (style & WS_VISIBLE)
        ShowWindow(window, SW_SHOWNA);
    if (auto record = findWindowRecord(window))
        wakeOwner(*record);
    return window;
}

// Makes a top-level window served by a callable, with no class, no style bits and no creation
// messages. Having no WNDPROC, it cannot be subclassed through SetWindowLongPtrA.
HWND createWindow(int width, int height, WindowProc proc)
{
    observeFramebuffers();
    HWND window = createFramebufferWindow(width, height);
    if (!window)
        return nullptr;
    try {
        auto record = newRecord(nullptr, std::move(proc));
        record->rect = RECT { 0, 0, width, height };
        if (addRecord(window, std::move(record)))
            return window;
    } catch (const std::bad_alloc&) {
    }
    destroyFramebufferWindow(window);
    return nullptr;
}

BOOL DestroyWindow(HWND window)
{
    auto record = findWindowRecord(window);
    if (!record)
        return FALSE;
    // While the owner's queue exists, only its own thread may destroy the window. Once that queue
    // is gone any thread may, but then no WM_DESTROY is sent, as the procedure belongs to the
    // ended thread.
    const bool own = record->thread == std::this_thread::get_id();
    if (!own && !record->queue.expired()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    {
        std::scoped_lock lock(windowTreeLock());
        // A handler that calls DestroyWindow again on the same window, from WM_DESTROY for
        // instance, ends here instead of recursing.
        if (record->destroying)
            return TRUE;
        record->destroying = true;
        record->style &= ~WS_VISIBLE;
    }
    // Owned windows go first, each through a full destruction of its own, while their owner still
    // exists.
    if (own)
        for (HWND owned : ownedBy(window))
            DestroyWindow(owned);
    const std::vector<HWND> windows = subtreeOf(window);
    if (own) {
        dropFocusWithin(window);
        // Parents hear WM_DESTROY before their children, and the whole subtree is still in the
        // table at the start of the round, so a handler can reach its children.
        for (HWND w : windows)
            SendMessageA(w, WM_DESTROY, 0, 0);
    }
    // The subtree is collected again because the handlers may have added windows below a child or
    // destroyed some; the earlier list would miss the new ones.
    freeWindows(subtreeOf(window));
    wakeOwner(*record);
    return TRUE;
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        if (BeginPaint(window, &ps))
            EndPaint(window, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return eraseBackground(window, reinterpret_cast<HDC>(wParam));
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_SETCURSOR:
    case WM_MOUSEACTIVATE:
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL: {
        // A child's parent answers first; an answer of 0 leaves it to the child.
        HWND parent = GetParent(window);
        const LRESULT parentAnswer = parent ? SendMessageA(parent, message, wParam, lParam) : 0;
        // The context menu and the wheel have no default action of their own: they climb parent by
        // parent until a procedure handles them, and the answer comes back down.
        if (parentAnswer != 0 || message == WM_CONTEXTMENU || message == WM_MOUSEWHEEL)
            return parentAnswer;
        return message == WM_SETCURSOR ? setClassCursor(window, lParam) : MA_ACTIVATE;
    }
    case WM_RBUTTONUP: {
        POINT at { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) };
        ClientToScreen(window, &at);
        // WM_CONTEXTMENU carries screen coordinates, so the point is converted first. wParam names
        // the clicked window, which tells a parent further up where the click fell.
        SendMessageA(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), pointLParam(at.x, at.y));
        return 0;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE)
            SetFocus(window);
        return 0;
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        return textMessage(window, message, wParam, lParam);
    case WM_WINDOWPOSCHANGED: {
        const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
        // WM_SIZE is derived from this message, so a procedure that handles WM_WINDOWPOSCHANGED
        // without passing it on here does not get it from this step.
        if (pos && !(pos->flags & SWP_NOSIZE))
            SendMessageA(window, WM_SIZE, SIZE_RESTORED,
                MAKELPARAM(static_cast<WORD>(pos->cx), static_cast<WORD>(pos->cy)));
        return 0;
    }
    default:
        return 0;
    }
}

BOOL IsWindow(HWND window)
{
    std::scoped_lock lock(windowTreeLock());
    return recordLocked(window) ? TRUE : FALSE;
}

// Null for a top-level window even when it has an owner; ownerWindow answers that question.
HWND GetParent(HWND window)
{
    std::scoped_lock lock(windowTreeLock());
    const WindowRecord* r = recordLocked(window);
    return r ? r->parent : nullptr;
}

HWND ownerWindow(HWND window)
{
    std::scoped_lock lock(windowTreeLock());
    const WindowRecord* r = recordLocked(window);
    // The stored owner is checked against the table, so an owner that is gone reads as none.
    return r && recordLocked(r->owner) ? r->owner : nullptr;
}

HWND topLevelWindowOf(HWND window)
{
    std::scoped_lock lock(windowTreeLock());
    const WindowRecord* r = recordLocked(window);
    while (r && r->parent) {
        window = r->parent;
        r = recordLocked(window);
    }
    // Null when the window itself or a parent on the way up is no longer in the table.
    return r ? window : nullptr;
}

HWND FindWindowExA(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName)
{
    // The class is resolved once and before the lock is taken; windows are then matched by class
    // record, not by name. An unknown class name matches nothing, while a null one matches every
    // window.
    auto windowClass = className ? findWindowClass(className) : nullptr;
    if (className && !windowClass)
        return nullptr;
    std::scoped_lock lock(windowTreeLock());
    std::vector<HWND> candidates;
    if (parent) {
        const WindowRecord* p = recordLocked(parent);
        if (!p)
            return nullptr;
        candidates = p->children;
    } else {
        for (const auto& [handle, record] : windowsLocked())
            if (!record->parent)
                candidates.push_back(handle);
    }
    auto it = candidates.begin();
    // The search resumes behind childAfter, which must be a direct child of parent (or a top-level
    // window when parent is null); otherwise the result is null.
    if (childAfter) {
        it = std::find(candidates.begin(), candidates.end(), childAfter);
        if (it == candidates.end())
            return nullptr;
        ++it;
    }
    for (; it != candidates.end(); ++it) {
        const WindowRecord* r = recordLocked(*it);
        if ((!className || r->windowClass == windowClass) && (!windowName || r->text == windowName))
            return *it;
    }
    return nullptr;
}

BOOL SetWindowTextA(HWND window, LPCSTR text)
{
    if (!IsWindow(window))
        return FALSE;
    return SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetWindowTextA(HWND window, LPSTR buffer, int maxCount)
{
    if (!buffer || maxCount <= 0)
        return 0;
    // Terminated up front, so the caller gets an empty string even when the procedure ignores
    // WM_GETTEXT.
    buffer[0] = '\0';
    return static_cast<int>(
        SendMessageA(window, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND window) { return static_cast<int>(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0)); }

LONG_PTR GetWindowLongPtrA(HWND window, int index)
{
    std::scoped_lock lock(windowTreeLock());
    const WindowRecord* r = recordLocked(window);
    if (!r) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    switch (index) {
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(procedureLocked(*r));
    case GWL_STYLE:
        return static_cast<LONG_PTR>(r->style);
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(r->exStyle);
    case GWLP_ID:
        return static_cast<LONG_PTR>(r->id);
    case GWLP_USERDATA:
        return r->userData;
    default:
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
}

// Returns the previous value, and 0 on failure, so a 0 alone does not tell the two apart. Styles
// are only stored: nothing is sent or repainted here.
LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value)
{
    std::scoped_lock lock(windowTreeLock());
    WindowRecord* r = recordLocked(window);
    if (!r) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    switch (index) {
    case GWLP_WNDPROC: {
        WNDPROC previous = procedureLocked(*r);
        // The caller needs a previous procedure to chain to, so a window that has none is refused,
        // and so is a null replacement.
        if (!previous || !value) {
            SetLastError(ERROR_INVALID_INDEX);
            return 0;
        }
        r->subclass = reinterpret_cast<WNDPROC>(value);
        return reinterpret_cast<LONG_PTR>(previous);
    }
    case GWL_STYLE:
        return static_cast<LONG_PTR>(std::exchange(r->style, static_cast<DWORD>(value)));
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(std::exchange(r->exStyle, static_cast<DWORD>(value)));
    case GWLP_ID:
        return static_cast<LONG_PTR>(std::exchange(r->id, static_cast<UINT_PTR>(value)));
    case GWLP_USERDATA:
        return std::exchange(r->userData, value);
    default:
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
}

BOOL EnableWindow(HWND window, BOOL enable)
{
    bool wasDisabled = false;
    {
        std::scoped_lock lock(windowTreeLock());
        WindowRecord* r = recordLocked(window);
        if (!r)
            return FALSE;
        wasDisabled = (r->style & WS_DISABLED) != 0;
        // Nothing to change: the state already matches, so neither focus nor WM_ENABLE is touched.
        // The result reports whether the window was disabled before the call.
        if (wasDisabled == !enable)
            return wasDisabled ? TRUE : FALSE;
        r->style = enable ? r->style & ~WS_DISABLED : r->style | WS_DISABLED;
    }
    // Focus leaves the window and those below it before WM_ENABLE arrives, and after the style
    // already says disabled.
    if (!enable)
        dropFocusWithin(window);
    SendMessageA(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND window)
{
    std::scoped_lock lock(windowTreeLock());
    const WindowRecord* r = recordLocked(window);
    // Looks at the window's own style only; a disabled parent does not count. An unknown handle
    // reads as disabled.
    return r && !(r->style & WS_DISABLED) ? TRUE : FALSE;
}

LRESULT CallWindowProcA(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return proc ? proc(window, message, wParam, lParam) : 0;
}

namespace {

// False when proc stopped the walk.
bool enumerateBelow(HWND parent, WNDENUMPROC proc, LPARAM lParam, bool& any)
{
    // Visits a child, then everything below it, then the next sibling. Each step looks the sibling
    // up afresh and holds no lock while proc runs, so proc may call the window functions.
    for (HWND child = FindWindowExA(parent, nullptr, nullptr, nullptr); child;
         child = FindWindowExA(parent, child, nullptr, nullptr)) {
        any = true;
        if (!proc(child, lParam) || !enumerateBelow(child, proc, lParam, any))
            return false;
    }
    return true;
}

} // namespace

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam)
{
    if (!proc || !IsWindow(parent))
        return FALSE;
    bool any = false;
    // The walk has to stand left of the &&, since it is what sets any. A parent without children
    // gives FALSE, as does a walk that proc stopped.
    return enumerateBelow(parent, proc, lParam, any) && any;
}
