/*
 * Implements windows that exist only as pixels in memory. A handle leads through the table in
 * Gdi.cpp to a shared DrawingWindow with its framebuffer, update rectangle and flags; functions
 * that read or change these look the window up first and then take its lock. Changes reach whoever
 * shows the window in two ways: as state that a take function reads and clears, and through an
 * observer called once the lock is released.
 */
#include "platform/gdi/FramebufferWindow.h"

#include "platform/gdi/GdiObjects.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <utility>

namespace {

std::atomic<FramebufferObserver> g_observer { nullptr };

void notify(HWND window, FramebufferChange change)
{
    // Loaded once into a local, so that an observer cleared by another thread between the test and
    // the call cannot lead to a call through null.
    if (FramebufferObserver observer = g_observer.load())
        observer(window, change);
}

// The caller holds the window's lock, since a resize replaces the framebuffer read here.
RECT clientOf(const DrawingWindow* w)
{
    return w->framebuffer ? RECT { 0, 0, w->framebuffer->width, w->framebuffer->height } : RECT {};
}

// The pixels of a client area: none for an empty one; false when the size
// is negative or past the caps.
bool makeFramebuffer(int width, int height, std::unique_ptr<GdiBitmap>* framebuffer)
{
    if (width < 0 || height < 0)
        return false;
    // Handled before newGdiBitmap, which refuses a zero side; true with a null framebuffer tells
    // an empty client area from a failure.
    if (width == 0 || height == 0) {
        framebuffer->reset();
        return true;
    }
    *framebuffer = newGdiBitmap(width, height, false);
    return *framebuffer != nullptr;
}

bool emptyRect(const RECT& r)
{
    return r.left >= r.right || r.top >= r.bottom;
}

} // namespace

HWND createFramebufferWindow(int width, int height)
{
    std::unique_ptr<GdiBitmap> framebuffer;
    if (!makeFramebuffer(width, height, &framebuffer))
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
    std::unique_ptr<GdiBitmap> framebuffer;
    // Allocated before the window is touched, so a refused size leaves the old framebuffer and
    // update state as they were.
    if (!makeFramebuffer(width, height, &framebuffer))
        return FALSE;
    {
        std::scoped_lock lock(w->lock);
        w->framebuffer = std::move(framebuffer);
        w->invalid = w->framebuffer != nullptr;
        w->erase = w->invalid;
        w->update = clientOf(w.get());
    }
    notify(window, FramebufferChange::Invalidated);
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

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase)
{
    auto w = liveWindow(window);
    if (!w)
        return FALSE;
    {
        std::scoped_lock lock(w->lock);
        RECT client = clientOf(w.get());
        RECT r = rect ? *rect : client;
        r.left = std::max(r.left, client.left);
        r.top = std::max(r.top, client.top);
        r.right = std::min(r.right, client.right);
        r.bottom = std::min(r.bottom, client.bottom);
        // Nothing visible is touched: no erase request is kept and no observer is called.
        if (emptyRect(r))
            return TRUE;
        // While the window is valid, update may hold an old rectangle, so it is replaced, not
        // joined. Otherwise both grow into one box: (0, 0, 10, 10) and (20, 20, 30, 30) give (0,
        // 0, 30, 30).
        if (!w->invalid) {
            w->update = r;
            w->invalid = true;
        } else {
            w->update.left = std::min(w->update.left, r.left);
            w->update.top = std::min(w->update.top, r.top);
            w->update.right = std::max(w->update.right, r.right);
            w->update.bottom = std::max(w->update.bottom, r.bottom);
        }
        w->erase = w->erase || erase;
    }
    notify(window, FramebufferChange::Invalidated);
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
    // For an update of (10, 10, 50, 50), (0, 0, 60, 60) clears it, while (10, 10, 50, 49) leaves
    // all of it invalid.
    if (!rect
        || (rect->left <= w->update.left && rect->top <= w->update.top && rect->right >= w->update.right
            && rect->bottom >= w->update.bottom)) {
        w->invalid = false;
        w->erase = false;
    }
    return TRUE;
}

BOOL takeFramebufferUpdate(HWND window, RECT* update, bool* erase)
{
    auto w = liveWindow(window);
    if (!w)
        return FALSE;
    std::scoped_lock lock(w->lock);
    if (update)
        *update = w->invalid ? w->update : RECT {};
    if (erase)
        *erase = w->invalid && w->erase;
    // Read and cleared under one lock, so an invalidation from another thread lands either in this
    // update or in the next.
    const bool was = w->invalid;
    w->invalid = false;
    w->erase = false;
    return was ? TRUE : FALSE;
}

void setFramebufferObserver(FramebufferObserver observer) { g_observer.store(observer); }

// Called without the window's lock, which is taken here and is not recursive.
void noteDrawn(HDC__* dc)
{
    if (!dc || dc->memory)
        return;
    auto w = liveWindow(dc->window);
    if (!w)
        return;
    {
        std::scoped_lock lock(w->lock);
        w->drawn = true;
    }
    notify(dc->window, FramebufferChange::Drawn);
}

bool takeFramebufferDrawn(HWND window)
{
    auto w = liveWindow(window);
    if (!w)
        return false;
    std::scoped_lock lock(w->lock);
    return std::exchange(w->drawn, false);
}

BOOL copyFramebuffer(HWND window, std::uint32_t* pixels, int width, int height, std::ptrdiff_t stride, int x, int y)
{
    auto w = liveWindow(window);
    if (!w || !pixels)
        return FALSE;
    std::scoped_lock lock(w->lock);
    if (!w->framebuffer)
        return TRUE;
    const PixelTarget source = w->framebuffer->target();
    // Clipped in 64 bits: a window may lie far off the destination.
    const long long x0 = std::max<long long>(x, 0), y0 = std::max<long long>(y, 0);
    // With x = -5, a source 20 wide and width 10, x0 is 0 and x1 is 10, so a row copies source
    // columns 5 to 14.
    const long long x1 = std::min<long long>(static_cast<long long>(x) + source.width, width);
    const long long y1 = std::min<long long>(static_cast<long long>(y) + source.height, height);
    for (long long row = y0; row < y1; ++row) {
        const std::uint32_t* from = source.row(static_cast<int>(row - y)) + (x0 - x);
        std::copy(from, from + (x1 - x0), pixels + row * stride + x0);
    }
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
    // The pixel holds red in bits 16 to 23 while COLORREF holds it lowest: 0x00112233 comes back
    // as 0x00332211.
    return RGB(static_cast<BYTE>(p >> 16), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p));
}
