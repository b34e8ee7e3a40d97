#pragma once

// Painting: a window whose update rectangle is not empty gets WM_PAINT from
// its thread's queue when nothing is posted (shown windows only, in the
// order they were made); the procedure paints between BeginPaint and
// EndPaint into its framebuffer. Window thread.

#include "platform/ui/Window.h"

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase; // the background is still to be erased
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};

// Takes the update rectangle (leaving the window valid), sends
// WM_ERASEBKGND first when an invalidation asked for erasing, and gives a DC
// of the window; null when the window is not live.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
// Sends WM_PAINT at once when the window has something to paint.
BOOL UpdateWindow(HWND window);

// The first shown window of the calling thread that has something to paint,
// within (itself or a window below it) when within is not null; null: none.
// What WM_PAINT is generated for.
HWND nextWindowToPaint(HWND within = nullptr);
