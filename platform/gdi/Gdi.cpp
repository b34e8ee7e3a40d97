/*
 * Emulates GDI bitmaps, pens, brushes and device contexts in memory. Creators register what they
 * make in one table of live handles, and later calls look handles up there before using them, so a
 * stale one fails instead of reaching freed memory. A DC holds counted references to its selected
 * objects, also for each saved level, and DeleteObject refuses while such references remain.
 * Pixels are reached through DcPixels, which hides whether they belong to a memory DC's bitmap or
 * a window's framebuffer.
 */
#include "platform/gdi/Gdi.h"

#include "platform/base/CheckedMath.h"
#include "platform/gdi/GdiObjects.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>

namespace {

// Bitmaps of this layer are held to the decoders' image caps.
constexpr int kMaxBitmapSide = 16384;
// 64 Mi pixels, or 256 MiB at four bytes each: 16384 x 4096 just fits, although either side alone
// may reach 16384.
constexpr std::size_t kMaxBitmapPixels = std::size_t { 64 } << 20;

// Objects and DCs are keyed by address, windows by a running number. The lock guards the maps and
// the counter, not the state of what they point to.
struct HandleTable {
    std::mutex lock;
    std::unordered_map<const void*, GdiHandleKind> live;
    std::unordered_map<std::uintptr_t, std::shared_ptr<DrawingWindow>> windows;
    std::uintptr_t lastWindow = 0;
};

HandleTable& handles()
{
    static HandleTable table;
    return table;
}

// Shared objects, made once on first use. Array positions follow the stock indices, brushes from
// WHITE_BRUSH and pens from WHITE_PEN, which GetStockObject and newDc rely on.
struct StockObjects {
    GdiBrush brushes[6];
    GdiPen pens[3];
    GdiBitmap defaultBitmap; // what a new memory DC holds: one black pixel

    StockObjects()
    {
        const COLORREF brushColors[] = { RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128), RGB(64, 64, 64),
            RGB(0, 0, 0), 0 };
        for (int i = 0; i < 6; ++i) {
            brushes[i].stock = true;
            brushes[i].color = brushColors[i];
            registerGdiHandle(&brushes[i], GdiHandleKind::Object);
        }
        brushes[NULL_BRUSH].hollow = true;
        const COLORREF penColors[] = { RGB(255, 255, 255), RGB(0, 0, 0), 0 };
        for (int i = 0; i < 3; ++i) {
            pens[i].stock = true;
            pens[i].color = penColors[i];
            registerGdiHandle(&pens[i], GdiHandleKind::Object);
        }
        pens[NULL_PEN - WHITE_PEN].style = kPenNull;
        defaultBitmap.stock = true;
        defaultBitmap.width = 1;
        defaultBitmap.height = 1;
        defaultBitmap.pixels.reset(new std::uint32_t[1] { 0 });
        registerGdiHandle(&defaultBitmap, GdiHandleKind::Object);
    }
};

StockObjects& stock()
{
    static StockObjects objects;
    return objects;
}

HWND desktopWindow()
{
    // A window handle that no window has; only compared.
    static int desktop;
    return reinterpret_cast<HWND>(&desktop);
}

HDC newDc(bool memory, HWND window)
{
    auto* dc = new (std::nothrow) HDC__;
    if (!dc)
        return nullptr;
    dc->memory = memory;
    dc->window = window;
    StockObjects& s = stock();
    // Nothing is retained here, since stock objects are not counted. A window DC holds no bitmap;
    // its pixels are looked up through the window at each use.
    dc->state.pen = &s.pens[BLACK_PEN - WHITE_PEN];
    dc->state.brush = &s.brushes[WHITE_BRUSH];
    dc->state.bitmap = memory ? &s.defaultBitmap : nullptr;
    if (!registerGdiHandle(dc, GdiHandleKind::Dc)) {
        delete dc;
        return nullptr;
    }
    return dc;
}

// Stock objects are shared by every thread and never deleted, so only the
// others are counted.
void retain(GdiObject* o)
{
    if (o && !o->stock)
        ++o->references;
}

void release(GdiObject* o)
{
    if (o && !o->stock)
        --o->references;
}

void releaseState(const DcState& st)
{
    release(st.bitmap);
    release(st.pen);
    release(st.brush);
    release(st.font);
}

void retainState(const DcState& st)
{
    retain(st.bitmap);
    retain(st.pen);
    retain(st.brush);
    retain(st.font);
}

// A saved level counts as use: RestoreDC can bring its bitmap back, so the bitmap must stay tied
// to this DC.
bool bitmapUsedBy(const HDC__* dc, const GdiBitmap* bitmap)
{
    if (dc->state.bitmap == bitmap)
        return true;
    return std::any_of(dc->saved.begin(), dc->saved.end(), [&](const DcState& s) { return s.bitmap == bitmap; });
}

// Allocates nothing, so that a DC is always freed.
void freeDc(HDC__* dc)
{
    const auto forget = [dc](const DcState& s) {
        releaseState(s);
        if (s.bitmap && s.bitmap->selectedInto == dc)
            s.bitmap->selectedInto = nullptr;
    };
    for (const DcState& s : dc->saved)
        forget(s);
    forget(dc->state);
    // Taken out of the table before the delete: once freed, the address may go to a new object on
    // another thread, and a late erase would remove that object's entry.
    unregisterGdiHandle(dc);
    delete dc;
}

GdiBitmap* liveBitmap(HBITMAP handle)
{
    GdiObject* o = liveGdiObject(handle);
    return o && o->kind == GdiKind::Bitmap ? static_cast<GdiBitmap*>(o) : nullptr;
}

// The row stride of a BI_RGB DIB: whole 32-bit words.
std::size_t dibStride(int width, int bitCount)
{
    // Three pixels of 24 bits are 72 bits, which round up to 3 words, so 12 bytes.
    return ((static_cast<std::size_t>(width) * static_cast<std::size_t>(bitCount) + 31) / 32) * 4;
}

// Checks a DIB description for a transfer of 24 or 32 bits per pixel.
bool transferFormat(const BITMAPINFO* info, int width, bool allow24)
{
    if (!info || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER) || info->bmiHeader.biCompression != BI_RGB)
        return false;
    int bits = info->bmiHeader.biBitCount;
    if (bits != 32 && !(allow24 && bits == 24))
        return false;
    // The width must match because whole rows are transferred. INT32_MIN is refused since the
    // callers negate a top-down height, and that value has no positive counterpart.
    return info->bmiHeader.biWidth == width && info->bmiHeader.biHeight != 0
        && info->bmiHeader.biHeight != INT32_MIN;
}

} // namespace

std::unique_ptr<GdiBitmap> newGdiBitmap(int width, int height, bool bottomUp)
{
    if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide)
        return nullptr;
    auto count = checkedMul(static_cast<std::size_t>(width), static_cast<std::size_t>(height));
    if (!count || *count > kMaxBitmapPixels)
        return nullptr;
    auto b = std::unique_ptr<GdiBitmap>(new (std::nothrow) GdiBitmap);
    if (!b)
        return nullptr;
    // The trailing parentheses zero the pixels, so a new bitmap starts black.
    b->pixels.reset(new (std::nothrow) std::uint32_t[*count]());
    if (!b->pixels)
        return nullptr;
    b->width = width;
    b->height = height;
    b->bottomUp = bottomUp;
    return b;
}

PixelTarget GdiBitmap::target() const
{
    PixelTarget t;
    t.width = width;
    t.height = height;
    auto pitch = static_cast<std::ptrdiff_t>(width) * 4;
    auto* base = reinterpret_cast<std::uint8_t*>(pixels.get());
    // Row 0 is the top row in either layout. For 2 x 3 pixels stored bottom up, pitch is 8, top is
    // base + 16 and stride is -8, so row 2 lies at base.
    if (bottomUp) {
        t.top = base + static_cast<std::ptrdiff_t>(height - 1) * pitch;
        t.stride = -pitch;
    } else {
        t.top = base;
        t.stride = pitch;
    }
    return t;
}

bool registerGdiHandle(const void* handle, GdiHandleKind kind)
{
    HandleTable& t = handles();
    std::scoped_lock lock(t.lock);
    // Inserting may need memory; a failure is returned so that the caller frees the object instead
    // of handing out an unknown handle.
    try {
        t.live[handle] = kind;
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool liveGdiHandle(const void* handle, GdiHandleKind kind)
{
    if (!handle)
        return false;
    // Makes sure that the stock objects are registered, and does so before locking: their
    // constructor registers handles and takes the same lock.
    stock();
    HandleTable& t = handles();
    std::scoped_lock lock(t.lock);
    auto it = t.live.find(handle);
    return it != t.live.end() && it->second == kind;
}

void unregisterGdiHandle(const void* handle)
{
    HandleTable& t = handles();
    std::scoped_lock lock(t.lock);
    t.live.erase(handle);
}

GdiObject* liveGdiObject(HGDIOBJ handle)
{
    return liveGdiHandle(handle, GdiHandleKind::Object) ? static_cast<GdiObject*>(handle) : nullptr;
}

HDC__* liveDc(HDC dc) { return liveGdiHandle(dc, GdiHandleKind::Dc) ? dc : nullptr; }

HWND registerWindow(std::shared_ptr<DrawingWindow> window)
{
    HandleTable& t = handles();
    std::scoped_lock lock(t.lock);
    // Counts up from 1, so null names no window, and the handle of a destroyed window does not
    // come to mean a newer one.
    std::uintptr_t id = ++t.lastWindow;
    t.windows.emplace(id, std::move(window));
    return reinterpret_cast<HWND>(id);
}

std::shared_ptr<DrawingWindow> unregisterWindow(HWND window)
{
    HandleTable& t = handles();
    std::scoped_lock lock(t.lock);
    auto it = t.windows.find(reinterpret_cast<std::uintptr_t>(window));
    if (it == t.windows.end())
        return nullptr;
    // Moved out so that the last reference, and with it the framebuffer, is dropped by the caller
    // after the table's lock is released.
    auto w = std::move(it->second);
    t.windows.erase(it);
    return w;
}

std::shared_ptr<DrawingWindow> liveWindow(HWND window)
{
    HandleTable& t = handles();
    std::scoped_lock lock(t.lock);
    auto it = t.windows.find(reinterpret_cast<std::uintptr_t>(window));
    return it == t.windows.end() ? nullptr : it->second;
}

// Turns ownership into a handle that DeleteObject ends. Null passes through, so creators can hand
// in a failed allocation unchecked; when registering fails the object is freed on return.
HGDIOBJ adoptGdiObject(std::unique_ptr<GdiObject> object)
{
    if (!object)
        return nullptr;
    if (!registerGdiHandle(object.get(), GdiHandleKind::Object))
        return nullptr;
    return object.release();
}

PixelTarget dcTarget(HDC__* dc)
{
    if (!dc || !dc->state.bitmap)
        return {};
    return dc->state.bitmap->target();
}

// For a window DC this object keeps the window alive and, with lockWindow, locked for as long as
// the target is in use, so a resize cannot free the pixels meanwhile. Pass false only when the
// lock is already held. A DC without pixels leaves a target whose top is null, which users must
// test.
DcPixels::DcPixels(HDC__* dc, bool lockWindow)
{
    if (!dc)
        return;
    if (dc->memory) {
        m_target = dcTarget(dc);
        return;
    }
    m_window = liveWindow(dc->window);
    if (!m_window)
        return;
    if (lockWindow)
        m_lock = std::unique_lock(m_window->lock);
    if (m_window->framebuffer)
        m_target = m_window->framebuffer->target();
}

HWND GetDesktopWindow() { return desktopWindow(); }

HDC GetDC(HWND window)
{
    // The screen's DC has no pixels; a drawing window's DC draws into its framebuffer.
    if (!window || window == desktopWindow())
        return newDc(false, desktopWindow());
    if (!liveWindow(window))
        return nullptr;
    // The DC keeps only the handle, so one that outlives its window finds no pixels instead of
    // freed ones.
    return newDc(false, window);
}

int ReleaseDC(HWND, HDC dc)
{
    HDC__* d = liveDc(dc);
    if (!d || d->memory)
        return 0;
    freeDc(d);
    return 1;
}

HDC CreateCompatibleDC(HDC dc)
{
    if (dc && !liveDc(dc))
        return nullptr;
    return newDc(true, nullptr);
}

BOOL DeleteDC(HDC dc)
{
    HDC__* d = liveDc(dc);
    if (!d)
        return FALSE;
    freeDc(d);
    return TRUE;
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, void* section, DWORD)
{
    if (bits)
        *bits = nullptr;
    if (!info || usage != DIB_RGB_COLORS || section || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER)
        || info->bmiHeader.biBitCount != 32 || info->bmiHeader.biCompression != BI_RGB
        || info->bmiHeader.biHeight == INT32_MIN)
        return nullptr;
    LONG h = info->bmiHeader.biHeight;
    auto b = newGdiBitmap(info->bmiHeader.biWidth, h < 0 ? -h : h, h > 0);
    if (!b)
        return nullptr;
    b->isSection = true;
    // Taken before the move empties b. The pixels belong to the bitmap and go when DeleteObject
    // frees it.
    void* px = b->pixels.get();
    HGDIOBJ handle = adoptGdiObject(std::move(b));
    if (handle && bits)
        *bits = px;
    return static_cast<HBITMAP>(handle);
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height)
{
    if (dc && !liveDc(dc))
        return nullptr;
    return static_cast<HBITMAP>(adoptGdiObject(newGdiBitmap(width, height, false)));
}

int SetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage)
{
    GdiBitmap* b = liveBitmap(bitmap);
    if (!b || !bits || usage != DIB_RGB_COLORS || !transferFormat(info, b->width, true))
        return 0;
    LONG h = info->bmiHeader.biHeight;
    int height = std::min(h < 0 ? -h : h, b->height);
    if (start >= static_cast<UINT>(height))
        return 0;
    // start is below height here, so the subtraction cannot wrap: start 2 and 10 lines in a height
    // of 5 give 3.
    int count = static_cast<int>(std::min<UINT>(lines, static_cast<UINT>(height) - start));
    int bitCount = info->bmiHeader.biBitCount;
    std::size_t stride = dibStride(b->width, bitCount);
    PixelTarget t = b->target();
    const auto* src = static_cast<const std::uint8_t*>(bits);
    for (int i = 0; i < count; ++i) {
        int dibLine = static_cast<int>(start) + i; // counted in storage order of the DIB
        int y = h > 0 ? height - 1 - dibLine : dibLine;
        const std::uint8_t* s = src + static_cast<std::size_t>(i) * stride;
        std::uint32_t* d = t.row(y);
        for (int x = 0; x < b->width; ++x) {
            const std::uint8_t* p = s + static_cast<std::size_t>(x) * static_cast<std::size_t>(bitCount / 8);
            std::uint32_t v = pixelFromBgr(p);
            if (bitCount == 32)
                v |= static_cast<std::uint32_t>(p[3]) << 24;
            d[x] = v;
        }
    }
    return count;
}

int GetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage)
{
    GdiBitmap* b = liveBitmap(bitmap);
    if (!b || !info || usage != DIB_RGB_COLORS || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER))
        return 0;
    // Without a buffer this is a query: the header receives the 32-bit bottom-up form, from which
    // the caller can size its buffer.
    if (!bits) {
        BITMAPINFOHEADER& hd = info->bmiHeader;
        hd.biWidth = b->width;
        hd.biHeight = b->height;
        hd.biPlanes = 1;
        hd.biBitCount = 32;
        hd.biCompression = BI_RGB;
        hd.biSizeImage = static_cast<DWORD>(static_cast<std::size_t>(b->width) * 4 * static_cast<std::size_t>(b->height));
        return b->height;
    }
    if (!transferFormat(info, b->width, false))
        return 0;
    LONG h = info->bmiHeader.biHeight;
    int height = std::min(h < 0 ? -h : h, b->height);
    if (start >= static_cast<UINT>(height))
        return 0;
    int count = static_cast<int>(std::min<UINT>(lines, static_cast<UINT>(height) - start));
    PixelTarget t = b->target();
    auto* dst = static_cast<std::uint8_t*>(bits);
    std::size_t stride = static_cast<std::size_t>(b->width) * 4;
    for (int i = 0; i < count; ++i) {
        int dibLine = static_cast<int>(start) + i;
        int y = h > 0 ? height - 1 - dibLine : dibLine;
        std::memcpy(dst + static_cast<std::size_t>(i) * stride, t.row(y), stride);
    }
    return count;
}

HGDIOBJ GetStockObject(int index)
{
    StockObjects& s = stock();
    if (index >= WHITE_BRUSH && index <= NULL_BRUSH)
        return &s.brushes[index];
    if (index >= WHITE_PEN && index <= NULL_PEN)
        return &s.pens[index - WHITE_PEN];
    return nullptr;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    HDC__* d = liveDc(dc);
    GdiObject* o = liveGdiObject(object);
    if (!d || !o)
        return nullptr;
    GdiObject* old = nullptr;
    switch (o->kind) {
    case GdiKind::Bitmap: {
        auto* b = static_cast<GdiBitmap*>(o);
        // Bitmaps belong to memory DCs, one DC at a time.
        if (!d->memory || (b->selectedInto && b->selectedInto != d && !b->stock))
            return nullptr;
        old = d->state.bitmap;
        d->state.bitmap = b;
        // This tie keeps a second DC from selecting the bitmap; the stock bitmap is shared by new
        // memory DCs and has none.
        if (!b->stock)
            b->selectedInto = d;
        auto* oldBitmap = static_cast<GdiBitmap*>(old);
        if (oldBitmap && !oldBitmap->stock && oldBitmap != b && !bitmapUsedBy(d, oldBitmap))
            oldBitmap->selectedInto = nullptr;
        break;
    }
    case GdiKind::Pen:
        old = d->state.pen;
        d->state.pen = static_cast<GdiPen*>(o);
        break;
    case GdiKind::Brush:
        old = d->state.brush;
        d->state.brush = static_cast<GdiBrush*>(o);
        break;
    case GdiKind::Font:
        // A DC with no font of its own reports the default font, so that the caller gets a handle
        // to select back later.
        old = d->state.font ? d->state.font : stockDefaultFont();
        d->state.font = static_cast<GdiFont*>(o);
        break;
    }
    retain(o);
    release(old);
    return old;
}

BOOL DeleteObject(HGDIOBJ object)
{
    GdiObject* o = liveGdiObject(object);
    // An object that a DC or one of its saved levels still holds is not deleted, and its handle
    // stays live.
    if (!o || o->references > 0)
        return FALSE;
    if (o->stock)
        return TRUE;
    unregisterGdiHandle(o);
    delete o;
    return TRUE;
}

int SaveDC(HDC dc)
{
    HDC__* d = liveDc(dc);
    if (!d)
        return 0;
    d->saved.push_back(d->state);
    retainState(d->state);
    return static_cast<int>(d->saved.size());
}

BOOL RestoreDC(HDC dc, int saved)
{
    HDC__* d = liveDc(dc);
    if (!d || saved == 0)
        return FALSE;
    long long depth = static_cast<long long>(d->saved.size());
    // A positive number is the level itself, a negative one counts back from the top: at depth 3,
    // -1 gives 3, -3 gives 1 and -4 gives 0, which is refused.
    long long level = saved > 0 ? saved : depth + saved + 1;
    if (level < 1 || level > depth)
        return FALSE;
    // Copied because the pops below destroy the stack entry. The reference added to the copy
    // becomes that of the current state.
    DcState restored = d->saved[static_cast<std::size_t>(level - 1)];
    // The restored level is taken off the stack with everything above it.
    retainState(restored);
    while (static_cast<long long>(d->saved.size()) >= level) {
        releaseState(d->saved.back());
        d->saved.pop_back();
    }
    GdiBitmap* oldBitmap = d->state.bitmap;
    releaseState(d->state);
    d->state = restored;
    if (oldBitmap && !oldBitmap->stock && oldBitmap != restored.bitmap && !bitmapUsedBy(d, oldBitmap))
        oldBitmap->selectedInto = nullptr;
    return TRUE;
}

int GetDeviceCaps(HDC dc, int index)
{
    // Text is laid out at the resolution the albums were made at.
    constexpr int kScreenDpi = 96;
    return liveDc(dc) && index == LOGPIXELSY ? kScreenDpi : 0;
}

int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    const long long product = static_cast<long long>(number) * numerator;
    const bool negative = (product < 0) != (denominator < 0);
    // |product| < 2^62 and |denominator| <= 2^31: no step overflows.
    const long long size = product < 0 ? -product : product;
    const long long divisor = denominator < 0 ? -static_cast<long long>(denominator) : denominator;
    // Adding half the divisor rounds to nearest, with halves away from zero: 7 * 1 / 2 is (7 + 1)
    // / 2 = 4, and -7 gives -4. For 10 * 96 / 72 it is (960 + 36) / 72 = 13.
    const long long quotient = (size + divisor / 2) / divisor;
    const long long result = negative ? -quotient : quotient;
    if (result > INT_MAX || result < INT_MIN)
        return -1;
    return static_cast<int>(result);
}

namespace {

BOOL blit(HDC__* dd, int x, int y, int width, int height, HDC__* sd, int sourceX, int sourceY)
{
    // Window DCs hold their windows' locks for the copy, both taken at once.
    auto dw = dd->memory ? nullptr : liveWindow(dd->window);
    auto sw = sd->memory ? nullptr : liveWindow(sd->window);
    // Declared after the window pointers, so that the mutexes are unlocked before a window holding
    // one can be freed.
    std::unique_lock<std::mutex> lockD, lockS;
    // std::lock takes both without deadlock when another thread copies the opposite way. Two DCs
    // of one window share a single mutex, which must be locked just once.
    if (dw && sw && dw != sw) {
        lockD = std::unique_lock(dw->lock, std::defer_lock);
        lockS = std::unique_lock(sw->lock, std::defer_lock);
        std::lock(lockD, lockS);
    } else if (dw || sw) {
        lockD = std::unique_lock((dw ? dw : sw)->lock);
    }
    // The locks are already held, so DcPixels must not take them again. It looks the windows up
    // anew; one destroyed in between yields no pixels and the copy fails.
    DcPixels dp(dd, false);
    DcPixels sp(sd, false);
    const PixelTarget& dt = dp.target();
    const PixelTarget& st = sp.target();
    if (!dt.top || !st.top)
        return FALSE;
    // Clip the rectangle to the source, then to the destination, in 64 bits.
    long long x0 = x, y0 = y, sx = sourceX, sy = sourceY, w = width, h = height;
    // Moves both starts together so that source and destination stay aligned. With d0 = -3, s0 = 0
    // and len = 10, three columns are skipped: d0 = 0, s0 = 3, len = 7. The last step cuts the
    // length to what remains on both sides and may leave it zero or negative, hence the test after
    // the calls.
    auto clipAxis = [](long long& d0, long long& s0, long long& len, long long dLimit, long long sLimit) {
        if (s0 < 0) {
            d0 -= s0;
            len += s0;
            s0 = 0;
        }
        if (d0 < 0) {
            s0 -= d0;
            len += d0;
            d0 = 0;
        }
        len = std::min({ len, dLimit - d0, sLimit - s0 });
    };
    clipAxis(x0, sx, w, dt.width, st.width);
    clipAxis(y0, sy, h, dt.height, st.height);
    if (w <= 0 || h <= 0)
        return TRUE;
    bool sameBitmap = dt.top == st.top;
    // Copying 3 rows from row 0 to row 1 takes them as 2, 1, 0, so that no row is overwritten
    // before it is read; memmove covers overlap within a row.
    for (long long i = 0; i < h; ++i) {
        // Overlapping copies within one bitmap walk away from the overlap.
        long long r = sameBitmap && sy < y0 ? h - 1 - i : i;
        std::memmove(dt.row(static_cast<int>(y0 + r)) + x0, st.row(static_cast<int>(sy + r)) + sx,
            static_cast<std::size_t>(w) * 4);
    }
    return TRUE;
}

} // namespace

BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop)
{
    HDC__* dd = liveDc(destination);
    HDC__* sd = liveDc(source);
    if (!dd || !sd || rop != SRCCOPY)
        return FALSE;
    const BOOL done = blit(dd, x, y, width, height, sd, sourceX, sourceY);
    // blit has released the window locks by now, as it must: noteDrawn takes the destination's
    // lock again and calls the observer.
    if (done)
        noteDrawn(dd);
    return done;
}
