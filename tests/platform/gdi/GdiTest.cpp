/*
 * Pins down how bitmaps, device contexts and their selected objects behave, using exact pixel
 * words and return values. The bitmap tests write known pixels in one row order and read them back
 * in another, or compare a copy with one computed pixel by pixel. The object tests follow handles
 * through selecting, saving, restoring and deleting, where SelectObject's return value reveals
 * what was selected before. Their steps build on each other, so moving a line changes what the
 * later ones should see.
 */
#include "platform/gdi/Gdi.h"

#include "tests/support/MemoryBitmap.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// The sign of the height chooses the row order: positive for bottom row first, negative for top
// row first. The fields not set here stay zero, which BI_RGB permits for the image size.
BITMAPINFO info32(int width, int height)
{
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// Rows of a bitmap read back top row first.
std::vector<std::uint32_t> topDownPixels(HBITMAP bitmap, int width, int height)
{
    // The height must be positive here; it is negated just for the header. If the read fails, the
    // test is marked as failed but the zeroed pixels are still returned.
    std::vector<std::uint32_t> px(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    BITMAPINFO info = info32(width, -height);
    EXPECT_EQ(GetDIBits(nullptr, bitmap, 0, static_cast<UINT>(height), px.data(), &info, DIB_RGB_COLORS), height);
    return px;
}

} // namespace

TEST(Gdi, DibSectionStoresRowsBottomUp)
{
    HDC screen = GetDC(GetDesktopWindow());
    ASSERT_TRUE(screen);
    BITMAPINFO info = info32(3, 2);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_TRUE(dib);
    ASSERT_TRUE(bits);
    // Points straight into the section's own memory, so writes through it change the bitmap
    // without any call. It is valid until the section is deleted.
    auto* px = static_cast<std::uint32_t*>(bits);
    // The first stored row is the bottom one.
    for (int i = 0; i < 6; ++i)
        px[i] = 0xFF000000u | static_cast<std::uint32_t>(i);
    // Words 0, 1, 2 were stored as the bottom row and 3, 4, 5 as the top one, so a read from the
    // top gives 3, 4, 5, 0, 1, 2, with the high byte 0xFF intact.
    std::vector<std::uint32_t> top = topDownPixels(dib, 3, 2);
    EXPECT_EQ(top, (std::vector<std::uint32_t> { 0xFF000003u, 0xFF000004u, 0xFF000005u, 0xFF000000u, 0xFF000001u,
                       0xFF000002u }));
    // A bottom-up read gives the stored order back, and SetDIBits writes it.
    std::vector<std::uint32_t> stored(6);
    BITMAPINFO up = info32(3, 2);
    EXPECT_EQ(GetDIBits(screen, dib, 0, 2, stored.data(), &up, DIB_RGB_COLORS), 2);
    EXPECT_EQ(stored, std::vector<std::uint32_t>(px, px + 6));
    std::vector<std::uint8_t> rgb24 = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0 }; // one bottom row, padded to 12
    BITMAPINFO in24 = info32(3, 2);
    in24.bmiHeader.biBitCount = 24;
    EXPECT_EQ(SetDIBits(screen, dib, 0, 1, rgb24.data(), &in24, DIB_RGB_COLORS), 1);
    // The bytes 1, 2, 3 are blue, green and red, giving 0x030201. The high byte, 0xFF before,
    // becomes 0, because 24-bit input carries no alpha.
    EXPECT_EQ(px[0], 0x030201u);
    EXPECT_EQ(px[2], 0x090807u);
    // The first word of the upper row shows that the write stopped after one line.
    EXPECT_EQ(px[3], 0xFF000003u);

    // Only 32-bit BI_RGB sections exist here.
    BITMAPINFO bad = info32(3, 2);
    bad.bmiHeader.biBitCount = 24;
    EXPECT_EQ(CreateDIBSection(screen, &bad, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    // A refused section also clears the caller's pointer. The earlier address lives on in px.
    EXPECT_EQ(bits, nullptr);
    // This would take 2^42 bytes. A size computed in 32 bits would wrap round to 0 and look
    // harmless, so the refusal depends on wider arithmetic or a limit.
    BITMAPINFO huge = info32(1 << 20, 1 << 20);
    EXPECT_EQ(CreateDIBSection(screen, &huge, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_TRUE(DeleteObject(dib));
    EXPECT_EQ(ReleaseDC(GetDesktopWindow(), screen), 1);
}

TEST(Gdi, BitBltCopiesExactlyWithClipping)
{
    const int w = 13, h = 9;
    // A fixed seed gives the same pixels on every run, so a failure can be repeated.
    std::mt19937 rng(4);
    SCOPED_TRACE("seed 4");
    struct Case {
        const char* name;
        // Destination corner, size, then source corner. Either rectangle may reach past its bitmap
        // or start at a negative position.
        int x, y, cx, cy, sx, sy;
    } cases[] = {
        { "whole", 0, 0, w, h, 0, 0 },
        { "inner", 2, 3, 5, 4, 6, 1 },
        { "past the destination's edges", -3, 7, 9, 9, 0, 0 },
        { "past the source's edges", 4, 1, 20, 20, -2, 5 },
        { "nothing", 50, 50, 5, 5, 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryBitmap src(w, h), dst(w, h);
        // Random values fill all 32 bits, so the copy has to carry the high byte over too.
        std::vector<std::uint32_t> source(static_cast<std::size_t>(w * h)), before(source.size());
        for (auto& p : source)
            p = rng();
        for (auto& p : before)
            p = rng();
        BITMAPINFO info = info32(w, -h);
        ASSERT_EQ(SetDIBits(src.dc, src.bitmap, 0, h, source.data(), &info, DIB_RGB_COLORS), h);
        ASSERT_EQ(SetDIBits(dst.dc, dst.bitmap, 0, h, before.data(), &info, DIB_RGB_COLORS), h);
        // Succeeds even when clipping leaves nothing to copy, as in the last case.
        ASSERT_TRUE(BitBlt(dst.dc, c.x, c.y, c.cx, c.cy, src.dc, c.sx, c.sy, SRCCOPY));
        std::vector<std::uint32_t> expected = before;
        for (int y = 0; y < c.cy; ++y)
            for (int x = 0; x < c.cx; ++x) {
                int dx = c.x + x, dy = c.y + y, sx = c.sx + x, sy = c.sy + y;
                // A pixel is copied if both its ends lie inside; otherwise the destination keeps
                // its old value. In the case past the source's edges, columns 6 to 12 receive
                // source columns 0 to 6, and rows 1 to 4 receive source rows 5 to 8.
                if (dx >= 0 && dy >= 0 && dx < w && dy < h && sx >= 0 && sy >= 0 && sx < w && sy < h)
                    expected[static_cast<std::size_t>(dy * w + dx)] = source[static_cast<std::size_t>(sy * w + sx)];
            }
        EXPECT_EQ(topDownPixels(dst.bitmap, w, h), expected);
    }
    MemoryBitmap a(4, 4), b(4, 4);
    EXPECT_FALSE(BitBlt(a.dc, 0, 0, 4, 4, b.dc, 0, 0, 0x00EE0086)); // SRCPAINT is not offered
}

TEST(Gdi, RestoreDcBringsBackTheSelectedObjects)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP first = CreateCompatibleBitmap(dc, 2, 2);
    HBITMAP second = CreateCompatibleBitmap(dc, 3, 3);
    // The DC's initial bitmap is kept so that it can be selected again at the end, which frees the
    // test's own bitmap for deletion.
    HGDIOBJ defaultBitmap = SelectObject(dc, first);
    ASSERT_TRUE(defaultBitmap);
    HGDIOBJ defaultBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(defaultBrush, GetStockObject(WHITE_BRUSH));
    // SaveDC returns the depth of the saved state, counted from 1. This one holds the first
    // bitmap, the black brush and the default black pen.
    EXPECT_EQ(SaveDC(dc), 1);
    EXPECT_EQ(SelectObject(dc, second), first);
    EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_BRUSH)), GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_PEN)), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SaveDC(dc), 2);
    EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_PEN)), GetStockObject(NULL_PEN));
    // An object in use, now or in a saved state, is not deleted.
    EXPECT_FALSE(DeleteObject(first));
    // This one is selected right now, while the first bitmap is held merely by the saved state at
    // depth 1.
    EXPECT_FALSE(DeleteObject(second));
    // A bitmap lives in one DC at a time.
    HDC other = CreateCompatibleDC(dc);
    EXPECT_EQ(SelectObject(other, second), nullptr);

    EXPECT_TRUE(RestoreDC(dc, 1)); // back to the first save, dropping the second
    // Going back to depth 1 used up that state as well as the one above it, so none is left to
    // restore.
    EXPECT_FALSE(RestoreDC(dc, -1));
    EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_BRUSH)), GetStockObject(BLACK_BRUSH));
    // The pen was never selected explicitly before the first save, yet its default comes back with
    // the rest.
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, defaultBitmap), first);
    // With the saved states gone and other bitmaps selected, nothing holds either bitmap any more.
    EXPECT_TRUE(DeleteObject(second));
    EXPECT_TRUE(DeleteObject(first));

    // The depth starts again at 1 once the states are used up. A restore of -1 means the latest
    // one, and 0 is refused.
    EXPECT_EQ(SaveDC(dc), 1);
    EXPECT_TRUE(RestoreDC(dc, -1));
    EXPECT_FALSE(RestoreDC(dc, 0));
    EXPECT_TRUE(DeleteDC(other));
    EXPECT_TRUE(DeleteDC(dc));
    // Stale and foreign handles are refused, stock objects never deleted.
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_FALSE(DeleteObject(first));
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), nullptr);
    // Reports success without destroying anything, unlike the stale bitmap above, which gets
    // FALSE.
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN)));
    EXPECT_EQ(SelectObject(reinterpret_cast<HDC>(GetStockObject(BLACK_PEN)), GetStockObject(WHITE_PEN)), nullptr);
}

// Deletes the stock brush and pen while they are both selected and held by a saved state, then
// checks that the DC still has the brush.
TEST(Gdi, StockObjectsStayUsableWhileSelected)
{
    // Stock objects belong to every DC at once: selecting or saving them holds nothing back.
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_TRUE(dc);
    EXPECT_EQ(SelectObject(dc, GetStockObject(GRAY_BRUSH)), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_PEN)), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SaveDC(dc), 1);
    EXPECT_TRUE(DeleteObject(GetStockObject(GRAY_BRUSH)));
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_PEN)));
    EXPECT_TRUE(RestoreDC(dc, -1));
    // The previous brush comes back as the same grey handle, so neither the deletion nor the
    // restore disturbed it.
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_BRUSH)), GetStockObject(GRAY_BRUSH));
    // The DC is deleted with stock objects still selected, so nothing has to be put back first.
    EXPECT_TRUE(DeleteDC(dc));
}
