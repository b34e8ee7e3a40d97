/*
 * Checks a row of eight recent colours as a queue, as click targets and as painted cells. Pushes
 * fill it from the left, oldest first, and a push onto a full row drops the oldest. Hits and
 * painting share one layout, with the row's corner at (82, 269).
 */
#include "editor/RecentColours.h"

#include "platform/gdi/FramebufferWindow.h"
#include "platform/gdi/Gdi.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Reads all the cells, used or not; the test below calls it on a full row.
std::vector<COLORREF> entries(const RecentColours& recent)
{
    std::vector<COLORREF> out;
    for (int i = 0; i < RecentColours::kCount; ++i)
        out.push_back(recent.entry(i));
    return out;
}

TEST(RecentColours, NinePushesPushTheFirstOut)
{
    RecentColours recent;
    for (COLORREF c = 1; c <= 9; ++c)
        recent.push(c);
    EXPECT_EQ(recent.used(), 8);
    EXPECT_EQ(entries(recent), (std::vector<COLORREF> { 2, 3, 4, 5, 6, 7, 8, 9 }));
    recent.push(9);
    EXPECT_EQ(entries(recent), (std::vector<COLORREF> { 3, 4, 5, 6, 7, 8, 9, 9 })) << "repeats stay";
}

TEST(RecentColours, OnlyUsedCellsAreHit)
{
    RecentColours recent;
    recent.push(0x112233);
    recent.push(0x445566);
    struct Case {
        const char* name;
        POINT point;
        std::optional<COLORREF> colour;
    };
    // Cells are 13 pixels apart: 12 of colour and one of separator. Cell 0 covers x 82 to 93, 94
    // separates, cell 1 starts at 95 and cell 2 at 108; y runs from 269 to 282.
    const Case cases[] = {
        { "cell 0 corner", { 82, 269 }, 0x112233 },
        { "cell 0 last pixel", { 93, 282 }, 0x112233 },
        { "separator", { 94, 275 }, std::nullopt },
        { "cell 1", { 95, 275 }, 0x445566 },
        { "unused cell 2", { 108, 275 }, std::nullopt },
        { "below the row", { 85, 283 }, std::nullopt },
        { "above the row", { 85, 268 }, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(recent.hit(c.point), c.colour);
    }
}

TEST(RecentColours, PaintsCellsAndGreySeparators)
{
    HWND window = createFramebufferWindow(200, 300);
    ASSERT_TRUE(window);
    RecentColours recent;
    recent.push(0x0000FF);
    HDC dc = GetDC(window);
    recent.paint(dc);
    EXPECT_EQ(GetPixel(dc, 82, 269), COLORREF { 0x0000FF });
    EXPECT_EQ(GetPixel(dc, 94, 270), COLORREF { 0xABABAB });
    // x 100 lies in cell 1, which is unused and painted white.
    EXPECT_EQ(GetPixel(dc, 100, 282), COLORREF { 0xFFFFFF });
    EXPECT_EQ(GetPixel(dc, 100, 283), COLORREF { 0 }) << "the row ends at 283";
    ReleaseDC(window, dc);
    destroyFramebufferWindow(window);
}

} // namespace
