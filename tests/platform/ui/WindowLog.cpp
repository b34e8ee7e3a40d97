/*
 * Records messages for window tests and reads back pixels. Windows made by create share one
 * procedure, which finds the living WindowLog through a static pointer, appends the message and
 * then either calls the test's answer or falls back to DefWindowProcA. A log therefore has to
 * exist before the windows whose creation it should record.
 */
#include "tests/platform/ui/WindowLog.h"

#include "platform/gdi/BitmapResource.h"

#include <algorithm>

// Points to the living log without owning it; null in between, when the procedure records nothing.
WindowLog* WindowLog::s_current = nullptr;

WindowLog::WindowLog() { s_current = this; }

WindowLog::~WindowLog() { s_current = nullptr; }

// Needs a living log, as the pointer is not checked.
WindowLog& WindowLog::current() { return *s_current; }

// The static's initializer registers both classes on the first call only, since a name cannot be
// registered twice.
const char* WindowLog::className(bool doubleClicks)
{
    static const bool registered = [] {
        WNDCLASSA c {};
        c.lpfnWndProc = procedure;
        c.lpszClassName = "test-plain";
        RegisterClassA(&c);
        c.style = CS_DBLCLKS;
        c.lpszClassName = "test-window";
        RegisterClassA(&c);
        return true;
    }();
    (void)registered;
    return doubleClicks ? "test-window" : "test-plain";
}

HWND WindowLog::create(DWORD style, int x, int y, int width, int height, HWND parent, UINT_PTR id, bool doubleClicks)
{
    return CreateWindowExA(0, className(doubleClicks), "", style, x, y, width, height, parent, reinterpret_cast<HMENU>(id),
        nullptr, nullptr);
}

// Copies the matching entries in the order they were logged.
std::vector<LoggedMessage> WindowLog::only(std::initializer_list<UINT> numbers) const
{
    std::vector<LoggedMessage> out;
    std::copy_if(messages.begin(), messages.end(), std::back_inserter(out), [&](const LoggedMessage& m) {
        return std::find(numbers.begin(), numbers.end(), m.message) != numbers.end();
    });
    return out;
}

void WindowLog::pump()
{
    MSG msg {};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

LRESULT WindowLog::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowLog* log = s_current;
    if (!log)
        return DefWindowProcA(window, message, wParam, lParam);
    // Logged before the answer runs, so messages sent from inside an answer come later in the log.
    log->messages.push_back({ window, message, wParam, lParam });
    auto it = log->answers.find(message);
    if (it != log->answers.end())
        return it->second(window, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

COLORREF windowPixel(HWND window, int x, int y)
{
    HDC dc = GetDC(window);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return c;
}

COLORREF bitmapPixel(const char* name, int x, int y)
{
    HBITMAP bitmap = LoadBitmapA(nullptr, name);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF c = GetPixel(dc, x, y);
    // The bitmap must leave the device context before either is deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return c;
}
