/*
 * Tests JPEG decoding from memory and from files, JPEG encoding and the signature check. Most
 * tests describe a picture in a JpegRecipe, have makeJpeg turn it into bytes, decode those through
 * decodeMemory and look at the pixels in the returned Decoded. RecordingMessageBox stands in where
 * it matters whether a failure is reported in a box or only by a null buffer. A linker wrap around
 * libjpeg's row read, armed through one global, lets a test make a chosen read deliver nothing.
 */
#include "engine/graphics/codec/JpegCodec.h"

#include "engine/graphics/codec/AlphaRuns.h"
#include "platform/base/RecordingMessageBox.h"
#include "tests/support/JpegFixture.h"
#include "tests/support/NarrowRows.h"
#include "tests/support/TempDir.h"
#include "platform/base/Files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" {
#include <jpeglib.h>
}

// This test binary is linked with --wrap=jpeg_read_scanlines, so that the
// decoder's row reads come here: a source that suspends (has no bytes yet)
// makes the library return 0 rows, which can be asked for at one row.
namespace {
// Zero-based row whose read is to return nothing, or -1 for normal reads. It serves one read only:
// the wrapper sets it back to -1 when it fires.
int g_suspendAtRow = -1;
} // namespace

// With --wrap the linker sends calls of jpeg_read_scanlines to the __wrap_ name and resolves the
// __real_ name to the library's function. Both need C linkage, as the linker matches the plain
// symbol names.
extern "C" JDIMENSION __real_jpeg_read_scanlines(j_decompress_ptr cinfo, JSAMPARRAY rows, JDIMENSION maxRows);

extern "C" JDIMENSION __wrap_jpeg_read_scanlines(j_decompress_ptr cinfo, JSAMPARRAY rows, JDIMENSION maxRows)
{
    // output_scanline counts the rows already delivered, so it is also the index of the next one:
    // at 3, rows 0 to 2 are out and row 3 is being asked for. The test for -1 comes first because
    // the cast would turn a negative value into a huge row number.
    if (g_suspendAtRow >= 0 && cinfo->output_scanline == static_cast<JDIMENSION>(g_suspendAtRow)) {
        g_suspendAtRow = -1;
        return 0;
    }
    return __real_jpeg_read_scanlines(cinfo, rows, maxRows);
}

namespace {

// Owns the decoded pixels together with the size and pitch the decoder reported. Pixels take 4
// bytes in blue, green, red, alpha order, and rows must be reached through pitch, which can be
// larger than width * 4.
struct Decoded {
    PixelBuffer pixels;
    int width = 0, height = 0, pitch = 0;
    const std::uint8_t* at(int x, int y) const { return pixels.get() + y * pitch + x * 4; }
};

Decoded decodeMemory(const std::vector<std::uint8_t>& jpeg, ApplyAlphaFn alpha = applyAlphaRuns, unsigned flags = 0)
{
    Decoded d;
    // An exactly sized heap copy, so that ASan sees any read past the end.
    auto copy = std::make_unique<std::uint8_t[]>(jpeg.size());
    std::copy(jpeg.begin(), jpeg.end(), copy.get());
    // The input copy is freed when this function returns, so the decoded pixels must not refer to
    // it.
    d.pixels = decodeJpegMemory(copy.get(), jpeg.size(), &d.width, &d.height, &d.pitch, flags, allocDecodedRows,
        convertDecodedRow, alpha);
    return d;
}

std::vector<std::uint8_t> solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    JpegRecipe recipe;
    recipe.width = w;
    recipe.height = h;
    recipe.sample = [=](int, int, int c) { return c == 0 ? r : c == 1 ? g : b; };
    return makeJpeg(recipe);
}

// Takes the colours in memory order, blue first. They get a tolerance because JPEG is lossy, while
// alpha is compared exactly because it does not go through the JPEG compression.
void expectNear(const std::uint8_t* px, int b, int g, int r, int a, int tolerance = 3)
{
    EXPECT_NEAR(px[0], b, tolerance);
    EXPECT_NEAR(px[1], g, tolerance);
    EXPECT_NEAR(px[2], r, tolerance);
    EXPECT_EQ(px[3], a);
}

} // namespace

TEST(JpegDecode, ColourImageFromMemoryAndFile)
{
    auto jpeg = solid(5, 3, 200, 100, 50);
    // Five pixels need 5 * 4 = 20 bytes. With flags 0x2000 the pitch is 32, with flags 0 further
    // down it is 20, so the two results are compared row by row over 20 bytes and not as one
    // block.
    Decoded m = decodeMemory(jpeg, applyAlphaRuns, 0x2000);
    ASSERT_TRUE(m.pixels);
    EXPECT_EQ(m.width, 5);
    EXPECT_EQ(m.height, 3);
    EXPECT_EQ(m.pitch, 32);
    expectNear(m.at(4, 2), 50, 100, 200, 255);

    TempDir dir;
    writeBytes(dir.file("a.jpg"), jpeg);
    Decoded f;
    f.pixels = decodeJpegFile(dir.file("a.jpg").c_str(), &f.width, &f.height, &f.pitch, 0, allocDecodedRows,
        convertDecodedRow, applyAlphaRuns);
    ASSERT_TRUE(f.pixels);
    EXPECT_EQ(f.pitch, 20);
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(0, std::memcmp(f.at(0, y), m.at(0, y), 20));
}

TEST(JpegDecode, GreyscaleHasEqualChannels)
{
    JpegRecipe recipe;
    recipe.components = 1;
    recipe.width = 8;
    recipe.height = 8;
    // The ramp ends at 7 * 30 = 210, which still fits in a byte.
    recipe.sample = [](int x, int, int) { return static_cast<std::uint8_t>(x * 30); };
    Decoded d = decodeMemory(makeJpeg(recipe));
    ASSERT_TRUE(d.pixels);
    for (int x = 0; x < 8; ++x) {
        const std::uint8_t* p = d.at(x, 4);
        EXPECT_EQ(p[0], p[1]);
        EXPECT_EQ(p[1], p[2]);
        EXPECT_EQ(p[3], 255);
    }
    EXPECT_NEAR(d.at(7, 0)[0], 210, 6);
}

TEST(JpegDecode, ProgressiveMatchesBaseline)
{
    JpegRecipe recipe;
    recipe.width = 40;
    recipe.height = 24;
    // The highest quality keeps rounding losses small, so that both encodings of the same picture
    // stay within 4 of each other.
    recipe.quality = 100;
    Decoded base = decodeMemory(makeJpeg(recipe));
    recipe.progressive = true;
    Decoded prog = decodeMemory(makeJpeg(recipe));
    ASSERT_TRUE(base.pixels && prog.pixels);
    for (int y = 0; y < 24; y += 5)
        for (int x = 0; x < 40; x += 7)
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(base.at(x, y)[c], prog.at(x, y)[c], 4);
}

TEST(JpegDecode, PrivateAlphaMarker)
{
    // Pixels are listed row by row for a 3 x 2 image. In the marker data a nonzero byte is the
    // alpha of one pixel, and a 0 is followed by a count of transparent pixels: 10, 20, 30, 0, 3
    // gives 10, 20, 30, 0, 0, 0. Pixels that the runs do not reach stay at 255, as does the whole
    // image when the marker is not accepted or there is no alpha callback.
    struct Case {
        const char* name;
        std::vector<JpegMarker> markers;
        ApplyAlphaFn alpha;
        std::vector<int> expected; // alpha of the six pixels
    } cases[] = {
        { "runs make every pixel transparent", { alphaMarker({ 0, 3, 0, 3 }) }, applyAlphaRuns, { 0, 0, 0, 0, 0, 0 } },
        { "without an alpha callback", { alphaMarker({ 0, 3, 0, 3 }) }, nullptr, { 255, 255, 255, 255, 255, 255 } },
        { "single values", { alphaMarker({ 10, 20, 30, 0, 3 }) }, applyAlphaRuns, { 10, 20, 30, 0, 0, 0 } },
        { "another identifier", { { 0xEF, { 'Z', 'R', 'Q', '7', 'X', 'X', 'X', 'X', 2, 0, 0, 6 } } }, applyAlphaRuns,
            { 255, 255, 255, 255, 255, 255 } },
        { "first of two markers wins", { alphaMarker({ 0, 3, 0, 3 }), alphaMarker({ 7, 7, 7, 7, 7, 7 }) }, applyAlphaRuns,
            { 0, 0, 0, 0, 0, 0 } },
        { "run length longer than the marker", { alphaMarker({ 0, 3, 0, 3 }, 500) }, applyAlphaRuns,
            { 255, 255, 255, 255, 255, 255 } },
        { "marker too short for its length field", { { 0xEF, { 'Z', 'R', 'Q', '7', 'A', 'L', 'P', 'A', 4 } } },
            applyAlphaRuns, { 255, 255, 255, 255, 255, 255 } },
        { "runs shorter than the image", { alphaMarker({ 0, 2 }) }, applyAlphaRuns, { 0, 0, 255, 255, 255, 255 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        JpegRecipe recipe;
        recipe.width = 3;
        recipe.height = 2;
        recipe.markers = c.markers;
        Decoded d = decodeMemory(makeJpeg(recipe), c.alpha);
        ASSERT_TRUE(d.pixels);
        std::vector<int> got;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                got.push_back(d.at(x, y)[3]);
        EXPECT_EQ(got, c.expected);
    }
}

TEST(JpegDecode, CmykIsConvertedToRgb)
{
    JpegRecipe recipe;
    recipe.width = 8;
    recipe.height = 8;
    recipe.components = 4;
    // Adobe CMYK stores inverted inks: no cyan, full magenta and yellow, no black is red.
    recipe.sample = [](int, int, int c) -> std::uint8_t { return c == 0 || c == 3 ? 255 : 0; };
    Decoded d = decodeMemory(makeJpeg(recipe));
    ASSERT_TRUE(d.pixels);
    // Red in blue, green, red order is 0, 0, 255.
    expectNear(d.at(3, 3), 0, 0, 255, 255, 4);
}

// The standard row conversion takes libjpeg's BGRA output straight into the
// buffer; any other callback gets libjpeg's rows. Both must give the same bytes.
void convertThroughCallback(std::uint8_t* d, const std::uint8_t* s, int code, int width, unsigned flags,
    const std::uint8_t* palette, int transparentIndex)
{
    // The forwarding function exists for its different address. Passing convertDecodedRow itself
    // would take the straight way again, and the test would compare that way with itself.
    convertDecodedRow(d, s, code, width, flags, palette, transparentIndex);
}

TEST(JpegDecode, StraightRowsMatchConvertedRows)
{
    struct Case {
        const char* name;
        int width, height, components;
        bool progressive;
    } cases[] = {
        { "colour", 173, 97, 3, false },
        { "one pixel", 1, 1, 3, false },
        { "one row", 61, 1, 3, false },
        { "progressive colour", 50, 33, 3, true },
        { "greyscale", 37, 29, 1, false },
        { "progressive greyscale", 18, 41, 1, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        JpegRecipe recipe;
        recipe.width = c.width;
        recipe.height = c.height;
        recipe.components = c.components;
        recipe.progressive = c.progressive;
        recipe.quality = 85;
        const auto jpeg = makeJpeg(recipe);
        for (unsigned flags : { 0u, 0x2000u }) {
            Decoded straight = decodeMemory(jpeg, applyAlphaRuns, flags);
            Decoded converted;
            converted.pixels = decodeJpegMemory(jpeg.data(), jpeg.size(), &converted.width, &converted.height,
                &converted.pitch, flags, allocDecodedRows, convertThroughCallback, applyAlphaRuns);
            ASSERT_TRUE(straight.pixels && converted.pixels);
            ASSERT_EQ(straight.width, c.width);
            ASSERT_EQ(straight.height, c.height);
            ASSERT_EQ(straight.pitch, converted.pitch);
            // Only width * 4 bytes of a row are compared, since a pitch can include padding that
            // holds no pixels.
            for (int y = 0; y < c.height; ++y)
                ASSERT_EQ(0, std::memcmp(straight.at(0, y), converted.at(0, y), static_cast<std::size_t>(c.width) * 4))
                    << "row " << y;
        }
    }
}

TEST(JpegDecode, TruncatedFilesWriteNothingToStandardError)
{
    JpegRecipe recipe;
    recipe.width = 64;
    recipe.height = 64;
    const auto jpeg = makeJpeg(recipe);
    const std::size_t sos = firstScanOffset(jpeg);
    // An offset of 0 would make the first cut an empty buffer instead of a file with headers and
    // no scan.
    ASSERT_GT(sos, 0u);
    const auto cutAt = [&](std::size_t size) {
        return std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(size));
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> data;
        bool decodes; // else null after one "JPEG Fatal Error" box
    } cases[] = {
        { "cut before the first scan", cutAt(sos), false },
        { "cut inside the scan: the rest is filled", cutAt(sos + (jpeg.size() - sos) / 2), true },
        { "only the signature", cutAt(2), false },
    };
    TempDir dir;
    for (const auto& c : cases) {
        writeBytes(dir.file("cut.jpg"), c.data);
        for (bool fromFile : { false, true }) {
            SCOPED_TRACE(std::string(c.name) + (fromFile ? " (file)" : " (memory)"));
            RecordingMessageBox boxes;
            // libjpeg's default error manager prints to standard error, so the capture has to
            // start before the decode and be read after it.
            testing::internal::CaptureStderr();
            Decoded d;
            if (fromFile)
                d.pixels = decodeJpegFile(dir.file("cut.jpg").c_str(), &d.width, &d.height, &d.pitch, 0,
                    allocDecodedRows, convertDecodedRow, applyAlphaRuns);
            else
                d = decodeMemory(c.data);
            EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
            EXPECT_EQ(static_cast<bool>(d.pixels), c.decodes);
            const auto calls = boxes.calls();
            // Must be an ASSERT, because calls[0] below may only be read when there is one call.
            ASSERT_EQ(calls.size(), c.decodes ? 0u : 1u);
            if (c.decodes) {
                EXPECT_EQ(d.width, 64);
                EXPECT_EQ(d.height, 64);
            } else {
                EXPECT_EQ(calls[0].caption, "JPEG Fatal Error");
                EXPECT_EQ(calls[0].style, MB_ICONSTOP);
            }
        }
    }
}

TEST(JpegDecode, ARowReadThatReturnsNoRowEndsTheDecode)
{
    const auto jpeg = solid(8, 6, 200, 100, 50);
    struct Case {
        const char* name;
        int row;
    } cases[] = { { "before the first row", 0 }, { "in the middle", 3 }, { "at the last row", 5 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMessageBox boxes;
        g_suspendAtRow = c.row;
        Decoded d = decodeMemory(jpeg);
        // The wrapper puts -1 back when it fires, so any other value means the decode never asked
        // for that row.
        EXPECT_EQ(g_suspendAtRow, -1) << "the row was never read";
        // Disarms a hook that did not fire, which would otherwise hit the clean decode below.
        g_suspendAtRow = -1;
        // The hook fires once, so a decoder that simply asked again would get its rows and return
        // pixels. The result must be null, and without the box that a fatal JPEG error shows.
        EXPECT_FALSE(d.pixels);
        EXPECT_EQ(boxes.count(), 0u);
        // The decoder is left in no state that the next decode sees.
        ASSERT_TRUE(decodeMemory(jpeg).pixels);
    }
}

TEST(JpegDecode, ProgressiveScansAreLimited)
{
    // The limit is inclusive: 500 scans decode, 501 end in a fatal error box.
    struct Case {
        const char* name;
        int scans;
        bool decodes;
    } cases[] = { { "at the limit", 500, true }, { "past the limit", 501, false }, { "every bit", 704, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        JpegRecipe recipe;
        recipe.width = 8;
        recipe.height = 8;
        recipe.components = 1;
        recipe.scans = c.scans;
        RecordingMessageBox boxes;
        Decoded d = decodeMemory(makeJpeg(recipe));
        EXPECT_EQ(static_cast<bool>(d.pixels), c.decodes);
        auto calls = boxes.calls();
        ASSERT_EQ(calls.size(), c.decodes ? 0u : 1u);
        if (!c.decodes) {
            EXPECT_EQ(calls[0].caption, "JPEG Fatal Error");
        }
    }
}

TEST(JpegDecode, NullArgumentsAndMissingFilesFailSilently)
{
    RecordingMessageBox boxes;
    int w, h, p;
    // Just the signature. Decoding it would end in a fatal error box, as the truncation test
    // shows, so the count of 0 boxes also proves that null callbacks are refused before any
    // decoding. A null alpha callback is allowed and is not what makes these calls fail.
    const std::uint8_t data[] = { 0xFF, 0xD8 };
    EXPECT_FALSE(decodeJpegMemory(nullptr, 2, &w, &h, &p, 0, allocDecodedRows, convertDecodedRow, nullptr));
    EXPECT_FALSE(decodeJpegMemory(data, 2, &w, &h, &p, 0, nullptr, convertDecodedRow, nullptr));
    EXPECT_FALSE(decodeJpegMemory(data, 2, &w, &h, &p, 0, allocDecodedRows, nullptr, nullptr));
    EXPECT_FALSE(decodeJpegFile("/no/such/file.jpg", &w, &h, &p, 0, allocDecodedRows, convertDecodedRow, nullptr));
    EXPECT_EQ(boxes.count(), 0u);
}

TEST(JpegDecode, PitchShorterThanARowIsRefused)
{
    RecordingMessageBox boxes;
    const auto jpeg = solid(8, 4, 10, 200, 30);
    int w = 0, h = 0, p = 0;
    // A row of 8 pixels takes 32 bytes, and a buffer with a shorter pitch cannot hold it. The
    // refusal is a null result with no box.
    EXPECT_FALSE(decodeJpegMemory(jpeg.data(), jpeg.size(), &w, &h, &p, 0, allocNarrowRows, convertDecodedRow,
        nullptr));
    EXPECT_EQ(boxes.count(), 0u);
}

TEST(JpegDecode, OversizedHeaderIsRefusedBeforeDecoding)
{
    JpegRecipe recipe;
    recipe.width = 16;
    recipe.height = 16;
    auto jpeg = makeJpeg(recipe);
    // Patch the frame header (SOF0: FF C0, length, precision, height, width) to 20000 x 20000.
    for (std::size_t i = 0; i + 8 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            // Sizes are stored high byte first: 0x4E20 is 78 * 256 + 32 = 20000. Height starts 5
            // bytes after the FF, behind the marker, the two length bytes and the precision; width
            // follows it. The loop bound keeps i + 8 inside the data.
            jpeg[i + 5] = 0x4E, jpeg[i + 6] = 0x20;
            jpeg[i + 7] = 0x4E, jpeg[i + 8] = 0x20;
            break;
        }
    }
    RecordingMessageBox boxes;
    EXPECT_FALSE(decodeMemory(jpeg).pixels);
}

TEST(JpegEncode, RoundTripAndFailures)
{
    TempDir dir;
    // 2 x 2, blue, green, red, alpha bytes; alpha is dropped.
    const std::uint8_t px[] = { 0, 0, 255, 10, 0, 255, 0, 20, 255, 0, 0, 30, 255, 255, 255, 40 };
    std::string path = dir.file("out.jpg");
    ASSERT_TRUE(encodeJpegFile(path.c_str(), 90, px, 2, 2, 8));
    Decoded d;
    d.pixels = decodeJpegFile(path.c_str(), &d.width, &d.height, &d.pitch, 0, allocDecodedRows, convertDecodedRow,
        applyAlphaRuns);
    ASSERT_TRUE(d.pixels);
    EXPECT_EQ(d.width, 2);
    EXPECT_EQ(d.height, 2);
    // The input alphas 10 to 40 are gone: the file has none, so the decoder fills in 255. The
    // index runs along rows, so i = 2 is x 0, y 1.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(d.at(i % 2, i / 2)[3], 255);

    EXPECT_FALSE(encodeJpegFile(dir.file("missing/out.jpg").c_str(), 90, px, 2, 2, 8));
    // Two pixels need 8 bytes, so a pitch of 4 would make rows overlap.
    EXPECT_FALSE(encodeJpegFile(path.c_str(), 90, px, 2, 2, 4)); // pitch below the row
    EXPECT_FALSE(encodeJpegFile(path.c_str(), 90, nullptr, 2, 2, 8));
}

TEST(JpegType, Signature)
{
    int sub = -1, err = -1;
    const std::uint8_t yes[] = { 0xFF, 0xD8 };
    const std::uint8_t no[] = { 0xFF, 0xD9 };
    EXPECT_TRUE(isJpeg(yes, 2, &sub, &err));
    EXPECT_EQ(err, 0);
    EXPECT_FALSE(isJpeg(no, 2, &sub, &err));
    EXPECT_EQ(err, 1);
    // The buffer does hold a full signature, but the stated size of 1 must win over what lies
    // behind it.
    EXPECT_FALSE(isJpeg(yes, 1, &sub, &err));
}
