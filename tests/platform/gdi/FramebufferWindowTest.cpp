/*
 * Exercises windows that live in memory through the ordinary GDI calls: drawing through their DCs,
 * the rectangle awaiting repaint, resizing, and the life of their handles. SourceBitmap supplies
 * pixels with known values, which are copied into a window and read back with GetPixel. The last
 * tests run two threads against the same windows, where a lock taken in the wrong order would show
 * as a hang and a window freed too early as a crash.
 */
#include "platform/gdi/FramebufferWindow.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// A memory DC over a top-down bitmap whose pixels the test writes.
struct SourceBitmap {
    HDC dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP bitmap;
    // The bitmap the DC came with, kept so that it can be selected again before the new one is
    // deleted.
    HGDIOBJ old;
    int width;

    SourceBitmap(int w, int h)
        : width(w)
    {
        BITMAPINFO info {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = w;
        // A negative height stores the top row first, so row y starts at y * width, as at()
        // assumes.
        info.bmiHeader.biHeight = -h;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        old = SelectObject(dc, bitmap);
    }
    ~SourceBitmap()
    {
        // A bitmap must be out of its DC before it is deleted, so this order matters.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    // Rows of 32-bit pixels need no padding, so the index is plain. The coordinates are not
    // checked and must lie inside the bitmap.
    std::uint32_t& at(int x, int y) { return static_cast<std::uint32_t*>(bits)[y * width + x]; }
};

bool sameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

TEST(FramebufferWindow, WindowDcDrawsIntoTheFramebuffer)
{
    HWND window = createFramebufferWindow(6, 4);
    ASSERT_TRUE(window);
    RECT client {};
    ASSERT_TRUE(GetClientRect(window, &client));
    EXPECT_TRUE(sameRect(client, RECT { 0, 0, 6, 4 }));

    HDC dc = GetDC(window);
    ASSERT_TRUE(dc);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
    SourceBitmap source(3, 2);
    // Each pixel gets its own value: (0, 0) is 0x102030 and (1, 1) is 0x102030 + 1 + 16 =
    // 0x102041, so a shifted copy would show.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            source.at(x, y) = 0xFF000000u | static_cast<std::uint32_t>(0x102030 + x + 16 * y);
    // Clipped at the window's right edge.
    EXPECT_TRUE(BitBlt(dc, 4, 1, 3, 2, source.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(dc, 4, 1), RGB(0x10, 0x20, 0x30));
    // Window pixel (5, 2) comes from source pixel (1, 1). The third source column would land on x
    // = 6, outside the window, and is cut off without failing the copy.
    EXPECT_EQ(GetPixel(dc, 5, 2), RGB(0x10, 0x20, 0x41));
    EXPECT_EQ(GetPixel(dc, 3, 1), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 6, 1), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc, -1, 0), CLR_INVALID);

    // A second DC of the same window sees the same pixels, and copies within the window work.
    HDC other = GetDC(window);
    EXPECT_TRUE(BitBlt(other, 0, 0, 2, 2, dc, 4, 1, SRCCOPY));
    EXPECT_EQ(GetPixel(other, 0, 0), RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(ReleaseDC(window, other), 1);

    // The window can be the source of a copy too.
    EXPECT_TRUE(BitBlt(source.dc, 0, 0, 1, 1, dc, 5, 2, SRCCOPY));
    // The top byte is masked off, as the check concerns the colour alone.
    EXPECT_EQ(source.at(0, 0) & 0xFFFFFFu, 0x102041u);

    EXPECT_EQ(ReleaseDC(window, dc), 1);
    EXPECT_TRUE(destroyFramebufferWindow(window));
    EXPECT_FALSE(destroyFramebufferWindow(window));
    EXPECT_EQ(GetDC(window), nullptr);
}

// A DC may outlive its window. Drawing and reading then fail, but the DC still has to be released,
// and that succeeds.
TEST(FramebufferWindow, DcOfADestroyedWindowDrawsNothing)
{
    HWND window = createFramebufferWindow(4, 4);
    HDC dc = GetDC(window);
    destroyFramebufferWindow(window);
    SourceBitmap source(2, 2);
    EXPECT_FALSE(BitBlt(dc, 0, 0, 2, 2, source.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
    EXPECT_EQ(ReleaseDC(window, dc), 1);
}

TEST(FramebufferWindow, SizesOutsideTheCapsAreRefused)
{
    EXPECT_EQ(createFramebufferWindow(-1, 10), nullptr);
    EXPECT_EQ(createFramebufferWindow(10, -1), nullptr);
    EXPECT_EQ(createFramebufferWindow(100000, 10), nullptr);
    HWND window = createFramebufferWindow(2, 2);
    // A refused resize must leave the window as it was, which the client rectangle confirms.
    EXPECT_FALSE(resizeFramebufferWindow(window, -2, 3));
    RECT client {};
    GetClientRect(window, &client);
    EXPECT_TRUE(sameRect(client, RECT { 0, 0, 2, 2 }));
    destroyFramebufferWindow(window);
}

TEST(FramebufferWindow, AnEmptyClientAreaHasNoPixels)
{
    HWND window = createFramebufferWindow(0, 10);
    ASSERT_TRUE(window);
    // Starts with ones, so the zeros below show that the call wrote the rectangle. A width of 0
    // makes the whole area empty: the height of 10 is not reported either.
    RECT client { 1, 1, 1, 1 };
    ASSERT_TRUE(GetClientRect(window, &client));
    EXPECT_TRUE(sameRect(client, RECT { 0, 0, 0, 0 }));
    // The call succeeds, yet there is nothing to repaint, so no update rectangle appears.
    EXPECT_TRUE(InvalidateRect(window, nullptr, TRUE));
    EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));
    HDC dc = GetDC(window);
    EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
    ReleaseDC(window, dc);
    ASSERT_TRUE(resizeFramebufferWindow(window, 3, 2));
    GetClientRect(window, &client);
    EXPECT_TRUE(sameRect(client, RECT { 0, 0, 3, 2 }));
    destroyFramebufferWindow(window);
}

// A window keeps one rectangle that bounds everything invalidated, not a list. For (2, 3, 5, 6)
// and (10, 1, 12, 4) it takes the smallest left and top and the largest right and bottom, giving
// (2, 1, 12, 6).
TEST(FramebufferWindow, UpdateRectangle)
{
    struct Case {
        const char* name;
        std::vector<RECT> invalidated; // left, top, right, bottom; right and bottom exclusive
        bool whole; // one call with a null rectangle
        bool expectInvalid;
        RECT expected;
    } cases[] = {
        { "nothing", {}, false, false, {} },
        { "one rectangle", { { 2, 3, 5, 6 } }, false, true, { 2, 3, 5, 6 } },
        { "two are bounded", { { 2, 3, 5, 6 }, { 10, 1, 12, 4 } }, false, true, { 2, 1, 12, 6 } },
        { "clipped to the client area", { { -5, -5, 100, 3 } }, false, true, { 0, 0, 20, 3 } },
        { "outside adds nothing", { { 30, 30, 40, 40 } }, false, false, {} },
        { "empty adds nothing", { { 4, 4, 4, 9 } }, false, false, {} },
        { "null is the whole client area", {}, true, true, { 0, 0, 20, 10 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND window = createFramebufferWindow(20, 10);
        for (const RECT& r : c.invalidated)
            EXPECT_TRUE(InvalidateRect(window, &r, TRUE));
        if (c.whole)
            InvalidateRect(window, nullptr, FALSE);
        RECT update {};
        EXPECT_EQ(GetUpdateRect(window, &update, FALSE), c.expectInvalid ? TRUE : FALSE);
        // With nothing invalid, the contents of the rectangle are left unchecked.
        if (c.expectInvalid) {
            EXPECT_TRUE(sameRect(update, c.expected));
        }
        destroyFramebufferWindow(window);
    }
}

TEST(FramebufferWindow, ValidateAndResize)
{
    HWND window = createFramebufferWindow(20, 10);
    RECT r { 2, 2, 6, 6 };
    InvalidateRect(window, &r, FALSE);
    RECT part { 2, 2, 4, 4 };
    ValidateRect(window, &part); // cannot take a part away from one rectangle
    EXPECT_TRUE(GetUpdateRect(window, nullptr, FALSE));
    // This one contains the whole invalid rectangle, so it clears it; the corner piece before it
    // did not.
    RECT cover { 0, 0, 8, 8 };
    ValidateRect(window, &cover);
    EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));
    InvalidateRect(window, &r, FALSE);
    ValidateRect(window, nullptr);
    EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));

    HDC dc = GetDC(window);
    SourceBitmap source(1, 1);
    // White, so that the black read after the resize cannot be a leftover of the old framebuffer.
    source.at(0, 0) = 0xFFFFFFFFu;
    BitBlt(dc, 0, 0, 1, 1, source.dc, 0, 0, SRCCOPY);
    ASSERT_TRUE(resizeFramebufferWindow(window, 30, 5));
    RECT update {};
    ASSERT_TRUE(GetUpdateRect(window, &update, FALSE));
    // A resize invalidates the whole new client area, although nothing was invalid just before it.
    EXPECT_TRUE(sameRect(update, RECT { 0, 0, 30, 5 }));
    // The DC draws into the new framebuffer, which starts black.
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 29, 4), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 0, 5), CLR_INVALID);
    ReleaseDC(window, dc);
    destroyFramebufferWindow(window);
}

// Thread one copies from a to b while thread two copies from b to a. If each locked its source
// first, both could end up waiting for the other. Reaching the joins is the result; no pixels are
// checked.
TEST(FramebufferWindow, CopiesBetweenTwoWindowsFromTwoThreads)
{
    // Opposite copies between two windows take both locks together and never deadlock.
    HWND a = createFramebufferWindow(64, 64);
    HWND b = createFramebufferWindow(64, 64);
    auto copy = [](HWND from, HWND to) {
        HDC s = GetDC(from);
        HDC d = GetDC(to);
        for (int i = 0; i < 2000; ++i)
            BitBlt(d, 0, 0, 64, 64, s, 0, 0, SRCCOPY);
        ReleaseDC(from, s);
        ReleaseDC(to, d);
    };
    std::thread one(copy, a, b);
    std::thread two(copy, b, a);
    one.join();
    two.join();
    destroyFramebufferWindow(a);
    destroyFramebufferWindow(b);
}

// A new window made right after a destroy must not get the old handle value, or calls with the
// stale handle would act on it.
TEST(FramebufferWindow, DestroyedHandleReachesNoLaterWindow)
{
    for (int i = 0; i < 8; ++i) {
        HWND gone = createFramebufferWindow(4, 4);
        ASSERT_TRUE(destroyFramebufferWindow(gone));
        HWND fresh = createFramebufferWindow(4, 4);
        ASSERT_NE(fresh, nullptr);
        EXPECT_NE(fresh, gone);
        EXPECT_FALSE(isFramebufferWindow(gone));
        EXPECT_FALSE(InvalidateRect(gone, nullptr, FALSE));
        EXPECT_EQ(GetDC(gone), nullptr);
        EXPECT_FALSE(destroyFramebufferWindow(gone));
        // The InvalidateRect on the old handle must not have marked the new window.
        EXPECT_FALSE(GetUpdateRect(fresh, nullptr, FALSE));
        destroyFramebufferWindow(fresh);
    }
}

TEST(FramebufferWindow, DestroyWhileAnotherThreadDrawsIntoIt)
{
    // One thread draws into whichever window is current while this one draws
    // into it too, replaces it and destroys it: the other thread then often
    // waits for the window's lock as the window goes. A window must outlive
    // its last user.
    constexpr int kSide = 128;
    SourceBitmap source(kSide, kSide);
    std::atomic<HWND> current { createFramebufferWindow(kSide, kSide) };
    std::atomic<bool> stop { false };
    std::thread painter([&] {
        while (!stop) {
            // The window may be destroyed between any two of these calls, so their results are not
            // checked here.
            HWND window = current.load();
            HDC dc = GetDC(window);
            BitBlt(dc, 0, 0, kSide, kSide, source.dc, 0, 0, SRCCOPY);
            ReleaseDC(window, dc);
            InvalidateRect(window, nullptr, FALSE);
        }
    });
    for (int i = 0; i < 1000; ++i) {
        HWND fresh = createFramebufferWindow(kSide, kSide);
        HWND window = current.load();
        HDC dc = GetDC(window);
        EXPECT_TRUE(BitBlt(dc, 0, 0, kSide, kSide, source.dc, 0, 0, SRCCOPY));
        // The replacement is published before the old window goes, so the painter finds it on its
        // next round. A painter that loaded the old handle earlier is the situation under test.
        current = fresh;
        EXPECT_TRUE(destroyFramebufferWindow(window));
        EXPECT_FALSE(BitBlt(dc, 0, 0, kSide, kSide, source.dc, 0, 0, SRCCOPY));
        ReleaseDC(window, dc);
    }
    stop = true;
    painter.join();
    // The last window is destroyed after the join, when the painter can no longer be using it.
    EXPECT_TRUE(destroyFramebufferWindow(current.load()));
}
