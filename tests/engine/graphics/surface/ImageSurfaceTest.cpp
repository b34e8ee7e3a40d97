/*
 * Paints surfaces from functions of x and y, runs an ImageSurface operation and compares the
 * result with another such function. make creates and paints a surface, expectPixels checks its
 * size and contents and that it is unlocked, and distinct gives neighbouring pixels different
 * values so that a shifted copy shows. Operations that must be refused run on surfaces with known
 * contents, which have to be unchanged afterwards. The loader tests feed files from a temporary
 * directory and bytes in memory, and check the result code, the reported type and the pixels.
 */
#include "engine/graphics/surface/ImageSurface.h"

#include "engine/graphics/surface/ColorSource.h"
#include "engine/graphics/codec/JpegCodec.h"
#include "platform/base/RecordingMessageBox.h"
#include "tests/support/BmpWriter.h"
#include "tests/support/EmfWriter.h"
#include "tests/support/GifWriter.h"
#include "tests/support/JpegFixture.h"
#include "tests/support/TempDir.h"

#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using PixelFn = std::function<std::uint32_t(int x, int y)>;

// Finds the row through the surface's own pitch, so it works for padded and for plain rows. The
// position must lie inside a surface that has pixels, as nothing here checks it.
std::uint32_t pixel(ImageSurface& s, int x, int y)
{
    const RendererDesc* d = s.getDesc();
    std::uint32_t v = 0;
    std::memcpy(&v, s.pixels() + static_cast<std::size_t>(y) * static_cast<std::size_t>(d->pitch) + 4 * static_cast<std::size_t>(x), 4);
    return v;
}

// Writes through lock and ends with unlock. Without the unlock, the check for a null bits pointer
// in expectPixels would fail.
void paint(ImageSurface& s, const PixelFn& f)
{
    const RendererDesc* d = s.getDesc();
    std::uint8_t* bits = s.lock();
    for (int y = 0; y < d->height; ++y)
        for (int x = 0; x < d->width; ++x) {
            const std::uint32_t v = f(x, y);
            std::memcpy(bits + static_cast<std::size_t>(y) * static_cast<std::size_t>(d->pitch) + 4 * static_cast<std::size_t>(x), &v, 4);
        }
    s.unlock();
}

// A different value in every pixel; the alpha too differs in every pixel of
// the first 8 columns and 24 rows, so that a copy of alpha alone from a
// wrong offset shows.
std::uint32_t distinct(int x, int y)
{
    // For x below 8 and y below 24 the alpha runs from 0x40 to 0xFF without wrapping. The low 24
    // bits hold y and x in 12 bits each, so pixel (3, 2) is 0x53002003.
    const auto alpha = static_cast<std::uint32_t>(0x40 + 8 * y + x) & 0xFFu;
    return alpha << 24 | static_cast<std::uint32_t>(y) << 12 | static_cast<std::uint32_t>(x);
}

// Replaces whatever the surface held, so one surface can be used for several operations in a row.
// A failed assertion leaves only this helper, and the calling test goes on.
void make(ImageSurface& s, int w, int h, const PixelFn& f)
{
    ASSERT_TRUE(s.createSize(w, h, kSurfacePow2Rows));
    paint(s, f);
}

// Compares every pixel with f and names the first that differs. Every
// operation leaves the surface unlocked.
void expectPixels(ImageSurface& s, int w, int h, const PixelFn& f)
{
    // The descriptor's bits pointer is null while the surface is unlocked.
    EXPECT_EQ(s.getDesc()->bits, nullptr);
    // The size is asserted first because the loops below read w by h pixels.
    ASSERT_EQ(s.getDesc()->width, w);
    ASSERT_EQ(s.getDesc()->height, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (pixel(s, x, y) != f(x, y)) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << pixel(s, x, y) << ", expected "
                              << f(x, y);
                // Stops at the first difference, since one wrong offset would otherwise report
                // nearly every pixel.
                return;
            }
}

// Captures the colour by value, so the function returned stays valid after the call.
PixelFn uniform(std::uint32_t v)
{
    return [v](int, int) { return v; };
}

int mode(ImageSurface& s)
{
    return s.mode();
}

} // namespace

TEST(ImageSurface, UniformImageStaysUniformAtEveryScale)
{
    // The four bytes all differ, so channels that were swapped or left out would change the
    // colour.
    const std::uint32_t colour = 0x80336699u;
    struct Case {
        int w, h, tw, th;
    } cases[] = {
        { 1, 1, 5, 5 }, { 5, 5, 1, 1 }, { 7, 3, 64, 2 }, { 64, 48, 3, 3 }, { 300, 150, 17, 211 }, { 2, 2, 2, 9 },
        { 1, 9, 9, 1 }, { 640, 480, 160, 120 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " to " + std::to_string(c.tw) + "x"
            + std::to_string(c.th));
        ImageSurface s;
        make(s, c.w, c.h, uniform(colour));
        ASSERT_TRUE(s.scale(c.tw, c.th));
        EXPECT_EQ(mode(s), kSurfacePow2Rows);
        expectPixels(s, c.tw, c.th, uniform(colour));
    }
}

TEST(ImageSurface, OnePixelUpToFiveAndBackDown)
{
    ImageSurface s;
    make(s, 1, 1, uniform(0xC0112233u));
    ASSERT_TRUE(s.scale(5, 5));
    expectPixels(s, 5, 5, uniform(0xC0112233u));
    ASSERT_TRUE(s.scale(1, 1));
    expectPixels(s, 1, 1, uniform(0xC0112233u));

    // Down from a picture that is not uniform: the one pixel is a mean
    // between the extremes of the four channels.
    make(s, 5, 5, [](int x, int y) { return (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u; });
    ASSERT_TRUE(s.scale(1, 1));
    const std::uint32_t p = pixel(s, 0, 0);
    EXPECT_EQ(p >> 24, 0xFFu);
    // The board has 12 white and 13 black pixels, which makes a plain mean of 122. The kernel does
    // not weigh them equally, so a wide band from 65 to 191 is accepted. Alpha is 255 in both
    // colours and has to come out exact.
    for (int shift = 0; shift < 24; shift += 8) {
        EXPECT_GT((p >> shift) & 0xFF, 64u);
        EXPECT_LT((p >> shift) & 0xFF, 192u);
    }
}

TEST(ImageSurface, ScaleRefusesEmptySurfacesAndSizes)
{
    ImageSurface empty;
    EXPECT_FALSE(empty.scale(10, 10));
    EXPECT_FALSE(empty.fitSize(10, 10));
    EXPECT_FALSE(empty.scaleToWidth(10));
    EXPECT_FALSE(empty.scaleToHeight(10));
    EXPECT_FALSE(empty.resizeKeepAspect(10, 10, 0, true));
    // The refused calls must not have allocated pixels either.
    EXPECT_EQ(empty.pixels(), nullptr);

    ImageSurface s;
    make(s, 4, 4, distinct);
    // A panorama that would fit in less than one row keeps its pixels.
    const int sizes[][2] = { { 0, 4 }, { 4, 0 }, { -1, 3 }, { kMaxImageSide + 1, 1 } };
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]));
        EXPECT_FALSE(s.scale(size[0], size[1]));
        expectPixels(s, 4, 4, distinct);
    }
    ImageSurface wide;
    make(wide, 1000, 1, uniform(0xFF0000FFu));
    // At a width of 10 the height would be 10 / 1000 of a row. That truncates to 0 rows, so the
    // call is refused and the image keeps its size.
    EXPECT_FALSE(wide.fitSize(10, 10));
    EXPECT_EQ(wide.getDesc()->width, 1000);
}

TEST(ImageSurface, AspectRules)
{
    // The derived side is truncated, not rounded: 300 x 150 at width 101 would be 50.5 high and
    // becomes 50. Fitting also enlarges, as 30 x 20 in 90 x 90 gives 90 x 60.
    struct Case {
        const char* name;
        int w, h;
        std::function<bool(ImageSurface&)> op;
        int ew, eh;
    } cases[] = {
        { "fit a wide image", 300, 150, [](ImageSurface& s) { return s.fitSize(100, 100); }, 100, 50 },
        { "fit a tall image", 150, 300, [](ImageSurface& s) { return s.fitSize(100, 100); }, 50, 100 },
        // The ratio 41 / 120 is below 55 / 160, and 160 * (41 / 120) is 54.67.
        { "fit into a cell of another aspect", 160, 120, [](ImageSurface& s) { return s.fitSize(55, 41); }, 54, 41 },
        { "fit up", 30, 20, [](ImageSurface& s) { return s.fitSize(90, 90); }, 90, 60 },
        { "fit an equal ratio", 640, 480, [](ImageSurface& s) { return s.fitSize(320, 240); }, 320, 240 },
        { "to width", 300, 150, [](ImageSurface& s) { return s.scaleToWidth(101); }, 101, 50 },
        { "to height", 300, 150, [](ImageSurface& s) { return s.scaleToHeight(50); }, 100, 50 },
        // In single precision 49 / 150 * 300 is just below 98.
        { "to height, single precision", 300, 150, [](ImageSurface& s) { return s.scaleToHeight(49); }, 97, 49 },
        { "to the same width", 300, 150, [](ImageSurface& s) { return s.scaleToWidth(300); }, 300, 150 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImageSurface s;
        make(s, c.w, c.h, uniform(0xFF405060u));
        EXPECT_TRUE(c.op(s));
        // With one colour throughout, this checks the exact size and that no pixel of it was left
        // unwritten.
        expectPixels(s, c.ew, c.eh, uniform(0xFF405060u));
    }
}

TEST(ImageSurface, ResizeKeepAspectWritesExactlyTheFittedRectangle)
{
    const std::uint32_t image = 0xFF00FF00u;
    const std::uint32_t back = 0xFF0000FFu;
    // The scaled side is truncated and so is half the space left over. An image of 120 x 10
    // becomes 100 x 8, which leaves 92 rows and a top margin of 46, so it covers rows 46 to 53. An
    // image of 5 x 4 in 10 x 9 has 5 columns and 5 rows to spare and starts at (2, 2).
    struct Case {
        const char* name;
        int w, h, tw, th;
        // Matters for an image smaller than the target both ways: set, the image is enlarged to
        // fit; clear, it is just centred. Larger images are reduced without it.
        bool force;
        int left, top, right, bottom; // inclusive, where the image lands
    } cases[] = {
        { "wide into a square", 200, 100, 100, 100, false, 0, 25, 99, 74 },
        { "tall into a square", 100, 200, 100, 100, false, 25, 0, 74, 99 },
        { "wider than the target only", 120, 10, 100, 100, false, 0, 46, 99, 53 },
        { "smaller both ways, unscaled", 50, 50, 100, 100, false, 25, 25, 74, 74 },
        { "smaller both ways, odd margins", 5, 4, 10, 9, false, 2, 2, 6, 5 },
        { "smaller both ways, forced", 50, 25, 100, 100, true, 0, 25, 99, 74 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImageSurface s;
        make(s, c.w, c.h, uniform(image));
        ASSERT_TRUE(s.resizeKeepAspect(c.tw, c.th, back, c.force));
        expectPixels(s, c.tw, c.th, [&c, image, back](int x, int y) {
            return x >= c.left && x <= c.right && y >= c.top && y <= c.bottom ? image : back;
        });
    }

    // Unscaled means the pixels themselves, not a resampled copy.
    ImageSurface s;
    make(s, 3, 2, distinct);
    ASSERT_TRUE(s.resizeKeepAspect(7, 6, back, false));
    // A uniform image could not tell a copy from a resampled picture, so every pixel has its own
    // value here. Centring 3 x 2 in 7 x 6 leaves margins of 2 on each side.
    expectPixels(s, 7, 6, [back](int x, int y) {
        return x >= 2 && x < 5 && y >= 2 && y < 4 ? distinct(x - 2, y - 2) : back;
    });
}

TEST(ImageSurface, RegionCopiesWriteExactlyTheClippedRectangle)
{
    const std::uint32_t back = 0xFF101010u;
    // Here x and y are the corner in the destination, and sx and sy the corner in the source.
    // Cutting off one side has to move the other along: with x, y at 1, 1 and sx, sy at -2, -1,
    // the source's first pixel lands at (3, 2), not at (1, 1). In the last row y + h does not fit
    // an int.
    struct Case {
        const char* name;
        int x, y, w, h, sx, sy;
    } cases[] = {
        { "inside", 2, 3, 4, 2, 1, 1 },
        { "past the right and bottom", 7, 6, 10, 10, 0, 0 },
        { "from before the surface", -2, -3, 5, 5, 0, 0 },
        { "from before the source", 1, 1, 6, 6, -2, -1 },
        { "past the source's end", 0, 0, 10, 10, 3, 2 },
        { "outside", 10, 0, 3, 3, 0, 0 },
        { "beyond the source", 0, 0, 3, 3, 6, 0 },
        { "empty", 1, 1, 0, 5, 0, 0 },
        { "far outside", -2147483647, 2147483600, 2147483647, 2147483647, 0, 0 },
    };
    const int sw = 5;
    const int sh = 4;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The plain rule: a destination pixel inside the region takes the
        // source pixel at the same offset when that one exists.
        auto expected = [&c](int x, int y, std::uint32_t outside, const PixelFn& inside) {
            // Works in 64 bits so that the extreme coordinates of the last row cannot overflow in
            // the expectation itself.
            const long long u = static_cast<long long>(x) - c.x + c.sx;
            const long long v = static_cast<long long>(y) - c.y + c.sy;
            const bool in = x >= c.x && x - static_cast<long long>(c.x) < c.w && y >= c.y
                && y - static_cast<long long>(c.y) < c.h && u >= 0 && u < sw && v >= 0 && v < sh;
            return in ? inside(static_cast<int>(u), static_cast<int>(v)) : outside;
        };
        ImageSurface source;
        make(source, sw, sh, distinct);

        ImageSurface d;
        make(d, 10, 8, uniform(back));
        d.drawRegionFrom(c.x, c.y, c.w, c.h, &source, c.sx, c.sy);
        expectPixels(d, 10, 8, [&](int x, int y) { return expected(x, y, back, distinct); });

        // The destination is painted afresh before each operation, so each result depends on one
        // call only.
        make(d, 10, 8, uniform(back));
        d.copyAlphaRegionFrom(c.x, c.y, c.w, c.h, &source, c.sx, c.sy);
        expectPixels(d, 10, 8, [&](int x, int y) {
            // Only the top byte comes from the source; the colour of the destination stays.
            return expected(x, y, back, [back](int u, int v) { return (back & 0xFFFFFFu) | (distinct(u, v) & 0xFF000000u); });
        });

        make(d, 10, 8, uniform(back));
        d.setAlphaRect(c.x, c.y, c.w, c.h, 0x33);
        expectPixels(d, 10, 8, [&](int x, int y) {
            // There is no source to clip against here, so the region is limited by the destination
            // alone.
            const bool in = x >= c.x && x - static_cast<long long>(c.x) < c.w && y >= c.y
                && y - static_cast<long long>(c.y) < c.h;
            return in ? 0x33101010u : back;
        });
    }
}

TEST(ImageSurface, WholeSourceCopiesStartAtItsOrigin)
{
    const std::uint32_t back = 0xFF101010u;
    // Starting at (-2, -1) drops the first two columns and the first row of the source. (10, 0)
    // lies just past the right edge, so nothing may change.
    const int positions[][2] = { { 2, 3 }, { -2, -1 }, { 8, 6 }, { 10, 0 } };
    ImageSurface source;
    make(source, 5, 4, distinct);
    for (const auto& p : positions) {
        const int x = p[0], y = p[1];
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        auto from = [x, y](int px, int py, const PixelFn& inside) {
            return px >= x && px < x + 5 && py >= y && py < y + 4 ? inside(px - x, py - y) : back;
        };
        ImageSurface d;
        make(d, 10, 8, uniform(back));
        d.drawFrom(&source, x, y);
        expectPixels(d, 10, 8, [&](int px, int py) { return from(px, py, distinct); });
        make(d, 10, 8, uniform(back));
        d.copyAlphaFrom(&source, x, y);
        expectPixels(d, 10, 8, [&](int px, int py) {
            return from(px, py, [](int u, int v) { return (back & 0xFFFFFFu) | (distinct(u, v) & 0xFF000000u); });
        });
    }
}

TEST(ImageSurface, CopiesWithinOneSurfaceOverlap)
{
    // The two 4 x 4 areas overlap, so the direction of copying matters. Moving right by 2 from
    // left to right would write column 0 over column 2 and then carry that value on to column 4,
    // which should receive the old column 2.
    struct Case {
        const char* name;
        int x, y, sx, sy;
    } cases[] = {
        { "right", 2, 0, 0, 0 }, { "left", 0, 0, 2, 0 }, { "down", 0, 2, 0, 0 }, { "up", 0, 0, 0, 2 },
        { "down right", 1, 1, 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool alphaOnly : { false, true }) {
            ImageSurface s;
            make(s, 6, 6, distinct);
            if (alphaOnly)
                s.copyAlphaRegionFrom(c.x, c.y, 4, 4, &s, c.sx, c.sy);
            else
                s.drawRegionFrom(c.x, c.y, 4, 4, &s, c.sx, c.sy);
            expectPixels(s, 6, 6, [&](int x, int y) {
                if (x < c.x || x >= c.x + 4 || y < c.y || y >= c.y + 4)
                    return distinct(x, y);
                // Taken from the pattern and not from the surface, so it is the value the pixel
                // had before the copy began.
                const std::uint32_t from = distinct(x - c.x + c.sx, y - c.y + c.sy);
                return alphaOnly ? (distinct(x, y) & 0xFFFFFFu) | (from & 0xFF000000u) : from;
            });
        }
    }
}

TEST(ImageSurface, EveryTurn)
{
    // A B C
    // D E F
    const std::uint32_t A = 1, B = 2, C = 3, D = 4, E = 5, F = 6;
    const std::vector<std::vector<std::uint32_t>> source = { { A, B, C }, { D, E, F } };
    // Turns are quarter turns clockwise: after one, D moves from the lower left to the upper left.
    // An odd number of turns swaps width and height.
    struct Case {
        int turns;
        std::vector<std::vector<std::uint32_t>> rows;
    } cases[] = {
        { 0, { { A, B, C }, { D, E, F } } },
        { 1, { { D, A }, { E, B }, { F, C } } },
        { 2, { { F, E, D }, { C, B, A } } },
        { 3, { { C, F }, { B, E }, { A, D } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("turns " + std::to_string(c.turns));
        ImageSurface s;
        make(s, 3, 2, [&source](int x, int y) { return source[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]; });
        ImageSurface d;
        ASSERT_TRUE(ImageSurface::rotateQuarter(&s, &d, c.turns));
        EXPECT_EQ(mode(d), kSurfacePow2Rows);
        expectPixels(d, static_cast<int>(c.rows[0].size()), static_cast<int>(c.rows.size()),
            [&c](int x, int y) { return c.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]; });

        // Into itself.
        ASSERT_TRUE(ImageSurface::rotateQuarter(&s, &s, c.turns));
        expectPixels(s, static_cast<int>(c.rows[0].size()), static_cast<int>(c.rows.size()),
            [&c](int x, int y) { return c.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]; });
    }

    ImageSurface s;
    make(s, 2, 1, [](int x, int) { return x == 0 ? A : B; });
    ImageSurface d;
    make(d, 1, 1, uniform(9));
    // Counts outside 0 to 3 are refused, not reduced modulo 4, and the destination keeps its old
    // pixel.
    EXPECT_FALSE(ImageSurface::rotateQuarter(&s, &d, 4));
    EXPECT_FALSE(ImageSurface::rotateQuarter(&s, &d, -1));
    expectPixels(d, 1, 1, uniform(9));
    // The destination is still 1 x 1 from before, so the turn also has to give it the new size of
    // 1 x 2.
    ASSERT_TRUE(ImageSurface::rotateQuarter(&s, &d, 1));
    expectPixels(d, 1, 2, [](int, int y) { return y == 0 ? A : B; });
}

TEST(ImageSurface, TilesStartCentred)
{
    // The fewest tiles that cover a side are centred over it, and the excess is cut evenly from
    // both ends. Four tiles of 30 make 120 on a side of 100, so the first starts at -10. A tile of
    // 8 on a side of 5 has 3 to spare and starts at -1, half of that truncated.
    struct Case {
        const char* name;
        int w, h, tw, th, ox, oy; // (ox, oy): where the first tile starts
    } cases[] = {
        { "30 on 100", 100, 100, 30, 30, -10, -10 },
        { "exact multiple", 90, 60, 30, 20, 0, 0 },
        { "odd leftover", 10, 7, 4, 3, -1, -1 },
        { "tile larger than the surface", 5, 5, 8, 9, -1, -2 },
        { "one pixel", 3, 2, 1, 1, 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImageSurface tile;
        make(tile, c.tw, c.th, distinct);
        ImageSurface s;
        make(s, c.w, c.h, uniform(0));
        s.tileFrom(&tile);
        expectPixels(s, c.w, c.h, [&c](int x, int y) {
            // Column 0 of the surface with ox = -10 and a tile 30 wide shows tile column 10.
            return distinct(((x - c.ox) % c.tw + c.tw) % c.tw, ((y - c.oy) % c.th + c.th) % c.th);
        });
    }

    ImageSurface s;
    make(s, 4, 4, distinct);
    ImageSurface empty;
    // An empty or null tile changes nothing, and tiling an empty surface further down gives it no
    // pixels.
    s.tileFrom(&empty);
    s.tileFrom(nullptr);
    expectPixels(s, 4, 4, distinct);
    ImageSurface tile;
    make(tile, 2, 2, uniform(1));
    empty.tileFrom(&tile);
    EXPECT_EQ(empty.pixels(), nullptr);
}

TEST(ImageSurface, CompositeRule)
{
    // Source alpha 0 keeps the destination and 255 replaces it whole. For values in between, each
    // colour is blended and the alpha becomes 255. With alpha 128, red over 0 is 128 * 255 >> 8 =
    // 127. With alpha 1, black over 255 is (65280 - 255) >> 8 = 254.
    struct Case {
        std::uint32_t source, destination, expected;
    } cases[] = {
        { 0x00FFFFFFu, 0x12345678u, 0x12345678u }, // transparent: unchanged
        { 0xFF102030u, 0x00FFFFFFu, 0xFF102030u }, // opaque: copied, alpha included
        { 0x80FF0000u, 0x400000FFu, 0xFF7F007Fu }, // (128 * (s - d) + 256 d) >> 8
        { 0x01000000u, 0xFFFFFFFFu, 0xFFFEFEFEu }, // a negative difference rounds down
        { 0xFEFFFFFFu, 0xFF000000u, 0xFFFDFDFDu },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.source) + " over " + std::to_string(c.destination));
        // The rule is checked on the function for a single pixel first and then through a whole
        // surface, which must agree with it.
        EXPECT_EQ(compositePixel(c.source, c.destination), c.expected);
        ImageSurface d;
        make(d, 2, 2, uniform(c.destination));
        ImageSurface s;
        make(s, 2, 2, uniform(c.source));
        d.composite(&s);
        expectPixels(d, 2, 2, uniform(c.expected));
    }

    ImageSurface d;
    make(d, 2, 2, distinct);
    ImageSurface other;
    // One row higher than the destination. Composite needs equal sizes and otherwise does nothing.
    make(other, 2, 3, uniform(0xFF000000u));
    d.composite(&other);
    d.composite(nullptr);
    expectPixels(d, 2, 2, distinct);
}

TEST(ImageSurface, CropIsInclusiveAndClipped)
{
    // Both corners belong to the result, so 1, 1 to 3, 2 is 3 by 2 pixels. Edges outside the image
    // are clipped, and a rectangle with nothing left is refused.
    struct Case {
        const char* name;
        int left, top, right, bottom;
        bool ok;
        int x, y, w, h;
    } cases[] = {
        { "inside", 1, 1, 3, 2, true, 1, 1, 3, 2 },
        { "one pixel", 4, 3, 4, 3, true, 4, 3, 1, 1 },
        { "past every edge", -5, -5, 50, 50, true, 0, 0, 6, 4 },
        { "right of the image", 6, 0, 9, 3, false, 0, 0, 0, 0 },
        { "reversed", 3, 0, 1, 3, false, 0, 0, 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The result takes the mode of the source. The destination starts in the padded mode, so a
        // crop that kept the destination's mode would fail for plain rows.
        for (int sourceMode : { kSurfacePow2Rows, kSurfacePlain }) {
            ImageSurface s;
            ASSERT_TRUE(s.createSize(6, 4, sourceMode));
            paint(s, distinct);
            ImageSurface d;
            make(d, 1, 1, uniform(7));
            EXPECT_EQ(ImageSurface::crop(&d, &s, c.left, c.top, c.right, c.bottom), c.ok);
            if (!c.ok) {
                expectPixels(d, 1, 1, uniform(7));
                continue;
            }
            EXPECT_EQ(mode(d), sourceMode);
            expectPixels(d, c.w, c.h, [&c](int x, int y) { return distinct(x + c.x, y + c.y); });
        }
    }
}

TEST(ImageSurface, CopyFromFillAndSetAlpha)
{
    RGBASurface plain(5, 3, kSurfacePlain);
    std::uint8_t* bits = plain.lock();
    // Writes 15 pixels in one run, which relies on plain rows being exactly 20 bytes apart.
    for (int i = 0; i < 15; ++i) {
        const std::uint32_t v = distinct(i % 5, i / 5);
        std::memcpy(bits + 4 * i, &v, 4);
    }
    plain.unlock();
    ImageSurface s;
    ASSERT_TRUE(s.copyFrom(&plain));
    EXPECT_EQ(mode(s), kSurfacePow2Rows);
    // Five pixels take 20 bytes, and the pitch is the next power of two.
    EXPECT_EQ(s.getDesc()->pitch, 32);
    expectPixels(s, 5, 3, distinct);

    s.setAlpha(0x7F);
    expectPixels(s, 5, 3, [](int x, int y) { return (distinct(x, y) & 0xFFFFFFu) | 0x7F000000u; });
    s.fill(0x01020304u);
    expectPixels(s, 5, 3, uniform(0x01020304u));

    // A mask surface is not accepted as a source, and the pixels filled in before have to survive
    // the refusal.
    RGBASurface mask(4, 4, kSurfaceMask);
    EXPECT_FALSE(s.copyFrom(&mask));
    EXPECT_FALSE(s.copyFrom(nullptr));
    expectPixels(s, 5, 3, uniform(0x01020304u));
}

TEST(ImageSurface, MaskRuns)
{
    auto record = [](std::uint32_t w, std::uint32_t h, const std::vector<std::uint8_t>& runs) {
        // The record is a header of 16 bytes followed by the runs. Width is stored at byte 4 and
        // height at byte 8, low byte first, and the remaining header bytes are filled with 0xEE.
        std::vector<std::uint8_t> r(16, 0xEE);
        for (int i = 0; i < 4; ++i) {
            r[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(w >> (8 * i));
            r[8 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(h >> (8 * i));
        }
        r.insert(r.end(), runs.begin(), runs.end());
        return r;
    };
    // Row 0: a run of three 0s, a literal 200; row 1: four 255s.
    const auto mask = record(4, 2, { 0, 3, 200, 255, 4 });
    // The values 0 and 255 are followed by a count, and any other value stands for one pixel. So
    // 0, 3 and 200 fill the first row, and 255, 4 the second. Each value goes into all four bytes
    // of its pixel: 200 is 0xC8 and gives 0xC8C8C8C8.
    const std::uint32_t rows[2][4] = { { 0, 0, 0, 0xC8C8C8C8u }, { ~0u, ~0u, ~0u, ~0u } };
    for (bool invert : { false, true }) {
        SCOPED_TRACE(invert ? "inverted" : "as stored");
        ImageSurface s;
        EXPECT_TRUE(s.loadMaskRuns(mask.data(), mask.size(), invert));
        EXPECT_EQ(mode(s), kSurfacePow2Rows);
        expectPixels(s, 4, 2, [&](int x, int y) {
            const std::uint32_t v = rows[y][x];
            return invert ? ~v : v;
        });
    }
    // Inverted, a literal 200 is 55 and a run of 0 is opaque white.
    ImageSurface s;
    ASSERT_TRUE(s.loadMaskRuns(mask.data(), mask.size(), true));
    EXPECT_EQ(pixel(s, 3, 0), 0x37373737u);
    EXPECT_EQ(pixel(s, 0, 0), 0xFFFFFFFFu);

    // Runs that end early leave the rest at 0.
    const auto shortMask = record(4, 2, { 255, 2 });
    // False does not mean unchanged here: the surface is replaced by the two pixels that were
    // decoded, with zeros after them. The malformed headers below are different and leave the old
    // surface as it was.
    ASSERT_FALSE(s.loadMaskRuns(shortMask.data(), shortMask.size(), false));
    expectPixels(s, 4, 2, [](int x, int y) { return y == 0 && x < 2 ? ~0u : 0u; });

    // The header is one byte short in the first entry. The last entry, 16384 on each side, comes
    // to 2^28 pixels.
    struct Bad {
        const char* name;
        std::vector<std::uint8_t> data;
    } bad[] = {
        { "short header", std::vector<std::uint8_t>(mask.begin(), mask.begin() + 15) },
        { "no width", record(0, 2, { 0, 8 }) },
        { "huge", record(0xFFFFFFFFu, 0xFFFFFFFFu, { 0, 255 }) },
        { "beyond the pixel cap", record(16384, 16384, { 0, 255 }) },
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.name);
        ImageSurface kept;
        make(kept, 1, 1, uniform(5));
        EXPECT_FALSE(kept.loadMaskRuns(b.data.data(), b.data.size(), false));
        expectPixels(kept, 1, 1, uniform(5));
    }
}

TEST(ImageSurface, ColorSources)
{
    // The five numbers are width, height, red, green and blue, separated by spaces or tabs, and
    // text after them is ignored. Colours keep their low 8 bits, so 257, -1 and +16 become 01, FF
    // and 10. A width of 16384 is within the side cap, and the case with 16384 on both sides is
    // refused for its area.
    struct Case {
        const char* name;
        std::string source;
        int result;
        int w, h;
        std::uint32_t colour;
    } cases[] = {
        { "red", "color://40 30 255 0 0", 0, 40, 30, 0xFFFF0000u },
        { "blue with extra blanks", "color://  3\t2 0 0 255 and more", 0, 3, 2, 0xFF0000FFu },
        { "low 8 bits of each colour", "color://2 2 257 -1 +16", 0, 2, 2, 0xFF01FF10u },
        { "four numbers", "color://40 30 255 0", 4, 0, 0, 0 },
        { "no numbers", "color://", 4, 0, 0, 0 },
        { "zero width", "color://0 30 1 2 3", 4, 0, 0, 0 },
        { "beyond the side cap", "color://16385 1 1 2 3", 4, 0, 0, 0 },
        { "beyond the pixel cap", "color://16384 16384 1 2 3", 4, 0, 0, 0 },
        { "out of int range", "color://99999999999 1 1 2 3", 4, 0, 0, 0 },
        { "a sign alone", "color://+ 1 1 2 3", 4, 0, 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same text works as a path and as bytes in memory, and both have to give the same
        // result.
        for (bool fromMemory : { false, true }) {
            ImageSurface s;
            make(s, 1, 1, uniform(9));
            const char* type = "untouched";
            const int result = fromMemory
                ? s.loadFromMemory(reinterpret_cast<const std::uint8_t*>(c.source.data()), c.source.size(), &type)
                : s.loadFromFile(c.source.c_str(), &type);
            EXPECT_EQ(result, c.result);
            if (c.result != 0) {
                // The type is written only when the source is accepted.
                EXPECT_STREQ(type, "untouched");
                expectPixels(s, 1, 1, uniform(9));
                continue;
            }
            EXPECT_STREQ(type, "rgb");
            EXPECT_EQ(mode(s), kSurfacePow2Rows);
            expectPixels(s, c.w, c.h, uniform(c.colour));
        }
    }

    // Bytes in memory end at the first zero, as a C string would.
    const char bytes[] = "color://2 1 0 0 9\0 9";
    ImageSurface s;
    // The length leaves out the terminator added by the compiler but includes the zero inside the
    // text. Reading stops at that inner zero, so blue is 9 and the second 9 plays no part.
    EXPECT_EQ(s.loadFromMemory(reinterpret_cast<const std::uint8_t*>(bytes), sizeof bytes - 1, nullptr), 0);
    expectPixels(s, 2, 1, uniform(0xFF000009u));

    ColorSource color;
    ASSERT_TRUE(parseColorSource("color://320 240 1 2 3", &color));
    EXPECT_EQ(color.width, 320);
    EXPECT_EQ(color.height, 240);
    EXPECT_EQ(colorSourcePixel(color), 0xFF010203u);
    // The prefix has to match letter by letter.
    EXPECT_FALSE(parseColorSource("colour://320 240 1 2 3", &color));
}

TEST(ImageSurface, LoaderResultCodes)
{
    TempDir dir;
    JpegRecipe jpeg;
    jpeg.width = 9;
    jpeg.height = 5;
    writeBytes(dir.file("photo.jpg"), makeJpeg(jpeg));
    BmpRecipe bmp;
    bmp.width = 3;
    bmp.height = 2;
    bmp.pixelData = packBmpRows({ { 0xFF0000, 0x00FF00, 0x0000FF }, { 0, 0x808080, 0xFFFFFF } }, 24);
    const auto bmpBytes = makeBmp(bmp);
    writeBytes(dir.file("picture.bmp"), bmpBytes);
    GifRecipe gif;
    gif.width = 2;
    gif.height = 2;
    gif.globalTable = { 0xFF0000, 0x0000FF };
    GifFrameRecipe first;
    first.width = 2;
    first.height = 2;
    first.indexes = { 0, 0, 0, 0 };
    GifFrameRecipe second = first;
    second.indexes = { 1, 1, 1, 1 };
    gif.frames = { first, second };
    const Bytes gifBytes = makeGif(gif);
    writeBytes(dir.file("anim.gif"), gifBytes);
    std::vector<std::uint8_t> emf(108, 0);
    // The EMF signature sits at byte 40 of the header. That is enough for the type to be
    // recognised, although the record describes no picture.
    std::memcpy(emf.data() + 40, " EMF", 4);
    writeBytes(dir.file("clip.emf"), emf);
    // The leading bytes mark it as a JPEG, so the type is reported and the failure comes from
    // decoding.
    writeBytes(dir.file("broken.jpg"), std::string("\xFF\xD8\xFF\xE0 not a jpeg at all"));
    auto brokenBmp = bmpBytes;
    // Byte 18 is the low byte of the width, after 14 bytes of file header and 4 of header size.
    // The width was 3, so clearing this one byte makes it 0.
    brokenBmp[18] = 0; // width 0
    writeBytes(dir.file("broken.bmp"), brokenBmp);
    // The length is given because the text contains zero bytes. Its flag byte announces a colour
    // table, but the data ends before it.
    writeBytes(dir.file("broken.gif"), std::string("GIF89a\x02\x00\x02\x00\x80\x00\x00", 13));
    writeBytes(dir.file("notes.txt"), std::string("not a picture"));
    writeBytes(dir.file("empty.jpg"), std::string());
    // Sparse files one byte larger than any image file may be.
    const auto tooLarge = static_cast<std::uintmax_t>(kMaxImageFileBytes + 1);
    writeBytes(dir.file("huge.jpg"), std::string("\xFF\xD8\xFF\xE0"));
    std::filesystem::resize_file(dir.file("huge.jpg"), tooLarge);
    writeBytes(dir.file("huge.bin"), std::string("data"));
    std::filesystem::resize_file(dir.file("huge.bin"), tooLarge);

    // The codes are 0 for success, 1 for an unknown type, 2 for a path that cannot be read as a
    // file and 4 for a known type that fails to decode. Unlike with colour sources, the type is
    // reported even when decoding fails, and stays null for codes 1 and 2.
    struct Case {
        const char* name;
        std::string file;
        int result;
        const char* type; // null: not reported
        int w, h; // 0: no pixels
    } cases[] = {
        { "jpeg", "photo.jpg", 0, "jpg", 9, 5 },
        { "bitmap", "picture.bmp", 0, "bmp", 3, 2 },
        { "gif", "anim.gif", 0, "gif", 2, 2 },
        { "metafile: no pixels yet", "clip.emf", 0, "emf", 0, 0 },
        { "corrupt jpeg", "broken.jpg", 4, "jpg", 0, 0 },
        { "corrupt bitmap", "broken.bmp", 4, "bmp", 0, 0 },
        { "corrupt gif", "broken.gif", 4, "gif", 0, 0 },
        { "unknown type", "notes.txt", 1, nullptr, 0, 0 },
        { "empty file", "empty.jpg", 1, nullptr, 0, 0 },
        { "jpeg too large to read", "huge.jpg", 4, "jpg", 0, 0 },
        { "unknown and too large", "huge.bin", 1, nullptr, 0, 0 },
        { "missing file", "missing.jpg", 2, nullptr, 0, 0 },
        { "a folder", "", 2, nullptr, 0, 0 },
    };
    RecordingMessageBox boxes; // the corrupt JPEG's message
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImageSurface s;
        make(s, 1, 1, uniform(9));
        const char* type = nullptr;
        EXPECT_EQ(s.loadFromFile(dir.file(c.file).c_str(), &type), c.result);
        if (c.type)
            EXPECT_STREQ(type, c.type);
        else
            EXPECT_EQ(type, nullptr);
        // Applies to every failure and also to the metafile, which returns 0 with its type but has
        // no pixels yet: the surface keeps what it held.
        if (c.w == 0) {
            expectPixels(s, 1, 1, uniform(9));
            continue;
        }
        EXPECT_EQ(mode(s), kSurfacePow2Rows);
        EXPECT_EQ(s.getDesc()->width, c.w);
        EXPECT_EQ(s.getDesc()->height, c.h);
    }

    // From memory, a metafile gives 4 and a GIF only its first frame.
    ImageSurface s;
    EXPECT_EQ(s.loadFromMemory(emf.data(), emf.size(), nullptr), 4);
    const char* type = nullptr;
    EXPECT_EQ(s.loadFromMemory(gifBytes.data(), gifBytes.size(), &type), 0);
    EXPECT_STREQ(type, "gif");
    // The first frame is all index 0, which is red. The second would have been blue.
    expectPixels(s, 2, 2, uniform(0xFFFF0000u));
    EXPECT_EQ(s.loadFromMemory(bmpBytes.data(), bmpBytes.size(), &type), 0);
    EXPECT_STREQ(type, "bmp");
    expectPixels(s, 3, 2, [](int x, int y) {
        const std::uint32_t rows[2][3] = { { 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu }, { 0xFF000000u, 0xFF808080u, 0xFFFFFFFFu } };
        return rows[y][x];
    });
    EXPECT_EQ(s.loadFromMemory(brokenBmp.data(), brokenBmp.size(), nullptr), 4);
    EXPECT_EQ(s.loadFromMemory(nullptr, 0, nullptr), 1);
    // The two failed loads above must leave the bitmap in place, which is 3 wide.
    EXPECT_EQ(s.getDesc()->width, 3);
}

TEST(ImageSurface, SavedJpegDecodesToTheSameSize)
{
    TempDir dir;
    struct Case {
        // None of the sides is a multiple of the 8 pixels of a JPEG block, so the real size has to
        // be stored and the filler at the edges dropped.
        int w, h;
    } cases[] = { { 1, 1 }, { 37, 23 }, { 300, 150 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        ImageSurface s;
        make(s, c.w, c.h, uniform(0x00C08040u)); // alpha 0 is not saved
        const std::string path = dir.file("saved.jpg");
        ASSERT_TRUE(s.saveJpeg(path.c_str(), 90));
        int w = 0, h = 0, pitch = 0;
        PixelBuffer decoded = decodeJpegFile(path.c_str(), &w, &h, &pitch, 0, allocDecodedRows, convertDecodedRow, nullptr);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        // Takes the middle pixel. The bytes are blue, green, red, alpha, and the tolerance of 3
        // allows for lossy compression. JPEG has no alpha, so it reads back as 255.
        const std::uint8_t* p = decoded.get() + (h / 2) * pitch + (w / 2) * 4;
        EXPECT_NEAR(p[0], 0x40, 3);
        EXPECT_NEAR(p[1], 0x80, 3);
        EXPECT_NEAR(p[2], 0xC0, 3);
        EXPECT_EQ(p[3], 255);
    }
    ImageSurface empty;
    EXPECT_FALSE(empty.saveJpeg(dir.file("empty.jpg").c_str(), 90));
}

TEST(ImageSurface, MetafilesDrawAtTheirBoundsOrTheSizeAsked)
{
    // A red square in the middle of 20 by 10, drawn without a pen.
    EmfWriter e(20, 10);
    // Windows colours keep red in the low byte, so 0x0000FF is red and reads back from the surface
    // as 0xFFFF0000. The high bit in the second select marks a stock object, and number 8 is the
    // null pen.
    e.solidBrush(1, 0x0000FF).select(1).select(0x80000000u | 8);
    e.poly(kEmfPolygon, { { 5, 2 }, { 15, 2 }, { 15, 8 }, { 5, 8 } });
    const auto bytes = e.finish();
    HENHMETAFILE metafile = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
    ASSERT_TRUE(metafile);
    // The size asked for counts only when both sides are given. A 0 in either one falls back to
    // the bounds of the picture for both.
    struct Case {
        const char* name;
        int w, h, ew, eh;
    } cases[] = {
        { "its bounds", 0, 0, 20, 10 },
        { "bounds when one side is 0", 33, 0, 20, 10 },
        { "twice the size", 40, 20, 40, 20 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImageSurface s;
        ASSERT_EQ(s.loadFromMetafile(metafile, c.w, c.h), 0);
        EXPECT_EQ(mode(s), kSurfacePow2Rows);
        ASSERT_EQ(s.getDesc()->width, c.ew);
        ASSERT_EQ(s.getDesc()->height, c.eh);
        EXPECT_EQ(pixel(s, c.ew / 2, c.eh / 2), 0xFFFF0000u);
        // The corners lie outside the polygon. Pixels the metafile did not draw have to be
        // transparent, while the centre above is opaque.
        for (auto [x, y] : { std::pair { 0, 0 }, { c.ew - 1, 0 }, { 0, c.eh - 1 }, { c.ew - 1, c.eh - 1 } })
            EXPECT_EQ(pixel(s, x, y) >> 24, 0u) << x << ", " << y;
    }
    ImageSurface s;
    make(s, 1, 1, uniform(9));
    // A null handle gives the decoding code, and the old pixel stays.
    EXPECT_EQ(s.loadFromMetafile(nullptr, 0, 0), 4);
    expectPixels(s, 1, 1, uniform(9));
    // The surface only draws from the handle, so the test that created it also has to delete it.
    DeleteEnhMetaFile(metafile);
}

TEST(ImageSurface, BitmapReadsBackUpright)
{
    // An odd width: the surface's rows are 32 bytes apart, the bitmap's 20.
    ImageSurface s;
    make(s, 5, 3, distinct);
    HBITMAP bitmap = s.createBitmap();
    ASSERT_TRUE(bitmap);
    // Making the bitmap must leave the surface unlocked.
    EXPECT_EQ(s.getDesc()->bits, nullptr);
    HDC screen = GetDC(nullptr);
    for (bool topDown : { true, false }) {
        SCOPED_TRACE(topDown ? "read top-down" : "read bottom-up");
        BITMAPINFO info {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = 5;
        // In a bitmap header a negative height means that the first row stored is the top one, and
        // a positive height that it is the bottom one.
        info.bmiHeader.biHeight = topDown ? -3 : 3;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        // At 32 bits a pixel the rows need no padding, so 15 values hold the picture. The filler
        // differs from the expected colours, so a pixel that is not delivered shows.
        std::vector<std::uint32_t> rows(15, 0xDEADBEEFu);
        ASSERT_EQ(GetDIBits(screen, bitmap, 0, 3, rows.data(), &info, DIB_RGB_COLORS), 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                // When read bottom-up, the picture's row 0 is the last of the three stored, so it
                // begins at value 10.
                const std::size_t stored = static_cast<std::size_t>((topDown ? y : 2 - y) * 5 + x);
                // The top byte is masked off because this bitmap format does not define it.
                EXPECT_EQ(rows[stored] & 0xFFFFFFu, distinct(x, y) & 0xFFFFFFu) << x << ", " << y;
            }
    }
    ReleaseDC(nullptr, screen);
    // The caller owns the bitmap and has to delete it.
    EXPECT_TRUE(DeleteObject(bitmap));

    ImageSurface empty;
    EXPECT_EQ(empty.createBitmap(), nullptr);
}
