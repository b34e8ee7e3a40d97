/*
 * Draws the selection frame of an item on a small off-screen canvas and checks the presented
 * pixels, the item's property button and the render state left behind. The drawing tests go
 * through drawFrameOf, which clears, draws and presents, and then read the canvas back point by
 * point. Their tables name points in the item's coordinates, and the loops map them to the canvas,
 * by a shift in one test and by a quarter turn in the other. The last test covers the calls that
 * have nowhere to draw.
 */
#include "engine/scene/SelectionFrame.h"

#include "engine/graphics/raster/Rasterizer.h"
#include "tests/engine/scene/CanvasSlide.h"
#include "tests/support/QuarterTurn.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kCanvasWidth = 96;
constexpr int kCanvasHeight = 72;

// Blue everywhere, then the frame of item, then what reaches the window.
void drawFrameOf(CanvasSlide& slide, QV_Component& item, bool active)
{
    // The ASSERT macros return from the function they stand in, which is why this helper returns
    // void.
    ASSERT_TRUE(slide.ready);
    ASSERT_TRUE(slide.ri->lock());
    slide.ri->rasterizer->clear(0, 0, 255, 255);
    drawSelectionFrame(&item, active);
    slide.ri->unlock();
    ASSERT_TRUE(slide.ri->present(nullptr));
}

// This must stay the colour that drawFrameOf clears to, or untouched pixels would count as drawn.
constexpr COLORREF kBackground = RGB(0, 0, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);

TEST(SelectionFrame, PixelsAroundAPlacedItem)
{
    // A 40 x 30 item at (20, 16); the cases name points of its own coordinates.
    const int x0 = 20;
    const int y0 = 16;
    const int w = 40;
    const int h = 30;
    // The value 1 equals none of the four colours above, so it cannot be mistaken for a real
    // expectation.
    const COLORREF handle = 1; // stands for white, or green while the item is edited
    // The handles are nine pixels wide, from -8 to 0 at the left and from w - 1 to w + 7 at the
    // right. For the hatching, (10, -3) is canvas point (30, 13), whose sum 43 is 3 modulo 4 and
    // so light; its right neighbour gives 44 and is dark.
    const struct {
        const char* name;
        int x, y;
        COLORREF expected;
    } cases[] = {
        { "top-left handle, outer corner", -8, -8, kBlack },
        { "top-left handle, on the item's corner", 0, 0, kBlack },
        { "top-left handle, inside", -7, -7, handle },
        { "top-left handle, inner corner", -1, -1, handle },
        { "top-right handle, outer corners", w + 7, -8, kBlack },
        { "top-right handle, over the item", w - 1, 0, kBlack },
        { "top-right handle, inside", w, -7, handle },
        { "top-right handle, inner corner", w + 6, -1, handle },
        { "bottom-right handle, outer corner", w + 7, h + 7, kBlack },
        { "bottom-right handle, inside", w, h, handle },
        { "bottom-left handle, outer corner", -8, h + 7, kBlack },
        { "bottom-left handle, inside", -1, h, handle },
        // The hatching follows the canvas: a frame-coloured cell where x + y is 3 modulo 4.
        { "top border, light cell", 10, -3, kWhite },
        { "top border, dark cell", 11, -3, kBlack },
        { "left border, light cell", -3, 10, kWhite },
        { "left border, dark cell", -4, 10, kBlack },
        { "right border, light cell", w + 3, 12, kWhite },
        { "bottom border, dark cell", 20, h + 3, kBlack },
        { "left border's first row", -6, 1, (x0 - 6 + y0 + 1) % 4 == 3 ? kWhite : kBlack },
        { "inside the item", 5, 5, kBackground },
        { "the item's left edge", 0, 5, kBackground },
        { "the item's right edge", w, 5, kBackground },
        { "beyond the top-left handle", -9, -9, kBackground },
        { "beyond the right border", w + 7, 12, kBackground },
        { "below the bottom border", 20, h + 7, kBackground },
    };
    for (bool active : { false, true }) {
        CanvasSlide slide(kCanvasWidth, kCanvasHeight);
        SceneItem item(&slide, x0, y0, 0, w, h);
        drawFrameOf(slide, item, active);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (active ? ", active" : ""));
            const COLORREF expected = c.expected == handle ? (active ? kGreen : kWhite) : c.expected;
            EXPECT_EQ(slide.pixel(x0 + c.x, y0 + c.y), expected);
        }
        // Nothing is drawn beyond the handles' outer edges.
        for (int y = 0; y < kCanvasHeight; ++y)
            for (int x = 0; x < kCanvasWidth; ++x) {
                // The frame may touch columns 12 to 67 and rows 8 to 53, both ends included.
                const bool outside = x < x0 - 8 || x > x0 + w + 7 || y < y0 - 8 || y > y0 + h + 7;
                if (outside) {
                    ASSERT_EQ(slide.pixel(x, y), kBackground) << x << "," << y;
                }
            }
        EXPECT_EQ(item.propertyButton().left, w - 24);
        EXPECT_EQ(item.propertyButton().top, 0);
        EXPECT_EQ(item.propertyButton().right, w);
        EXPECT_EQ(item.propertyButton().bottom, 24);
        // The placement pushed for the drawing has to be popped again, or later items would be
        // drawn shifted.
        EXPECT_TRUE(slide.ri->matrixStack.empty());
        EXPECT_EQ(slide.ri->matrix.m[12], 0);
        // An active frame leaves the context's colour white again.
        EXPECT_EQ(slide.ri->context.color.c[1], 255);
        // Green has its second channel at 255 as well, so it is this red channel that tells white
        // from the active handle colour.
        EXPECT_EQ(slide.ri->context.color.c[0], 255);
    }
}

TEST(SelectionFrame, FollowsTheItemsTransform)
{
    // The item's (x, y) lands on (tx - y, ty + x); the frame is drawn as
    // turned quadrilaterals.
    const int tx = 60;
    const int ty = 12;
    const int w = 30;
    const int h = 20;
    CanvasSlide slide(kCanvasWidth, kCanvasHeight);
    SceneItem item(&slide, 0, 0, 0, w, h);
    item.transform() = quarterTurn(tx, ty);
    drawFrameOf(slide, item, true);
    // The point (10, -3) shows which coordinates the hatching uses: its own sum 7 would make it
    // light, but it lands on (63, 22), whose sum 85 makes it dark.
    const struct {
        const char* name;
        int x, y;
        COLORREF expected;
    } cases[] = {
        { "top-left handle, inside", -4, -4, kGreen },
        { "top-left handle, outer part", -8, -4, kBlack },
        { "bottom-right handle, inside", w + 3, h + 3, kGreen },
        { "inside the item", 5, 5, kBackground },
        { "beyond the top-left handle", -10, -10, kBackground },
        // The hatching still follows the canvas, not the item.
        { "top border", 10, -3, (tx + 3 + ty + 10) % 4 == 3 ? kWhite : kBlack },
        { "top border, next cell", 11, -3, (tx + 3 + ty + 11) % 4 == 3 ? kWhite : kBlack },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // For example, (-4, -4) is read at (64, 8).
        EXPECT_EQ(slide.pixel(tx - c.y, ty + c.x), c.expected);
    }
    // The button lies in the item's own coordinates, whatever the transform.
    EXPECT_EQ(item.propertyButton().left, w - 24);
    // The button keeps its 24 pixels although the item is 20 high.
    EXPECT_EQ(item.propertyButton().bottom, 24);
    EXPECT_TRUE(slide.ri->matrixStack.empty());
}

TEST(SelectionFrame, NothingWithoutARenderInterface)
{
    // The item's chain of parents ends here without a slide, so there is no render interface to
    // find.
    SceneItem alone(nullptr);
    SceneItem item(&alone, 0, 0, 0, 40, 30);
    drawSelectionFrame(&item, true);
    drawSelectionFrame(nullptr, true);
    // With a render interface this would be 40; zero shows that the button was not placed either.
    EXPECT_EQ(item.propertyButton().right, 0);
}

} // namespace
