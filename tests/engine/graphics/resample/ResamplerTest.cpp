/*
 * Scales small generated images and compares the results with known colours, with the reference
 * implementation and with a canvas large enough to need no clipping. Image owns the pixels, while
 * zoom and zoomInto hand them to the public functions, so a test mostly builds a source, calls one
 * of the two and inspects the destination. Destinations are usually filled with 0x5A beforehand,
 * which makes a pixel that was missed or written by mistake visible. The last test looks at the
 * weight lists and pass order from planResample, on which the exact colour checks depend.
 */
#include "engine/graphics/resample/Resampler.h"

#include "engine/graphics/codec/DecoderOutput.h"
#include "engine/graphics/resample/ResampleKernel.h"
#include "engine/graphics/resample/ResamplePlan.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// A test image of 32-bit pixels; the buffer is exactly height * pitch bytes,
// so the sanitizers catch any write past it.
struct Image {
    int width;
    int height;
    // Bytes from one row to the next, padding included. A row of 100 pixels with 12 bytes of
    // padding has a pitch of 412.
    int pitch;
    std::vector<std::uint8_t> bytes;

    // The fill value goes into the padding as well as the pixels, so a test can tell later whether
    // the padding was touched.
    Image(int w, int h, std::uint8_t fill = 0, int padding = 0)
        : width(w)
        , height(h)
        , pitch(w * 4 + padding)
        , bytes(static_cast<std::size_t>(h) * static_cast<std::size_t>(w * 4 + padding), fill)
    {
    }

    // x may go past width into the padding as long as it stays below pitch / 4. The rectangle test
    // reads the padding this way.
    std::uint8_t* at(int x, int y) { return bytes.data() + static_cast<std::size_t>(y * pitch + x * 4); }
    const std::uint8_t* at(int x, int y) const { return bytes.data() + static_cast<std::size_t>(y * pitch + x * 4); }
    // Puts the bytes together low byte first, whatever the byte order of the machine: 11 3F C0 80
    // in memory reads as 0x80C03F11. The last byte is made unsigned before the shift because a
    // value of 128 or more shifted by 24 does not fit a signed int.
    std::uint32_t pixel(int x, int y) const
    {
        const std::uint8_t* p = at(x, y);
        return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    }
    void setPixel(int x, int y, std::uint32_t v)
    {
        std::uint8_t* p = at(x, y);
        for (int c = 0; c < 4; ++c)
            p[c] = static_cast<std::uint8_t>(v >> (8 * c));
    }
    // Leaves the padding at the value given to the constructor, since only x below width is
    // visited.
    void fillPixels(std::uint32_t v)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                setPixel(x, y, v);
    }
};

// The same seed gives the same image on every platform, because the output of mt19937 is fixed by
// the standard and no distribution object is involved. About one channel value in four is 0 or
// 255, and the rest range over the whole byte. Padding bytes stay 0.
Image randomImage(int w, int h, unsigned seed, int padding = 0)
{
    Image img(w, h, 0, padding);
    std::mt19937 rng(seed);
    // Smooth areas with sharp steps, like a photo, so that both the overshoot
    // and the clamping paths run.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c)
                img.at(x, y)[c] = static_cast<std::uint8_t>(rng() % 4 == 0 ? (rng() & 1) * 255 : rng() % 256);
    return img;
}

// The four edges are inclusive pixel positions. Both functions share one signature, which lets a
// single pointer choose between them.
bool zoomInto(const Image& s, Image& d, int left, int top, int right, int bottom, bool reference = false)
{
    auto fn = reference ? zoomImageIntoReference : zoomImageInto;
    return fn(s.bytes.data(), s.width, s.height, s.pitch, 4, d.bytes.data(), d.width, d.height, d.pitch, 4, left,
        top, right, bottom);
}

// The reference is reached through the rectangle call, with edges 0 to width - 1 and 0 to height -
// 1. The other path goes through zoomImage itself, so that the entry point without a rectangle is
// exercised too.
bool zoom(const Image& s, Image& d, bool reference = false)
{
    if (!reference)
        return zoomImage(s.bytes.data(), s.width, s.height, s.pitch, 4, d.bytes.data(), d.width, d.height, d.pitch, 4);
    return zoomInto(s, d, 0, 0, d.width - 1, d.height - 1, true);
}

struct Size {
    int w, h;
};

std::string sizeName(Size s, Size d)
{
    return std::to_string(s.w) + "x" + std::to_string(s.h) + " to " + std::to_string(d.w) + "x" + std::to_string(d.h);
}

} // namespace

TEST(Resampler, UniformImageStaysUniformAtEveryScale)
{
    // Includes pairs where one side shrinks while the other grows, such as 100 x 2 to 3 x 50,
    // sides of one pixel, an unchanged size and a change of a single pixel in each direction.
    const Size cases[][2] = {
        { { 1, 1 }, { 5, 5 } }, { { 5, 5 }, { 1, 1 } }, { { 7, 3 }, { 7, 3 } }, { { 40, 30 }, { 13, 7 } },
        { { 13, 7 }, { 40, 30 } }, { { 100, 2 }, { 3, 50 } }, { { 3, 50 }, { 100, 2 } }, { { 64, 64 }, { 63, 65 } },
        { { 2, 2 }, { 301, 1 } }, { { 999, 1 }, { 1, 1 } }, { { 1, 400 }, { 1, 3 } }, { { 17, 19 }, { 160, 120 } },
    };
    for (std::uint32_t colour : { 0xFFFFFFFFu, 0x00000000u, 0x80C03F11u }) {
        for (const auto& c : cases) {
            Image src(c[0].w, c[0].h);
            src.fillPixels(colour);
            for (bool reference : { false, true }) {
                SCOPED_TRACE(sizeName(c[0], c[1]) + (reference ? " (reference)" : "") + " colour "
                    + std::to_string(colour));
                // 0x5A5A5A5A is none of the three colours, so a destination pixel that was never
                // written counts as wrong.
                Image dst(c[1].w, c[1].h, 0x5A);
                ASSERT_TRUE(zoom(src, dst, reference));
                // Wrong pixels are counted and reported once for each case, which keeps a failure
                // on a large destination readable.
                int wrong = 0;
                for (int y = 0; y < dst.height; ++y)
                    for (int x = 0; x < dst.width; ++x)
                        wrong += dst.pixel(x, y) != colour;
                EXPECT_EQ(wrong, 0);
            }
        }
    }
}

TEST(Resampler, OnePixelUpToFiveAndBackDown)
{
    Image one(1, 1);
    one.setPixel(0, 0, 0x7F10E0C3);
    Image five(5, 5, 0x5A);
    ASSERT_TRUE(zoom(one, five));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(five.pixel(x, y), 0x7F10E0C3u) << x << "," << y;
    Image back(1, 1, 0x5A);
    ASSERT_TRUE(zoom(five, back));
    EXPECT_EQ(back.pixel(0, 0), 0x7F10E0C3u);

    // A single lit centre pixel reduced to one pixel keeps its share of the
    // catrom weights over five taps, squared for the two axes.
    Image dot(5, 5);
    dot.setPixel(2, 2, 0xFFFFFFFF);
    const auto& k = catromKernel();
    // Reducing by five divides distances by five, so the source pixels lie at 0, 0.2 and 0.4 on
    // either side of the centre. The weights 1, 0.912 and 0.696 add up to 1 + 1.824 + 1.392 =
    // 4.216. The centre therefore keeps 1 / 4.216 of its value on each axis, and 255 / 17.77
    // rounds to 14.
    double sum = k.weight(0) + 2 * k.weight(0.2) + 2 * k.weight(0.4);
    int expected = static_cast<int>(255 / (sum * sum) + 0.5);
    ASSERT_TRUE(zoom(dot, back));
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(back.at(0, 0)[c], expected, 1) << c;
}

// The destination pixel lies midway between the two source pixels, so both weigh the same and the
// mean is 127.5. The tolerance accepts 127 to 129.
TEST(Resampler, HalvingBlackAndWhiteGivesGrey)
{
    Image src(2, 1);
    src.setPixel(0, 0, 0x00000000);
    src.setPixel(1, 0, 0xFFFFFFFF);
    Image dst(1, 1);
    ASSERT_TRUE(zoom(src, dst));
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(dst.at(0, 0)[c], 128, 1) << c;
}

// Catmull-Rom overshoots at a sharp edge; the results clamp to 0 and 255
// instead of wrapping, so an enlarged step stays monotone.
TEST(Resampler, EnlargedEdgeOvershootIsClamped)
{
    Image src(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            src.setPixel(x, y, x < 2 ? 0xFF000000 : 0xFFFFFFFF);
    for (bool reference : { false, true }) {
        SCOPED_TRACE(reference ? "reference" : "fast");
        // Eight times as wide and equally high, so the step is stretched across while all rows
        // stay alike.
        Image dst(32, 3);
        ASSERT_TRUE(zoom(src, dst, reference));
        // Starts below any channel value so that the first pixel passes. After that, an overshoot
        // above 255 that wrapped would turn up as a small number and break the rising order.
        int previous = -1;
        for (int x = 0; x < 32; ++x) {
            int v = dst.at(x, 1)[0];
            EXPECT_GE(v, previous) << x;
            previous = v;
            // Alpha is 255 on both sides of the step, so the edge in the colours must not disturb
            // it.
            EXPECT_EQ(dst.at(x, 1)[3], 255) << x;
        }
        EXPECT_EQ(dst.at(0, 1)[0], 0);
        EXPECT_EQ(dst.at(31, 1)[0], 255);
    }
}

// Writes exactly the rectangle, clipped to the destination, and values inside
// are those of the same scaling on a canvas large enough for the whole rectangle.
TEST(Resampler, IntoWritesExactlyItsRectangleClippedToTheDestination)
{
    // A rectangle wholly outside the destination still counts as success: the call returns true
    // and writes nothing. The last row sits at the top of the int range, where adding 1 to right
    // or bottom would overflow although the rectangle is only 100 pixels wide.
    struct Case {
        const char* name;
        int left, top, right, bottom;
    } cases[] = {
        { "inside", 10, 20, 59, 69 },
        { "one pixel", 99, 0, 99, 0 },
        { "whole", 0, 0, 99, 79 },
        { "over the left and top", -30, -5, 20, 40 },
        { "over the right and bottom", 60, 50, 139, 109 },
        { "larger than the destination", -50, -50, 149, 129 },
        { "left of the destination", -60, 0, -1, 79 },
        { "below the destination", 0, 80, 99, 200 },
        { "far away", INT_MAX - 99, INT_MAX - 99, INT_MAX, INT_MAX },
    };
    const Image src = randomImage(37, 23, 7);
    constexpr int kMargin = 100;
    for (const auto& c : cases) {
        for (bool reference : { false, true }) {
            SCOPED_TRACE(std::string(c.name) + (reference ? " (reference)" : ""));
            // The 12 bytes of padding act as three extra columns, 100 to 102, that must keep 0x5A.
            Image dst(100, 80, 0x5A, 12);
            ASSERT_TRUE(zoomInto(src, dst, c.left, c.top, c.right, c.bottom, reference));

            // The canvas holds the rectangle shifted by kMargin, wholly inside.
            bool compare = c.left > -kMargin && c.top > -kMargin && c.right < 200 && c.bottom < 200;
            // Shifted by 100, a compared rectangle ends below 300 and fits. Two rows are not
            // compared, the one below the destination and the far one; neither writes a pixel into
            // dst, so the canvas shrinks to a single pixel for them.
            Image canvas(compare ? 300 + kMargin : 1, compare ? 300 + kMargin : 1, 0x5A);
            if (compare) {
                // Shifting the rectangle leaves its size unchanged and so the scaling too. Equal
                // pixels then prove that clipping only drops pixels and does not move the sampling
                // positions of those that remain.
                ASSERT_TRUE(zoomInto(src, canvas, c.left + kMargin, c.top + kMargin, c.right + kMargin,
                    c.bottom + kMargin, reference));
            }

            int written = 0;
            int outside = 0;
            int different = 0;
            for (int y = 0; y < dst.height; ++y) {
                // Runs to pitch / 4 rather than width, so writes into the padding are counted as
                // outside.
                for (int x = 0; x < dst.pitch / 4; ++x) {
                    bool inRect = x >= c.left && x <= c.right && y >= c.top && y <= c.bottom && x < dst.width;
                    std::uint32_t v = dst.pixel(x, y);
                    if (!inRect) {
                        outside += v != 0x5A5A5A5Au;
                        continue;
                    }
                    ++written;
                    if (compare)
                        different += v != canvas.pixel(x + kMargin, y + kMargin);
                }
            }
            // The size of the overlap, computed in 64 bits so that edges near INT_MAX cannot
            // overflow. For -30, -5, 20, 40 it is 21 by 41 pixels, and a rectangle that misses the
            // destination gives 0 or less, which is raised to 0.
            long long w = std::max(0LL, std::min<long long>(c.right, 99) - std::max(c.left, 0) + 1);
            long long h = std::max(0LL, std::min<long long>(c.bottom, 79) - std::max(c.top, 0) + 1);
            EXPECT_EQ(written, w * h);
            EXPECT_EQ(outside, 0);
            EXPECT_EQ(different, 0);
        }
    }
    // The rectangle of the example: 50 by 50 pixels.
    Image dst(100, 100, 0x5A);
    Image red(3, 3);
    red.fillPixels(0xFFFF0000);
    ASSERT_TRUE(zoomInto(red, dst, 10, 20, 59, 69));
    int red_count = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            red_count += dst.pixel(x, y) == 0xFFFF0000u;
    EXPECT_EQ(red_count, 50 * 50);
}

TEST(Resampler, FastMatchesReference)
{
    // The last two rows put a rectangle partly outside the destination. Edges -7 to 44 and 5 to
    // 70, for example, describe a picture of 52 by 66 pixels clipped to 50 by 50.
    struct Case {
        Size src, dst;
        int left, top, right, bottom; // all -1: the whole destination
        int padding;
    } cases[] = {
        { { 40, 30 }, { 16, 12 }, -1, -1, -1, -1, 0 },
        { { 16, 12 }, { 40, 30 }, -1, -1, -1, -1, 8 },
        { { 97, 61 }, { 23, 80 }, -1, -1, -1, -1, 0 },
        { { 23, 80 }, { 97, 61 }, -1, -1, -1, -1, 4 },
        { { 200, 7 }, { 9, 40 }, -1, -1, -1, -1, 0 },
        { { 9, 150 }, { 70, 5 }, -1, -1, -1, -1, 0 },
        { { 1, 1 }, { 13, 9 }, -1, -1, -1, -1, 0 },
        { { 31, 1 }, { 1, 17 }, -1, -1, -1, -1, 0 },
        { { 64, 48 }, { 64, 48 }, -1, -1, -1, -1, 0 },
        { { 120, 90 }, { 50, 50 }, -7, 5, 44, 70, 4 },
        { { 33, 45 }, { 60, 60 }, 10, -20, 80, 50, 0 },
    };
    const unsigned seed = 20261231;
    std::printf("random seed %u\n", seed);
    bool vertical = false, horizontal = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(sizeName(c.src, c.dst));
        // Adding the source width gives sources of different widths different contents, and the
        // printed seed is still enough to repeat them.
        Image src = randomImage(c.src.w, c.src.h, seed + static_cast<unsigned>(c.src.w), c.padding);
        int l = c.left, t = c.top, r = c.right, b = c.bottom;
        // Just left and top are looked at, so a real rectangle that starts at (-1, -1) cannot be
        // entered in this table.
        if (l == -1 && t == -1) {
            l = 0;
            t = 0;
            r = c.dst.w - 1;
            b = c.dst.h - 1;
        }
        Image fast(c.dst.w, c.dst.h, 0x5A, c.padding);
        Image plain(c.dst.w, c.dst.h, 0x5A, c.padding);
        ASSERT_TRUE(zoomInto(src, fast, l, t, r, b));
        ASSERT_TRUE(zoomInto(src, plain, l, t, r, b, true));
        // Compares the whole buffers. Padding is included, and both started from the same fill.
        EXPECT_EQ(fast.bytes, plain.bytes);

        // The scaling calls do not report which pass ran first, so the planner is asked again with
        // the same sizes and rectangle.
        ZoomArgs args { src.bytes.data(), src.width, src.height, src.pitch, 4, fast.bytes.data(), fast.width,
            fast.height, fast.pitch, 4, l, t, r, b };
        auto plan = planResample(args, catromKernel(), catromKernel());
        ASSERT_TRUE(plan);
        (plan->verticalFirst ? vertical : horizontal) = true;
    }
    // The table must run both pass orders.
    EXPECT_TRUE(vertical);
    EXPECT_TRUE(horizontal);
}

TEST(Resampler, RefusedArgumentsWriteNothing)
{
    std::vector<std::uint8_t> src(4 * 4 * 4, 0x77);
    // The rows begin from a valid call, 4 x 4 to 4 x 4 with a pitch of 16, and change what the
    // name says. The row over the source side cap has a pitch of INT_MAX, so a short pitch cannot
    // be what gets it refused. Edges from INT_MIN to INT_MAX span 2^32 pixels, a width that no int
    // can hold.
    struct Case {
        const char* name;
        int sw, sh, sp, sbpp;
        int dw, dh, dp, dbpp;
        int left, top, right, bottom;
        bool nullSource = false;
        bool nullDestination = false;
    } cases[] = {
        { "zero source width", 0, 4, 16, 4, 4, 4, 16, 4, 0, 0, 3, 3 },
        { "negative source height", 4, -4, 16, 4, 4, 4, 16, 4, 0, 0, 3, 3 },
        { "zero destination height", 4, 4, 16, 4, 4, 0, 16, 4, 0, 0, 3, 3 },
        { "negative destination width", 4, 4, 16, 4, -4, 4, 16, 4, 0, 0, 3, 3 },
        { "huge source", INT_MAX, INT_MAX, 16, 4, 4, 4, 16, 4, 0, 0, 3, 3 },
        { "source over the side cap", kMaxImageSide + 1, 1, INT_MAX, 4, 4, 4, 16, 4, 0, 0, 3, 3 },
        { "huge destination", 4, 4, 16, 4, INT_MAX, INT_MAX, 16, 4, 0, 0, 3, 3 },
        { "destination over the pixel cap", 4, 4, 16, 4, kMaxImageSide, kMaxImageSide, 16, 4, 0, 0, 3, 3 },
        { "short source pitch", 4, 4, 15, 4, 4, 4, 16, 4, 0, 0, 3, 3 },
        { "negative destination pitch", 4, 4, 16, 4, 4, 4, -16, 4, 0, 0, 3, 3 },
        { "three bytes a pixel", 4, 4, 16, 3, 4, 4, 16, 4, 0, 0, 3, 3 },
        { "destination of three bytes", 4, 4, 16, 4, 4, 4, 16, 3, 0, 0, 3, 3 },
        { "empty rectangle", 4, 4, 16, 4, 4, 4, 16, 4, 3, 0, 2, 3 },
        { "rectangle over the int range", 4, 4, 16, 4, 4, 4, 16, 4, INT_MIN, INT_MIN, INT_MAX, INT_MAX },
        { "rectangle over the side cap", 4, 4, 16, 4, 4, 4, 16, 4, -kMaxImageSide, 0, 1, 3 },
        { "no source", 4, 4, 16, 4, 4, 4, 16, 4, 0, 0, 3, 3, true, false },
        { "no destination", 4, 4, 16, 4, 4, 4, 16, 4, 0, 0, 3, 3, false, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> dst(4 * 4 * 4, 0x5A);
        const std::uint8_t* s = c.nullSource ? nullptr : src.data();
        std::uint8_t* d = c.nullDestination ? nullptr : dst.data();
        EXPECT_FALSE(zoomImageInto(s, c.sw, c.sh, c.sp, c.sbpp, d, c.dw, c.dh, c.dp, c.dbpp, c.left, c.top, c.right,
            c.bottom));
        EXPECT_FALSE(zoomImageIntoReference(s, c.sw, c.sh, c.sp, c.sbpp, d, c.dw, c.dh, c.dp, c.dbpp, c.left, c.top,
            c.right, c.bottom));
        // zoomImage takes the whole destination as its rectangle.
        if (static_cast<long long>(c.right) - c.left == 3) {
            // Rows that are refused for their rectangle are left out, because their other
            // arguments are valid and zoomImage would accept them. The difference is taken in 64
            // bits since INT_MAX - INT_MIN overflows an int.
            EXPECT_FALSE(zoomImage(s, c.sw, c.sh, c.sp, c.sbpp, d, c.dw, c.dh, c.dp, c.dbpp));
        }
        EXPECT_EQ(dst, std::vector<std::uint8_t>(4 * 4 * 4, 0x5A));
    }
}

// The largest sizes the caps allow scale without overrunning (one row and one
// column, so that the test stays quick).
TEST(Resampler, LargestSidesWithinTheCaps)
{
    Image wide(kMaxImageSide, 1);
    wide.fillPixels(0xFF336699);
    Image small(3, 2, 0x5A);
    ASSERT_TRUE(zoom(wide, small));
    // The last pixel is the one that depends on the far end of the source, where an index running
    // too far would show.
    EXPECT_EQ(small.pixel(2, 1), 0xFF336699u);
    Image tall(1, kMaxImageSide, 0x5A);
    // The first result is the source of the second scaling, so the colour has to survive both.
    ASSERT_TRUE(zoom(small, tall));
    EXPECT_EQ(tall.pixel(0, kMaxImageSide - 1), 0xFF336699u);
}

// The weight lists: every list adds up to exactly 1.0 in 14-bit fixed point,
// horizontal lists carry no zero weight at either end, a one-pixel source
// gives one full tap, and the pass order follows the operation counts.
TEST(ResamplePlan, WeightListsAndPassOrder)
{
    const std::uint8_t pixel[4] = {};
    struct Case {
        const char* name;
        Size src, dst;
        // The expected order keeps the intermediate image small. From 100 x 10 to 10 x 10, going
        // across first leaves 100 pixels for the second pass, while going down first would leave
        // 1000. From 10 x 100 it is the other way round.
        bool verticalFirst;
    } cases[] = {
        { "one pixel up to five", { 1, 1 }, { 5, 5 }, true },
        { "same reduction on both axes", { 4000, 3000 }, { 1600, 1200 }, true },
        { "reduced across only", { 100, 10 }, { 10, 10 }, false },
        { "reduced down only", { 10, 100 }, { 10, 10 }, true },
        { "enlarged", { 7, 5 }, { 30, 31 }, false },
        { "odd reduction", { 333, 77 }, { 41, 13 }, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The plan reads no pixel, so one pixel stands for the whole source.
        ZoomArgs args { pixel, c.src.w, c.src.h, c.src.w * 4, 4, const_cast<std::uint8_t*>(pixel), c.dst.w, c.dst.h,
            c.dst.w * 4, 4, 0, 0, c.dst.w - 1, c.dst.h - 1 };
        auto plan = planResample(args, catromKernel(), catromKernel());
        ASSERT_TRUE(plan);
        EXPECT_EQ(plan->verticalFirst, c.verticalFirst);
        for (const AxisWeights* axis : { &plan->x, &plan->y }) {
            int source = axis == &plan->x ? c.src.w : c.src.h;
            // There is one weight list for each destination pixel along the axis.
            ASSERT_EQ(axis->lists.size(), static_cast<std::size_t>(axis == &plan->x ? c.dst.w : c.dst.h));
            for (const TapList& t : axis->lists) {
                ASSERT_GE(t.first, 0);
                // A list may not reach past the source. Near an edge it has to be cut to the
                // pixels that exist, and its weights still have to reach the full sum below.
                ASSERT_LE(t.first + t.count, source);
                int sum = 0;
                for (int j = 0; j < t.count; ++j)
                    sum += axis->weights[t.offset + static_cast<std::size_t>(j)];
                // The sum has no tolerance, because this is what keeps a uniform colour exactly
                // the same at any scale.
                EXPECT_EQ(sum, kWeightOne);
                if (axis == &plan->x) {
                    EXPECT_NE(axis->weights[t.offset], 0);
                    EXPECT_NE(axis->weights[t.offset + static_cast<std::size_t>(t.count - 1)], 0);
                }
            }
        }
        if (c.src.w == 1) {
            EXPECT_EQ(plan->x.maxTaps, 1);
            EXPECT_EQ(plan->x.weights[0], kWeightOne);
        }
    }
}
