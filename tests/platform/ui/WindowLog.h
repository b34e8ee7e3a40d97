#pragma once

// Test fixture: window classes whose procedure writes every message it gets
// into one log (and passes it on to DefWindowProcA unless the test gives an
// answer for it), and windows made of them. Window thread only.

#include "platform/ui/Window.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

struct LoggedMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class WindowLog {
public:
    // The log of the calling test; one at a time.
    WindowLog();
    ~WindowLog();
    WindowLog(const WindowLog&) = delete;
    WindowLog& operator=(const WindowLog&) = delete;

    static WindowLog& current();
    // "test-window" (with CS_DBLCLKS) and "test-plain", registered once.
    static const char* className(bool doubleClicks = false);

    HWND create(DWORD style, int x, int y, int width, int height, HWND parent = nullptr, UINT_PTR id = 0,
        bool doubleClicks = false);

    // What a window's procedure answers for a message instead of passing it on.
    std::map<UINT, std::function<LRESULT(HWND, WPARAM, LPARAM)>> answers;

    // Every message logged so far, and those of one number or of the given ones.
    std::vector<LoggedMessage> messages;
    std::vector<LoggedMessage> only(std::initializer_list<UINT> numbers) const;
    // Dispatches what the calling thread's queue holds (paints and due
    // timers too) until it is empty.
    void pump();

    static LRESULT procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    static WindowLog* s_current;
};

// The colour of a pixel of the window's framebuffer, 0x00BBGGRR.
COLORREF windowPixel(HWND window, int x, int y);
// The colour of a pixel of the bitmap resource named.
COLORREF bitmapPixel(const char* name, int x, int y);
