/*
 * Exercises the rendering stack against real windows, from rectangle and context arithmetic up to
 * locking, presenting, resizing and texture caching. The usual path is to lock the interface, draw
 * through its rasterizer with the state held in its context, unlock, present, and then read pixels
 * back from the window or a memory bitmap. Locking is the shared theme: a lock enters a critical
 * section, gives the chosen target its pixel pointer and aims the rasterizer at it, and the
 * matching unlock undoes that. Several tests therefore use a second thread, either to probe
 * whether the section is free or to compete for it.
 */
#include "engine/graphics/render/RenderInterface.h"

#include "engine/graphics/raster/GDIRasterizer.h"
#include "engine/graphics/render/GDIRenderer.h"
#include "engine/graphics/surface/RGBASurface.h"
#include "engine/graphics/surface/TextureManager.h"
#include "platform/gdi/FramebufferWindow.h"
#include "tests/support/JpegFixture.h"
#include "tests/support/MemoryBitmap.h"
#include "tests/support/NativeOutlineRecords.h"

#include <atomic>
#include <climits>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Owns one framebuffer window for the length of a test. Copying is deleted because two owners
// would destroy the same handle twice.
struct Window {
    HWND handle;
    explicit Window(int w = 640, int h = 480)
        : handle(createFramebufferWindow(w, h))
    {
    }
    ~Window() { destroyFramebufferWindow(handle); }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    COLORREF pixel(int x, int y)
    {
        // Reads from the window itself and not from the back buffer, so a colour shows up here
        // only after a present. The DC is given back on each call, since a test may read hundreds
        // of pixels.
        HDC dc = GetDC(handle);
        COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(handle, dc);
        return c;
    }
};

// The member order matters: members are destroyed in reverse, and the destructor body runs before
// that, so the interface is released while its window still exists.
struct InitedInterface {
    Window window;
    RenderInterfaceEx ri;
    explicit InitedInterface(int w = 640, int h = 480)
        : window(w, h)
    {
        // EXPECT is used because the ASSERT macros contain a return statement that a constructor
        // does not accept. A failed init is reported, but the test body still runs.
        EXPECT_TRUE(ri.init(window.handle, 0, -1, w, h, 1));
    }
    ~InitedInterface() { ri.release(); }
};

// Fills the back buffer (top-down coordinates) with one colour per call inside a lock.
void fillBackBuffer(RenderInterface& ri, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    // A failing ASSERT returns from this helper only, so the calling test goes on after it.
    ASSERT_TRUE(ri.lock());
    ri.rasterizer->clear(r, g, b, 255);
    ri.unlock();
}

} // namespace

TEST(BoundsRect, IntersectAndArea)
{
    // Each edge takes the tighter of the two values: left is max(0, 100) = 100, top max(0, -5) =
    // 0, right min(639, 700) = 639 and bottom min(479, 200) = 200. The result is written into the
    // first rectangle.
    BoundsRect r { 0, 0, 639, 479 };
    const BoundsRect clip { 100, -5, 700, 200 };
    BoundsRect::intersect(&r, &clip);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 639);
    EXPECT_EQ(r.bottom, 200);
    // The comparison is strict, so { 5, 0, 5, 9 } has no area even though inclusive edges make it
    // one pixel wide. Presenting a dirty rectangle depends on this. The last case is an inverted
    // rectangle, with its left and top beyond its right and bottom.
    struct Case {
        BoundsRect r;
        bool area;
    } cases[] = { { { 0, 0, 1, 1 }, true }, { { 5, 0, 5, 9 }, false }, { { 0, 3, 9, 3 }, false },
        { { 9999, 9999, -1, -1 }, false } };
    for (const auto& c : cases)
        EXPECT_EQ(BoundsRect::hasArea(&c.r), c.area);
}

TEST(RenderContext, ViewportAndClip)
{
    RenderContext c;
    // Takes a position and a size but stores inclusive edges: 0 + 640 - 1 = 639. With no clip
    // enabled the effective clip equals the viewport.
    c.setViewport(0, 0, 640, 480);
    EXPECT_EQ(c.effectiveClip.right, 639);
    EXPECT_EQ(c.effectiveClip.bottom, 479);
    c.clipEnabled = 1;
    c.clipRect = { 100, 100, 200, 200 };
    // The clip fields are assigned directly, which recomputes nothing; setting the viewport again
    // is what folds them into effectiveClip. The viewport itself stays unclipped.
    c.setViewport(0, 0, 640, 480);
    EXPECT_EQ(c.viewport.right, 639);
    EXPECT_EQ(c.effectiveClip.left, 100);
    EXPECT_EQ(c.effectiveClip.top, 100);
    EXPECT_EQ(c.effectiveClip.right, 200);
    EXPECT_EQ(c.effectiveClip.bottom, 200);
}

TEST(RenderContext, ViewportAtTheIntLimits)
{
    // The inclusive right and bottom edges are held to the int range.
    struct Case {
        // An edge is position + size - 1, and the sum must not wrap. At x = INT_MAX with width 2
        // the true edge is INT_MAX + 1, which is held at INT_MAX; at INT_MIN with size 0 it is
        // INT_MIN - 1, held at INT_MIN. Sizes are not otherwise corrected: 10 - 5 - 1 = 4 leaves
        // the right edge left of x.
        const char* name;
        int x, y, width, height;
        BoundsRect expected;
    } cases[] = {
        { "widest from the origin", 0, 0, INT_MAX, INT_MAX, { 0, 0, INT_MAX - 1, INT_MAX - 1 } },
        { "one pixel at the largest position", INT_MAX, INT_MAX, 1, 1, { INT_MAX, INT_MAX, INT_MAX, INT_MAX } },
        { "past the largest position", INT_MAX, INT_MAX - 1, 2, INT_MAX, { INT_MAX, INT_MAX - 1, INT_MAX, INT_MAX } },
        { "empty at the smallest position", INT_MIN, INT_MIN, 0, 0, { INT_MIN, INT_MIN, INT_MIN, INT_MIN } },
        { "most negative everything", INT_MIN, INT_MIN, INT_MIN, INT_MIN, { INT_MIN, INT_MIN, INT_MIN, INT_MIN } },
        { "negative size", 10, 20, -5, -30, { 10, 20, 4, -11 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RenderContext context;
        context.setViewport(c.x, c.y, c.width, c.height);
        // Clipping is off in a fresh context, so both rectangles must come out the same, at the
        // limits too.
        const BoundsRect got[2] = { context.viewport, context.effectiveClip };
        for (const BoundsRect& r : got)
            EXPECT_EQ(std::vector<int>({ r.left, r.top, r.right, r.bottom }),
                std::vector<int>({ c.expected.left, c.expected.top, c.expected.right, c.expected.bottom }));
    }
}

TEST(RenderContext, Stages)
{
    RenderContext c;
    EXPECT_EQ(c.stageCount, 0);
    // There are two stages, so a count of 5 is cut to 2.
    c.setStageCount(5);
    EXPECT_EQ(c.stageCount, 2);
    c.setStageCount(1);
    EXPECT_EQ(c.stageCount, 1);

    RGBASurface texture(4, 4, kSurfaceTexture);
    // Indices 2 and -1 lie just outside the two stages on either side; both calls must be ignored
    // without touching a neighbouring stage.
    c.setStageTexture(2, &texture, 1, 1);
    c.setStageTexture(-1, &texture, 1, 1);
    EXPECT_EQ(c.stages[0].texture, nullptr);
    EXPECT_EQ(c.stages[1].texture, nullptr);
    c.setStageTexture(1, &texture, 1, 0);
    EXPECT_EQ(c.stages[1].texture, &texture);
    EXPECT_EQ(c.stages[1].clampU, 1);
    EXPECT_EQ(c.stages[1].clampV, 0);

    // Null corner arrays select the full texture, going round from (0, 0) through (1, 0) and (1,
    // 1) to (0, 1).
    c.setStageCorners(0, nullptr, nullptr);
    const float u[4] = { 0, 1, 1, 0 }, v[4] = { 0, 0, 1, 1 };
    EXPECT_EQ(std::memcmp(c.stages[0].u, u, sizeof u), 0);
    EXPECT_EQ(std::memcmp(c.stages[0].v, v, sizeof v), 0);

    // Corners go through the stage's matrix: a scale by 2 and a shift of u by 0.5.
    Matrix4 m = identityMatrix;
    // Elements 0 and 5 scale u and v, and element 12 is added to u. For the second corner u = 2 *
    // 0.25 + 0.5 = 1, and for the third v = 2 * 0.5 = 1. All these values are exact in binary, so
    // the results can be compared byte by byte.
    m.m[0] = 2;
    m.m[5] = 2;
    m.m[12] = 0.5f;
    c.setStageMatrix(1, m.m);
    // Index 3 is out of range and is ignored; the corners computed below still use the matrix set
    // for stage 1.
    c.setStageMatrix(3, identityMatrix.m);
    const float cu[4] = { 0, 0.25f, 0.25f, 0 }, cv[4] = { 0, 0, 0.5f, 0.5f };
    // The matrix is applied when the corners are set, so it has to be in place before this call.
    c.setStageCorners(1, cu, cv);
    const float eu[4] = { 0.5f, 1, 1, 0.5f }, ev[4] = { 0, 0, 1, 1 };
    EXPECT_EQ(std::memcmp(c.stages[1].u, eu, sizeof eu), 0);
    EXPECT_EQ(std::memcmp(c.stages[1].v, ev, sizeof ev), 0);
}

TEST(RenderContext, CopiesOwnTheirPattern)
{
    // Held by pointer so that the source can be destroyed while its copies live on; a shared cell
    // buffer would then be read after it was freed.
    auto c = std::make_unique<RenderContext>();
    const std::uint8_t cells[4] = { 1, 0, 0, 1 };
    c->setPattern(cells, 2, 2);
    RenderContext copy(*c);
    RenderContext assigned;
    // The assignment target already has a pattern of another size, so assigning must replace both
    // the old cells and the old dimensions.
    assigned.setPattern(cells, 1, 1);
    assigned = *c;
    // Kept only to compare addresses; it must not be read through once the source is gone.
    const std::uint8_t* mine = c->pattern();
    c.reset(); // frees its own pattern only
    ASSERT_NE(copy.pattern(), nullptr);
    EXPECT_NE(copy.pattern(), mine);
    EXPECT_EQ(std::memcmp(copy.pattern(), cells, 4), 0);
    EXPECT_EQ(std::memcmp(assigned.pattern(), cells, 4), 0);
    EXPECT_EQ(copy.patternWidth(), 2);
    EXPECT_EQ(assigned.patternHeight(), 2);
    // Self-assignment must not free the cells before copying them.
    copy = copy;
    EXPECT_EQ(std::memcmp(copy.pattern(), cells, 4), 0);

    // A size of 0 is an empty pattern; null bytes are none.
    copy.setPattern(cells, 0, 3);
    EXPECT_NE(copy.pattern(), nullptr);
    EXPECT_EQ(copy.patternWidth(), 0);
    copy.setPattern(nullptr, 2, 2);
    EXPECT_EQ(copy.pattern(), nullptr);
    EXPECT_EQ(copy.patternWidth(), 0); // the size goes with the cells
    EXPECT_EQ(copy.patternHeight(), 0);
}

TEST(RenderContext, SetPatternFromItsOwnCells)
{
    const std::uint8_t cells[6] = { 3, 1, 4, 1, 5, 9 };
    for (int width : { 3, 2 }) { // the whole pattern again, or its first rows narrower
        SCOPED_TRACE(width);
        RenderContext c;
        c.setPattern(cells, 3, 2);
        // The source is the very buffer being replaced, so the new cells have to be taken before
        // the old ones are released. With width 2 the first 2 * 2 = 4 bytes remain: 3, 1, 4, 1.
        c.setPattern(c.pattern(), width, 2);
        ASSERT_NE(c.pattern(), nullptr);
        EXPECT_EQ(std::memcmp(c.pattern(), cells, static_cast<std::size_t>(width) * 2), 0);
        EXPECT_EQ(c.patternWidth(), width);
    }
}

TEST(RenderInterface, InitTwice)
{
    Window window;
    RenderInterfaceEx ri;
    ASSERT_TRUE(ri.init(window.handle, 0, -1, 640, 480, 1));
    Renderer* renderer = ri.renderer.get();
    Rasterizer* rasterizer = ri.rasterizer.get();
    // A second init is refused and changes nothing: the same renderer and rasterizer objects stay,
    // and so does the 640 by 480 size rather than 320 by 240.
    EXPECT_FALSE(ri.init(window.handle, 0, -1, 320, 240, 1));
    EXPECT_EQ(ri.renderer.get(), renderer);
    EXPECT_EQ(ri.rasterizer.get(), rasterizer);
    EXPECT_EQ(ri.desc->width, 640);
    EXPECT_EQ(ri.context.viewport.right, 639);
    // The -1 passed as the rasterizer kind ended up as kind 0.
    EXPECT_EQ(ri.rasterizerKind, 0);
    EXPECT_EQ(std::memcmp(&ri.matrix, &identityMatrix, sizeof ri.matrix), 0);
    ri.release();
    EXPECT_EQ(ri.renderer, nullptr);
    EXPECT_EQ(ri.rasterizer, nullptr);
}

TEST(RenderInterface, InitFailures)
{
    Window window;
    struct Case {
        const char* name;
        int rendererKind, rasterizerKind, width, height;
    } cases[] = {
        { "no back buffer of size 0", 0, -1, 0, 480 },
        { "unknown renderer", 1, -1, 64, 64 },
        { "unknown rasterizer", 0, 3, 64, 64 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RenderInterface ri;
        // Whichever step fails, the interface must be left so that a lock is refused rather than
        // entered, and release can still be called.
        EXPECT_FALSE(ri.init(window.handle, c.rendererKind, c.rasterizerKind, c.width, c.height, 1));
        EXPECT_FALSE(ri.lock());
        // The section is free again: another thread can take it.
        std::thread other([&] {
            EXPECT_TRUE(TryEnterCriticalSection(&ri.section));
            LeaveCriticalSection(&ri.section);
        });
        other.join();
        ri.release();
    }
}

TEST(RenderInterface, BackBufferIsBottomUpWithPitch2560)
{
    InitedInterface t;
    const RendererDesc* d = t.ri.desc;
    EXPECT_EQ(d->width, 640);
    EXPECT_EQ(d->height, 480);
    // Rows are 640 * 4 = 2560 bytes. The stride follows bitsPerPixel, 32, and not bytesPerPixel,
    // which is 3 here.
    EXPECT_EQ(d->pitch, 2560);
    EXPECT_EQ(d->bottomUp, 1);
    EXPECT_EQ(d->bytesPerPixel, 3);
    EXPECT_EQ(d->bitsPerPixel, 32);
    EXPECT_EQ(d->widthShift, 0);
    // The pixel pointer is published only between lock and unlock, so code that keeps the
    // descriptor sees null outside a lock.
    EXPECT_EQ(d->bits, nullptr);
    EXPECT_EQ(t.ri.renderer->getKind(), 0);
    int w = 0, h = 0;
    t.ri.getSize(&w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);

    ASSERT_TRUE(t.ri.lock());
    ASSERT_NE(d->bits, nullptr);
    EXPECT_EQ(static_cast<void*>(d->bits), t.ri.renderer->getBits());
    // Row 0 (the top) is stored last.
    t.ri.context.useTransform = 0;
    t.ri.context.color = { { 255, 0, 0, 255 } };
    t.ri.rasterizer->drawPixel(0, 0);
    t.ri.context.color = { { 0, 0, 255, 255 } };
    t.ri.rasterizer->drawPixel(0, 479);
    std::uint32_t first = 0, last = 0;
    // The first four bytes in memory belong to row 479, the blue pixel, and the row starting at
    // 479 * 2560 is row 0, the red one. Read as a little-endian integer, a pixel has alpha in the
    // top byte, then red, green and blue.
    std::memcpy(&first, d->bits, 4);
    std::memcpy(&last, d->bits + 479 * 2560, 4);
    EXPECT_EQ(first, 0xFF0000FFu);
    EXPECT_EQ(last, 0xFFFF0000u);
    t.ri.unlock();
    EXPECT_EQ(d->bits, nullptr);

    t.ri.present(nullptr);
    // GetPixel returns a COLORREF, whose red is in the low byte, so the comparison uses RGB and
    // not the buffer's own layout.
    EXPECT_EQ(t.window.pixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(t.window.pixel(0, 479), RGB(0, 0, 255));
}

TEST(GDIRenderer, Operations)
{
    Window window(32, 16);
    GDIRenderer r;
    ASSERT_TRUE(r.create(window.handle, 32, 16, 0));
    // Of the values tried, only 1 and 4 are supported; their neighbours and -1 are refused.
    EXPECT_TRUE(r.supports(1));
    EXPECT_TRUE(r.supports(4));
    for (int f : { 0, 2, 3, 5, -1 })
        EXPECT_FALSE(r.supports(f));
    EXPECT_TRUE(r.configure(12345));
    EXPECT_TRUE(r.isReady());
    r.beginDraw();
    EXPECT_NE(r.getDesc()->bits, nullptr);
    r.endDraw();
    EXPECT_EQ(r.getDesc()->bits, nullptr);

    // GDI drawing through getDC reaches the back buffer; releaseDC restores the DC.
    HDC dc = r.getDC();
    // SelectObject returns the brush that was selected before, which is how the next check sees
    // the state of the DC.
    HGDIOBJ brush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    EXPECT_NE(brush, nullptr);
    r.releaseDC(dc);
    // The DC outlives releaseDC. Getting the white brush back, the default of a memory DC, shows
    // that the black one selected above was undone.
    EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_BRUSH)), GetStockObject(WHITE_BRUSH));

    // Resizing to the same size rebuilds the buffer: the old pixels are gone.
    r.beginDraw();
    std::memset(r.getDesc()->bits, 0xFF, 32 * 16 * 4);
    r.endDraw();
    ASSERT_TRUE(r.resize(32, 16));
    r.beginDraw();
    // Starts at 1 so that the zero expected below can only come from the buffer.
    std::uint32_t p = 1;
    std::memcpy(&p, r.getDesc()->bits, 4);
    EXPECT_EQ(p, 0u);
    r.endDraw();
    // A failed resize does not keep the old buffer: the bits are gone, and beginDraw then has
    // nothing to publish. Destroying afterwards, even twice, must still work.
    EXPECT_FALSE(r.resize(0, 0));
    EXPECT_EQ(r.getBits(), nullptr);
    r.beginDraw();
    EXPECT_EQ(r.getDesc()->bits, nullptr);
    r.destroy();
    r.destroy();
}

TEST(GDIRenderer, PresentRectWithAndWithoutDc)
{
    InitedInterface t(8, 6);
    GDIRenderer& r = static_cast<GDIRenderer&>(*t.ri.renderer);
    fillBackBuffer(t.ri, 10, 20, 30);

    // Without a dc: only the rectangle, at the same place in the window.
    EXPECT_TRUE(r.presentRect(nullptr, false, 2, 1, 3, 2));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
            EXPECT_EQ(t.window.pixel(x, y), inside ? RGB(10, 20, 30) : RGB(0, 0, 0)) << x << "," << y;
        }

    // With a dc: the whole buffer at (0, 0), whatever the rectangle.
    MemoryBitmap m(10, 8);
    EXPECT_TRUE(r.presentRect(m.dc, false, 5, 5, 1, 1));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(GetPixel(m.dc, x, y), x < 8 && y < 6 ? RGB(10, 20, 30) : RGB(0, 0, 0)) << x << "," << y;

    fillBackBuffer(t.ri, 1, 2, 3);
    EXPECT_TRUE(r.present(nullptr, false));
    EXPECT_EQ(t.window.pixel(7, 5), RGB(1, 2, 3));
    EXPECT_EQ(t.window.pixel(0, 0), RGB(1, 2, 3));
    fillBackBuffer(t.ri, 4, 5, 6);
    // The second argument differs from the calls above, yet the copy still starts at (0, 0) and
    // ends with the buffer: column 8 stays black.
    EXPECT_TRUE(r.present(m.dc, true));
    EXPECT_EQ(GetPixel(m.dc, 7, 5), RGB(4, 5, 6));
    EXPECT_EQ(GetPixel(m.dc, 8, 5), RGB(0, 0, 0));
}

TEST(RenderInterface, PresentCopiesTheDirtyRectangleOrEverything)
{
    struct Case {
        const char* name;
        // Edges are inclusive. The vertical line from (5, 1) to (5, 7) yields equal left and right
        // edges, hence no area, and present falls back to the whole buffer. The line to (40, 30)
        // is cut to the last pixel, (15, 11).
        bool tracking;
        int x0, y0, x1, y1; // a line drawn after the lock; x0 < 0: nothing drawn
        BoundsRect presented; // what reaches the window
    } cases[] = {
        { "tracking off copies everything", false, 2, 2, 4, 4, { 0, 0, 15, 11 } },
        { "nothing drawn copies everything", true, -1, 0, 0, 0, { 0, 0, 15, 11 } },
        { "a dirty rectangle is copied alone", true, 3, 2, 6, 5, { 3, 2, 6, 5 } },
        { "one pixel wide has no area", true, 5, 1, 5, 7, { 0, 0, 15, 11 } },
        { "cut to the viewport", true, 10, 8, 40, 30, { 10, 8, 15, 11 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InitedInterface t(16, 12);
        t.ri.rasterizer->dirtyTracking = c.tracking;
        // Everything white in the buffer, then only the dirty part is presented.
        ASSERT_TRUE(t.ri.lock());
        // Clearing does not enlarge the dirty rectangle; otherwise the cases with a line would
        // present everything. The line is white on white, so it marks an area without changing the
        // picture.
        t.ri.rasterizer->clear(255, 255, 255, 255);
        t.ri.context.color = { { 255, 255, 255, 255 } };
        t.ri.context.antialiasLines = 0;
        if (c.x0 >= 0)
            t.ri.rasterizer->drawLine(c.x0, c.y0, c.x1, c.y1);
        t.ri.unlock();
        EXPECT_TRUE(t.ri.present(nullptr));
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 16; ++x) {
                const bool inside = x >= c.presented.left && x <= c.presented.right && y >= c.presented.top
                    && y <= c.presented.bottom;
                ASSERT_EQ(t.window.pixel(x, y), inside ? RGB(255, 255, 255) : RGB(0, 0, 0)) << x << "," << y;
            }
    }
}

TEST(RenderInterface, PresentToADcCopiesTheWholeBuffer)
{
    InitedInterface t(16, 12);
    // The line leaves a small dirty rectangle, (3, 3) to (6, 6). It must not limit a copy to a
    // caller's DC, whose earlier contents are unknown, and the window is not touched by such a
    // copy.
    t.ri.rasterizer->dirtyTracking = true;
    ASSERT_TRUE(t.ri.lock());
    t.ri.rasterizer->clear(9, 9, 9, 255);
    t.ri.context.color = { { 9, 9, 9, 255 } };
    t.ri.rasterizer->drawLine(3, 3, 6, 6);
    t.ri.unlock();
    MemoryBitmap m(16, 12);
    EXPECT_TRUE(t.ri.present(m.dc));
    EXPECT_EQ(GetPixel(m.dc, 0, 0), RGB(9, 9, 9));
    EXPECT_EQ(GetPixel(m.dc, 15, 11), RGB(9, 9, 9));
    EXPECT_EQ(t.window.pixel(0, 0), RGB(0, 0, 0));
}

TEST(RenderInterface, PresentWithoutABackBufferFails)
{
    Window window(8, 8);
    RenderInterfaceEx ri;
    // Present reports failure instead of touching a renderer that does not exist, both before init
    // and after release.
    EXPECT_FALSE(ri.present(nullptr)) << "before init";
    ASSERT_TRUE(ri.init(window.handle, 0, -1, 8, 8, 1));
    EXPECT_TRUE(ri.present(nullptr));
    ri.release();
    EXPECT_FALSE(ri.present(nullptr)) << "after release";
}

TEST(RenderInterface, PresentInsideALockAndWithASurfaceTarget)
{
    InitedInterface t(8, 8);
    ASSERT_TRUE(t.ri.lock());
    t.ri.rasterizer->clear(50, 60, 70, 255);
    // Re-entrant: presenting within the lock does not wait for it.
    EXPECT_TRUE(t.ri.present(nullptr));
    t.ri.unlock();
    EXPECT_EQ(t.window.pixel(3, 3), RGB(50, 60, 70));

    RGBASurface surface(4, 4, kSurfacePlain);
    // Present works from the back buffer whatever the target is, so the window still shows the
    // colour of the first part.
    t.ri.setTarget(&surface);
    fillBackBuffer(t.ri, 1, 1, 1); // clears the surface, not the back buffer
    EXPECT_TRUE(t.ri.present(nullptr));
    EXPECT_EQ(t.window.pixel(3, 3), RGB(50, 60, 70));
    t.ri.setTarget(nullptr);
}

TEST(RenderInterface, SurfaceTargets)
{
    InitedInterface t(8, 8);
    RGBASurface tall(3, 100, kSurfacePlain);
    // Far taller than the 8-row back buffer, so anything still sized or clipped for the back
    // buffer would cut it off at row 7.
    t.ri.setTarget(&tall);
    int w = 0, h = 0;
    t.ri.getSize(&w, &h);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 100);
    ASSERT_TRUE(t.ri.lock());
    EXPECT_EQ(t.ri.rasterizer->target, tall.getDesc());
    EXPECT_EQ(t.ri.context.effectiveClip.bottom, 99);
    // The scanline arrays hold every row that the surface may be drawn on.
    EXPECT_GE(static_cast<GDIRasterizer&>(*t.ri.rasterizer).scanlineRows(), 100);
    t.ri.rasterizer->clear(7, 7, 7, 7);
    t.ri.unlock();
    EXPECT_EQ(tall.getDesc()->bits, nullptr);
    // Unlocking restores the rasterizer and the clip to the back buffer even though the surface
    // stays selected.
    EXPECT_EQ(t.ri.rasterizer->target, t.ri.desc);
    EXPECT_EQ(t.ri.context.effectiveClip.bottom, 7);
    std::uint32_t p = 0;
    // Rows are 3 * 4 = 12 bytes, so this reads the last pixel of the last row. All four channels
    // are 7, which makes the byte order irrelevant.
    std::memcpy(&p, tall.pixels() + 99 * 12 + 8, 4);
    EXPECT_EQ(p, 0x07070707u);

    // A surface without pixels cannot be locked, and the section is left.
    RGBASurface empty;
    t.ri.setTarget(&empty);
    EXPECT_FALSE(t.ri.lock());
    std::thread other([&] {
        EXPECT_TRUE(TryEnterCriticalSection(&t.ri.section));
        LeaveCriticalSection(&t.ri.section);
    });
    other.join();
    t.ri.setTarget(nullptr);
    EXPECT_TRUE(t.ri.lock());
    t.ri.unlock();
}

namespace {

// Inside a lock: the rasterizer draws on d, which has its pixels.
void expectDrawingOn(RenderInterface& ri, const RendererDesc* d)
{
    EXPECT_EQ(ri.rasterizer->target, d);
    EXPECT_NE(d->bits, nullptr);
    // Drawing is bounded by the locked target: the 8 by 8 back buffer gives 7 and 7, the 3 by 20
    // surface 2 and 19.
    EXPECT_EQ(ri.context.viewport.right, d->width - 1);
    EXPECT_EQ(ri.context.viewport.bottom, d->height - 1);
}

// After the last unlock: nothing has pixels, the rasterizer is back on the back buffer.
void expectIdle(RenderInterface& ri, Surface& surface)
{
    EXPECT_EQ(ri.desc->bits, nullptr);
    EXPECT_EQ(surface.getDesc()->bits, nullptr);
    EXPECT_EQ(ri.rasterizer->target, ri.desc);
    EXPECT_EQ(ri.context.viewport.right, ri.desc->width - 1);
}

} // namespace

TEST(RenderInterface, UnlockFinishesWhatItsLockLocked)
{
    InitedInterface t(8, 8);
    RGBASurface surface(3, 20, kSurfacePlain);
    const RendererDesc* back = t.ri.desc;
    const RendererDesc* own = surface.getDesc();
    {
        SCOPED_TRACE("a surface selected while the back buffer is locked");
        ASSERT_TRUE(t.ri.lock());
        // The target is read when a lock is taken. Changing it now affects the next lock only,
        // while this one and its unlock stay with the back buffer.
        t.ri.setTarget(&surface);
        expectDrawingOn(t.ri, back);
        t.ri.unlock();
        expectIdle(t.ri, surface);
    }
    {
        SCOPED_TRACE("the back buffer selected while a surface is locked");
        // The surface selected in the block above is still the target, so these blocks depend on
        // their order.
        ASSERT_TRUE(t.ri.lock());
        t.ri.setTarget(nullptr);
        expectDrawingOn(t.ri, own);
        // The caret is for the back buffer: none inside the lock of a surface.
        t.ri.rasterizer->clear(9, 9, 9, 9);
        // A snapshot of all 20 rows, since an XOR rectangle drawn by mistake could change any of
        // them.
        const std::vector<std::uint8_t> before(surface.pixels(), surface.pixels() + 20 * own->pitch);
        t.ri.drawNow(0, 0, 3, 20, 0);
        EXPECT_EQ(std::vector<std::uint8_t>(surface.pixels(), surface.pixels() + 20 * own->pitch), before);
        expectDrawingOn(t.ri, own);
        t.ri.unlock();
        expectIdle(t.ri, surface);
        ASSERT_TRUE(t.ri.lock());
        expectDrawingOn(t.ri, back);
        t.ri.unlock();
    }
    {
        SCOPED_TRACE("a surface locked inside a lock of the back buffer");
        ASSERT_TRUE(t.ri.lock());
        t.ri.setTarget(&surface);
        // The inner lock picks up the new target, so two different targets are locked at once. Its
        // unlock must finish the surface although the target has changed again, then hand the
        // rasterizer and viewport back to the outer lock.
        ASSERT_TRUE(t.ri.lock());
        expectDrawingOn(t.ri, own);
        t.ri.setTarget(nullptr);
        t.ri.unlock();
        EXPECT_EQ(own->bits, nullptr);
        expectDrawingOn(t.ri, back); // the outer lock draws on
        t.ri.unlock();
        expectIdle(t.ri, surface);
    }
    {
        SCOPED_TRACE("the back buffer locked inside a lock of a surface");
        t.ri.setTarget(&surface);
        ASSERT_TRUE(t.ri.lock());
        t.ri.setTarget(nullptr);
        // The same nesting with the roles swapped: the inner unlock clears the back buffer's
        // pointer and puts the surface back under the rasterizer.
        ASSERT_TRUE(t.ri.lock());
        expectDrawingOn(t.ri, back);
        t.ri.unlock();
        EXPECT_EQ(back->bits, nullptr);
        expectDrawingOn(t.ri, own);
        t.ri.unlock();
        expectIdle(t.ri, surface);
    }
}

TEST(RenderInterface, UnlockWithoutItsLockDoesNothing)
{
    InitedInterface t(8, 8);
    RGBASurface empty; // no pixels: a lock of it fails
    // Whether another thread may take the section now.
    auto sectionFree = [&t] {
        bool free = false;
        std::thread other([&] {
            free = TryEnterCriticalSection(&t.ri.section);
            if (free)
                LeaveCriticalSection(&t.ri.section);
        });
        other.join();
        return free;
    };
    {
        SCOPED_TRACE("no lock");
        // The return value tells whether there was a lock to undo. Leaving a section that is not
        // owned would corrupt its state, so a surplus unlock must not reach it.
        EXPECT_FALSE(t.ri.unlock());
        EXPECT_TRUE(sectionFree());
    }
    {
        SCOPED_TRACE("after a failed lock");
        t.ri.setTarget(&empty);
        EXPECT_FALSE(t.ri.lock());
        EXPECT_FALSE(t.ri.unlock());
        EXPECT_TRUE(sectionFree());
        t.ri.setTarget(nullptr);
    }
    {
        SCOPED_TRACE("balanced nested locks, a failed one between them");
        ASSERT_TRUE(t.ri.lock());
        ASSERT_TRUE(t.ri.lock());
        t.ri.setTarget(&empty);
        // A failed lock adds no level. Two locks succeeded here, so exactly two unlocks succeed
        // further down.
        EXPECT_FALSE(t.ri.lock());
        t.ri.setTarget(nullptr);
        EXPECT_TRUE(t.ri.unlock());
        EXPECT_FALSE(sectionFree());
        EXPECT_NE(t.ri.desc->bits, nullptr); // the outer lock draws on
        // Another thread's unlock leaves this thread's lock as it is.
        bool unlockedElsewhere = true;
        std::thread([&] { unlockedElsewhere = t.ri.unlock(); }).join();
        EXPECT_FALSE(unlockedElsewhere);
        EXPECT_FALSE(sectionFree());
        EXPECT_NE(t.ri.desc->bits, nullptr);
        EXPECT_TRUE(t.ri.unlock());
        EXPECT_EQ(t.ri.desc->bits, nullptr);
        EXPECT_TRUE(sectionFree());
        EXPECT_FALSE(t.ri.unlock()); // one more than was locked
        EXPECT_TRUE(sectionFree());
    }
    // The surplus unlocks above must not have upset the count: a plain lock and unlock still work.
    ASSERT_TRUE(t.ri.lock());
    EXPECT_TRUE(t.ri.unlock());
}

TEST(RenderInterface, TargetChangedByAnotherThreadDuringALock)
{
    // One thread keeps switching the target; the drawing thread finds after
    // every unlock that what its lock locked has been finished.
    InitedInterface t(8, 8);
    RGBASurface surface(4, 4, kSurfacePlain);
    std::atomic<bool> stop { false };
    std::thread switcher([&] {
        for (int i = 0; !stop; ++i) {
            t.ri.setTarget(i % 2 ? &surface : nullptr);
            int w = 0, h = 0;
            t.ri.getSize(&w, &h);
            // Width and height must come from the same target. A mixture such as 4 by 8 would mean
            // the target changed between the two reads.
            EXPECT_TRUE((w == 4 && h == 4) || (w == 8 && h == 8));
        }
    });
    int finished = 0;
    for (int i = 0; i < 3000; ++i) {
        // A refused lock is not retried, and it leaves the final count below 3000.
        if (!t.ri.lock())
            continue;
        t.ri.rasterizer->clear(1, 2, 3, 255);
        t.ri.unlock();
        // Counts a round only if neither target still has its pointer and the rasterizer is back
        // on the back buffer. Only this thread locks, so nothing else sets these values in
        // between.
        finished += t.ri.desc->bits == nullptr && surface.getDesc()->bits == nullptr
            && t.ri.rasterizer->target == t.ri.desc;
    }
    stop = true;
    switcher.join();
    t.ri.setTarget(nullptr);
    EXPECT_EQ(finished, 3000);
}

TEST(RenderInterface, Resize)
{
    InitedInterface t(16, 12);
    t.ri.sizeUnchanged = true;
    ASSERT_TRUE(t.ri.resize(40, 30));
    // A successful resize clears the flag; the failed one at the end must leave it set.
    EXPECT_FALSE(t.ri.sizeUnchanged);
    // 40 pixels of 4 bytes make 160. The clip and the scanline arrays follow the new size as well.
    EXPECT_EQ(t.ri.desc->pitch, 160);
    EXPECT_EQ(t.ri.context.effectiveClip.right, 39);
    EXPECT_EQ(static_cast<GDIRasterizer&>(*t.ri.rasterizer).scanlineRows(), 30);

    // Inside a lock the drawing goes on in the new buffer.
    ASSERT_TRUE(t.ri.lock());
    // The buffer is replaced while it is locked, so a pixel pointer taken before the call is
    // stale. The descriptor must be read again, and the unlock then finishes the new buffer.
    ASSERT_TRUE(t.ri.resize(20, 10));
    ASSERT_NE(t.ri.desc->bits, nullptr);
    t.ri.rasterizer->clear(3, 3, 3, 255);
    t.ri.unlock();
    EXPECT_EQ(t.ri.desc->bits, nullptr);

    t.ri.sizeUnchanged = true;
    EXPECT_FALSE(t.ri.resize(0, 10));
    EXPECT_TRUE(t.ri.sizeUnchanged);
    // The failed resize leaves the clip of the 20-wide buffer in place but no buffer behind it, so
    // the next lock is refused.
    EXPECT_EQ(t.ri.context.effectiveClip.right, 19);
    EXPECT_FALSE(t.ri.lock());
}

TEST(RenderInterface, CreateSurfaces)
{
    InitedInterface t(8, 8);
    Surface* s = nullptr;
    t.ri.createSurface(&s, 100, 50, kSurfaceTexture);
    ASSERT_NE(s, nullptr);
    // 100 pixels of 4 bytes need 400 bytes, but the texture's rows take 512, room for 128 pixels.
    // Step through rows by pitch, not by width.
    EXPECT_EQ(s->getDesc()->pitch, 512);
    // The format field carries the address of the renderer that created the surface.
    EXPECT_EQ(s->getDesc()->format, reinterpret_cast<std::uintptr_t>(t.ri.renderer.get()));
    t.ri.destroySurface(&s);
    EXPECT_EQ(s, nullptr);
    // The first call set the pointer to null, and destroying a null surface is harmless.
    t.ri.destroySurface(&s);

    // Two rows of three: 255 literal twice per row as runs "255, 3".
    const std::uint8_t runs[] = { 255, 3, 255, 3 };
    EXPECT_TRUE(t.ri.createMaskSurface(&s, 3, 2, runs, sizeof runs));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getDesc()->bitsPerPixel, 8);
    t.ri.destroySurface(&s);
}

TEST(RenderInterface, MatrixStackRestoresInReverseOrder)
{
    RenderInterface ri;
    Matrix4 a;
    Matrix4::setTranslation(&a, 3, 4, 0);
    Matrix4 b;
    Matrix4::setScale(&b, 2, 2, 1);
    ri.matrix = a;
    ri.pushMatrix();
    ri.matrix = b;
    ri.pushMatrix();
    ri.matrix = identityMatrix;
    // Each pop overwrites the current matrix with the last one pushed: identity gives way to b,
    // then b to a. No init is needed for this.
    ri.popMatrix();
    EXPECT_EQ(std::memcmp(&ri.matrix, &b, sizeof b), 0);
    ri.popMatrix();
    EXPECT_EQ(std::memcmp(&ri.matrix, &a, sizeof a), 0);
    EXPECT_TRUE(ri.matrixStack.empty());
    // Popping more than was pushed keeps the matrix.
    ri.popMatrix();
    EXPECT_EQ(std::memcmp(&ri.matrix, &a, sizeof a), 0);
}

TEST(RenderInterfaceEx, TextureEntryPoints)
{
    RenderInterfaceEx ri;
    // The cache is attached on construction, so the texture calls work without init. Null names
    // and data yield null instead of being looked up.
    EXPECT_EQ(ri.textures, TextureManager::getInstance());
    EXPECT_EQ(ri.acquireTexture(nullptr, nullptr, 0, 0), nullptr);
    EXPECT_EQ(ri.findTexture(nullptr, 0), nullptr);
    ri.releaseTexture(nullptr, 0);
    // Only the beginning of a GIF signature, with no image behind it. The load fails, and the
    // failure must not leave an entry under the name.
    const std::uint8_t notAnImage[] = { 'G', 'I', 'F', '8' };
    EXPECT_EQ(ri.acquireTexture("nothing.gif", notAnImage, sizeof notAnImage, 0), nullptr);
    EXPECT_EQ(ri.findTexture("nothing.gif", 0), nullptr);
}

TEST(RenderInterfaceEx, TexturesOutliveTheProcessCache)
{
    // The last control's release drops the process's cache while a render
    // interface still holds it: the interface keeps working on its own cache,
    // and the process's next cache is a fresh one.
    const std::vector<std::uint8_t> image = makeJpeg(JpegRecipe {});
    auto ri = std::make_unique<RenderInterfaceEx>();
    // Comes after the interface is built, which by then shares ownership of the cache. Destroying
    // the instance only drops the process's own reference.
    TextureManager::destroyInstance();
    EXPECT_FALSE(TextureManager::exists());
    Surface* texture = ri->acquireTexture("late.jpg", image.data(), image.size(), 0);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getDesc()->width, 16);
    // A second acquire returns the same surface and counts as another use, so it takes two
    // releases before the texture can no longer be found.
    EXPECT_EQ(ri->acquireTexture("late.jpg", image.data(), image.size(), 0), texture);
    EXPECT_EQ(ri->findTexture("late.jpg", 0), texture);
    ri->releaseTexture("late.jpg", 0);
    EXPECT_EQ(ri->findTexture("late.jpg", 0), texture);
    ri->releaseTexture("late.jpg", 0);
    EXPECT_EQ(ri->findTexture("late.jpg", 0), nullptr);
    // Left unreleased on purpose, so that the cache still holds a texture when its last owner
    // goes.
    ASSERT_NE(ri->acquireTexture("kept.jpg", image.data(), image.size(), 0), nullptr);
    const std::shared_ptr<TextureManager> fresh = TextureManager::getInstance();
    EXPECT_NE(fresh, ri->textures);
    EXPECT_EQ(fresh->find("kept.jpg", 0, 0), nullptr);
    TextureManager::destroyInstance();
    ri.reset(); // the last holder frees its cache and the texture it still holds
    EXPECT_FALSE(TextureManager::exists());
}

TEST(RenderInterface, TwoThreadsDrawUnderTheLock)
{
    // Each thread clears the whole buffer to its colour and draws lines in it,
    // then finds only its own colour: nothing of the other thread's drawing
    // may come between.
    InitedInterface t(64, 48);
    std::atomic<int> mixed { 0 };
    auto draw = [&](std::uint8_t shade) {
        for (int i = 0; i < 300; ++i) {
            if (!t.ri.lock()) {
                // Failures are counted in an atomic and checked once both threads have been
                // joined.
                ++mixed;
                return;
            }
            t.ri.rasterizer->clear(shade, shade, shade, 255);
            // Colour and antialiasing live in the context shared by both threads, so they must be
            // set inside the lock on every round.
            t.ri.context.color = { { shade, shade, shade, 255 } };
            t.ri.context.antialiasLines = 0;
            for (int k = 0; k < 8; ++k)
                t.ri.rasterizer->drawLine(k * 7, 0, 63 - k * 7, 47);
            const auto* row = reinterpret_cast<const std::uint32_t*>(t.ri.desc->bits);
            // Repeats the shade in all three colour bytes under a full alpha: 40 is 0x28 and gives
            // 0xFF282828.
            const std::uint32_t expected = 0xFF000000u | shade * 0x010101u;
            // Rows are 64 * 4 bytes with no padding, so the buffer can be walked as one run of
            // pixels.
            for (int p = 0; p < 64 * 48; ++p)
                if (row[p] != expected) {
                    ++mixed;
                    break;
                }
            t.ri.unlock();
            // Presented after the unlock, so the other thread may already have redrawn the buffer.
            // This is why either shade is accepted at the end.
            t.ri.present(nullptr);
        }
    };
    std::thread a(draw, std::uint8_t { 40 });
    std::thread b(draw, std::uint8_t { 200 });
    a.join();
    b.join();
    EXPECT_EQ(mixed.load(), 0);
    const COLORREF shown = t.window.pixel(10, 10);
    EXPECT_TRUE(shown == RGB(40, 40, 40) || shown == RGB(200, 200, 200));
}

TEST(RenderInterface, DrawNowShowsAnXorRectangleAtOnce)
{
    InitedInterface t(16, 12);
    fillBackBuffer(t.ri, 0, 0, 0);
    t.ri.context.useTransform = 0;
    // Called without a lock, it takes one, draws, presents and lets go. The arguments are x, y,
    // width and height: columns 2 to 5 and rows 3 to 4 turn from black to white.
    t.ri.drawNow(2, 3, 4, 2, 0);
    EXPECT_EQ(t.ri.desc->bits, nullptr);
    EXPECT_EQ(t.window.pixel(2, 3), RGB(255, 255, 255));
    EXPECT_EQ(t.window.pixel(5, 4), RGB(255, 255, 255));
    EXPECT_EQ(t.window.pixel(6, 4), RGB(0, 0, 0));
    EXPECT_EQ(t.window.pixel(2, 5), RGB(0, 0, 0));

    // Inside a lock it leaves the bits set for the drawing that follows.
    ASSERT_TRUE(t.ri.lock());
    t.ri.drawNow(2, 3, 4, 2, 0);
    ASSERT_NE(t.ri.desc->bits, nullptr);
    // The second XOR over the same rectangle undoes the first, so the pixel is black again, and it
    // reached the window while the lock was held.
    EXPECT_EQ(t.window.pixel(2, 3), RGB(0, 0, 0));
    t.ri.rasterizer->clear(1, 2, 3, 255);
    t.ri.unlock();
    t.ri.present(nullptr);
    EXPECT_EQ(t.window.pixel(2, 3), RGB(1, 2, 3));

    // Nothing while a surface is the target.
    RGBASurface surface(4, 4, kSurfacePlain);
    t.ri.setTarget(&surface);
    t.ri.drawNow(0, 0, 16, 12, 0);
    t.ri.setTarget(nullptr);
    EXPECT_EQ(t.window.pixel(0, 0), RGB(1, 2, 3));
}

TEST(RenderInterface, SurfaceOperationsForwardToTheRasterizer)
{
    InitedInterface t(8, 8);
    RGBASurface image(2, 2, kSurfacePlain);
    std::uint8_t* px = image.lock();
    // 2 * 2 pixels of 4 bytes, every channel 0x40, alpha included.
    std::memset(px, 0x40, 16);
    image.unlock();
    ASSERT_TRUE(t.ri.lock());
    t.ri.rasterizer->clear(0, 0, 0, 255);
    // Copies the pixels as they are: the window shows 0x40, where weighting by the alpha of 0x40
    // over black would leave about 0x10. The null surfaces below must be ignored.
    t.ri.copySurface(&image, 3, 3);
    t.ri.copySurface(nullptr, 0, 0);
    t.ri.drawSurface(nullptr, 0, 0);
    t.ri.drawSurface(&image, 0, 0); // a plain surface is not drawn
    t.ri.unlock();
    t.ri.present(nullptr);
    EXPECT_EQ(t.window.pixel(3, 3), RGB(0x40, 0x40, 0x40));
    EXPECT_EQ(t.window.pixel(4, 4), RGB(0x40, 0x40, 0x40));
    EXPECT_EQ(t.window.pixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(t.window.pixel(5, 5), RGB(0, 0, 0));
}

TEST(RenderInterface, GlyphOutlinesForwardToTheRasterizer)
{
    // A square of two pixels standing on the baseline, y up.
    const std::vector<std::uint8_t> records = writeOutlineRecords(
        { { { 0, 0 }, { { TT_PRIM_LINE, { { fx(2), 0 }, { fx(2), fx(2) }, { 0, fx(2) } } } } } });

    RenderInterfaceEx bare;
    // The outline itself is valid, so the -1 comes from the lack of a rasterizer; success is 0.
    EXPECT_EQ(bare.fillGlyphOutline(0, 0, 0, records.data(), records.size()), -1) << "no rasterizer before init";

    InitedInterface t(8, 8);
    ASSERT_TRUE(t.ri.lock());
    t.ri.rasterizer->clear(0, 0, 0, 255);
    ColorRGBA::set(&t.ri.context.color, 0, 255, 255, 255, 255);
    // The baseline row 5 is 1 + 4. Outline y grows upwards while rows grow downwards, so a height
    // of 2 fills rows 4 and 3, and a width of 2 from x = 3 fills columns 3 and 4.
    EXPECT_EQ(t.ri.fillGlyphOutline(3, 1, 4, records.data(), records.size()), 0);
    t.ri.unlock();
    t.ri.present(nullptr);
    // The origin lands at (3, 5); the square covers rows 3 and 4 above it.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 3 && x <= 4 && y >= 3 && y <= 4;
            EXPECT_EQ(t.window.pixel(x, y), inside ? RGB(255, 255, 255) : RGB(0, 0, 0)) << x << "," << y;
        }
}
