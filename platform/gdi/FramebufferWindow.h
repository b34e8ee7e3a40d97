#pragma once

// Windows for drawing: a client area of a given size backed by a retained
// 32-bit framebuffer (0x00RRGGBB, top row first). GetDC on such a window
// draws into the framebuffer, so BitBlt to a window, GetPixel and the update
// rectangle all work without a display; whoever shows the window reads the
// framebuffer. Any thread; each window is locked inside.

#include "platform/gdi/Gdi.h"

#include <cstddef>
#include <cstdint>

// A window with a black client area of width x height (empty when a side is
// 0, with no pixels to draw into); null when a side is negative or too large.
HWND createFramebufferWindow(int width, int height);
// Ends the window: its handle and DCs obtained from it draw nothing
// afterwards; it and its framebuffer are freed once no thread uses them.
BOOL destroyFramebufferWindow(HWND window);
// A new black framebuffer of the new size, all of it invalid.
BOOL resizeFramebufferWindow(HWND window, int width, int height);
bool isFramebufferWindow(HWND window);

// (0, 0, width, height) of the client area.
BOOL GetClientRect(HWND window, RECT* rect);
// Adds the rectangle (null: the whole client area), clipped to the client
// area, to the window's update rectangle; erase asks the next paint to erase
// its background first.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
// The bounding rectangle of what is invalid; FALSE when nothing is.
BOOL GetUpdateRect(HWND window, RECT* rect, BOOL erase);
// Null validates everything; a rectangle that covers the update rectangle
// empties it, any other leaves it as it is (one rectangle cannot hold the rest).
BOOL ValidateRect(HWND window, const RECT* rect);

// Takes the update rectangle for a paint, leaving the window valid: FALSE
// when nothing was invalid; erase tells whether an invalidation asked for it.
BOOL takeFramebufferUpdate(HWND window, RECT* update, bool* erase);

// Whoever shows the windows learns of changes through one observer, called
// on the changing thread after the change, with no lock of this layer held:
// an invalidation, or pixels drawn into a window through one of its DCs.
enum class FramebufferChange { Invalidated, Drawn };
using FramebufferObserver = void (*)(HWND window, FramebufferChange change);
void setFramebufferObserver(FramebufferObserver observer);
// True once after pixels were drawn into the window through a DC.
bool takeFramebufferDrawn(HWND window);
// Copies the framebuffer into rows of 0x00RRGGBB pixels (stride in pixels)
// with the window's top left corner at (x, y), clipped to width x height.
BOOL copyFramebuffer(HWND window, std::uint32_t* pixels, int width, int height, std::ptrdiff_t stride, int x, int y);

// The colour of a pixel of what the DC draws into; CLR_INVALID outside it.
COLORREF GetPixel(HDC dc, int x, int y);
