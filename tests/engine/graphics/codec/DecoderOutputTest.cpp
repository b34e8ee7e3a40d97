/*
 * Pins down the two helpers that give decoded pictures their form: one allocates the rows and sets
 * their pitch, the other turns a row of source pixels into blue, green, red, alpha. Destination
 * rows are filled beforehand, so pixels that must stay as they were are checked along with those
 * written. Hand-worked rows fix the meaning of each row code, then random rows compare the
 * converter with a reference that must give the same bytes.
 */
#include "engine/graphics/codec/DecoderOutput.h"

#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Pixel = std::array<std::uint8_t, 4>; // blue, green, red, alpha

// Pixels that the call does not write come back as fill. width must be at least 1, because the row
// is reached through out[0].
std::vector<Pixel> convert(int code, const std::vector<std::uint8_t>& src, int width, const std::uint8_t* palette,
    int transparentIndex = 0, Pixel fill = { 1, 2, 3, 4 })
{
    std::vector<Pixel> out(static_cast<std::size_t>(width), fill);
    convertDecodedRow(out[0].data(), src.data(), code, width, 0, palette, transparentIndex);
    return out;
}

} // namespace

TEST(DecoderOutput, AllocatePitchRule)
{
    // A pixel takes 4 bytes, so 100 pixels need 400, which the 0x2000 flag raises to 512; 64
    // pixels need 256 and stay there.
    struct Case {
        const char* name;
        int width;
        unsigned flags;
        int pitch;
    } cases[] = {
        { "plain", 100, 0, 400 },
        { "power of two", 100, 0x2000, 512 },
        { "already a power of two", 64, 0x2000, 256 },
        { "other bits ignored", 100, 0x1000, 400 },
        { "one pixel", 1, 0x2000, 4 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int pitch = 0;
        PixelBuffer b = allocDecodedRows(c.width, 3, c.flags, &pitch);
        ASSERT_TRUE(b);
        EXPECT_EQ(pitch, c.pitch);
        b[static_cast<std::size_t>(pitch) * 3 - 1] = 0; // the whole buffer is ours (checked by ASan)
    }
}

TEST(DecoderOutput, AllocateRefusesSizesBeyondTheCaps)
{
    // A refused size must leave pitch alone, so -1 is still there after four calls. The largest
    // product allowed is 16384 * 4096, or 67108864 pixels; one row more is refused.
    int pitch = -1;
    EXPECT_FALSE(allocDecodedRows(0, 10, 0, &pitch));
    EXPECT_FALSE(allocDecodedRows(10, -1, 0, &pitch));
    EXPECT_FALSE(allocDecodedRows(16385, 1, 0, &pitch));
    EXPECT_FALSE(allocDecodedRows(16384, 16384, 0, &pitch)); // each side allowed, the product not
    EXPECT_EQ(pitch, -1);
    EXPECT_TRUE(imageSizeAllowed(16384, 4096));
    EXPECT_FALSE(imageSizeAllowed(16384, 4097));
}

TEST(DecoderOutput, RowCodes)
{
    // The palettes differ in layout: this one has four bytes an entry with blue first, rgb has
    // three with red first.
    std::uint8_t bgrx[256 * 4] = {};
    bgrx[0] = 10, bgrx[1] = 20, bgrx[2] = 30; // entry 0
    bgrx[4] = 40, bgrx[5] = 50, bgrx[6] = 60; // entry 1
    bgrx[255 * 4] = 7, bgrx[255 * 4 + 1] = 8, bgrx[255 * 4 + 2] = 9;
    std::uint8_t rgb[256 * 3] = {};
    rgb[3] = 1, rgb[4] = 2, rgb[5] = 3; // entry 1: red 1, green 2, blue 3
    // The bytes FF 7F are 0x7FFF, low byte first, and each five-bit field of 31 becomes 31 * 8 =
    // 248. In the index4 case 0x10, 0x01 gives 1, 0, 0; the last nibble lies past the width of 3.
    struct Case {
        const char* name;
        int code;
        std::vector<std::uint8_t> src;
        int width;
        const std::uint8_t* palette;
        std::vector<Pixel> expected;
    } cases[] = {
        { "grey", 0, { 0, 200 }, 2, nullptr, { { 0, 0, 0, 255 }, { 200, 200, 200, 255 } } },
        { "rgb", 1, { 1, 2, 3 }, 1, nullptr, { { 3, 2, 1, 255 } } },
        { "bgr", 2, { 1, 2, 3 }, 1, nullptr, { { 1, 2, 3, 255 } } },
        { "index8 bgrx", 3, { 1, 255 }, 2, bgrx, { { 40, 50, 60, 255 }, { 7, 8, 9, 255 } } },
        { "index8 rgb", 4, { 1 }, 1, rgb, { { 3, 2, 1, 255 } } },
        { "bgrx32", 7, { 1, 2, 3, 99 }, 1, nullptr, { { 1, 2, 3, 255 } } },
        { "555 white", 8, { 0xFF, 0x7F }, 1, nullptr, { { 248, 248, 248, 255 } } },
        { "555 red", 8, { 0x00, 0x7C }, 1, nullptr, { { 0, 0, 248, 255 } } },
        { "index4 high nibble first", 9, { 0x10, 0x01 }, 3, bgrx, { { 40, 50, 60, 255 }, { 10, 20, 30, 255 }, { 10, 20, 30, 255 } } },
        { "index1 msb first", 10, { 0x80 }, 2, bgrx, { { 40, 50, 60, 255 }, { 10, 20, 30, 255 } } },
        { "bgra32", 11, { 1, 2, 3, 4 }, 1, nullptr, { { 1, 2, 3, 4 } } },
        { "unknown code writes nothing", 12, { 0 }, 1, nullptr, { { 1, 2, 3, 4 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(convert(c.code, c.src, c.width, c.palette), c.expected);
    }
}

TEST(DecoderOutput, KeyedIndexLeavesTransparentPixelsAsTheyWere)
{
    std::uint8_t rgb[256 * 3] = {};
    rgb[6] = 9; // entry 2: red 9
    // Index 3 is the transparent one, so the outer pixels keep the fill. Index 2 is read from byte
    // 6 of the palette and written opaque.
    auto out = convert(5, { 3, 2, 3 }, 3, rgb, 3, { 11, 12, 13, 14 });
    EXPECT_EQ(out[0], (Pixel { 11, 12, 13, 14 }));
    EXPECT_EQ(out[1], (Pixel { 0, 0, 9, 255 }));
    EXPECT_EQ(out[2], (Pixel { 11, 12, 13, 14 }));
}

TEST(DecoderOutput, FillWithPaletteColourIsTransparent)
{
    std::uint8_t rgb[256 * 3] = {};
    rgb[6] = 5, rgb[7] = 6, rgb[8] = 7;
    // For this code the last argument is a byte offset into the palette, not an index: 6 is where
    // entry 2 begins. Its bytes are copied in order with alpha 0. No source is read, so it may be
    // empty.
    auto out = convert(6, {}, 2, rgb, 6);
    EXPECT_EQ(out[0], (Pixel { 5, 6, 7, 0 }));
    EXPECT_EQ(out[1], (Pixel { 5, 6, 7, 0 }));
    // An offset past the palette writes nothing.
    EXPECT_EQ(convert(6, {}, 1, rgb, 766)[0], (Pixel { 1, 2, 3, 4 }));
}

namespace {

// Source bytes that code reads for width pixels.
std::size_t sourceBytes(int code, std::size_t width)
{
    // Packed rows round up to whole bytes: 5 pixels of 4 bits take 3 bytes, 9 pixels of 1 bit take
    // 2. The default serves the codes with one byte a pixel and the unknown code.
    switch (code) {
    case kRowRgb24:
    case kRowBgr24:
        return width * 3;
    case kRowBgrx32:
    case kRowBgra32:
        return width * 4;
    case kRowRgb555:
        return width * 2;
    case kRowIndex4Bgrx:
        return (width + 1) / 2;
    case kRowIndex1Bgrx:
        return (width + 7) / 8;
    case kRowFillPaletteColor:
        return 0;
    default:
        return width;
    }
}

} // namespace

TEST(DecoderOutput, FastRowsMatchTheReference)
{
    const unsigned seed = 20261231;
    std::printf("random seed %u\n", seed);
    std::mt19937 random(seed);
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::vector<std::uint8_t> palette(256 * 4);
    // Every code, and one past the last, which writes nothing.
    for (int code = kRowGrey8; code <= kRowBgra32 + 1; ++code) {
        for (int trial = 0; trial < 300; ++trial) {
            // Short rows one by one, then any width; the rows start at any byte.
            const int width = trial < 40 ? trial + 1 : 1 + below(700);
            const std::size_t sourceOffset = static_cast<std::size_t>(below(32));
            const std::size_t destinationOffset = static_cast<std::size_t>(below(32));
            int key = below(256);
            // Here the key is a byte offset. 765 is the last one with three palette bytes left,
            // 765 to 767, so the range stops there.
            if (code == kRowFillPaletteColor)
                key = below(766);
            SCOPED_TRACE("code " + std::to_string(code) + ", width " + std::to_string(width) + ", offsets "
                + std::to_string(sourceOffset) + " and " + std::to_string(destinationOffset) + ", key "
                + std::to_string(key));
            for (auto& b : palette)
                b = static_cast<std::uint8_t>(random());
            // Exactly as long as the code reads, so that ASan sees a read past the end.
            const std::size_t used = sourceBytes(code, static_cast<std::size_t>(width));
            auto source = std::make_unique<std::uint8_t[]>(sourceOffset + used);
            for (std::size_t i = 0; i < used; ++i)
                source[sourceOffset + i] = static_cast<std::uint8_t>(random());
            // A random index meets the key only about once in 256 pixels; setting every third one
            // makes sure that rows mix kept and written pixels.
            if (code == kRowIndex8RgbKeyed)
                for (std::size_t i = 0; i < used; i += 3)
                    source[sourceOffset + i] = static_cast<std::uint8_t>(key);
            // Guard bytes on both sides of the row must stay.
            std::vector<std::uint8_t> fast(destinationOffset + static_cast<std::size_t>(width) * 4 + 16);
            for (auto& b : fast)
                b = static_cast<std::uint8_t>(random());
            // Both rows must start from the same random bytes, or pixels that neither call writes
            // would differ.
            std::vector<std::uint8_t> plain = fast;
            const std::uint8_t* from = used ? source.get() + sourceOffset : nullptr;
            convertDecodedRow(fast.data() + destinationOffset, from, code, width, 0, palette.data(), key);
            convertDecodedRowReference(plain.data() + destinationOffset, from, code, width, 0, palette.data(), key);
            ASSERT_EQ(fast, plain);
        }
    }
}
