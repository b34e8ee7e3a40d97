#include "platform/gdi/FramebufferWindow.h"

#include "platform/gdi/GdiObjects.h"

#include <algorithm>
#include <new>

namespace {

RECT clientOf(const DrawingWindow* w)
{
    return { 0, 0, w->framebuffer->width, w->framebuffer->height };
}

bool emptyRect(const RECT& r)
{
    return r.left >= r.right || r.top >= r.bottom;
}

} // namespace

HWND createFramebufferWindow(int width, int height)
{
    auto framebuffer = newGdiBitmap(width, height, false);
    if (!framebuffer)
        return nullptr;
    std::shared_ptr<DrawingWindow> w(new (std::nothrow) DrawingWindow);
    if (!w)
        return nullptr;
    w->framebuffer = std::move(framebuffer);
    return registerWindow(std::move(w));
}

BOOL destroyFramebufferWindow(HWND window)
{
    // A thread that found the window live before it went keeps it until done.
    return unregisterWindow(window) ? TRUE : FALSE;
}

BOOL resizeFramebufferWindow(HWND window, int width, int height)
{
    auto w = liveWindow(window);
    if (!w)
        return FALSE;
    auto framebuffer = newGdiBitmap(width, height, false);
    if (!framebuffer)
        return FALSE;
    std::scoped_lock lock(w->lock);
    w->framebuffer = std::move(framebuffer);
    w->invalid = true;
    w->update = clientOf(w.get());
    return TRUE;
}

bool isFramebufferWindow(HWND window)
{
    return liveWindow(window) != nullptr;
}

BOOL GetClientRect(HWND window, RECT* rect)
{
    auto w = liveWindow(window);
    if (!w || !rect)
        return FALSE;
    std::scoped_lock lock(w->lock);
    *rect = clientOf(w.get());
    return TRUE;
}

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL)
{
    auto w = liveWindow(window);
    if (!w)
        return FALSE;
    std::scoped_lock lock(w->lock);
    RECT client = clientOf(w.get());
    RECT r = rect ? *rect : client;
    r.left = std::max(r.left, client.left);
    r.top = std::max(r.top, client.top);
    r.right = std::min(r.right, client.right);
    r.bottom = std::min(r.bottom, client.bottom);
    if (emptyRect(r))
        return TRUE;
    if (!w->invalid) {
        w->update = r;
        w->invalid = true;
    } else {
        w->update.left = std::min(w->update.left, r.left);
        w->update.top = std::min(w->update.top, r.top);
        w->update.right = std::max(w->update.right, r.right);
        w->update.bottom = std::max(w->update.bottom, r.bottom);
    }
    return TRUE;
}

BOOL GetUpdateRect(HWND window, RECT* rect, BOOL)
{
    auto w = liveWindow(window);
    if (!w)
        return FALSE;
    std::scoped_lock lock(w->lock);
    if (rect)
        *rect = w->invalid ? w->update : RECT {};
    return w->invalid ? TRUE : FALSE;
}

BOOL ValidateRect(HWND window, const RECT* rect)
{
    auto w = liveWindow(window);
    if (!w)
        return FALSE;
    std::scoped_lock lock(w->lock);
    if (!rect
        || (rect->left <= w->update.left && rect->top <= w->update.top && rect->right >= w->update.right
            && rect->bottom >= w->update.bottom))
        w->invalid = false;
    return TRUE;
}

COLORREF GetPixel(HDC dc, int x, int y)
{
    HDC__* d = liveDc(dc);
    if (!d)
        return CLR_INVALID;
    DcPixels pixels(d);
    const PixelTarget& t = pixels.target();
    if (!t.top || x < 0 || y < 0 || x >= t.width || y >= t.height)
        return CLR_INVALID;
    std::uint32_t p = t.row(y)[x];
    return RGB(static_cast<BYTE>(p >> 16), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p));
}
