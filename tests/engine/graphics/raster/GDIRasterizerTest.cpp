/*
 * Checks the rasterizer's blending, buffers, clearing, pixels, lines and rectangles by drawing on
 * in-memory targets and reading every pixel back. changed() lists the pixels that differ from the
 * starting fill, and the exact tests compare that list with one written by hand or computed.
 * Random tests use fixed seeds and huge coordinates, and look at the guards around the buffer
 * instead of exact pixels. Where a second way of drawing exists, such as rasterLineReference or
 * the same line moved elsewhere, the two results must be equal.
 */
#include "engine/graphics/raster/GDIRasterizer.h"

#include "RasterTestTarget.h"
#include "engine/graphics/raster/PixelRules.h"
#include "tests/support/QuarterTurn.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Pixels = std::vector<std::pair<int, int>>;

// The pixels of a target that differ from its fill, in row order.
Pixels changed(RasterTestTarget& t, std::uint32_t fill)
{
    // A pixel drawn in the fill's own colour goes unnoticed, so a test must draw in a colour that
    // differs from its fill.
    Pixels out;
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x)
            if (t.at(x, y) != fill)
                out.emplace_back(x, y);
    return out;
}

Pixels sorted(Pixels p)
{
    // Orders by y and then x, the order in which changed() reports, so expected lists can be
    // written in the direction a line runs.
    std::sort(p.begin(), p.end(), [](auto a, auto b) { return std::pair(a.second, a.first) < std::pair(b.second, b.first); });
    return p;
}

} // namespace

TEST(PixelRules, BlendTable)
{
    // d is the pixel already there, s the colour drawn and w the weight from 0 to 255. The
    // result's alpha is 0xFF whatever alphas go in. Half of red onto blue: red is floor(128 * 255
    // / 256) = 127, and blue is 255 + floor(-127.5) = 127.
    struct Case {
        const char* name;
        std::uint32_t d, s;
        int w;
        std::uint32_t expected;
    } cases[] = {
        { "weight 255 stores the source colour", 0x12345678u, 0x00ABCDEFu, 255, 0xFFABCDEFu },
        { "weight 0 keeps the colour, alpha becomes 0xFF", 0x00345678u, 0xFFABCDEFu, 0, 0xFF345678u },
        { "half of red onto blue", 0xFF0000FFu, 0xFFFF0000u, 128, 0xFF7F007Fu },
        // floor, not truncation, for a darker source: 0 + floor(1 * -255 / 256) = -1 -> 254 of 255.
        { "weight 1 toward black floors", 0xFFFFFFFFu, 0xFF000000u, 1, 0xFFFEFEFEu },
        { "weight 1 toward white", 0xFF000000u, 0xFFFFFFFFu, 1, 0xFF000000u },
        { "weight 254 toward white", 0xFF000000u, 0xFFFFFFFFu, 254, 0xFFFDFDFDu },
        { "weight 254 toward black", 0xFFFFFFFFu, 0xFF000000u, 254, 0xFF010101u },
        { "channels apart", 0xFF102030u, 0xFF302010u, 64, 0xFF182028u },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(blendPixel(c.d, c.s, c.w), c.expected);
    }
    // Every weight and channel pair against the formula written out, in each channel.
    for (int w = 0; w < 255; ++w)
        for (int s = 0; s < 256; ++s)
            for (int d = 0; d < 256; ++d) {
                // The loop stops at weight 254 because 255 is a case of its own that stores the
                // source. The formula would give only 254 for white over black at that weight.
                const auto expected = static_cast<std::uint32_t>(d + static_cast<int>(std::floor(w * (s - d) / 256.0)));
                const auto sv = static_cast<std::uint32_t>(s), dv = static_cast<std::uint32_t>(d);
                // Green holds the complements, so it falls while red and blue rise, and the
                // reverse. A borrow or carry that leaks from one channel into its neighbour
                // therefore shows.
                const std::uint32_t got = blendPixel(dv | (255 - dv) << 8 | dv << 16, sv | (255 - sv) << 8 | sv << 16, w);
                const auto expectedG = static_cast<std::uint32_t>(
                    255 - d + static_cast<int>(std::floor(w * (d - s) / 256.0)));
                // A plain comparison keeps the nearly 17 million combinations quick, and FAIL ends
                // the test at the first mismatch instead of flooding the log.
                if (got != (0xFF000000u | expected | expectedG << 8 | expected << 16))
                    FAIL() << "w " << w << " s " << s << " d " << d << " got " << std::hex << got;
            }
}

TEST(PixelRules, PackColorTakesChannelsThreeZeroOneTwo)
{
    // The fourth channel, alpha, goes to the top byte, and the first three follow in order.
    EXPECT_EQ(packColor({ { 0x11, 0x22, 0x33, 0x44 } }), 0x44112233u);
}

TEST(GDIRasterizer, WrapMasks)
{
    // Entry n has its n lowest bits set: entry 6 is 2^6 - 1 = 63. Entry 32 is the full word, which
    // shifting a 32-bit 1 by 32 could not give, since such a shift is undefined.
    EXPECT_EQ(GDIRasterizer::wrapMasks[0], 0u);
    EXPECT_EQ(GDIRasterizer::wrapMasks[1], 1u);
    EXPECT_EQ(GDIRasterizer::wrapMasks[6], 63u);
    EXPECT_EQ(GDIRasterizer::wrapMasks[31], 0x7FFFFFFFu);
    EXPECT_EQ(GDIRasterizer::wrapMasks[32], 0xFFFFFFFFu);
}

TEST(GDIRasterizer, BindAllocatesEmptyScanlinesForTheTargetHeight)
{
    RasterTestTarget t(8, 37, true);
    EXPECT_EQ(t.rasterizer.scanlineRows(), 37);
    // A taller target selected later grows them; a shorter one keeps them.
    RasterTestTarget tall(4, 90, false);
    // The target pointer is changed directly, so targetChanged() has to follow before the scanline
    // buffers fit the new height.
    t.rasterizer.target = &tall.desc;
    t.rasterizer.targetChanged();
    EXPECT_EQ(t.rasterizer.scanlineRows(), 90);
    t.rasterizer.target = &t.desc;
    t.rasterizer.targetChanged();
    // The buffers are kept at 90 rows although this target needs only 37, so going back and forth
    // between targets does not allocate again.
    EXPECT_EQ(t.rasterizer.scanlineRows(), 90);
    // Unlike targetChanged(), an explicit request sets the exact number of rows, even a smaller
    // one.
    t.rasterizer.allocateScanlines(8, 20);
    EXPECT_EQ(t.rasterizer.scanlineRows(), 20);
    t.rasterizer.releaseBuffers();
    EXPECT_EQ(t.rasterizer.scanlineRows(), 0);
}

TEST(GDIRasterizer, ClearWritesEveryPixelWhateverTheClip)
{
    for (bool bottomUp : { false, true }) {
        SCOPED_TRACE(bottomUp ? "bottom-up" : "top-down");
        RasterTestTarget t(7, 5, bottomUp, 2);
        t.context.clipEnabled = 1;
        // The clip leaves only four pixels open, yet all 7 * 5 = 35 must be written.
        t.context.clipRect = { 2, 2, 3, 3 };
        t.context.setViewport(0, 0, 7, 5);
        t.rasterizer.clear(255, 0, 0, 128);
        // The colour is stored with its alpha of 128 and not blended, so the result does not
        // depend on what was there before.
        EXPECT_EQ(t.pixels(), std::vector<std::uint32_t>(35, 0x80FF0000u));
        EXPECT_EQ(t.damagedGuards(), 0);
    }
}

TEST(GDIRasterizer, DrawPixel)
{
    struct Case {
        const char* name;
        int x, y;
        int r, g, b, a;
        bool transform;
        int ex, ey; // where the pixel lands; -1: nowhere
        std::uint32_t expected;
    } cases[] = {
        { "half red onto blue", 3, 2, 255, 0, 0, 128, false, 3, 2, 0xFF7F007Fu },
        { "opaque stores the colour", 0, 1, 1, 2, 3, 255, false, 0, 1, 0xFF010203u },
        { "clip right draws", 5, 1, 9, 9, 9, 255, false, 5, 1, 0xFF090909u },
        { "clip right + 1 draws nothing", 6, 1, 9, 9, 9, 255, false, -1, -1, 0 },
        { "clip top - 1 draws nothing", 2, 0, 9, 9, 9, 255, false, -1, -1, 0 },
        { "through the matrix", 1, 1, 9, 9, 9, 255, true, 3, 4, 0xFF090909u },
        { "far outside", -2000000000, 2000000000, 9, 9, 9, 255, false, -1, -1, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RasterTestTarget t(8, 6, true, 1, 0xFF0000FFu);
        t.context.clipEnabled = 1;
        t.context.clipRect = { 0, 1, 5, 4 };
        t.context.setViewport(0, 0, 8, 6);
        t.context.useTransform = c.transform ? 1 : 0;
        // Set for every case but used only where transform is true, when (1, 1) goes to (3, 4).
        // The other cases thereby also show that useTransform = 0 ignores the matrix.
        Matrix4::setTranslation(&t.matrix, 2, 3, 0);
        t.setColor(c.r, c.g, c.b, c.a);
        t.rasterizer.drawPixel(c.x, c.y);
        // A negative ex means that no pixel at all may differ from the fill.
        if (c.ex < 0) {
            EXPECT_TRUE(changed(t, 0xFF0000FFu).empty());
        } else {
            EXPECT_EQ(changed(t, 0xFF0000FFu), (Pixels { { c.ex, c.ey } }));
            EXPECT_EQ(t.at(c.ex, c.ey), c.expected);
        }
        EXPECT_EQ(t.damagedGuards(), 0);
    }
}

TEST(GDIRasterizer, DirtyRectangleGrowsWithTheEndsWhenTracking)
{
    RasterTestTarget t(40, 40, true);
    // Without the matrix, the coordinates passed in are the ones the dirty rectangle must show.
    t.context.useTransform = 0;
    t.setColor(255, 255, 255, 255);
    t.rasterizer.drawLine(3, 4, 10, 2);
    EXPECT_EQ(t.rasterizer.dirty.left, 9999); // not tracking
    t.rasterizer.dirtyTracking = true;
    t.rasterizer.drawLine(3, 4, 10, 2);
    // The rectangle grows by the coordinates given, not by the pixels drawn: (50, 30) lies outside
    // the 40 x 40 target and still sets right and bottom. The line gives left 3 and top 2.
    t.rasterizer.drawPixel(50, 30); // outside the target, still counted
    EXPECT_EQ(t.rasterizer.dirty.left, 3);
    EXPECT_EQ(t.rasterizer.dirty.top, 2);
    EXPECT_EQ(t.rasterizer.dirty.right, 50);
    EXPECT_EQ(t.rasterizer.dirty.bottom, 30);
}

TEST(GDIRasterizer, BresenhamLinesInEveryOctant)
{
    // Both ends are drawn, so a step of 6 gives 7 pixels. Where the exact line passes midway
    // between two pixels, the one with the larger coordinate is taken, in whichever direction the
    // line runs: from (16, 16) by (6, 3), x = 17 meets y = 16.5 and takes 17, and by (6, -3) it
    // meets 15.5 and takes 16.
    struct Case {
        const char* name;
        int dx, dy;
        Pixels expected;
    } cases[] = {
        { "east-south-east", 6, 3, { { 16, 16 }, { 17, 17 }, { 18, 17 }, { 19, 18 }, { 20, 18 }, { 21, 19 }, { 22, 19 } } },
        { "east-north-east", 6, -3, { { 16, 16 }, { 17, 16 }, { 18, 15 }, { 19, 15 }, { 20, 14 }, { 21, 14 }, { 22, 13 } } },
        { "west-south-west", -6, 3, { { 10, 19 }, { 11, 19 }, { 12, 18 }, { 13, 18 }, { 14, 17 }, { 15, 17 }, { 16, 16 } } },
        { "west-north-west", -6, -3, { { 10, 13 }, { 11, 14 }, { 12, 14 }, { 13, 15 }, { 14, 15 }, { 15, 16 }, { 16, 16 } } },
        { "south-south-east", 3, 6, { { 16, 16 }, { 17, 17 }, { 17, 18 }, { 18, 19 }, { 18, 20 }, { 19, 21 }, { 19, 22 } } },
        { "south-south-west", -3, 6, { { 16, 16 }, { 16, 17 }, { 15, 18 }, { 15, 19 }, { 14, 20 }, { 14, 21 }, { 13, 22 } } },
        { "north-north-east", 3, -6, { { 19, 10 }, { 19, 11 }, { 18, 12 }, { 18, 13 }, { 17, 14 }, { 17, 15 }, { 16, 16 } } },
        { "north-north-west", -3, -6, { { 13, 10 }, { 14, 11 }, { 14, 12 }, { 15, 13 }, { 15, 14 }, { 16, 15 }, { 16, 16 } } },
        { "diagonal walks along y", 3, -3, { { 19, 13 }, { 18, 14 }, { 17, 15 }, { 16, 16 } } },
        { "horizontal", -3, 0, { { 13, 16 }, { 14, 16 }, { 15, 16 }, { 16, 16 } } },
        { "vertical", 0, 2, { { 16, 16 }, { 16, 17 }, { 16, 18 } } },
        { "one point", 0, 0, { { 16, 16 } } },
    };
    for (bool bottomUp : { true, false }) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (bottomUp ? " bottom-up" : " top-down"));
            RasterTestTarget t(32, 32, bottomUp, 1);
            // Anti-aliasing is on unless switched off, and it would give two weighted pixels a
            // step and leave out the last end.
            t.context.antialiasLines = 0;
            t.setColor(10, 20, 30, 255);
            t.rasterizer.drawLine(16, 16, 16 + c.dx, 16 + c.dy);
            EXPECT_EQ(changed(t, 0), sorted(c.expected));
            for (auto [x, y] : c.expected)
                EXPECT_EQ(t.at(x, y), 0xFF0A141Eu);
            // The same line given from its other end.
            RasterTestTarget back(32, 32, bottomUp, 1);
            back.context.antialiasLines = 0;
            back.setColor(10, 20, 30, 255);
            back.rasterizer.drawLine(16 + c.dx, 16 + c.dy, 16, 16);
            // Halves round the same way from either end, so reversing a line must not move a
            // single pixel.
            EXPECT_EQ(changed(back, 0), sorted(c.expected));
        }
    }
}

TEST(GDIRasterizer, BlendedBresenhamLineUsesTheColourAlpha)
{
    RasterTestTarget t(8, 8, true, 1, 0xFF0000FFu);
    t.context.antialiasLines = 0;
    t.setColor(255, 0, 0, 128);
    t.rasterizer.drawLine(1, 1, 4, 1);
    for (int x = 1; x <= 4; ++x)
        EXPECT_EQ(t.at(x, 1), 0xFF7F007Fu);
    // Exactly four pixels, both ends included. Each must also be blended only once, as a second
    // blend at weight 128 would bring the red above 0x7F.
    EXPECT_EQ(changed(t, 0xFF0000FFu).size(), 4u);
}

TEST(GDIRasterizer, AntialiasedLineWeights)
{
    // Slope 1/2 from (0, 0) to (4, 2): minor positions 0, 0.5, 1, 1.5; the end is not drawn.
    RasterTestTarget t(8, 8, true, 1, 0xFF000000u);
    t.setColor(255, 255, 255, 255);
    t.rasterizer.drawLine(0, 0, 4, 2);
    const std::uint32_t full = 0xFFFFFFFFu, none = 0xFF000000u;
    // Midway between two rows the weight of 255 is shared as 127 for the upper pixel and 128 for
    // the lower.
    const std::uint32_t w127 = 0xFF7E7E7Eu; // floor(127 * 255 / 256) = 126
    const std::uint32_t w128 = 0xFF7F7F7Fu;
    EXPECT_EQ(t.at(0, 0), full);
    EXPECT_EQ(t.at(0, 1), none);
    EXPECT_EQ(t.at(1, 0), w127);
    EXPECT_EQ(t.at(1, 1), w128);
    EXPECT_EQ(t.at(2, 1), full);
    EXPECT_EQ(t.at(3, 1), w127);
    EXPECT_EQ(t.at(3, 2), w128);
    EXPECT_EQ(t.at(4, 2), none);
    // Six pixels: one at each of x = 0 and 2, and two at each of x = 1 and 3. The second pixels of
    // weight 0 leave opaque black as it was, so they do not count.
    EXPECT_EQ(changed(t, none).size(), 6u);

    // The second pixel of weight 0 still takes the pixel rule: its alpha becomes 0xFF.
    RasterTestTarget h(8, 8, false, 1, 0);
    h.setColor(1, 2, 3, 255);
    h.rasterizer.drawLine(2, 5, 6, 5);
    EXPECT_EQ(changed(h, 0), (Pixels { { 2, 5 }, { 3, 5 }, { 4, 5 }, { 5, 5 }, { 2, 6 }, { 3, 6 }, { 4, 6 }, { 5, 6 } }));
    EXPECT_EQ(h.at(3, 5), 0xFF010203u);
    EXPECT_EQ(h.at(3, 6), 0xFF000000u);

    // Ends that coincide set one pixel with the colour's alpha.
    RasterTestTarget p(20, 20, true, 1, 0xFF0000FFu);
    p.setColor(255, 0, 0, 128);
    p.rasterizer.drawLine(10, 10, 10, 10);
    EXPECT_EQ(changed(p, 0xFF0000FFu), (Pixels { { 10, 10 } }));
    // A point has no direction along which to share weights, so it is blended once with alpha 128,
    // as drawPixel does.
    EXPECT_EQ(p.at(10, 10), 0xFF7F007Fu);

    // Blending form: weights alpha * (65535 - f) >> 16.
    RasterTestTarget b(8, 8, true, 1, 0xFF000000u);
    b.setColor(255, 255, 255, 128);
    b.rasterizer.drawLine(0, 0, 4, 2);
    // At the start f is 0: 128 * 65535 >> 16 = 127, and white over black at that weight gives 126,
    // or 0x7E. At (1, 1) the lower pixel's weight of 64 gives 63, or 0x3F.
    EXPECT_EQ(b.at(0, 0), 0xFF7E7E7Eu); // weight 127
    EXPECT_EQ(b.at(1, 1), 0xFF3F3F3Fu); // weight 64
}

TEST(GDIRasterizer, AntialiasedLineSecondPixelStaysInsideTheClip)
{
    // Along the clip's bottom and right edges the second pixel would fall just outside.
    RasterTestTarget t(10, 10, true, 2, 0);
    t.context.clipEnabled = 1;
    t.context.clipRect = { 0, 0, 9, 9 };
    t.context.setViewport(0, 0, 10, 10);
    t.setColor(255, 255, 255, 255);
    // The second pixel lies one row below or one column to the right of the first. For a line on
    // row 9 that is row 10, which the target does not have, so it has to be dropped.
    t.rasterizer.drawLine(0, 9, 9, 8);
    t.rasterizer.drawLine(9, 0, 8, 9);
    t.rasterizer.drawLine(0, 9, 9, 9);
    EXPECT_EQ(t.damagedGuards(), 0);

    RasterTestTarget c(10, 10, true, 2, 0);
    c.context.clipEnabled = 1;
    // Here the clip ends well inside the target, so a stray second pixel would not touch the
    // guards and has to be looked for among the drawn pixels.
    c.context.clipRect = { 2, 2, 6, 6 };
    c.context.setViewport(0, 0, 10, 10);
    c.setColor(255, 255, 255, 255);
    c.rasterizer.drawLine(0, 6, 9, 5);
    for (auto [x, y] : changed(c, 0)) {
        EXPECT_GE(x, 2);
        EXPECT_LE(x, 6);
        EXPECT_LE(y, 6);
    }
}

TEST(GDIRasterizer, AntialiasedLinesFarAlongWideAndTallTargets)
{
    // Beyond 32767 pixels along the minor axis the line is the one drawn near
    // the origin, moved there.
    struct Case {
        // x0 to y1 describe the line near the origin, and dx and dy move it along the wide or tall
        // target. The offsets near 39000 lie beyond 32767, the largest whole part that a signed
        // number with 16 integer and 16 fraction bits can hold.
        const char* name;
        int width, height, dx, dy, x0, y0, x1, y1;
    } cases[] = {
        { "steep on a wide target", 40000, 4, 39000, 0, 0, 0, 1, 3 },
        { "shallow on a tall target", 4, 40000, 0, 39000, 0, 0, 3, 1 },
        { "steep leftward on a wide target", 40000, 5, 39990, 0, 3, 0, 0, 4 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RasterTestTarget near(5, 5, true, 1, 0xFF000000u);
        RasterTestTarget far(c.width, c.height, true, 1, 0xFF000000u);
        for (RasterTestTarget* t : { &near, &far })
            t->setColor(255, 255, 255, 255);
        near.rasterizer.drawLine(c.x0, c.y0, c.x1, c.y1);
        far.rasterizer.drawLine(c.x0 + c.dx, c.y0 + c.dy, c.x1 + c.dx, c.y1 + c.dy);
        EXPECT_EQ(far.damagedGuards(), 0);
        const Pixels drawn = changed(near, 0xFF000000u);
        ASSERT_FALSE(drawn.empty());
        // Moving every pixel by the same amount keeps the row order, so this list can be compared
        // with changed() without sorting.
        Pixels moved;
        for (auto [x, y] : drawn)
            moved.emplace_back(x + c.dx, y + c.dy);
        EXPECT_EQ(changed(far, 0xFF000000u), moved);
        for (auto [x, y] : drawn)
            EXPECT_EQ(far.at(x + c.dx, y + c.dy), near.at(x, y)) << x << "," << y;

        // The plain routine draws the same far line.
        RasterTestTarget plain(c.width, c.height, true, 1, 0xFF000000u);
        // The reference is called directly with a clip and a colour, bypassing drawLine, so it
        // checks the far line independently of the small target.
        rasterLineReference(rasterTarget(&plain.desc), plain.context.effectiveClip, far.context.color, true,
            c.x0 + c.dx, c.y0 + c.dy, c.x1 + c.dx, c.y1 + c.dy);
        EXPECT_EQ(plain.damagedGuards(), 0);
        // Compares the complete storage of both targets, not only the pixels on the line.
        EXPECT_EQ(plain.storage, far.storage);
    }
}

TEST(GDIRasterizer, ClippedLinesInEveryOctant)
{
    // Long lines through the clip (12, 10)-(40, 30) of a 64 x 48 target, one per
    // octant: the pixels drawn lie in the clip, and are those of the same
    // line drawn unclipped within a pixel of the clipped ends' rounding.
    const std::pair<int, int> directions[] = { { 60, 25 }, { 60, -25 }, { -60, 25 }, { -60, -25 }, { 25, 60 },
        { 25, -60 }, { -25, 60 }, { -25, -60 } };
    const BoundsRect clip { 12, 10, 40, 30 };
    for (bool aa : { false, true }) {
        for (auto [dx, dy] : directions) {
            SCOPED_TRACE(std::to_string(dx) + "," + std::to_string(dy) + (aa ? " anti-aliased" : ""));
            // (26, 20) is the middle of the clip. Each line goes through it and has both ends
            // outside, so both ends have to be cut.
            const int x0 = 26 - dx / 2, y0 = 20 - dy / 2, x1 = x0 + dx, y1 = y0 + dy;
            RasterTestTarget whole(64, 48, true, 0);
            whole.context.antialiasLines = aa;
            whole.setColor(255, 255, 255, 255);
            whole.context.useTransform = 0;
            // Drawn unclipped on a target wide enough for the whole line.
            RasterTestTarget big(200, 200, true, 0);
            big.context.antialiasLines = aa;
            big.setColor(255, 255, 255, 255);
            big.context.useTransform = 0;
            big.rasterizer.drawLine(x0 + 70, y0 + 70, x1 + 70, y1 + 70);

            RasterTestTarget t(64, 48, true, 3);
            t.context.antialiasLines = aa;
            t.context.useTransform = 0;
            t.setColor(255, 255, 255, 255);
            t.context.clipEnabled = 1;
            t.context.clipRect = clip;
            t.context.setViewport(0, 0, 64, 48);
            t.rasterizer.drawLine(x0, y0, x1, y1);
            Pixels drawn = changed(t, 0);
            ASSERT_FALSE(drawn.empty());
            // The number of pixels the uncut line has inside the clip. The clipped line may differ
            // by a few, since its new ends are rounded to whole pixels; anti-aliased lines get
            // twice the tolerance because they draw two pixels a step.
            int insideCount = 0;
            for (int y = clip.top; y <= clip.bottom; ++y)
                for (int x = clip.left; x <= clip.right; ++x)
                    insideCount += big.at(x + 70, y + 70) != 0;
            for (auto [x, y] : drawn) {
                EXPECT_TRUE(x >= clip.left && x <= clip.right && y >= clip.top && y <= clip.bottom);
                // The rounded ends tilt the clipped line slightly, so a drawn pixel may lie beside
                // the uncut line, but no more than one pixel away in each direction.
                bool near = false;
                for (int ny = -1; ny <= 1; ++ny)
                    for (int nx = -1; nx <= 1; ++nx)
                        near = near || big.at(x + nx + 70, y + ny + 70) != 0;
                EXPECT_TRUE(near) << x << "," << y;
            }
            // It runs from clip edge to clip edge.
            EXPECT_NEAR(static_cast<double>(drawn.size()), insideCount, aa ? 4 : 2);
            EXPECT_EQ(t.damagedGuards(), 0);
        }
    }
}

TEST(GDIRasterizer, LinesMissingTheClip)
{
    // No clip is set, so the target's own 10 x 10 pixels are the limit. The line past a corner
    // follows x + y = -6: its bounding box overlaps the target but the line never enters it, so a
    // test of the box alone is not enough to reject it.
    struct Case {
        const char* name;
        int x0, y0, x1, y1;
        Pixels expected;
    } cases[] = {
        { "wholly left", -20, 5, -3, 9, {} },
        { "wholly below", 3, 40, 9, 60, {} },
        { "past a corner", -10, 4, 4, -10, {} },
        { "crossing the right edge ends at clip right", 5, 5, 30, 5, { { 5, 5 }, { 6, 5 }, { 7, 5 }, { 8, 5 }, { 9, 5 } } },
        { "crossing the top edge", 2, -7, 2, 1, { { 2, 0 }, { 2, 1 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RasterTestTarget t(10, 10, true, 2);
        t.context.antialiasLines = 0;
        t.setColor(255, 255, 255, 255);
        t.rasterizer.drawLine(c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(changed(t, 0), sorted(c.expected));
        EXPECT_EQ(t.damagedGuards(), 0);
    }
}

TEST(GDIRasterizer, RandomLongLinesNeverLeaveTheBuffer)
{
    // The seed is fixed and printed, so a failing sequence can be run again.
    const unsigned seed = 20261231;
    std::printf("seed %u\n", seed);
    std::mt19937 random(seed);
    auto coordinate = [&](int range) { return std::uniform_int_distribution<int>(-range, range)(random); };
    for (bool bottomUp : { true, false }) {
        RasterTestTarget t(97, 61, bottomUp, 4, 0);
        for (int i = 0; i < 20000; ++i) {
            // Two coordinates of up to 2000000000 with opposite signs differ by 4000000000, which
            // does not fit in a 32-bit int. The smaller ranges make sure that many lines do cross
            // the target.
            const int range = i % 4 == 0 ? 2000000000 : i % 4 == 1 ? 100000 : 400;
            t.context.antialiasLines = i % 2;
            t.setColor(255, 128, 0, i % 3 == 0 ? 90 : 255);
            t.context.clipEnabled = i % 5 == 0;
            // The four sides are drawn independently, so the clip may be inverted, empty or partly
            // outside the target.
            t.context.clipRect = { coordinate(120), coordinate(120), coordinate(120), coordinate(120) };
            // A viewport larger than the target must not widen the clip past its pixels.
            t.context.setViewport(-3, -3, i % 7 == 0 ? 400 : 97, i % 7 == 0 ? 400 : 61);
            t.context.useTransform = i % 11 == 0;
            Matrix4::setRotation(&t.matrix, static_cast<float>(i) * 0.37f, 0, 0, 1);
            t.rasterizer.drawLine(coordinate(range), coordinate(range), coordinate(range), coordinate(range));
            t.rasterizer.drawPixel(coordinate(range), coordinate(range));
        }
        EXPECT_EQ(t.damagedGuards(), 0) << "seed " << seed;
        // Guards would also stay whole if nothing were drawn, so at least one pixel must have
        // changed.
        EXPECT_FALSE(changed(t, 0).empty());
    }
}

// Calls the line routine below drawLine, without a matrix or a context, so that its pixels can be
// compared with the plain reference for many slopes.
TEST(GDIRasterizer, LineCoreMatchesTheReference)
{
    const unsigned seed = 7;
    std::printf("seed %u\n", seed);
    std::mt19937 random(seed);
    auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int i = 0; i < 3000; ++i) {
        const bool bottomUp = i % 2 == 0;
        RasterTestTarget fast(50, 40, bottomUp, 2, 0xFF204060u);
        RasterTestTarget plain(50, 40, bottomUp, 2, 0xFF204060u);
        // Two lines in three are opaque and the third has an alpha below 255, so both the storing
        // and the blending form are compared.
        const ColorRGBA color { { any(0, 255), any(0, 255), any(0, 255), i % 3 ? 255 : any(0, 254) } };
        const bool aa = i % 4 < 2;
        // The ranges do not overlap, as left is at most 20 and right at least 25, so the clip is
        // never inverted and lies within the 50 x 40 target.
        const BoundsRect clip { any(0, 20), any(0, 15), any(25, 49), any(20, 39) };
        int x0 = any(-30, 80), y0 = any(-30, 70), x1 = any(-30, 80), y1 = any(-30, 70);
        // clipLine moves the ends in place and returns false when nothing of the line is left. The
        // line routines are called only with ends that have been clipped.
        if (!clipLine(clip, &x0, &y0, &x1, &y1))
            continue;
        const RasterTarget ft = rasterTarget(&fast.desc), pt = rasterTarget(&plain.desc);
        rasterLine(ft, clip, color, aa, x0, y0, x1, y1);
        rasterLineReference(pt, clip, color, aa, x0, y0, x1, y1);
        ASSERT_EQ(fast.pixels(), plain.pixels()) << "line " << i << " seed " << seed;
        ASSERT_EQ(fast.damagedGuards(), 0);
    }
}

TEST(GDIRasterizer, DrawsNothingWithoutBitsOrOnAMaskTarget)
{
    RasterTestTarget t(8, 8, true, 1, 0);
    t.setColor(255, 255, 255, 255);
    // Kept so that the same memory can be put back and read at the end: the pixels must still be
    // 0.
    std::uint8_t* bits = t.desc.bits;
    t.desc.bits = nullptr;
    t.rasterizer.drawLine(0, 0, 7, 7);
    t.rasterizer.drawPixel(1, 1);
    t.rasterizer.clear(1, 1, 1, 1);
    t.desc.bits = bits;
    // The target now claims 8 bits a pixel over the same 32-bit memory, so any colour written
    // through it would show up as a changed pixel.
    t.desc.bitsPerPixel = 8;
    t.desc.bytesPerPixel = -1;
    t.rasterizer.drawLine(0, 0, 7, 7);
    t.rasterizer.clear(1, 1, 1, 1);
    EXPECT_TRUE(changed(t, 0).empty());
}

namespace {

// Every pixel (x, y) with left <= x <= right and top <= y <= bottom, in row order.
Pixels area(int left, int top, int right, int bottom)
{
    // Both ends are included, and the order is that of changed(), so the two lists compare
    // directly.
    Pixels out;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            out.emplace_back(x, y);
    return out;
}

// Opaque, so a blend of weight 0, which sets the alpha to 0xFF, leaves a pixel equal to the fill.
constexpr std::uint32_t kFill = 0xFF0000FFu;

} // namespace

TEST(GDIRasterizer, DrawRectThroughTheMatrix)
{
    // The corners are inclusive pixels: (1, 1) to (4, 2) moved by (3, 2) fills (4, 3) to (7, 4).
    // The turned area is what (15 - y, 2 + x) gives: y = 9 reaches column 6 and x = 19 reaches row
    // 21.
    struct Case {
        const char* name;
        int turn; // 0: translation by (3, 2); 1: quarter turn; 2: 45 degrees, scaled by the root of 2
        int x0, y0, x1, y1, mode;
        Pixels expected;
    } cases[] = {
        // Axis-aligned: the row fill at the moved corners.
        { "translated", 0, 1, 1, 4, 2, 0, area(4, 3, 7, 4) },
        // 20 x 10 turned to stand 10 wide and 20 high, its last row included.
        { "quarter turn", 1, 0, 0, 19, 9, 0, area(6, 2, 15, 21) },
        { "quarter turn, pattern", 1, 0, 0, 19, 9, 2, area(6, 2, 15, 21) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RasterTestTarget t(24, 24, true, 1, kFill);
        t.setColor(255, 255, 255, 255);
        // A pattern of a single set cell repeats over the whole rectangle, so the pattern mode
        // must fill the same area as the plain mode.
        const std::uint8_t cells[] = { 1 };
        t.context.setPattern(cells, 1, 1);
        if (c.turn == 0)
            Matrix4::setTranslation(&t.matrix, 3, 2, 0);
        else
            t.matrix = quarterTurn(15, 2);
        t.rasterizer.dirtyTracking = true;
        t.rasterizer.drawRect(c.x0, c.y0, c.x1, c.y1, c.mode);
        // The exact list catches both a missing last row or column and one too many.
        EXPECT_EQ(sorted(changed(t, kFill)), c.expected);
        EXPECT_EQ(t.damagedGuards(), 0);
        if (c.turn == 1) {
            // The four turned corners, the last row included.
            EXPECT_EQ(t.rasterizer.dirty.left, 6);
            EXPECT_EQ(t.rasterizer.dirty.top, 2);
            EXPECT_EQ(t.rasterizer.dirty.right, 15);
            EXPECT_EQ(t.rasterizer.dirty.bottom, 21);
        }
    }
}

TEST(GDIRasterizer, DrawRectDiamondRows)
{
    // (x, y) to (10 + x - y, 1 + x + y): the 5 x 5 square stands on a corner.
    RasterTestTarget t(20, 12, false, 1, kFill);
    t.matrix = identityMatrix;
    // m[0] and m[1] are where a step in x leads, m[4] and m[5] a step in y, and m[12] and m[13]
    // the offset. Corner (0, 0) goes to (10, 1), (4, 0) to (14, 5), (0, 4) to (6, 5) and (4, 4) to
    // (10, 9).
    t.matrix.m[0] = 1;
    t.matrix.m[1] = 1;
    t.matrix.m[4] = -1;
    t.matrix.m[5] = 1;
    t.matrix.m[12] = 10;
    t.matrix.m[13] = 1;
    t.setColor(255, 255, 255, 255);
    t.rasterizer.drawRect(0, 0, 4, 4, 0);
    // Nine rows from 1 to 9, widest at row 5, where columns 10 - 4 = 6 to 10 + 4 = 14 are filled.
    const int halfWidths[] = { 0, 1, 2, 3, 4, 3, 2, 1, 0 };
    Pixels expected;
    for (int row = 0; row < 9; ++row)
        for (auto p : area(10 - halfWidths[row], 1 + row, 10 + halfWidths[row], 1 + row))
            expected.push_back(p);
    EXPECT_EQ(changed(t, kFill), expected);

    // Clipped to rows 3 to 6 and columns up to 12: the clip's last row and
    // column are drawn.
    RasterTestTarget clipped(20, 12, false, 1, kFill);
    clipped.matrix = t.matrix;
    clipped.setClip({ 0, 3, 12, 6 });
    clipped.setColor(255, 255, 255, 255);
    clipped.rasterizer.drawRect(0, 0, 4, 4, 0);
    // The clip's left side is at 0 and the diamond starts at column 6, so only the top, right and
    // bottom sides have to be applied here.
    Pixels inside;
    for (auto p : expected)
        if (p.second >= 3 && p.second <= 6 && p.first <= 12)
            inside.push_back(p);
    EXPECT_EQ(changed(clipped, kFill), inside);
}

TEST(GDIRasterizer, RandomTurnedRectsNeverLeaveTheBufferNorLeaveCrossingsBehind)
{
    const unsigned seed = 1231;
    std::printf("seed %u\n", seed);
    std::mt19937 random(seed);
    auto coordinate = [&](int range) { return std::uniform_int_distribution<int>(-range, range)(random); };
    const std::uint8_t cells[] = { 0, 1, 2, 1, 0, 1 };
    for (bool bottomUp : { true, false }) {
        // What a small turned square draws on a fresh target.
        auto drawProbe = [](RasterTestTarget& t) {
            // Sets the matrix, clip, viewport and colour again, so the probe depends on nothing
            // the random draws left in the context, except what the rasterizer itself has kept.
            t.context.useTransform = 1;
            t.context.clipEnabled = 0;
            t.context.setViewport(0, 0, t.width, t.height);
            t.setColor(1, 2, 3, 255);
            t.matrix = quarterTurn(30, 20);
            t.rasterizer.drawRect(0, 0, 6, 3, 0);
        };
        // The probe on an unused rasterizer is the standard for the one that has drawn 5000
        // rectangles.
        RasterTestTarget fresh(83, 57, bottomUp, 4, 0);
        drawProbe(fresh);
        RasterTestTarget t(83, 57, bottomUp, 4, 0);
        for (int i = 0; i < 5000; ++i) {
            const int range = i % 3 == 0 ? 2000000000 : i % 3 == 1 ? 30000 : 150;
            t.setColor(255, 128, 0, i % 3 == 0 ? 90 : 255);
            // Odd rounds have a 3 x 2 pattern with three different cell values, and even rounds
            // have none, so mode 2 also has to cope with a null pattern.
            t.context.setPattern(i % 2 ? cells : nullptr, 3, 2);
            t.context.clipEnabled = i % 5 == 0;
            t.context.clipRect = { coordinate(100), coordinate(100), coordinate(100), coordinate(100) };
            t.context.setViewport(-3, -3, i % 7 == 0 ? 400 : 83, i % 7 == 0 ? 400 : 57);
            // Three rounds in four go through the rotated and moved matrix, and the fourth takes
            // the path without one.
            t.context.useTransform = i % 4 != 0;
            Matrix4::setRotation(&t.matrix, static_cast<float>(i) * 0.37f, 0, 0, 1);
            Matrix4::translate(&t.matrix, static_cast<float>(coordinate(range)),
                static_cast<float>(coordinate(range)), 0, 1);
            t.rasterizer.drawRect(coordinate(range), coordinate(range), coordinate(range), coordinate(range), i % 3);
        }
        EXPECT_EQ(t.damagedGuards(), 0) << "seed " << seed;
        EXPECT_FALSE(changed(t, 0).empty());
        // The pixels are reset directly and not through the rasterizer, so whatever its scanline
        // buffers still hold is there when the probe is drawn.
        for (int y = 0; y < t.height; ++y)
            for (int x = 0; x < t.width; ++x)
                t.at(x, y) = 0;
        drawProbe(t);
        // An edge crossing left over from an earlier rectangle would add or shift a span in the
        // probe's rows, so equal pixels show that each draw empties the rows it used.
        EXPECT_EQ(t.pixels(), fresh.pixels()) << "seed " << seed;
    }
}
