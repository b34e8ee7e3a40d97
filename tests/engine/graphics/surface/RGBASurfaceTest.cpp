/*
 * Checks how a surface derives its layout from size and mode, and how pixel data gets in and out
 * of it. Layout tests call create and compare the description it leaves with expected numbers.
 * Copy tests feed small literal arrays through the colour and byte copies, then read the result
 * back as whole 32-bit words. The run tests encode an 8-bit mask, compare the exact bytes, and
 * decode them into a second mask of the same size. Expected values are written out by hand, so a
 * change to rounding, channel order or run format shows up as a failed number.
 */
#include "engine/graphics/surface/RGBASurface.h"

#include "engine/graphics/surface/ChannelAlpha.h"

#include <climits>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Reads one pixel as a 32-bit word with alpha in the top byte, then red, green and blue. There is
// no bounds check and the offset assumes four bytes per pixel, so x and y must lie inside a colour
// surface that has pixels.
std::uint32_t pixelAt(RGBASurface& s, int x, int y)
{
    const RendererDesc* d = s.getDesc();
    std::uint32_t v = 0;
    // memcpy avoids an unaligned or aliased read through a cast pointer. The row offset is widened
    // before the multiplication so that it is not computed in int.
    std::memcpy(&v, s.pixels() + static_cast<std::size_t>(y) * static_cast<std::size_t>(d->pitch) + 4 * x, 4);
    return v;
}

// Every field of a description but its bits, in declaration order.
std::vector<long long> layout(const RendererDesc& d)
{
    // A field added to the description has to be added here too, or comparisons made through this
    // list will pass over it.
    return { static_cast<long long>(d.format), d.width, d.height, d.pitch, d.widthShift, d.rows, d.heightShift,
        d.bytesPerPixel, d.bitsPerPixel, d.bottomUp, d.mode };
}

} // namespace

TEST(RGBASurface, CreateLaysOutEachMode)
{
    struct Case {
        const char* name;
        int width, height, pitch, mode;
        // In the texture rows a width of 100 rounds up to 128, giving shift 7 and a pitch of 128 *
        // 4 = 512, and a height of 50 rounds up to 64, giving shift 6. A pitch passed in replaces
        // the derived one but leaves the shifts alone. Mode 3 reports 64 rows while allocating
        // only 50, so the reported row count must not be used as the buffer's size there.
        int ePitch, eRows, eWidthShift, eHeightShift, eBytesPerPixel, eBitsPerPixel, eAllocatedRows;
    } cases[] = {
        { "plain", 100, 50, 0, 0, 400, 50, 0, 0, 4, 32, 50 },
        { "texture", 100, 50, 0, 1, 512, 64, 7, 6, 4, 32, 64 },
        { "texture with pitch", 100, 50, 400, 1, 400, 64, 7, 6, 4, 32, 64 },
        { "mask", 64, 64, 0, 2, 64, 64, 6, 0, -1, 8, 64 },
        { "mask of odd width", 10, 3, 0, 2, 16, 3, 4, 0, -1, 8, 3 },
        { "power-of-two rows", 100, 50, 0, 3, 512, 64, 7, 6, 4, 32, 50 },
        { "zero size texture", 0, 0, 0, 1, 8, 2, 1, 1, 4, 32, 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RGBASurface s;
        // The 77 is an arbitrary format value, checked below to pass through unchanged.
        ASSERT_TRUE(s.create(nullptr, c.width, c.height, c.pitch, c.mode, 77));
        const RendererDesc* d = s.getDesc();
        EXPECT_EQ(d->width, c.width);
        EXPECT_EQ(d->height, c.height);
        EXPECT_EQ(d->pitch, c.ePitch);
        EXPECT_EQ(d->rows, c.eRows);
        EXPECT_EQ(d->widthShift, c.eWidthShift);
        EXPECT_EQ(d->heightShift, c.eHeightShift);
        EXPECT_EQ(d->bytesPerPixel, c.eBytesPerPixel);
        EXPECT_EQ(d->bitsPerPixel, c.eBitsPerPixel);
        EXPECT_EQ(d->format, 77u);
        EXPECT_EQ(d->bottomUp, 0);
        // The description carries the pixel pointer only while the surface is locked, so it is
        // null here although pixels exist.
        EXPECT_EQ(d->bits, nullptr);
        EXPECT_EQ(s.allocatedRows(), c.eAllocatedRows);
        EXPECT_NE(s.pixels(), nullptr);
    }
}

TEST(RGBASurface, CreateAdoptsABufferAndReplacesPixels)
{
    RGBASurface s(4, 4, kSurfacePlain);
    // Four rows at the pitch of 16 passed below. A 4 by 4 texture is already a power of two each
    // way, so rounding asks for no more than this.
    PixelBuffer buffer(new std::uint8_t[16 * 4]);
    // Taken before the move, which leaves the unique pointer empty.
    std::uint8_t* raw = buffer.get();
    ASSERT_TRUE(s.create(std::move(buffer), 4, 4, 16, kSurfaceTexture, 0));
    EXPECT_EQ(s.pixels(), raw);
    EXPECT_EQ(s.lock(), raw);
    EXPECT_EQ(s.getDesc()->bits, raw);
    s.unlock();
    EXPECT_EQ(s.getDesc()->bits, nullptr);
    s.release();
    EXPECT_EQ(s.pixels(), nullptr);
    EXPECT_EQ(s.lock(), nullptr);
}

TEST(RGBASurface, ImpossibleSizesLeaveTheSurfaceEmpty)
{
    // A create that fails leaves an empty description, not the old size
    // without pixels.
    struct Case {
        const char* name;
        int width, height, pitch, mode;
    } cases[] = {
        { "negative width", -1, 4, 0, kSurfacePlain },
        { "negative height", 4, -8, 0, kSurfaceTexture },
        { "negative pitch", 4, 4, -16, kSurfacePow2Rows },
        { "most negative size", INT_MIN, INT_MIN, 0, kSurfaceMask },
        { "too wide for a 32-bit pitch", (1 << 28) + 1, 4, 0, kSurfacePlain },
        { "too wide texture", 1 << 30, 4, 0, kSurfaceTexture },
        { "too tall", 4, (1 << 30) + 1, 0, kSurfaceMask },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from a surface that has pixels shows that a failed create also drops the
        // earlier contents.
        RGBASurface s(8, 8, kSurfaceTexture);
        ASSERT_NE(s.pixels(), nullptr);
        EXPECT_FALSE(s.create(nullptr, c.width, c.height, c.pitch, c.mode, 77));
        EXPECT_EQ(layout(*s.getDesc()), layout(RendererDesc()));
        EXPECT_EQ(s.pixels(), nullptr);
        EXPECT_EQ(s.allocatedRows(), 0);
        EXPECT_EQ(s.lock(), nullptr);
        s.unlock();
    }

    RGBASurface s(8, 8, kSurfacePlain);
    // An unknown mode records the size and allocates nothing.
    EXPECT_TRUE(s.create(nullptr, 8, 8, 0, 7, 0));
    // A true result from create therefore does not guarantee pixels.
    EXPECT_EQ(s.pixels(), nullptr);
    EXPECT_EQ(s.mode(), 7);
}

TEST(RGBASurface, CopyRGBTakesAlphaFromTheChosenChannel)
{
    // Three pixels: white, black, and (200, 100, 50).
    const std::uint8_t rgb[] = { 255, 255, 255, 0, 0, 0, 200, 100, 50 };
    struct Case {
        int mode;
        // Expected alpha for the white, black and mixed pixel in turn. From mode 1 to 8, each even
        // mode is the inverse of the one before it, and the inversion comes before truncation:
        // mode 2 gives 255 - 124.38 = 130.62, stored as 130, not 131.
        int alpha[3];
    } cases[] = {
        { 0, { 255, 255, 255 } },
        { 1, { 255, 0, 124 } }, // 200*0.2999 + 100*0.587 + 50*0.114 = 124.38
        { 2, { 0, 255, 130 } }, // 255 - 255.23 truncates to 0
        { 3, { 255, 0, 200 } },
        { 4, { 0, 255, 55 } },
        { 5, { 255, 0, 100 } },
        { 6, { 0, 255, 155 } },
        { 7, { 255, 0, 50 } },
        { 8, { 0, 255, 205 } },
        { 9, { 255, 255, 255 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        RGBASurface s(3, 1, kSurfacePlain);
        s.copyRGB(rgb, 3, 1, 9, c.mode);
        EXPECT_EQ(pixelAt(s, 0, 0), (std::uint32_t(c.alpha[0]) << 24) | 0xFFFFFFu);
        EXPECT_EQ(pixelAt(s, 1, 0), std::uint32_t(c.alpha[1]) << 24);
        EXPECT_EQ(pixelAt(s, 2, 0), (std::uint32_t(c.alpha[2]) << 24) | 0xC86432u);
        // The standalone function must agree with the alpha that the copy stored.
        EXPECT_EQ(channelAlphaOf(c.mode, 200, 100, 50), c.alpha[2]);
    }
}

TEST(RGBASurface, CopyBGRFlipsAndKeysOnTheRealColour)
{
    // Two rows of two pixels, four bytes apart (BGRX), rows 10 bytes apart.
    const std::uint8_t bgr[] = {
        0x10, 0x20, 0x30, 0, 0x30, 0x20, 0x10, 0, 0, 0, //
        0x01, 0x02, 0x03, 0, 0x04, 0x05, 0x06, 0, 0, 0, //
    };
    struct Case {
        const char* name;
        bool flip, useKey;
        std::uint32_t key;
        // A key match clears alpha and keeps the colour, so 0xFF302010 becomes 0x00302010. The key
        // that must not match differs from that pixel only in its red byte.
        std::uint32_t expected[4]; // (0,0) (1,0) (0,1) (1,1)
    } cases[] = {
        { "plain", false, false, 0, { 0xFF302010, 0xFF102030, 0xFF030201, 0xFF060504 } },
        { "flipped", true, false, 0, { 0xFF030201, 0xFF060504, 0xFF302010, 0xFF102030 } },
        // The key is the pixel's 0xRRGGBB: bytes 2, 1, 0.
        { "keyed", false, true, 0x302010, { 0x00302010, 0xFF102030, 0xFF030201, 0xFF060504 } },
        { "key not matching", false, true, 0x102010, { 0xFF302010, 0xFF102030, 0xFF030201, 0xFF060504 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RGBASurface s(2, 2, kSurfacePlain);
        s.copyBGR(bgr, 2, 2, 10, 4, c.flip, c.useKey, c.key);
        EXPECT_EQ(pixelAt(s, 0, 0), c.expected[0]);
        EXPECT_EQ(pixelAt(s, 1, 0), c.expected[1]);
        EXPECT_EQ(pixelAt(s, 0, 1), c.expected[2]);
        EXPECT_EQ(pixelAt(s, 1, 1), c.expected[3]);
    }
}

TEST(RGBASurface, CopiesAreCutToTheSurface)
{
    // A source larger than the surface: only what fits is written (ASan
    // reports any write past the buffer).
    std::vector<std::uint8_t> src(64 * 64 * 4, 0xAB);
    RGBASurface s(3, 2, kSurfacePlain);
    s.copyRGB(src.data(), 64, 64, 64 * 3, 0);
    s.copyBGR(src.data(), 64, 64, 64 * 4, 4, true, false, 0);
    // The last pixel of the surface, with alpha forced to 255 by the colour copy. The byte copy
    // below also overwrites alpha, hence 0xAB in all four bytes there.
    EXPECT_EQ(pixelAt(s, 2, 1), 0xFFABABABu);
    s.copyBytes(src.data(), 64 * 4, 64, 64 * 4);
    EXPECT_EQ(pixelAt(s, 2, 1), 0xABABABABu);

    RGBASurface mask(5, 2, kSurfaceMask);
    const std::uint8_t rows[] = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 };
    mask.copyBytes(rows, 5, 2, 5);
    EXPECT_EQ(mask.pixels()[0], 1);
    // Rows are packed 5 bytes apart in the source but a pitch apart in the mask, so the last
    // source byte lands at pitch + 4.
    EXPECT_EQ(mask.pixels()[mask.getDesc()->pitch + 4], 10);
    // Colour copies do not write into a mask.
    mask.copyRGB(src.data(), 5, 2, 15, 0);
    EXPECT_EQ(mask.pixels()[0], 1);
}

TEST(RGBASurface, AlphaRunsRoundTrip)
{
    RGBASurface mask;
    ASSERT_TRUE(mask.create(nullptr, 300, 1, 0, kSurfaceMask, 0));
    std::memset(mask.lock(), 0, static_cast<std::size_t>(mask.getDesc()->pitch));
    mask.unlock();
    std::size_t length = 0;
    PixelBuffer runs = mask.encodeAlphaRuns(&length);
    ASSERT_NE(runs, nullptr);
    ASSERT_EQ(length, 4u);
    // Values 0 and 255 are each followed by a count, which fits one byte, so 300 zeros split into
    // 255 + 45.
    EXPECT_EQ(std::vector<int>(runs.get(), runs.get() + 4), (std::vector<int> { 0, 255, 0, 45 }));

    // Mixed rows: literals, runs of both extremes and a row change that ends a run.
    RGBASurface source;
    ASSERT_TRUE(source.create(nullptr, 6, 2, 0, kSurfaceMask, 0));
    const std::uint8_t values[] = { 255, 255, 7, 0, 0, 0, 0, 0, 128, 255, 1, 254 };
    source.copyBytes(values, 6, 2, 6);
    runs = source.encodeAlphaRuns(&length);
    ASSERT_NE(runs, nullptr);
    // Other values stand alone without a count. The five adjacent zeros become runs of 3 and 2
    // because the first row ends after the third.
    EXPECT_EQ(std::vector<int>(runs.get(), runs.get() + length),
        (std::vector<int> { 255, 2, 7, 0, 3, 0, 2, 128, 255, 1, 1, 254 }));

    RGBASurface decoded;
    ASSERT_TRUE(decoded.create(nullptr, 6, 2, 0, kSurfaceMask, 0));
    EXPECT_TRUE(decoded.decodeAlphaRuns(runs.get(), length));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(decoded.pixels()[y * decoded.getDesc()->pitch + x], values[y * 6 + x]);
    // Data that stops early says so.
    EXPECT_FALSE(decoded.decodeAlphaRuns(runs.get(), length - 2));
}

TEST(RGBASurface, AlphaRunsNeedAMask)
{
    RGBASurface colour(4, 4, kSurfacePlain);
    // A nonzero start shows that a refused encode resets the length.
    std::size_t length = 99;
    EXPECT_EQ(colour.encodeAlphaRuns(&length), nullptr);
    EXPECT_EQ(length, 0u);
    // One run of 16 would fill the 4 by 4 surface exactly, so the refusal comes from the mode and
    // not from the amount of data.
    const std::uint8_t runs[] = { 0, 16 };
    EXPECT_FALSE(colour.decodeAlphaRuns(runs, sizeof runs));
    RGBASurface empty;
    EXPECT_EQ(empty.encodeAlphaRuns(&length), nullptr);
    EXPECT_EQ(length, 0u);
}
