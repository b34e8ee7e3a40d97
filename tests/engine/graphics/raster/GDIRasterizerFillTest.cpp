/*
 * Draws fills, textures, masks and images into small in-memory targets and compares pixels with
 * values worked out by hand, by a second calculation or by a reference routine. A typical test
 * builds a RasterTestTarget, sets matrix, clip, colour and stages on it, makes one call on its
 * rasterizer and then reads pixels back through at() or pixels(). TestSurface supplies the source
 * pixels. damagedGuards() tells whether anything was written beside the target's pixels, so tests
 * that fill the background themselves must leave the guards alone. Random tests use fixed seeds.
 */
#include "engine/graphics/raster/GDIRasterizer.h"

#include "RasterTestTarget.h"
#include "engine/graphics/raster/PixelRules.h"
#include "engine/graphics/surface/RGBASurface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// A surface of the given mode whose pixels (top row first) the test sets.
struct TestSurface {
    RGBASurface surface;
    // Writes every pixel through set(), so the surface is left unlocked and holds known values
    // even where a test sets none. For an 8-bit surface only the low byte of fill counts.
    TestSurface(int w, int h, int mode, std::uint32_t fill = 0)
        : surface(w, h, mode)
    {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                set(x, y, fill);
    }
    // Locks and unlocks around the one write, so a test must not call it while it holds the
    // surface locked itself. x and y are not checked and have to lie inside the surface.
    void set(int x, int y, std::uint32_t value)
    {
        RendererDesc* d = surface.getDesc();
        // The pitch is the step between rows in bytes and may be larger than the pixels of a row
        // need, so the row is found through it and not through the width.
        std::uint8_t* row = surface.lock() + static_cast<std::ptrdiff_t>(y) * d->pitch;
        if (d->bitsPerPixel == 8)
            row[x] = static_cast<std::uint8_t>(value);
        else
            std::memcpy(row + 4 * x, &value, 4);
        surface.unlock();
    }
};

// Rows of pixels of a target as text of hex words, for readable failures.
std::vector<std::uint32_t> row(RasterTestTarget& t, int y, int from, int count)
{
    // Returning the whole run lets a test compare it with one EXPECT_EQ, which prints all its
    // pixels on a mismatch. from + count must not pass the width.
    std::vector<std::uint32_t> out;
    for (int x = from; x < from + count; ++x)
        out.push_back(t.at(x, y));
    return out;
}

// A matrix that maps (x, y) to (m0 x + m4 y + tx, m1 x + m5 y + ty).
Matrix4 planeMap(float m0, float m1, float m4, float m5, float tx, float ty)
{
    // Starting from the identity leaves the z and w parts neutral. Example: planeMap(0, 1, -1, 0,
    // 30, 5) takes (19, 9) to (0 - 9 + 30, 19 + 0 + 5) = (21, 24).
    Matrix4 m = identityMatrix;
    m.m[0] = m0;
    m.m[1] = m1;
    m.m[4] = m4;
    m.m[5] = m5;
    m.m[12] = tx;
    m.m[13] = ty;
    return m;
}

// Clears through at() and not through storage, so the guard values survive and damagedGuards()
// still means something afterwards.
void wipe(RasterTestTarget& t)
{
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x)
            t.at(x, y) = 0;
}

// Counts pixels that differ from fill. A pixel drawn in exactly the fill value is not noticed, so
// callers pick a background that the draw cannot produce.
int countChanged(RasterTestTarget& t, std::uint32_t fill)
{
    int n = 0;
    for (std::uint32_t p : t.pixels())
        n += p != fill;
    return n;
}

} // namespace

// The corners of drawRect are inclusive: (10, 10)-(10, 10) is one pixel, and a rectangle is empty
// only once right is less than left or bottom less than top.
TEST(GDIRasterizerFill, RectangleFills)
{
    const std::uint32_t back = 0xFF0000FFu;
    struct Case {
        const char* name;
        int x0, y0, x1, y1, mode;
        int alpha;
        int eLeft, eTop, eRight, eBottom; // eLeft < 0: nothing
    } cases[] = {
        { "one pixel", 10, 10, 10, 10, 0, 255, 10, 10, 10, 10 },
        { "right before left", 10, 10, 9, 10, 0, 255, -1, 0, 0, 0 },
        { "bottom above top", 10, 10, 10, 9, 0, 255, -1, 0, 0, 0 },
        { "corners inclusive", 2, 3, 5, 4, 0, 255, 2, 3, 5, 4 },
        { "blended", 2, 3, 5, 4, 0, 128, 2, 3, 5, 4 },
        { "clipped to the clip's inclusive edges", -5, -5, 40, 40, 0, 255, 1, 2, 14, 12 },
        { "wholly outside the clip", 15, 0, 19, 19, 0, 255, -1, 0, 0, 0 },
        { "mode 2 without a pattern fills like mode 0", 4, 4, 6, 6, 2, 255, 4, 4, 6, 6 },
        { "mode 3 draws nothing", 2, 3, 5, 4, 3, 255, -1, 0, 0, 0 },
        { "mode -1 draws nothing", 2, 3, 5, 4, -1, 255, -1, 0, 0, 0 },
        { "far corners", -2000000000, -2000000000, 2000000000, 2000000000, 0, 255, 1, 2, 14, 12 },
    };
    // In the far corners case right minus left is 4,000,000,000, more than a signed 32-bit int
    // holds, so the extent has to be clipped before it is used as a width. The result must be just
    // the clip, columns 1 to 14 and rows 2 to 12.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RasterTestTarget t(20, 16, true, 1, back);
        t.setClip({ 1, 2, 14, 12 });
        t.setColor(255, 0, 0, c.alpha);
        t.rasterizer.drawRect(c.x0, c.y0, c.x1, c.y1, c.mode);
        // Red onto blue: stored, or 0 + floor(128 * 255 / 256) and 255 + floor(128 * -255 / 256).
        const std::uint32_t expected = c.alpha == 255 ? 0xFFFF0000u : 0xFF7F007Fu;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 20; ++x) {
                const bool inside = c.eLeft >= 0 && x >= c.eLeft && x <= c.eRight && y >= c.eTop && y <= c.eBottom;
                // ASSERT leaves the test at the first wrong pixel, so one misplaced edge gives one
                // message and not hundreds.
                ASSERT_EQ(t.at(x, y), inside ? expected : back) << x << "," << y;
            }
        EXPECT_EQ(t.damagedGuards(), 0);
    }
}

TEST(GDIRasterizerFill, OutlineIsFourBresenhamLines)
{
    // The outline of (2, 1)-(8, 6), never anti-aliased, inside the clip only;
    // blended, each corner takes the colour twice.
    const std::uint32_t back = 0xFF000000u;
    struct Case {
        const char* name;
        int r, g, b, a;
        BoundsRect clip;
        // Opaque corners equal the edges because storing the same colour twice changes nothing;
        // only a blended outline shows that two lines meet there.
        std::uint32_t edge, corner;
    } cases[] = {
        { "opaque", 0, 255, 0, 255, { 0, 0, 11, 9 }, 0xFF00FF00u, 0xFF00FF00u },
        { "clipped", 0, 255, 0, 255, { 0, 0, 5, 9 }, 0xFF00FF00u, 0xFF00FF00u },
        // 0 + floor(128 * 255 / 256) = 127, then 127 + floor(128 * 128 / 256) = 191.
        { "blended", 255, 255, 255, 128, { 0, 0, 11, 9 }, 0xFF7F7F7Fu, 0xFFBFBFBFu },
    };
    // Both row orders are drawn because at() counts rows from the top in either, while the rows in
    // memory run in opposite directions.
    for (const auto& c : cases)
        for (bool bottomUp : { false, true }) {
            SCOPED_TRACE(std::string(c.name) + (bottomUp ? ", bottom-up" : ", top-down"));
            RasterTestTarget t(12, 10, bottomUp, 1, back);
            t.setClip(c.clip);
            // Asks for smoothed lines on purpose: the exact colours expected below hold only if
            // the outline ignores this setting.
            t.context.antialiasLines = 1;
            t.setColor(c.r, c.g, c.b, c.a);
            t.rasterizer.drawRect(2, 1, 8, 6, 1);
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 12; ++x) {
                    const bool column = x == 2 || x == 8, line = y == 1 || y == 6;
                    // Only the clip's right edge is tested, since in every case above its other
                    // edges lie outside the outline. With right = 5 the column at x = 8 vanishes
                    // and the two horizontal lines end at x = 5.
                    const bool ring = ((column && y >= 1 && y <= 6) || (line && x >= 2 && x <= 8)) && x <= c.clip.right;
                    ASSERT_EQ(t.at(x, y), !ring ? back : column && line ? c.corner : c.edge) << x << "," << y;
                }
            EXPECT_EQ(t.damagedGuards(), 0);
        }
}

TEST(GDIRasterizerFill, PatternCells)
{
    // Cells anchored at the target's origin: 0 the back colour, 1 the colour,
    // both stored with their own alpha, any other value transparent black.
    const std::uint8_t checker[] = { 1, 0, 0, 1 };
    const std::uint8_t withTwo[] = { 1, 2, 0, 1 };
    const std::uint8_t odd[] = { 2, 1, 7 };
    constexpr std::uint32_t C = 0x80102030u, K = 0x40A0B0C0u, R = 0xFF0000FFu;
    // Worked out: red 0 + floor(128 * 16 / 256) = 8, green 0 + floor(128 * 32 / 256) = 16, blue
    // 255 + floor(128 * (48 - 255) / 256) = 255 - 104 = 151, which is 0x97.
    constexpr std::uint32_t M = 0xFF081097u; // C blended onto R at 128
    struct Case {
        const char* name;
        const std::uint8_t* cells;
        int width, height;
        int x0, mode;
        // Starting the rectangle at x 1 does not shift the cells: pixel 1 still takes cell 1, here
        // the back colour, and pixel 0 keeps R. In the three-cell pattern pixel 3 wraps round to
        // cell 0.
        std::vector<std::uint32_t> expected; // the 4 x 3 target, top row first
    } cases[] = {
        { "checker anchored at the origin", checker, 2, 2, 0, 2, { C, K, C, K, K, C, K, C, C, K, C, K } },
        { "starting at x 1 starts with the back colour", checker, 2, 2, 1, 2, { R, K, C, K, R, C, K, C, R, K, C, K } },
        { "cell 2 is transparent black", withTwo, 2, 2, 0, 2, { C, 0, C, 0, K, C, K, C, C, 0, C, 0 } },
        { "a pattern narrower than the rectangle repeats", odd, 3, 1, 0, 2, { 0, C, 0, 0, 0, C, 0, 0, 0, C, 0, 0 } },
        { "a pattern of no cells draws nothing", odd, 0, 1, 0, 2, { R, R, R, R, R, R, R, R, R, R, R, R } },
        { "mode 0 ignores the pattern", checker, 2, 2, 0, 0, { M, M, M, M, M, M, M, M, M, M, M, M } },
    };
    for (const auto& c : cases)
        for (bool bottomUp : { false, true }) {
            SCOPED_TRACE(std::string(c.name) + (bottomUp ? ", bottom-up" : ", top-down"));
            RasterTestTarget t(4, 3, bottomUp, 1, R);
            // A pattern set with width 0 is not the same as no pattern at all: here it must draw
            // nothing, while a context on which no pattern was set makes mode 2 fill like mode 0,
            // as RectangleFills checks.
            t.context.setPattern(c.cells, c.width, c.height);
            // The alpha of 0x80 tells storing from blending: pattern cells keep it in the target,
            // giving C, while mode 0 blends with it, giving M.
            t.setColor(0x10, 0x20, 0x30, 0x80);
            t.context.backColor = { { 0xA0, 0xB0, 0xC0, 0x40 } };
            t.rasterizer.drawRect(c.x0, 0, 3, 2, c.mode);
            EXPECT_EQ(t.pixels(), c.expected);
            EXPECT_EQ(t.damagedGuards(), 0);
        }
}

// XOR is its own inverse, so a second identical draw restores the picture only if both calls touch
// each pixel equally often. Random pixels, alpha included, make any bit that is not restored show
// up.
TEST(GDIRasterizerFill, XorTwiceRestores)
{
    for (bool rotated : { false, true }) {
        for (int mode : { 0, 1 }) {
            SCOPED_TRACE(std::string(rotated ? "rotated " : "") + "mode " + std::to_string(mode));
            RasterTestTarget t(30, 30, true, 2, 0);
            std::mt19937 random(3);
            for (auto& p : t.storage)
                if (p != RasterTestTarget::kSentinel)
                    p = static_cast<std::uint32_t>(random());
            // Fill the inside again, leaving the guards as they were.
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 30; ++x)
                    t.at(x, y) = static_cast<std::uint32_t>(random());
            const auto before = t.pixels();
            if (rotated)
                Matrix4::rotateAbout(&t.matrix, 0.5f, 15, 15, 0);
            // Takes a position and a size, unlike drawRect: 12 x 9 at (5, 6) covers columns 5 to
            // 16 and rows 6 to 14.
            t.rasterizer.drawXorRect(5, 6, 12, 9, mode);
            // Without this check a call that draws nothing would pass the restore test below.
            EXPECT_NE(t.pixels(), before);
            if (mode == 0 && !rotated) {
                // The filled mode flips the three colour bytes and keeps alpha. The pixels read
                // are the first and last of the rectangle and the one just right of it, 5 + 12 =
                // 17.
                EXPECT_EQ(t.at(5, 6), before[6 * 30 + 5] ^ 0x00FFFFFFu);
                EXPECT_EQ(t.at(16, 14), before[14 * 30 + 16] ^ 0x00FFFFFFu);
                EXPECT_EQ(t.at(17, 14), before[14 * 30 + 17]);
            }
            if (mode == 1 && !rotated) {
                // The outline flips all 32 bits, alpha too. (8, 6) lies on the top edge away from
                // the corners, so a single line passes over it.
                EXPECT_EQ(t.at(8, 6), ~before[6 * 30 + 8]);
            }
            t.rasterizer.drawXorRect(5, 6, 12, 9, mode);
            EXPECT_EQ(t.pixels(), before);
            EXPECT_EQ(t.damagedGuards(), 0);
        }
    }
    // A negative width or height means nothing to draw, in the filled mode and in the outline mode
    // alike.
    RasterTestTarget n(8, 8, true, 1, 0);
    n.rasterizer.drawXorRect(1, 1, -1, 3, 0);
    n.rasterizer.drawXorRect(1, 1, 3, -1, 1);
    EXPECT_EQ(countChanged(n, 0), 0);
}

TEST(GDIRasterizerFill, RotatedRectangleIsScanConverted)
{
    // A quarter turn maps (x, y) to (30 - y, 5 + x): the 20 x 10 rectangle
    // (0, 0)-(19, 9) has the corners (30, 5), (30, 24), (21, 24), (21, 5).
    // The 10 x 20 area takes every row of its corners: rows 5 to 24.
    RasterTestTarget t(40, 30, true, 2, 0);
    t.matrix = planeMap(0, 1, -1, 0, 30, 5);
    t.setColor(9, 9, 9, 255);
    t.rasterizer.drawRect(0, 0, 19, 9, 0);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            // 30 - 9 = 21 is the leftmost column and 5 + 19 = 24 the last row. The bounds are
            // inclusive because the corners are pixels of the rectangle, not edges beyond it.
            const bool inside = x >= 21 && x <= 30 && y >= 5 && y <= 24;
            ASSERT_EQ(t.at(x, y), inside ? 0xFF090909u : 0u) << x << "," << y;
        }

    // The clip's right column and bottom row are drawn too.
    RasterTestTarget c(40, 30, true, 2, 0);
    c.matrix = t.matrix;
    c.context.clipEnabled = 1;
    // A clip one column wide, equal to the rightmost filled column, with its last row inside the
    // fill: treating either edge as exclusive would leave 0 or 5 pixels and not 6.
    c.context.clipRect = { 30, 0, 30, 10 };
    c.context.setViewport(0, 0, 40, 30);
    c.setColor(9, 9, 9, 255);
    c.rasterizer.drawRect(0, 0, 19, 9, 0);
    EXPECT_EQ(countChanged(c, 0), 6); // column 30, rows 5 to 10
    EXPECT_EQ(c.at(30, 10), 0xFF090909u);
    EXPECT_EQ(c.damagedGuards(), 0);
}

TEST(GDIRasterizerFill, TextureWrapAndClamp)
{
    // A 64-pixel texture over 127 pixels with u from 0 to 2: texel x = pixel x.
    TestSurface texture(64, 1, kSurfaceTexture);
    // The largest value is 63 * 4 = 252, so it stays in the blue byte and each texel has a colour
    // of its own.
    for (int x = 0; x < 64; ++x)
        texture.set(x, 0, 0xFF000000u | static_cast<std::uint32_t>(x * 4));
    // Corners run top left, top right, bottom right, bottom left. A coordinate of 1 stands for the
    // width less one, so 2 gives 2 * 63 = 126 texels over the 126 steps from pixel 0 to pixel 126,
    // one texel a pixel.
    const float u[4] = { 0, 2, 2, 0 };
    for (int clamp : { 0, 1 }) {
        SCOPED_TRACE(clamp ? "clamp" : "wrap");
        RasterTestTarget t(130, 3, true, 2, 0);
        t.setColor(255, 255, 255, 255);
        t.context.setStageCount(1);
        t.context.setStageTexture(0, &texture.surface, clamp, clamp);
        t.context.setStageCorners(0, u, nullptr);
        t.context.stages[0].color = { { 255, 255, 255, 255 } };
        t.rasterizer.drawStagedRect(0, 0, 127, 3);
        for (int x = 0; x < 127; ++x) {
            // The two ways part after pixel 63: pixel 64 takes texel 0 when wrapped and texel 63
            // when clamped, and pixel 126 takes 62 or 63.
            const int texel = clamp ? std::min(x, 63) : x % 64;
            ASSERT_EQ(t.at(x, 0), 0xFF000000u | static_cast<std::uint32_t>(texel * 4)) << x;
            ASSERT_EQ(t.at(x, 1), t.at(x, 0)) << x;
            ASSERT_EQ(t.at(x, 2), t.at(x, 0)) << x; // the bottom corner row is covered too
        }
        // The width is exclusive here: 127 pixels from 0 end at 126.
        EXPECT_EQ(t.at(127, 0), 0u);
        EXPECT_EQ(t.damagedGuards(), 0);
    }
}

TEST(GDIRasterizerFill, TexturesThatAreNoPowerOfTwoStayInTheirPixels)
{
    // A plain 5 x 3 surface and one with power-of-two addressing over 3 real
    // rows, wrapped many times in both directions; the sanitizers watch the reads.
    for (int mode : { kSurfacePlain, kSurfacePow2Rows, kSurfaceTexture }) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        TestSurface texture(5, 3, mode);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                texture.set(x, y, 0xFF000000u | static_cast<std::uint32_t>(16 * y + x));
        RasterTestTarget t(41, 41, false, 2, 0);
        t.context.setStageCount(1);
        t.context.setStageTexture(0, &texture.surface, 0, 0);
        // By the width-less-one rule u covers 10 * 4 = 40 texels and v 20 * 2 = 40 rows over 40
        // steps, which makes the expected texel a plain remainder by 5 and by 3.
        const float u[4] = { 0, 10, 10, 0 }, v[4] = { 0, 0, 20, 20 };
        t.context.setStageCorners(0, u, v);
        t.context.stages[0].color = { { 255, 255, 255, 255 } };
        t.rasterizer.drawStagedRect(0, 0, 41, 41);
        // u runs over 40 texels in 40 pixels, so texel x = pixel x mod 5; v over 40 rows too.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 41; ++x)
                ASSERT_EQ(t.at(x, y), 0xFF000000u | static_cast<std::uint32_t>(16 * (y % 3) + x % 5))
                    << x << "," << y;
        // Clamped far outside its corners.
        t.context.setStageTexture(0, &texture.surface, 1, 1);
        // Both coordinates start and end far outside the texture, so the first pixel has to be
        // held at texel (0, 0) and the last of the top row at column 4 of row 0.
        const float cu[4] = { -100, 100, 100, -100 }, cv[4] = { -100, -100, 100, 100 };
        t.context.setStageCorners(0, cu, cv);
        t.rasterizer.drawStagedRect(0, 0, 41, 41);
        EXPECT_EQ(t.at(0, 0), 0xFF000000u);
        EXPECT_EQ(t.at(40, 0), 0xFF000004u);
        EXPECT_EQ(t.damagedGuards(), 0);
    }
}

// Each case takes one branch of the blending rule, chosen by whether the colour is white, whether
// its alpha is 255 and what the texel's alpha is.
TEST(GDIRasterizerFill, TexturedPixelRules)
{
    struct Case {
        const char* name;
        std::uint32_t texel, dest;
        int r, g, b, a;
        std::uint32_t expected;
    } cases[] = {
        { "white opaque stores the texel", 0xFF102030u, 0xFF808080u, 255, 255, 255, 255, 0xFF102030u },
        { "white, texel alpha 0 draws nothing", 0x00102030u, 0x12808080u, 255, 255, 255, 255, 0x12808080u },
        { "white, texel alpha 128", 0x80FF0000u, 0xFF0000FFu, 255, 255, 255, 255, 0xFF7F007Fu },
        // w = 255 * 128: 0 + floor(32640 * 255 / 65536) = 127, 255 + floor(32640 * -255 / 65536) = 127.
        { "white, colour alpha 128", 0xFFFF0000u, 0xFF0000FFu, 255, 255, 255, 128, 0xFF7F007Fu },
        { "colour opaque multiplies", 0xFF80FF40u, 0xFF000000u, 128, 255, 0, 255, 0xFF40FE00u },
        // 0 + floor(128 * (255 * 128 - 0) / 65536) = 63
        { "colour, texel alpha 128", 0x80FF0000u, 0xFF000000u, 128, 0, 0, 255, 0xFF3F0000u },
        // 200 + floor(255 * 128 * (255 * 128 - 256 * 200) / 16777216) = 200 + floor(-36.1) = 163
        { "colour, colour alpha 128", 0xFFFF0000u, 0xFFC80000u, 128, 0, 0, 128, 0xFFA30000u },
    };
    // White with alpha 255 must store the texel unchanged: multiplying by 255 and dividing by 256
    // would turn a channel of 255 into 254, as green does in the multiplying case. A texel of
    // alpha 0 leaves even the destination's alpha, 0x12, as it was.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSurface texture(2, 1, kSurfaceTexture, c.texel);
        RasterTestTarget t(4, 3, true, 1, c.dest);
        t.setColor(c.r, c.g, c.b, c.a);
        // The texture has one row and the rectangle two, so the same texel row serves both. Row 2
        // and column 2 lie just past the size and must keep the background.
        t.rasterizer.drawTexturedRect(0, 0, 2, 2, &texture.surface);
        EXPECT_EQ(t.at(0, 0), c.expected);
        EXPECT_EQ(t.at(1, 0), c.expected);
        EXPECT_EQ(t.at(1, 1), c.expected);
        EXPECT_EQ(t.at(0, 2), c.dest);
        EXPECT_EQ(t.at(2, 0), c.dest);
    }
    RasterTestTarget t(4, 3, true, 1, 7);
    // A null texture is accepted and draws nothing.
    t.rasterizer.drawTexturedRect(0, 0, 4, 3, nullptr);
    EXPECT_EQ(countChanged(t, 7), 0);
}

TEST(GDIRasterizerFill, StagedRectangleDrawsEachTexturedStage)
{
    TestSurface red(2, 1, kSurfaceTexture, 0xFFFF0000u);
    TestSurface halfBlue(2, 1, kSurfaceTexture, 0x800000FFu);
    RasterTestTarget t(4, 3, true, 1, 0xFF000000u);
    t.setColor(255, 255, 255, 255);
    t.context.setStageTexture(0, &red.surface, 1, 1);
    t.context.setStageTexture(1, &halfBlue.surface, 1, 1);
    t.context.setStageCorners(0, nullptr, nullptr);
    t.context.setStageCorners(1, nullptr, nullptr);
    t.context.stages[0].color = { { 255, 255, 255, 255 } };
    t.context.stages[1].color = { { 255, 255, 255, 255 } };
    // Stage 1 is fully set up already, so the plain red result shows that the stage count alone
    // keeps it out.
    t.context.setStageCount(1);
    t.rasterizer.drawStagedRect(0, 0, 2, 2);
    EXPECT_EQ(t.at(0, 0), 0xFFFF0000u);
    t.context.setStageCount(2);
    // Both stages are drawn in order over the earlier result. Stage 0 stores red again, then blue
    // at 128 gives red 255 + floor(-127.5) = 127 and blue floor(127.5) = 127.
    t.rasterizer.drawStagedRect(0, 0, 2, 2);
    EXPECT_EQ(t.at(0, 0), 0xFF7F007Fu); // blue at texel alpha 128 over red
    // A stage without a texture is skipped; a combined stage colour is modulated.
    RasterTestTarget m(4, 3, true, 1, 0xFF000000u);
    m.context.setStageCount(2);
    m.context.setStageTexture(0, nullptr, 1, 1);
    m.context.setStageTexture(1, &red.surface, 1, 1);
    m.context.setStageCorners(1, nullptr, nullptr);
    // Combining multiplies the context's colour into the stage's: 128 * 255 / 256 = 127 and 255 *
    // 255 / 256 = 254, alpha included. Two opaque whites would thus no longer count as opaque,
    // which is why the blend weight here is 255 * 254.
    m.context.stageCombine = 1;
    m.setColor(128, 255, 255, 255);
    m.context.stages[1].color = { { 255, 255, 255, 255 } };
    m.rasterizer.drawStagedRect(0, 0, 2, 2);
    // The stage colour becomes (127, 254, 254, 254): red with w = 255 * 254 gives
    // floor(64770 * 255 * 127 / 16777216) = 125.
    EXPECT_EQ(m.at(0, 0), 0xFF7D0000u);
}

// A mask holds one byte of coverage a pixel, which scales the colour's alpha. Full coverage with
// an opaque colour stores the colour exactly; coverage 0 leaves the pixel alone.
TEST(GDIRasterizerFill, MasksWithColours)
{
    struct Case {
        const char* name;
        int r, g, b, a;
        std::uint32_t e0, e1, e2; // coverage 255, 0, 128 onto 0xFF0000FF
    } cases[] = {
        { "opaque", 255, 0, 0, 255, 0xFFFF0000u, 0xFF0000FFu, 0xFF7F007Fu },
        // w = 255 * 128: red 127, blue 127; coverage 128: w = 16384: red 63, blue 191
        { "alpha 128", 255, 0, 0, 128, 0xFF7F007Fu, 0xFF0000FFu, 0xFF3F00BFu },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSurface mask(3, 1, kSurfaceMask);
        mask.set(0, 0, 255);
        mask.set(1, 0, 0);
        mask.set(2, 0, 128);
        RasterTestTarget t(6, 3, true, 1, 0xFF0000FFu);
        t.setColor(c.r, c.g, c.b, c.a);
        // Translated by the matrix, still drawn by rows: the mask keeps its one row.
        Matrix4::setTranslation(&t.matrix, 2, 1, 0);
        t.rasterizer.drawSurface(&mask.surface, 0, 0);
        // The translation by (2, 1) moves the mask's first pixel to column 2 of row 1, so the run
        // read starts there.
        EXPECT_EQ(row(t, 1, 2, 3), (std::vector<std::uint32_t> { c.e0, c.e1, c.e2 }));
        // The count covers the whole target, so it also catches pixels drawn beside the mask or a
        // second row drawn from its single one.
        EXPECT_EQ(countChanged(t, 0xFF0000FFu), c.e1 == 0xFF0000FFu ? 2 : 3);
        EXPECT_EQ(mask.surface.getDesc()->bits, nullptr); // locked for the call only
    }
}

TEST(GDIRasterizerFill, MasksWithStages)
{
    // The second row keeps coverage 0 from the constructor, so nothing of it may show in the
    // target.
    TestSurface mask(3, 2, kSurfaceMask);
    mask.set(0, 0, 255);
    mask.set(1, 0, 0);
    mask.set(2, 0, 128);
    TestSurface texture(4, 1, kSurfaceTexture, 0xFFFF0000u);
    struct Case {
        const char* name;
        bool textured;
        int r, g, b, a; // the stage colour
        std::uint32_t e0, e1, e2;
    } cases[] = {
        // w = 255 * 255: 0 + floor(65025 * 255 / 65536) = 253; coverage 128: w = 32640: 127
        { "white texture", true, 255, 255, 255, 255, 0xFFFD0000u, 0xFF000000u, 0xFF7F0000u },
        // 0 + floor(65025 * 255 * 128 / 16777216) = 126; coverage 128: floor(32640 * 32640 / 16777216) = 63
        { "coloured texture", true, 128, 255, 255, 255, 0xFF7E0000u, 0xFF000000u, 0xFF3F0000u },
        { "stage without a texture fills its colour", false, 0, 255, 0, 255, 0xFF00FF00u, 0xFF000000u,
            0xFF007F00u },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RasterTestTarget t(6, 3, true, 1, 0xFF000000u);
        t.setColor(255, 255, 255, 255);
        t.context.setStageCount(1);
        // A null texture has another meaning here than in drawStagedRect: with a mask the stage
        // fills its own colour through the coverage, while a staged rectangle skips it.
        t.context.setStageTexture(0, c.textured ? &texture.surface : nullptr, 1, 1);
        t.context.setStageCorners(0, nullptr, nullptr);
        t.context.stages[0].color = { { c.r, c.g, c.b, c.a } };
        // Even at coverage 255 the textured stage gives 253 and not 255, because coverage and
        // alpha are multiplied as 255 * 255 out of 65536. The stage without a texture takes the
        // plain colour path, where full coverage stores 255.
        t.rasterizer.drawSurface(&mask.surface, 1, 0);
        EXPECT_EQ(row(t, 0, 1, 3), (std::vector<std::uint32_t> { c.e0, c.e1, c.e2 }));
        EXPECT_EQ(t.at(0, 0), 0xFF000000u);
        EXPECT_EQ(t.at(4, 0), 0xFF000000u);
        EXPECT_EQ(t.damagedGuards(), 0);
    }
}

// The image's own alpha is the blend weight and the context's colour scales it. The second source
// is white with alpha 0, so it would be seen at once if its colour were used in spite of its
// alpha.
TEST(GDIRasterizerFill, AlphaImages)
{
    struct Case {
        const char* name;
        int r, g, b, a;
        std::uint32_t e0, e1, e2; // sources 0xFF00FF00, 0x00FFFFFF, 0x80FF0000 onto 0xFF0000FF
    } cases[] = {
        { "white", 255, 255, 255, 255, 0xFF00FF00u, 0xFF0000FFu, 0xFF7F007Fu },
        // w = 255 * 128: green 127, blue 127; w = 128 * 128: red 63, blue 191
        { "white, alpha 128", 255, 255, 255, 128, 0xFF007F7Fu, 0xFF0000FFu, 0xFF3F00BFu },
        // green 255 * 128 / 256 = 127; red floor(128 * 255 * 128 / 65536) = 63, blue 255 + floor(-127.5) = 127
        { "coloured", 128, 128, 128, 255, 0xFF007F00u, 0xFF0000FFu, 0xFF3F007Fu },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSurface image(3, 1, kSurfacePow2Rows);
        image.set(0, 0, 0xFF00FF00u);
        image.set(1, 0, 0x00FFFFFFu);
        image.set(2, 0, 0x80FF0000u);
        RasterTestTarget t(5, 2, true, 1, 0xFF0000FFu);
        t.setColor(c.r, c.g, c.b, c.a);
        // Drawn at (1, 1), which leaves row 0 and column 0 as borders that must keep the
        // background.
        t.rasterizer.drawSurface(&image.surface, 1, 1);
        EXPECT_EQ(row(t, 1, 1, 3), (std::vector<std::uint32_t> { c.e0, c.e1, c.e2 }));
        EXPECT_EQ(t.at(0, 1), 0xFF0000FFu);
        EXPECT_EQ(row(t, 0, 0, 5), std::vector<std::uint32_t>(5, 0xFF0000FFu));
    }

    // Scaled by 2, the image is scan converted between its scaled corners
    // (0, 0) and (4, 2): five pixels wide, rows 0 to 2.
    TestSurface image(3, 2, kSurfacePow2Rows, 0xFF00FF00u);
    RasterTestTarget t(10, 6, true, 1, 0);
    t.setColor(255, 255, 255, 255);
    // The corners that are scaled are pixels, so the last one, (2, 1), goes to (4, 2). That gives
    // 5 * 3 = 15 pixels and not the 6 * 4 that doubling the size would give.
    Matrix4::setScale(&t.matrix, 2, 2, 1);
    t.rasterizer.drawSurface(&image.surface, 0, 0);
    EXPECT_EQ(row(t, 0, 0, 5), std::vector<std::uint32_t>(5, 0xFF00FF00u));
    EXPECT_EQ(row(t, 2, 0, 5), std::vector<std::uint32_t>(5, 0xFF00FF00u));
    EXPECT_EQ(countChanged(t, 0), 15);
    EXPECT_EQ(t.damagedGuards(), 0);

    // A plain surface is not drawn.
    TestSurface plain(3, 1, kSurfacePlain, 0xFFFFFFFFu);
    RasterTestTarget p(5, 2, true, 1, 0);
    p.setColor(255, 255, 255, 255);
    p.rasterizer.drawSurface(&plain.surface, 0, 0);
    p.rasterizer.drawSurface(nullptr, 0, 0);
    EXPECT_EQ(countChanged(p, 0), 0);
}

// With 65536 steps to a texel, 32768 texels are 2^31, one more than a signed 32-bit int holds;
// 40000 texels need 2,621,440,000. A position that overflowed would change which pixels are
// covered, and the comparison with the short surface shows that.
TEST(GDIRasterizerFill, SurfacesLongerThan32768Pixels)
{
    // Of one colour, a surface reaching far past the target covers it as a
    // short one that also reaches past it does, by rows or turned.
    TestSurface texture(2, 2, kSurfaceTexture, 0xFFFFFFFFu);
    struct Case {
        const char* name;
        int mode, width, height; // the long surface; the short one is 16 long
        bool turned, textured;
    } cases[] = {
        { "wide mask by rows", kSurfaceMask, 40000, 1, false, false },
        { "wide mask turned", kSurfaceMask, 40000, 1, true, false },
        { "tall mask turned", kSurfaceMask, 1, 40000, true, false },
        { "wide mask turned, textured stage", kSurfaceMask, 40000, 1, true, true },
        { "tall mask unturned, textured stage", kSurfaceMask, 1, 40000, false, true },
        { "tall alpha image by rows", kSurfacePow2Rows, 1, 40000, false, false },
        { "tall alpha image turned", kSurfacePow2Rows, 1, 40000, true, false },
        { "wide alpha image turned", kSurfacePow2Rows, 40000, 1, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A mask takes one byte, so full coverage is 255; an image needs all four bytes set to be
        // white with full alpha.
        const std::uint32_t fill = c.mode == kSurfaceMask ? 255 : 0xFFFFFFFFu;
        TestSurface longOne(c.width, c.height, c.mode, fill);
        // 16 pixels already reach past the 8 x 8 target from where the surface starts, so both
        // surfaces must look alike there. A side of 1 stays 1.
        TestSurface shortOne(std::min(c.width, 16), std::min(c.height, 16), c.mode, fill);
        RasterTestTarget drawn[2] = { { 8, 8, true, 1, 0xFF000000u }, { 8, 8, true, 1, 0xFF000000u } };
        for (int k = 0; k < 2; ++k) {
            RasterTestTarget& t = drawn[k];
            t.setColor(255, 255, 255, 255);
            if (c.turned)
                t.matrix = planeMap(0, 1, -1, 0, 4, 0); // a quarter turn: (x, y) to (4 - y, x)
            if (c.textured) {
                t.context.setStageCount(1);
                t.context.setStageTexture(0, &texture.surface, 1, 1);
                t.context.setStageCorners(0, nullptr, nullptr);
                t.context.stages[0].color = { { 255, 255, 255, 255 } };
            }
            t.rasterizer.drawSurface(k == 0 ? &longOne.surface : &shortOne.surface, 0, 0);
            EXPECT_EQ(t.damagedGuards(), 0);
        }
        // Two empty targets would also be equal, so the short surface must have drawn something.
        EXPECT_GT(countChanged(drawn[1], 0xFF000000u), 0);
        EXPECT_EQ(drawn[0].pixels(), drawn[1].pixels());
    }
}

TEST(GDIRasterizerFill, CopyAndBlendSurfaces)
{
    TestSurface source(3, 2, kSurfacePlain);
    source.set(0, 0, 0x00FF0000u);
    source.set(1, 0, 0xFF00FF00u);
    source.set(2, 0, 0x800000FFu);
    source.set(0, 1, 0x12345678u);
    source.set(1, 1, 0xFFFFFFFFu);
    source.set(2, 1, 0x01020304u);

    RasterTestTarget c(4, 3, true, 2, 0xFF101010u);
    c.context.useTransform = 1;
    Matrix4::setTranslation(&c.matrix, 50, 50, 0); // ignored
    // At x -1 the source's first column falls off the left, so the row starts with its second
    // pixel. The words are copied as they are, alpha 0x80 and 0x01 included, and the third pixel
    // keeps the background.
    c.rasterizer.copySurface(&source.surface, -1, 1);
    EXPECT_EQ(row(c, 1, 0, 3), (std::vector<std::uint32_t> { 0xFF00FF00u, 0x800000FFu, 0xFF101010u }));
    EXPECT_EQ(row(c, 2, 0, 3), (std::vector<std::uint32_t> { 0xFFFFFFFFu, 0x01020304u, 0xFF101010u }));
    EXPECT_EQ(c.damagedGuards(), 0);

    // The background has alpha 0, which shows where the blend writes alpha: 0xFF under the
    // surface, even where the source's alpha is 0, and 0 still beside it at (3, 0).
    RasterTestTarget b(4, 3, true, 2, 0x00101010u);
    b.rasterizer.blendSurface(&source.surface, 0, 0);
    // Alpha 0 keeps the colour and sets alpha 0xFF; alpha 255 is stored as it is.
    EXPECT_EQ(row(b, 0, 0, 3), (std::vector<std::uint32_t> { 0xFF101010u, 0xFF00FF00u, 0xFF080887u }));
    // Green is 16 + floor(18 * (0x56 - 16) / 256) = 20 and blue 16 + floor(18 * (0x78 - 16) / 256)
    // = 23.
    EXPECT_EQ(b.at(0, 1), 0xFF121417u); // weight 0x12: red 16 + floor(18 * (0x34 - 16) / 256) = 18
    EXPECT_EQ(b.at(3, 0), 0x00101010u);
    EXPECT_EQ(source.surface.getDesc()->bits, nullptr);
}

// The pictures themselves are not checked, only that nothing is written outside the pixels and
// that something is drawn. Sizes, clips, matrices and texture coordinates are picked to be
// awkward, not sensible.
TEST(GDIRasterizerFill, RandomQuadrilateralsNeverLeaveTheBuffer)
{
    const unsigned seed = 1116;
    std::printf("seed %u\n", seed);
    std::mt19937 random(seed);
    // Both bounds are inclusive. The standard leaves the distribution's method to the library, so
    // a seed repeats the same draws only with the same standard library.
    auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    TestSurface texture(6, 5, kSurfacePlain, 0x80FFFFFFu);
    TestSurface pow2(8, 4, kSurfaceTexture, 0xFF00FF00u);
    TestSurface mask(7, 3, kSurfaceMask, 200);
    TestSurface image(5, 9, kSurfacePow2Rows, 0x40FF00FFu);
    for (bool bottomUp : { true, false }) {
        RasterTestTarget t(53, 37, bottomUp, 3, 0);
        for (int i = 0; i < 3000; ++i) {
            const float scale = static_cast<float>(any(1, 400)) / 40.0f;
            t.matrix = identityMatrix;
            Matrix4::scale(&t.matrix, scale, scale * static_cast<float>(any(1, 3)), 1, 1);
            Matrix4::rotateAbout(&t.matrix, static_cast<float>(any(0, 628)) / 100.0f, 26, 18, 1);
            Matrix4::translate(&t.matrix, static_cast<float>(any(-60, 60)), static_cast<float>(any(-60, 60)), 0, 1);
            // Every fiftieth draw replaces the matrix with a huge mirrored scale: a coordinate of
            // 40 becomes 40,000,000,000, far past the range of int, so the mapped corners cannot
            // simply be cast.
            if (i % 50 == 0)
                Matrix4::setScale(&t.matrix, 1e9f, -1e9f, 1);
            t.context.clipEnabled = i % 3 == 0;
            // The edges are drawn independently, so a clip may be inverted, empty or partly
            // outside the target.
            t.context.clipRect = { any(-10, 60), any(-10, 40), any(-10, 60), any(-10, 40) };
            // For the drawRect cases the viewport claims 500 columns on a target of 53, so the
            // viewport alone must not bound what is written.
            t.context.setViewport(0, 0, i % 7 == 0 ? 500 : 53, 37);
            t.setColor(any(0, 255), 255, 255, i % 2 ? 255 : 100);
            // Sizes of 0 are included. For drawRect x + w is an inclusive corner, so 0 still means
            // one pixel there, while the other calls get an empty rectangle.
            const int x = any(-40, 40), y = any(-40, 40), w = any(0, 80), h = any(0, 80);
            const float u[4] = { static_cast<float>(any(-50, 50)), 3, 7, -2 };
            t.context.setStageCount(2);
            t.context.setStageTexture(0, &texture.surface, i % 2, i % 3 == 0);
            t.context.setStageTexture(1, &pow2.surface, 0, 0);
            t.context.setStageCorners(0, u, u);
            t.context.setStageCorners(1, u, nullptr);
            t.context.stages[0].color = { { 255, 255, 255, 255 } };
            t.context.stages[1].color = { { 100, 255, 255, 120 } };
            // The draw kind goes by i % 7 and the clip by i % 3; as 7 and 3 share no factor, every
            // kind meets both an enabled and a disabled clip.
            switch (i % 7) {
            case 0:
                t.rasterizer.drawRect(x, y, x + w, y + h, i % 3);
                break;
            case 1:
                t.rasterizer.drawXorRect(x, y, w, h, i % 2);
                break;
            case 2:
                t.rasterizer.drawStagedRect(x, y, w, h);
                break;
            case 3:
                t.rasterizer.drawSurface(&mask.surface, x, y);
                break;
            case 4:
                t.rasterizer.drawSurface(&image.surface, x, y);
                break;
            case 5:
                t.rasterizer.drawTexturedRect(x, y, w, h, &pow2.surface);
                break;
            default:
                t.rasterizer.drawSurface(&pow2.surface, x, y);
                break;
            }
        }
        EXPECT_EQ(t.damagedGuards(), 0) << "seed " << seed;
        // If every draw were rejected the guards would be intact too, so at least one pixel must
        // have changed.
        EXPECT_GT(countChanged(t, 0), 0);
    }
}

TEST(GDIRasterizerFill, TurnedRectanglesCoverTheirWholeArea)
{
    // Quarter turns and mirrors map pixels onto pixels: the filled area is
    // the image of the rectangle's pixels, whatever path draws it.
    struct Case {
        const char* name;
        float m0, m1, m4, m5; // the linear part; translated by (20, 15)
        int x0, y0, x1, y1;
    } cases[] = {
        { "identity", 1, 0, 0, 1, 2, 3, 9, 6 },
        { "half turn", -1, 0, 0, -1, 2, 3, 9, 6 },
        { "quarter turn", 0, 1, -1, 0, 2, 3, 9, 6 },
        { "three quarters", 0, -1, 1, 0, 2, 3, 9, 6 },
        { "mirrored left to right", -1, 0, 0, 1, 2, 3, 9, 6 },
        { "mirrored top to bottom", 1, 0, 0, -1, 2, 3, 9, 6 },
        { "one row, half turn", -1, 0, 0, -1, 0, 0, 6, 0 },
        { "one column, quarter turn", 0, 1, -1, 0, 0, 0, 0, 6 },
        { "one pixel, quarter turn", 0, 1, -1, 0, 1, 1, 1, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RasterTestTarget t(40, 30, true, 2, 0);
        t.matrix = planeMap(c.m0, c.m1, c.m4, c.m5, 20, 15);
        t.setColor(1, 2, 3, 255);
        // Coordinates up to 9 around (20, 15) stay within columns 11 to 29 and rows 6 to 24, so
        // the index worked out below cannot leave this array.
        std::vector<std::uint32_t> expected(40 * 30, 0);
        for (int y = c.y0; y <= c.y1; ++y)
            for (int x = c.x0; x <= c.x1; ++x) {
                int tx = 0, ty = 0;
                // The expected area is built pixel by pixel through the same transform, while
                // drawRect maps only the corners and fills between them. The two must agree for
                // turns that take whole pixels to whole pixels.
                Matrix4::transformPointTo(&t.matrix, &tx, &ty, x, y);
                expected[static_cast<std::size_t>(ty * 40 + tx)] = 0xFF010203u;
            }
        // No pattern is set, so mode 2 must give the same plain fill as mode 0.
        for (int mode : { 0, 2 }) {
            // Without clearing, the second mode would pass on the pixels left by the first.
            wipe(t);
            t.rasterizer.drawRect(c.x0, c.y0, c.x1, c.y1, mode);
            EXPECT_EQ(t.pixels(), expected) << "mode " << mode;
        }
        // The XOR fill covers the same pixels.
        wipe(t);
        // Adding 1 turns the inclusive corners into a size. Only zero against non-zero is
        // compared, because XOR onto a cleared pixel gives a colour of its own and not (1, 2, 3).
        t.rasterizer.drawXorRect(c.x0, c.y0, c.x1 - c.x0 + 1, c.y1 - c.y0 + 1, 0);
        for (int i = 0; i < 40 * 30; ++i)
            ASSERT_EQ(t.pixels()[static_cast<std::size_t>(i)] != 0, expected[static_cast<std::size_t>(i)] != 0) << i;
        EXPECT_EQ(t.damagedGuards(), 0);
    }
}

// Emptiness has to be judged before the turn: mapped corners come in another order, and left 10
// with right 9 could then pass for two columns.
TEST(GDIRasterizerFill, EmptyRectanglesDrawNothingUnderATurn)
{
    RasterTestTarget t(20, 20, true, 1, 0);
    Matrix4::rotateAbout(&t.matrix, 1.5707964f, 10, 10, 0);
    t.setColor(9, 9, 9, 255);
    TestSurface texture(2, 2, kSurfaceTexture, 0xFFFFFFFFu);
    // The first two calls are empty through their inclusive corners, the others through a size of
    // zero or less.
    t.rasterizer.drawRect(10, 5, 9, 12, 0);
    t.rasterizer.drawRect(5, 10, 12, 9, 2);
    t.rasterizer.drawXorRect(5, 5, 0, 6, 0);
    t.rasterizer.drawXorRect(5, 5, 6, 0, 0);
    t.rasterizer.drawTexturedRect(5, 5, 0, 6, &texture.surface);
    t.rasterizer.drawTexturedRect(5, 5, 6, -2, &texture.surface);
    EXPECT_EQ(countChanged(t, 0), 0);
}

TEST(GDIRasterizerFill, ThinTexturedRectanglesAreDrawn)
{
    // One row and one column of a texture, unscaled and turned half round:
    // every pixel takes its texel.
    TestSurface texture(5, 1, kSurfaceTexture);
    for (int x = 0; x < 5; ++x)
        texture.set(x, 0, 0xFF000010u + static_cast<std::uint32_t>(x));
    for (bool turned : { false, true }) {
        SCOPED_TRACE(turned ? "half turn" : "unturned");
        RasterTestTarget t(10, 4, false, 1, 0);
        t.setColor(255, 255, 255, 255);
        if (turned)
            Matrix4::rotateAbout(&t.matrix, 3.14159265f, 4, 1, 0);
        t.rasterizer.drawSurface(&texture.surface, 2, 1);
        for (int i = 0; i < 5; ++i) {
            const int x = turned ? 6 - i : 2 + i;
            EXPECT_EQ(t.at(x, 1), 0xFF000010u + static_cast<std::uint32_t>(i)) << i;
        }
        // Exactly five pixels: the strip must neither vanish for being one pixel thin nor spill
        // into a neighbouring row.
        EXPECT_EQ(countChanged(t, 0), 5);
    }
}

TEST(GDIRasterizerFill, TiltedRectangleRowsFollowTheirEdges)
{
    // Each row of a tilted rectangle is one run of pixels whose ends lie
    // within a pixel of the exact crossing of the row with the rounded corners.
    for (float angle : { 0.3f, 0.7854f, 1.2f, 2.0f, 2.8f, 3.6f, 4.4f, 5.5f }) {
        SCOPED_TRACE("angle " + std::to_string(angle));
        RasterTestTarget t(60, 60, true, 2, 0);
        Matrix4::rotateAbout(&t.matrix, angle, 30, 30, 0);
        t.setColor(255, 255, 255, 255);
        const int rx[4] = { 18, 41, 41, 18 }, ry[4] = { 22, 22, 37, 37 };
        double cx[4], cy[4];
        for (int k = 0; k < 4; ++k) {
            int tx = 0, ty = 0;
            // The corners are rounded to whole pixels first, and the exact edges are then drawn
            // between the rounded points, as the one-pixel tolerance below assumes.
            Matrix4::transformPointTo(&t.matrix, &tx, &ty, rx[k], ry[k]);
            cx[k] = tx;
            cy[k] = ty;
        }
        t.rasterizer.drawRect(18, 22, 41, 37, 0);
        const double top = *std::min_element(cy, cy + 4), bottom = *std::max_element(cy, cy + 4);
        for (int y = 0; y < 60; ++y) {
            // Start values beyond any real crossing, so the first edge found replaces both.
            double lo = 1e9, hi = -1e9;
            // Walks the four edges, the last joining corner 3 to corner 0, and keeps the smallest
            // and largest x at which one of them meets this row.
            for (int k = 0; k < 4; ++k) {
                const int j = (k + 1) % 4;
                const double ya = std::min(cy[k], cy[j]), yb = std::max(cy[k], cy[j]);
                if (y < ya || y > yb)
                    continue;
                // f is how far along the edge the row lies: from y 10 to y 20, row 15 gives 0.5. A
                // level edge would divide by zero, so it takes f = 0 and supplies both of its ends
                // as crossings.
                const double f = yb == ya ? 0 : (y - cy[k]) / (cy[j] - cy[k]);
                const double xs[2] = { cx[k] + f * (cx[j] - cx[k]), yb == ya ? cx[j] : cx[k] + f * (cx[j] - cx[k]) };
                for (double x : xs) {
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
            }
            int first = -1, last = -1, count = 0;
            for (int x = 0; x < 60; ++x)
                if (t.at(x, y) != 0) {
                    if (first < 0)
                        first = x;
                    last = x;
                    ++count;
                }
            // Such rows meet no edge, so lo and hi still hold their start values and must not be
            // compared.
            if (y < top || y > bottom) {
                ASSERT_EQ(count, 0) << "row " << y;
                continue;
            }
            // Equality means the run has no gaps. A row left empty fails as well, since first and
            // last are then both -1 and the right side is 1 against a count of 0.
            ASSERT_EQ(count, last - first + 1) << "row " << y;
            EXPECT_LE(std::abs(first - lo), 1.0) << "row " << y;
            EXPECT_LE(std::abs(last - hi), 1.0) << "row " << y;
        }
        EXPECT_EQ(t.damagedGuards(), 0);
    }
}

// Each case makes one draw on a new target and reads the inclusive area that was recorded. The
// area is the mapped rectangle, not cut to the 20 x 20 target: rows 23 to 25 are reported although
// none of them exist.
TEST(GDIRasterizerFill, FillsGrowTheDirtyRectangle)
{
    TestSurface texture(4, 4, kSurfaceTexture, 0xFFFFFFFFu);
    TestSurface mask(4, 2, kSurfaceMask, 255);
    TestSurface image(3, 5, kSurfacePow2Rows, 0xFFFFFFFFu);
    TestSurface plain(6, 3, kSurfacePlain, 0x80FFFFFFu);
    TestSurface wide(30, 2, kSurfacePlain, 0xFFFFFFFFu);
    enum Op { Rect, Outline, Xor, Textured, Mask, Image, Copy, Blend, CopyWide };
    struct Case {
        const char* name;
        Op op;
        int turn; // 0 none, 1 translated by (10, 20), 2 a quarter turn about (30, 5)
        BoundsRect expected;
    } cases[] = {
        { "rectangle", Rect, 0, { 2, 3, 7, 5 } },
        { "rectangle outside the target", Rect, 1, { 12, 23, 17, 25 } },
        { "rectangle turned", Rect, 2, { 25, 7, 27, 12 } },
        { "outline", Outline, 0, { 2, 3, 7, 5 } },
        { "XOR rectangle", Xor, 0, { 2, 3, 7, 5 } },
        { "XOR rectangle turned", Xor, 2, { 25, 7, 27, 12 } },
        { "textured rectangle", Textured, 0, { 2, 3, 7, 5 } },
        { "textured rectangle translated", Textured, 1, { 12, 23, 17, 25 } },
        { "mask", Mask, 0, { 2, 3, 5, 4 } },
        { "image turned", Image, 2, { 23, 7, 27, 9 } },
        // Copies and blends grow by their whole rectangle, the matrix ignored.
        { "copied surface", Copy, 0, { 2, 3, 7, 5 } },
        { "copied surface, turn ignored", Copy, 2, { 2, 3, 7, 5 } },
        { "blended surface", Blend, 0, { 2, 3, 7, 5 } },
        { "blended surface, translation ignored", Blend, 1, { 2, 3, 7, 5 } },
        { "copied surface past the target", CopyWide, 0, { 2, 3, 31, 4 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RasterTestTarget t(20, 20, true, 1, 0);
        // The matrix counts only for the turned and translated cases. Copy and Blend get it
        // switched on too, to show that their area stays where the arguments put it.
        t.context.useTransform = c.turn != 0;
        if (c.turn == 1)
            Matrix4::setTranslation(&t.matrix, 10, 20, 0);
        if (c.turn == 2)
            t.matrix = planeMap(0, 1, -1, 0, 30, 5);
        t.setColor(255, 255, 255, 255);
        t.rasterizer.dirtyTracking = true;
        switch (c.op) {
        case Rect:
            t.rasterizer.drawRect(2, 3, 7, 5, 0);
            break;
        case Outline:
            t.rasterizer.drawRect(2, 3, 7, 5, 1);
            break;
        case Xor:
            t.rasterizer.drawXorRect(2, 3, 6, 3, 0);
            break;
        case Textured:
            t.rasterizer.drawTexturedRect(2, 3, 6, 3, &texture.surface);
            break;
        case Mask:
            t.rasterizer.drawSurface(&mask.surface, 2, 3);
            break;
        case Image:
            t.rasterizer.drawSurface(&image.surface, 2, 3);
            break;
        case Copy:
            t.rasterizer.copySurface(&plain.surface, 2, 3);
            break;
        case Blend:
            t.rasterizer.blendSurface(&plain.surface, 2, 3);
            break;
        case CopyWide:
            // 30 columns from 2 end at 31, well past the target's last column 19, and are still
            // recorded in full.
            t.rasterizer.copySurface(&wide.surface, 2, 3);
            break;
        }
        const BoundsRect& d = t.rasterizer.dirty;
        EXPECT_EQ(std::vector<int>({ d.left, d.top, d.right, d.bottom }),
            std::vector<int>({ c.expected.left, c.expected.top, c.expected.right, c.expected.bottom }));
    }
}

TEST(GDIRasterizerFill, TexelRulesHoldOverRandomRuns)
{
    // Random texels (alpha often 0 or 255) over random pixels, one texel a
    // pixel and wrapped twice, against the rules worked out channel by channel.
    struct Case {
        const char* name;
        int r, g, b, a;
    } cases[] = {
        { "white", 255, 255, 255, 255 },
        { "white, alpha 100", 255, 255, 255, 100 },
        { "coloured", 200, 255, 30, 255 },
        { "coloured, alpha 100", 200, 255, 30, 100 },
    };
    // Works out one pixel in 64-bit integers and floating point, apart from the rasterizer's own
    // arithmetic. d is the pixel before the draw and s the texel.
    auto expect = [](std::uint32_t d, std::uint32_t s, const Case& c) {
        const std::int64_t ta = s >> 24;
        const bool white = c.r == 255 && c.g == 255 && c.b == 255;
        // Only an opaque colour skips a texel of alpha 0 and so keeps the pixel's alpha. With
        // colour alpha 100 the same texel leaves the channels but sets alpha to 0xFF: 0x12808080
        // becomes 0xFF808080.
        if (c.a == 255 && ta == 0)
            return d;
        // Blue first, because channel k is taken from bits 8 * k upwards and blue is the low byte.
        const int colour[3] = { c.b, c.g, c.r };
        std::uint32_t out = 0xFF000000u;
        for (int k = 0; k < 3; ++k) {
            // 64 bits are needed: the largest product, 255 * 255 * 255 * 255, is about 4.2 billion
            // and does not fit a signed 32-bit int.
            const std::int64_t dc = (d >> (8 * k)) & 0xFF, sc = (s >> (8 * k)) & 0xFF;
            std::int64_t v;
            if (white && c.a == 255)
                v = ta == 255 ? sc : dc + static_cast<std::int64_t>(std::floor(ta * (sc - dc) / 256.0));
            else if (white)
                v = dc + static_cast<std::int64_t>(std::floor(ta * c.a * (sc - dc) / 65536.0));
            else if (c.a == 255)
                v = ta == 255 ? sc * colour[k] / 256
                              : dc + static_cast<std::int64_t>(std::floor(ta * (sc * colour[k] - 256 * dc) / 65536.0));
            else
                v = dc
                    + static_cast<std::int64_t>(std::floor(ta * c.a * (sc * colour[k] - 256 * dc) / 16777216.0));
            out |= static_cast<std::uint32_t>(v) << (8 * k);
        }
        return out;
    };
    std::mt19937 random(77);
    TestSurface texture(37, 1, kSurfaceTexture);
    std::uint32_t texels[37];
    for (int x = 0; x < 37; ++x) {
        const std::uint32_t pick = random() % 4;
        // About a quarter of the texels are fully transparent and a quarter opaque, so runs often
        // switch between skipping, storing and blending.
        const std::uint32_t alpha = pick == 0 ? 0 : pick == 1 ? 255 : random() & 0xFF;
        texels[x] = alpha << 24 | (static_cast<std::uint32_t>(random()) & 0xFFFFFF);
        texture.set(x, 0, texels[x]);
    }
    for (const auto& c : cases) {
        for (bool wrapped : { false, true }) {
            SCOPED_TRACE(std::string(c.name) + (wrapped ? ", wrapped" : ""));
            RasterTestTarget t(80, 2, true, 1, 0);
            std::vector<std::uint32_t> before(80);
            for (int x = 0; x < 80; ++x)
                t.at(x, 0) = before[static_cast<std::size_t>(x)] = static_cast<std::uint32_t>(random());
            t.context.setStageCount(1);
            t.context.setStageTexture(0, &texture.surface, !wrapped, 1);
            const float u[4] = { 0, 2, 2, 0 };
            t.context.setStageCorners(0, wrapped ? u : nullptr, nullptr);
            t.context.stages[0].color = { { c.r, c.g, c.b, c.a } };
            // Wrapped, u reaches 2 * (37 - 1) = 72 texels, which takes 72 steps or 73 pixels at
            // one texel each. Without corner coordinates the texture is laid once over its 37
            // pixels.
            const int width = wrapped ? 73 : 37;
            t.rasterizer.drawStagedRect(0, 0, width, 1);
            for (int x = 0; x < 80; ++x) {
                const std::uint32_t d = before[static_cast<std::size_t>(x)];
                // Pixels from width onwards must keep their random value, which catches a run
                // drawn too long.
                ASSERT_EQ(t.at(x, 0), x < width ? expect(d, texels[x % 37], c) : d) << x;
            }
        }
    }
}

TEST(GDIRasterizerFill, ClippingCutsTurnedFillsWithoutMovingThem)
{
    // A clipped fill is the unclipped fill seen through the clip: rows and
    // spans that start outside it carry on their edges and texel coordinates.
    std::mt19937 random(1161);
    auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    TestSurface texture(16, 8, kSurfaceTexture);
    TestSurface mask(9, 7, kSurfaceMask);
    TestSurface image(7, 9, kSurfacePow2Rows);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 16; ++x) {
            // One random value serves all three surfaces, and each takes it only where the
            // position lies inside its own size.
            const auto value = static_cast<std::uint32_t>(random());
            if (y < 8)
                texture.set(x, y, value | 0xFF000000u);
            if (y < 7 && x < 9)
                mask.set(x, y, value & 0xFF);
            if (x < 7)
                image.set(x, y, value);
        }
    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE("draw " + std::to_string(i));
        const float angle = static_cast<float>(any(0, 628)) / 100.0f, scale = static_cast<float>(any(5, 30)) / 10.0f;
        // Left and top are at most 20 while right and bottom are at least 20, so the clip is never
        // empty and always holds the pixel (20, 20).
        const BoundsRect clip { any(0, 20), any(0, 20), any(20, 39), any(20, 39) };
        const int op = i % 4;
        // Sets up and draws from values fixed beforehand and takes no random numbers, so calling
        // it twice gives the same picture on both targets.
        auto draw = [&](RasterTestTarget& t) {
            Matrix4::scale(&t.matrix, scale, scale, 1, 1);
            Matrix4::rotateAbout(&t.matrix, angle, 20, 20, 1);
            t.setColor(200, 255, 100, i % 2 ? 255 : 150);
            t.context.setStageCount(1);
            t.context.setStageTexture(0, &texture.surface, 0, i % 3 == 0);
            // Three texture widths with wrapping, starting at a negative coordinate: a clipped
            // span has to begin at the right texel even when that lies before the texture's start.
            const float u[4] = { -1, 2, 2, -1 };
            t.context.setStageCorners(0, u, nullptr);
            t.context.stages[0].color = { { 255, 255, 255, 255 } };
            switch (op) {
            case 0:
                t.rasterizer.drawStagedRect(4, 6, 13, 11);
                break;
            case 1:
                t.rasterizer.drawSurface(&mask.surface, 5, 5);
                break;
            case 2:
                t.rasterizer.drawSurface(&image.surface, 8, 3);
                break;
            default:
                t.rasterizer.drawRect(4, 6, 13, 11, 0);
                break;
            }
        };
        RasterTestTarget whole(40, 40, true, 2, 0xFF000000u);
        draw(whole);
        RasterTestTarget cut(40, 40, true, 2, 0xFF000000u);
        cut.context.clipEnabled = 1;
        cut.context.clipRect = clip;
        cut.context.setViewport(0, 0, 40, 40);
        draw(cut);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const bool inside = x >= clip.left && x <= clip.right && y >= clip.top && y <= clip.bottom;
                // Outside the clip the background must be intact; inside it the pixel must equal
                // the unclipped one. A fill that restarted its edges or texels at the clip would
                // differ here.
                ASSERT_EQ(cut.at(x, y), inside ? whole.at(x, y) : 0xFF000000u) << x << "," << y;
            }
        EXPECT_EQ(cut.damagedGuards(), 0);
    }
}

TEST(GDIRasterizerFill, EveryFillStartsFromEmptyScanlines)
{
    // One rasterizer drawing many turned fills in a row gives what a fresh
    // one gives for each: nothing of an earlier fill stays in the row arrays.
    std::mt19937 random(7);
    auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    TestSurface texture(8, 8, kSurfaceTexture, 0xFF336699u);
    // Lives through all the draws, while fresh is made anew for each, so a difference can come
    // only from what the rasterizer or its context kept.
    RasterTestTarget reused(32, 32, false, 1, 0);
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE("draw " + std::to_string(i));
        const float angle = static_cast<float>(any(0, 628)) / 100.0f;
        const int x = any(0, 20), y = any(0, 20), w = any(1, 15), h = any(1, 15);
        RasterTestTarget fresh(32, 32, false, 1, 0);
        for (RasterTestTarget* t : { &reused, &fresh }) {
            // Clearing matters for the XOR draws, whose result depends on the pixels already
            // there.
            wipe(*t);
            // The matrix is reset because the reused target still holds the turn of the draw
            // before.
            t->matrix = identityMatrix;
            Matrix4::rotateAbout(&t->matrix, angle, 16, 16, 0);
            t->setColor(255, 255, 255, 255);
            if (i % 2)
                t->rasterizer.drawTexturedRect(x, y, w, h, &texture.surface);
            else
                t->rasterizer.drawXorRect(x, y, w, h, 0);
        }
        ASSERT_EQ(reused.pixels(), fresh.pixels());
    }
}

TEST(GDIRasterizerFill, PatternFillReadsExactlyItsCells)
{
    // The size is the pattern's own: each pixel takes cell (x mod width,
    // y mod height) of a pattern wider than high, from a context, its copy,
    // or after a smaller pattern replaced a larger one. The cells are a heap
    // copy of exactly width * height bytes, so any read past them shows
    // under the sanitizers.
    const std::uint8_t cells[6] = { 1, 0, 2, 0, 2, 1 };
    const std::uint32_t c = 0xFF102030u, k = 0xFFA0B0C0u;
    struct Case {
        const char* name;
        int width, height; // of the pattern that draws
        bool copied, replaced;
    } cases[] = {
        { "set on the context", 3, 2, false, false },
        { "a copy of the context", 3, 2, true, false },
        { "a smaller pattern after a larger one", 2, 1, false, true },
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        RasterTestTarget t(9, 7, true, 1, 0x12345678u);
        if (tc.replaced)
            t.context.setPattern(cells, 3, 2);
        RenderContext source;
        source.setPattern(cells, tc.width, tc.height);
        if (tc.copied)
            t.context = RenderContext(source);
        else
            t.context.setPattern(cells, tc.width, tc.height);
        t.context.setViewport(0, 0, 9, 7);
        t.setColor(0x10, 0x20, 0x30, 255);
        t.context.backColor = { { 0xA0, 0xB0, 0xC0, 255 } };
        EXPECT_EQ(t.context.patternWidth(), tc.width);
        EXPECT_EQ(t.context.patternHeight(), tc.height);
        t.rasterizer.drawRect(0, 0, 8, 6, 2);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 9; ++x)
                ASSERT_EQ(t.at(x, y), patternPixel(cells[(y % tc.height) * tc.width + x % tc.width], c, k))
                    << x << "," << y;
        EXPECT_EQ(t.damagedGuards(), 0);
    }
}

// Runs rasterTextureSpan and rasterTextureSpanReference on equal pixels with the same span and
// demands equal memory. Positions and steps count 65536 to a texel.
TEST(GDIRasterizerFill, TextureSpansMatchTheReference)
{
    // Spans at any start and length over textures of every kind of size,
    // stepping any way (a texel a pixel, scaled, backwards, standing, turned,
    // outside the texture), clamped or wrapped, under every pixel rule.
    struct Texture {
        const char* name;
        int width, height, mode;
        bool opaque;
    } textures[] = {
        { "one texel", 1, 1, kSurfaceTexture, false },
        { "power of two", 64, 16, kSurfaceTexture, false },
        { "power of two, opaque", 64, 16, kSurfaceTexture, true },
        { "padded rows", 37, 9, kSurfaceTexture, false },
        { "padded rows, opaque", 300, 5, kSurfaceTexture, true },
        { "picture", 23, 7, kSurfacePow2Rows, false },
    };
    // One colour for each pixel rule: white or coloured, each with alpha 255 and with alpha 100.
    const ColorRGBA colours[] = { { { 255, 255, 255, 255 } }, { { 255, 255, 255, 100 } }, { { 200, 255, 30, 255 } },
        { { 200, 255, 30, 100 } } };
    const unsigned seed = 4242;
    std::printf("random seed %u\n", seed);
    std::mt19937 random(seed);
    // Both ends are inclusive. hi - lo + 1 has to fit 32 bits and not be zero; the widest range
    // used, seven widths of a 300-texel texture, is about 138 million.
    auto between = [&](std::int64_t lo, std::int64_t hi) {
        return lo + static_cast<std::int64_t>(random() % static_cast<std::uint32_t>(hi - lo + 1));
    };
    // A step: one texel, none, whole texels back or forth, a scale, or anything within four texels.
    auto step = [&](int size) -> std::int64_t {
        switch (random() % 5) {
        case 0:
            return 65536;
        case 1:
            return 0;
        case 2:
            return between(-3, 3) * 65536;
        case 3:
            return between(20000, 150000);
        default:
            // Large textures get larger steps: a width of 64 multiplies by 4, so a step may cross
            // up to 16 texels, while sizes below 32 stay within four.
            return between(-4 * 65536, 4 * 65536) * std::max(1, size / 16);
        }
    };
    constexpr int kWidth = 400;
    for (const auto& tex : textures) {
        TestSurface texture(tex.width, tex.height, tex.mode);
        for (int y = 0; y < tex.height; ++y)
            for (int x = 0; x < tex.width; ++x) {
                const std::uint32_t pick = tex.opaque ? 1 : random() % 4;
                const std::uint32_t alpha = pick == 0 ? 0 : pick == 1 ? 255 : random() & 0xFF;
                texture.set(x, y, alpha << 24 | (static_cast<std::uint32_t>(random()) & 0xFFFFFF));
            }
        // The spans read the surface's pixels directly, so it has to stay locked through all the
        // trials and is unlocked only after the last.
        texture.surface.lock();
        for (int trial = 0; trial < 400; ++trial) {
            GDIRasterizer::Span s {};
            s.y = 0;
            s.left = static_cast<int>(between(0, kWidth - 1));
            // The right end is drawn from left up to the last column, so a span always has at
            // least one pixel and never passes the row.
            s.right = static_cast<int>(between(s.left, std::min<std::int64_t>(kWidth - 1, s.left + between(0, 330))));
            const std::int64_t w = std::int64_t { tex.width } * 65536, h = std::int64_t { tex.height } * 65536;
            // A third of the trials start inside the texture; the others may start up to three
            // sizes before it or four sizes after its origin.
            s.u[0] = trial % 3 == 0 ? between(0, w - 1) : between(-3 * w, 4 * w);
            s.v[0] = trial % 3 == 0 ? between(0, h - 1) : between(-3 * h, 4 * h);
            s.du[0] = step(tex.width);
            // Every other trial keeps v still, so the span stays on one texture row; the rest may
            // move through rows as a turned texture does.
            s.dv[0] = trial % 2 == 0 ? 0 : step(tex.height);
            // Positions that fall on the first pixel of a texel.
            if (trial % 4 == 1) {
                // Dropping the fraction and taking off 0x7FFF lands just under half a texel before
                // a whole one: 200000 becomes 196608, which is texel 3, and then 163841. Rounding
                // that is off by one picks the neighbour there.
                s.u[0] = s.u[0] / 65536 * 65536 - 0x7FFF;
                s.v[0] = s.v[0] / 65536 * 65536 - 0x7FFF;
            }
            const int clampU = static_cast<int>(random() % 2), clampV = static_cast<int>(random() % 2);
            const ColorRGBA& colour = colours[random() % 4];
            SCOPED_TRACE(std::string(tex.name) + ", trial " + std::to_string(trial) + ": pixels " + std::to_string(s.left)
                + " to " + std::to_string(s.right) + ", u " + std::to_string(s.u[0]) + " + " + std::to_string(s.du[0])
                + ", v " + std::to_string(s.v[0]) + " + " + std::to_string(s.dv[0]) + ", clamp " + std::to_string(clampU)
                + std::to_string(clampV) + ", colour alpha " + std::to_string(colour.c[3]));
            RasterTestTarget fast(kWidth, 1, false, 2), plain(kWidth, 1, false, 2);
            for (int x = 0; x < kWidth; ++x)
                fast.at(x, 0) = plain.at(x, 0) = static_cast<std::uint32_t>(random());
            rasterTextureSpan(rasterTarget(&fast.desc), s, &texture.surface, clampU, clampV, colour);
            rasterTextureSpanReference(rasterTarget(&plain.desc), s, &texture.surface, clampU, clampV, colour);
            // Comparing the storage takes in the guards as well as the pixels, so a write outside
            // the row shows too.
            ASSERT_EQ(fast.storage, plain.storage);
        }
        texture.surface.unlock();
    }
}

TEST(GDIRasterizerFill, TexturesAtTheirOwnSizeGiveTexelForPixel)
{
    // A texture drawn unscaled over its own size, placed and clipped anyhow:
    // pixel (x, y) of it takes texel (x, y) by the rule, nothing else changes.
    struct Case {
        const char* name;
        int x, y;
        float tx, ty; // a translation through the matrix
        BoundsRect clip; // inclusive
        ColorRGBA colour;
    } cases[] = {
        { "at the origin", 0, 0, 0, 0, { 0, 0, 49, 39 }, { { 255, 255, 255, 255 } } },
        { "inside", 7, 5, 0, 0, { 0, 0, 49, 39 }, { { 255, 255, 255, 255 } } },
        { "cut at the top left", -6, -3, 0, 0, { 0, 0, 49, 39 }, { { 255, 255, 255, 255 } } },
        { "cut at the bottom right", 30, 31, 0, 0, { 0, 0, 49, 39 }, { { 255, 255, 255, 100 } } },
        { "clipped", 2, 2, 0, 0, { 9, 6, 20, 15 }, { { 200, 255, 30, 255 } } },
        { "moved by the matrix", 3, 4, 2.4f, -1.6f, { 0, 0, 49, 39 }, { { 200, 255, 30, 100 } } },
    };
    std::mt19937 random(91);
    TestSurface texture(33, 17, kSurfaceTexture);
    std::uint32_t texels[17][33];
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 33; ++x) {
            const std::uint32_t pick = random() % 3;
            const std::uint32_t alpha = pick == 0 ? 0 : pick == 1 ? 255 : random() & 0xFF;
            texels[y][x] = alpha << 24 | (static_cast<std::uint32_t>(random()) & 0xFFFFFF);
            texture.set(x, y, texels[y][x]);
        }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RasterTestTarget t(50, 40, true, 2);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 50; ++x)
                t.at(x, y) = static_cast<std::uint32_t>(random());
        RasterTestTarget expected(50, 40, true, 2);
        // Copies the guards along with the random background, so the final comparison covers all
        // the memory of both targets.
        expected.storage = t.storage;
        t.setClip(c.clip);
        t.matrix = planeMap(1, 0, 0, 1, c.tx, c.ty);
        t.context.useTransform = c.tx != 0 || c.ty != 0;
        t.context.color = c.colour;
        t.rasterizer.drawTexturedRect(c.x, c.y, 33, 17, &texture.surface);
        // The translation is rounded to whole pixels: 2.4 moves by 2 and -1.6 by -2, so the last
        // case has its top left at (5, 2).
        const int left = c.x + static_cast<int>(std::lround(c.tx)), top = c.y + static_cast<int>(std::lround(c.ty));
        texture.surface.lock();
        // Builds the expected picture row by row, already cut to the clip. The texture has 17
        // rows, so its last one is top + 16.
        for (int y = std::max(top, c.clip.top); y <= std::min(top + 16, c.clip.bottom); ++y) {
            GDIRasterizer::Span s {};
            s.y = y;
            s.left = std::max(left, c.clip.left);
            s.right = std::min(left + 32, c.clip.right);
            // A row cut on the left starts further into the texture: placed at -6 and clipped at
            // 0, its first visible pixel takes texel 6.
            s.u[0] = std::int64_t { s.left - left } * 65536;
            s.v[0] = std::int64_t { y - top } * 65536;
            // One texel a pixel along the row; the step in v stays 0 from the initialisation, so
            // the whole span reads a single texture row.
            s.du[0] = 65536;
            if (s.left <= s.right)
                rasterTextureSpanReference(rasterTarget(&expected.desc), s, &texture.surface, 1, 1, c.colour);
        }
        texture.surface.unlock();
        EXPECT_EQ(t.storage, expected.storage);
    }
}
