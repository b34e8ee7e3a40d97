#include "platform/ui/CursorResource.h"

#include "tests/support/CursorFileWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

HINSTANCE someModule()
{
    static int module;
    return reinterpret_cast<HINSTANCE>(&module);
}

// A cursor of 4 x 4 whose pixel (x, y) is 0xFF0000(x * 16 + y), but for the
// left column, which is clear.
CursorRecipe smallCursor()
{
    CursorRecipe r;
    r.side = 4;
    r.hotX = 1;
    r.hotY = 2;
    for (std::uint32_t y = 0; y < 4; ++y)
        for (std::uint32_t x = 0; x < 4; ++x)
            r.pixels.push_back((x == 0 ? 0u : 0xFF000000u) | (x * 16 + y));
    return r;
}

} // namespace

TEST(CursorResource, TheEyedropperIsCompiledInWithItsTipAsTheHotSpot)
{
    HCURSOR eyedropper = LoadCursorA(someModule(), MAKEINTRESOURCEA(150));
    const auto image = cursorImage(eyedropper);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 32);
    EXPECT_EQ(image->height, 32);
    EXPECT_EQ(image->hotX, 2);
    EXPECT_EQ(image->hotY, 29);
    const auto at = [&](int x, int y) { return image->pixels[static_cast<std::size_t>(y * 32 + x)]; };
    // The tip is drawn, the far corners are not, the bulb is dark.
    EXPECT_EQ(at(2, 29) >> 24, 0xFFu);
    EXPECT_EQ(at(0, 0) >> 24, 0u);
    EXPECT_EQ(at(31, 31) >> 24, 0u);
    EXPECT_EQ(at(24, 6), 0xFF3B4252u);
    // A standard cursor and a number without a resource have no image.
    EXPECT_FALSE(cursorImage(LoadCursorA(nullptr, IDC_ARROW)));
    EXPECT_FALSE(cursorImage(LoadCursorA(someModule(), MAKEINTRESOURCEA(151))));
    EXPECT_FALSE(cursorImage(nullptr));
}

// The edit view's turn cursors about their centre and the strip's drag
// cursors with the pointer's tip as the hot spot, each with a pixel of its
// own colour and a clear corner.
TEST(CursorResource, TheTurnAndDragCursorsAreCompiledIn)
{
    struct Case {
        const char* name;
        WORD id;
        int hotX, hotY;
        int x, y; // a pixel of the picture
        std::uint32_t colour;
    };
    const Case cases[] = {
        { "turn off the items", 210, 15, 15, 15, 24, 0xFFFFFFFF },
        { "turn by a corner", 211, 15, 15, 15, 24, 0xFF000000 },
        { "dragged off the strip", 324, 1, 1, 29, 22, 0xFFD02020 },
        { "dragged over the strip", 1029, 1, 1, 20, 25, 0xFF2F6DB5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto image = cursorImage(LoadCursorA(someModule(), MAKEINTRESOURCEA(c.id)));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, 32);
        EXPECT_EQ(image->height, 32);
        EXPECT_EQ(image->hotX, c.hotX);
        EXPECT_EQ(image->hotY, c.hotY);
        const auto at = [&](int x, int y) { return image->pixels[static_cast<std::size_t>(y * 32 + x)]; };
        EXPECT_EQ(at(c.x, c.y), c.colour);
        EXPECT_EQ(at(31, 0) >> 24, 0u);
        EXPECT_EQ(at(0, 31) >> 24, 0u);
        // The drag cursors show the white pointer, its tip drawn.
        if (c.hotX == 1) {
            EXPECT_EQ(at(1, 1), 0xFFFFFFFFu);
            EXPECT_EQ(at(3, 8), 0xFFFFFFFFu);
        }
    }
}

TEST(CursorResource, AFileReadsItsPixelsTopRowFirst)
{
    const auto image = readCursorFile(makeCursorFile(smallCursor()));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 4);
    EXPECT_EQ(image->hotX, 1);
    EXPECT_EQ(image->hotY, 2);
    EXPECT_EQ(image->pixels[2 * 4 + 3], 0xFF000032u);
    EXPECT_EQ(image->pixels[1 * 4 + 0], 0x00000001u);
    // With no alpha in the colours the AND mask gives it: the left column stays clear.
    CursorRecipe masked = smallCursor();
    std::vector<std::uint8_t> file = makeCursorFile(masked);
    for (std::uint32_t& p : masked.pixels)
        p &= 0x00FFFFFF;
    const std::vector<std::uint8_t> colours = makeCursorFile(masked);
    // The colours without alpha, the mask of the first file.
    std::copy(colours.begin(), colours.begin() + 22 + 40 + 64, file.begin());
    const auto fromMask = readCursorFile(file);
    ASSERT_TRUE(fromMask);
    EXPECT_EQ(fromMask->pixels[1 * 4 + 0], 0x00000001u);
    EXPECT_EQ(fromMask->pixels[1 * 4 + 1], 0xFF000011u);
}

TEST(CursorResource, DamagedFilesAreRefused)
{
    struct Case {
        const char* name;
        std::function<void(CursorRecipe&)> change;
        std::size_t cut; // bytes left off the end
    };
    const Case cases[] = {
        { "an icon", [](CursorRecipe& r) { r.type = 1; }, 0 },
        { "24 bits", [](CursorRecipe& r) { r.bitsPerPixel = 24; }, 0 },
        { "compressed", [](CursorRecipe& r) { r.compression = 1; }, 0 },
        { "hot spot outside", [](CursorRecipe& r) { r.hotX = 4; }, 0 },
        { "image past the end", [](CursorRecipe& r) { r.imageOffset = 4000; }, 0 },
        { "height not doubled", [](CursorRecipe& r) { r.doubledHeight = false; }, 0 },
        { "mask cut short", [](CursorRecipe&) {}, 1 },
        { "directory only", [](CursorRecipe&) {}, 16 + 40 + 64 + 16 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CursorRecipe recipe = smallCursor();
        c.change(recipe);
        std::vector<std::uint8_t> file = makeCursorFile(recipe);
        file.resize(file.size() - c.cut);
        EXPECT_FALSE(readCursorFile(file));
    }
    EXPECT_FALSE(readCursorFile({}));
}
