/*
 * Builds GIF streams from recipes, decodes them and compares canvas, delay and alpha with values
 * worked out from the recipe. decode asks for one frame by index, decodeGifFrameFile does the same
 * from disk, and streamFrames walks a GifDecoder until nextFrame returns nothing. A requested
 * frame shows the canvas after the earlier frames have been drawn and disposed of, so tests of
 * disposal look at a later frame. Private alpha blocks are tried both inside whole GIFs and
 * directly through applyGifPrivateAlpha, where recordAlpha leaves what it was handed in
 * g_alphaCall. Other tests cover clipping, damaged data and the pixel budget.
 */
#include "engine/graphics/codec/GifDecoder.h"

#include "engine/graphics/codec/AlphaRuns.h"
#include "tests/support/GifWriter.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// delay starts at -1, which a decoded frame should replace, so a test can tell a written 0 from an
// untouched field. pixels is null when the frame could not be decoded.
struct Decoded {
    PixelBuffer pixels;
    int width = 0, height = 0, pitch = 0, delay = -1;
    // Returns 0xAARRGGBB as stored, with the colour kept even where alpha is 0. The private alpha
    // test relies on that to check colour and alpha separately.
    std::uint32_t at(int x, int y) const
    {
        const std::uint8_t* p = pixels.get() + y * pitch + x * 4;
        return static_cast<std::uint32_t>(p[3]) << 24 | p[2] << 16 | p[1] << 8 | p[0];
    }
};

// A null alpha callback leaves private alpha blocks unapplied. Width, height and pitch are outputs
// here, since a GIF decodes at the size of its screen.
Decoded decode(const Bytes& gif, int frame = 0, ApplyAlphaFn alpha = applyAlphaRuns, unsigned flags = 0)
{
    Decoded d;
    // An exactly sized heap copy, so that ASan sees any read past the end.
    auto copy = std::make_unique<std::uint8_t[]>(gif.size());
    std::copy(gif.begin(), gif.end(), copy.get());
    d.pixels = decodeGifFrame(copy.get(), gif.size(), frame, &d.delay, &d.width, &d.height, &d.pitch, flags,
        allocDecodedRows, convertDecodedRow, alpha);
    return d;
}

std::uint32_t opaque(std::uint32_t rgb) { return 0xFF000000u | rgb; }

std::vector<std::uint32_t> colours(std::size_t n)
{
    std::vector<std::uint32_t> t;
    // The multiplier is odd, so different indexes can't give the same 24-bit colour, and a wrong
    // index always shows as a wrong pixel. Index 0 gives 0x102030 and index 1 gives 0x4B3F37.
    for (std::size_t i = 0; i < n; ++i)
        t.push_back(static_cast<std::uint32_t>((i * 0x3B1F07u + 0x102030u) & 0xFFFFFFu));
    return t;
}

// A frame of one index; count caps the pixels written (data that ends early).
GifFrameRecipe frame(int left, int top, int w, int h, std::uint8_t index, std::size_t count = SIZE_MAX)
{
    GifFrameRecipe f;
    f.left = left;
    f.top = top;
    f.width = w;
    f.height = h;
    // The sides are widened before they are multiplied, as 65535 * 65535 overflows an int. With a
    // count of 100 such a frame stores 100 indexes instead of four billion.
    f.indexes.assign(std::min(count, static_cast<std::size_t>(w) * static_cast<std::size_t>(h)), index);
    return f;
}

// Works on its own copy, so one valid stream can serve many cases. An offset past the end throws
// instead of writing outside the data.
Bytes withByteAt(Bytes b, std::size_t at, std::uint8_t v)
{
    b.at(at) = v;
    return b;
}

Bytes noise(int w, int h, unsigned colourCount, std::mt19937& rng, int smoothness)
{
    Bytes b;
    std::uint8_t v = 0;
    for (int i = 0; i < w * h; ++i) {
        // A new index is drawn with a chance of one in smoothness. The value 1 draws one for each
        // pixel, while 8 gives runs of about eight pixels, which build long LZW strings.
        if (rng() % static_cast<unsigned>(smoothness) == 0)
            v = static_cast<std::uint8_t>(rng() % colourCount);
        b.push_back(v);
    }
    return b;
}

// Checks just the frame's own rectangle, which has to lie on the screen. Mismatches are counted so
// that a broken frame gives one failure instead of thousands.
void expectPicture(const Decoded& d, const GifFrameRecipe& f, const std::vector<std::uint32_t>& table)
{
    ASSERT_TRUE(d.pixels);
    int wrong = 0;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            if (d.at(f.left + x, f.top + y) != opaque(table[f.indexes[static_cast<std::size_t>(y * f.width + x)]]))
                ++wrong;
    EXPECT_EQ(wrong, 0);
}

} // namespace

TEST(GifDecode, SingleFramesOfEveryTableSizeAndCodeWidth)
{
    const unsigned seed = 1105;
    // Printed so that a failing run shows which seed it used. The cases share one generator, so
    // adding or moving a case changes the data of those after it.
    std::printf("seed %u\n", seed);
    std::mt19937 rng(seed);
    struct Case {
        const char* name;
        int w, h;
        std::size_t tableSize;
        // Small values keep strings short and add a table entry with nearly each code. 200 by 120
        // pixels of pure noise thus pass the 4096 codes that a 12-bit code can name.
        int smoothness; // 1: noise that fills the LZW table and clears it
        bool local;
        std::size_t subBlockSize;
    } cases[] = {
        { "two colours", 7, 5, 2, 2, false, 255 },
        { "four colours", 9, 9, 4, 3, false, 255 },
        { "sixteen colours in a local table", 31, 17, 16, 2, true, 255 },
        { "256 colours of noise that fill the code table", 200, 120, 256, 1, false, 255 },
        { "256 colours smooth", 150, 90, 256, 8, true, 255 },
        { "one-byte sub-blocks", 40, 30, 64, 2, false, 1 },
        { "one pixel", 1, 1, 2, 1, false, 255 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GifRecipe s;
        s.width = c.w;
        s.height = c.h;
        s.subBlockSize = c.subBlockSize;
        GifFrameRecipe f = frame(0, 0, c.w, c.h, 0);
        f.indexes = noise(c.w, c.h, static_cast<unsigned>(c.tableSize), rng, c.smoothness);
        const auto table = colours(c.tableSize);
        // The global table gets two entries only, so an index above 1 comes out wrong if the
        // decoder ignores the local table.
        if (c.local) {
            s.globalTable = colours(2);
            f.localTable = table;
        } else {
            s.globalTable = table;
        }
        s.frames = { f };
        Decoded d = decode(makeGif(s), 0, applyAlphaRuns, kDecodePow2Pitch);
        ASSERT_TRUE(d.pixels);
        EXPECT_EQ(d.width, c.w);
        EXPECT_EQ(d.height, c.h);
        // Without a graphic control block the delay is reported as 0.
        EXPECT_EQ(d.delay, 0);
        // A power of two has a single bit set, so it shares none with the number below it. 200
        // pixels take 800 bytes and get a pitch of 1024, and 1024 & 1023 is 0.
        EXPECT_EQ(d.pitch & (d.pitch - 1), 0);
        expectPicture(d, f, table);
    }
}

TEST(GifDecode, InterlacedFramesMatchPlainOnes)
{
    std::mt19937 rng(7);
    // Interlacing stores rows 0, 8, 16 and so on, then 4, 12, then 2, 6, 10, then the odd rows. A
    // height of 1 leaves the last three passes empty; the fourth gets its first row at height 2,
    // the third at 3 and the second at 5. The larger heights end in the middle of different
    // passes.
    for (int h : { 1, 2, 3, 4, 5, 7, 8, 9, 12, 17, 33 }) {
        SCOPED_TRACE(h);
        GifRecipe s;
        s.width = 6;
        s.height = h;
        s.globalTable = colours(16);
        GifFrameRecipe f = frame(0, 0, 6, h, 0);
        f.indexes = noise(6, h, 16, rng, 2);
        // The recipe's indexes stay in order from top to bottom, so the comparison is the same as
        // for a plain frame. Only the order in the stream changes.
        f.interlaced = true;
        s.frames = { f };
        expectPicture(decode(makeGif(s)), f, s.globalTable);
    }
}

TEST(GifDecode, AnimationComposesEachDisposal)
{
    // Frame 0 fills a 6x4 screen with index 1; frame 1 paints a 2x2 square
    // of index 2 at (1, 1) with the disposal under test; frame 2 paints
    // index 3 at (4, 2).
    const auto table = colours(4);
    // Restoring to background clears to transparent, not to a table colour. Restoring to previous
    // brings back what frame 0 left there, index 1. The undefined value 5 acts like keep.
    struct Case {
        const char* name;
        int disposal;
        std::uint32_t underFrame1; // what frame 2 shows where frame 1 stood
    } cases[] = {
        { "no disposal", 0, opaque(table[2]) },
        { "keep", 1, opaque(table[2]) },
        { "restore to background", 2, 0 },
        { "restore to previous", 3, opaque(table[1]) },
        { "undefined disposal", 5, opaque(table[2]) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GifRecipe s;
        s.width = 6;
        s.height = 4;
        s.globalTable = table;
        GifFrameRecipe f0 = frame(0, 0, 6, 4, 1);
        f0.graphicControl = true;
        f0.delay = 10;
        // Extension blocks between the frames must be skipped without disturbing the graphic
        // control settings of the frame they precede.
        f0.blocksBefore = { loopExtension() };
        GifFrameRecipe f1 = frame(1, 1, 2, 2, 2);
        f1.graphicControl = true;
        f1.disposal = c.disposal;
        f1.delay = 20;
        f1.blocksBefore = { commentExtension("second") };
        GifFrameRecipe f2 = frame(4, 2, 1, 1, 3);
        f2.graphicControl = true;
        f2.delay = 30;
        s.frames = { f0, f1, f2 };
        const Bytes gif = makeGif(s);

        // The frame asked for is shown before its own disposal, so this result is the same in all
        // five cases. The disposal shows first in frame 2.
        Decoded d1 = decode(gif, 1);
        ASSERT_TRUE(d1.pixels);
        EXPECT_EQ(d1.delay, 20);
        EXPECT_EQ(d1.at(1, 1), opaque(table[2]));
        EXPECT_EQ(d1.at(0, 0), opaque(table[1]));

        Decoded d2 = decode(gif, 2);
        ASSERT_TRUE(d2.pixels);
        EXPECT_EQ(d2.delay, 30);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) {
                // The canvas is built up in drawing order: frame 0 everywhere, then the place of
                // frame 1, then the dot of frame 2. The dot at (4, 2) lies outside the 2x2 square,
                // so the two can't hide each other.
                std::uint32_t expected = opaque(table[1]);
                if (x >= 1 && x < 3 && y >= 1 && y < 3)
                    expected = c.underFrame1;
                if (x == 4 && y == 2)
                    expected = opaque(table[3]);
                EXPECT_EQ(d2.at(x, y), expected) << x << "," << y;
            }
        // The index one past the last frame gives no picture, rather than the last frame again.
        EXPECT_FALSE(decode(gif, 3).pixels);
    }
}

TEST(GifDecode, TransparentPixelsKeepTheCanvas)
{
    const auto table = colours(4);
    GifRecipe s;
    s.width = 3;
    s.height = 1;
    s.globalTable = table;
    GifFrameRecipe f0 = frame(0, 0, 3, 1, 1);
    f0.indexes = { 1, 3, 2 };
    f0.graphicControl = true;
    f0.transparentIndex = 3;
    GifFrameRecipe f1 = frame(0, 0, 3, 1, 0);
    f1.indexes = { 0, 0, 2 };
    f1.graphicControl = true;
    f1.transparentIndex = 0;
    s.frames = { f0, f1 };
    const Bytes gif = makeGif(s);
    Decoded d0 = decode(gif, 0);
    ASSERT_TRUE(d0.pixels);
    EXPECT_EQ(d0.at(0, 0), opaque(table[1]));
    // Index 3 is transparent in this frame, and nothing was drawn before it, so the empty canvas
    // shows through.
    EXPECT_EQ(d0.at(1, 0), 0u);
    EXPECT_EQ(d0.at(2, 0), opaque(table[2]));
    Decoded d1 = decode(gif, 1);
    ASSERT_TRUE(d1.pixels);
    // Frame 1 has index 0 here, which it declares transparent, so frame 0's pixel stays. At x = 1
    // neither frame has painted anything.
    EXPECT_EQ(d1.at(0, 0), opaque(table[1]));
    EXPECT_EQ(d1.at(1, 0), 0u);
    EXPECT_EQ(d1.at(2, 0), opaque(table[2]));
}

TEST(GifDecode, FramesAreClippedToTheScreen)
{
    const auto table = colours(4);
    struct Case {
        const char* name;
        GifFrameRecipe first;
        int disposal;
        int visibleLeft, visibleTop, visibleRight, visibleBottom; // of the first frame on a 5x4 screen
    } cases[] = {
        { "past the right and bottom edges", frame(3, 2, 4, 4, 2), 0, 3, 2, 5, 4 },
        { "wholly outside", frame(9, 9, 2, 2, 2), 0, 0, 0, 0, 0 },
        { "at the far corner of the 16-bit range", frame(65535, 65535, 65535, 65535, 2, 100), 0, 0, 0, 0, 0 },
        { "wider than the screen", frame(0, 1, 300, 1, 2), 0, 0, 1, 5, 2 },
        { "cleared past the edges", frame(3, 2, 4, 4, 2), 2, 0, 0, 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GifRecipe s;
        s.width = 5;
        s.height = 4;
        s.globalTable = table;
        GifFrameRecipe background = frame(0, 0, 5, 4, 1);
        GifFrameRecipe first = c.first;
        first.graphicControl = true;
        first.disposal = c.disposal;
        // The last frame repaints the corner in the colour it already has. It is there so that the
        // disposal of the frame before it gets carried out.
        s.frames = { background, first, frame(0, 0, 1, 1, 1) };
        // A clearing frame has to be judged one frame later, once its disposal has taken effect.
        // The other cases look at the frame itself.
        Decoded d = decode(makeGif(s), c.disposal == 2 ? 2 : 1);
        ASSERT_TRUE(d.pixels);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x) {
                const bool inside = x >= c.visibleLeft && x < c.visibleRight && y >= c.visibleTop && y < c.visibleBottom;
                std::uint32_t expected = inside ? opaque(table[2]) : opaque(table[1]);
                // The cleared frame starts at (3, 2) and is 4 by 4, so on a 5 by 4 screen it
                // leaves a transparent patch of columns 3 to 4 and rows 2 to 3. The visible fields
                // aren't used in this case.
                if (c.disposal == 2)
                    expected = x >= 3 && y >= 2 ? 0u : opaque(table[1]);
                EXPECT_EQ(d.at(x, y), expected) << x << "," << y;
            }
    }
}

TEST(GifDecode, FramesShareAPixelBudget)
{
    // Frames whose data is only the clear and end codes: the budget counts
    // the pixels a frame may place or clear (every frame at least 4096), not
    // the data it holds. 2^30 pixels are 256 frames of 2048 by 2048.
    const Bytes noPixels = subBlocks(lzwEncode({}, 2));
    // Gives a frame whose declared size is large while its data stays a few bytes long, so
    // hundreds of them make a small stream. A graphic control block is written only when there is
    // a disposal to declare.
    auto empty = [&](int left, int top, int w, int h, int disposal, bool interlaced) {
        GifFrameRecipe f = frame(left, top, w, h, 0, 0);
        f.rawImageData = true;
        f.imageData = noPixels;
        f.minCodeSize = 2;
        f.graphicControl = disposal != 0;
        f.disposal = disposal;
        f.interlaced = interlaced;
        return f;
    };
    // 2048 * 2048 is 2^22 pixels, so 256 such frames use up 2^30 exactly and one more goes past
    // it.
    const GifFrameRecipe full = empty(0, 0, 2048, 2048, 0, false);
    const GifFrameRecipe dot = empty(0, 0, 1, 1, 0, false);
    struct Case {
        const char* name;
        int width, height; // of the screen
        // After 255 full frames 4194304 pixels are left. 1000 restored frames at 4096 each take
        // 4096000 and fit, while 1025 dots take 4198400 and don't. A full frame that is also
        // cleared costs twice 2^22. The frame at (1024, 1024) covers only 2^20 pixels of the
        // screen, so drawing and clearing it both fit. The interlaced frame has 32768 * 32769
        // pixels, one row more than 2^30.
        std::vector<std::pair<int, GifFrameRecipe>> runs; // frames repeated; the last one is requested
        bool decodes;
    } cases[] = {
        { "256 full frames", 2048, 2048, { { 256, full } }, true },
        { "257 full frames", 2048, 2048, { { 257, full } }, false },
        { "257 quarter frames", 2048, 2048, { { 257, empty(0, 0, 2048, 512, 0, false) } }, true },
        { "rows below the screen are not decoded", 2048, 2048, { { 257, empty(0, 1024, 2048, 4096, 0, false) } },
            true },
        { "interlaced rows below the screen are", 2048, 1, { { 1, empty(0, 0, 32768, 32769, 0, true) } }, false },
        { "a cleared frame counts what it clears", 2048, 2048,
            { { 255, full }, { 1, empty(0, 0, 2048, 2048, 2, false) }, { 1, dot } }, false },
        { "a cleared frame counts its part on the screen", 2048, 2048,
            { { 255, full }, { 1, empty(1024, 1024, 65535, 65535, 2, false) }, { 1, dot } }, true },
        { "restored frames count their code table", 2048, 2048,
            { { 255, full }, { 1000, empty(0, 0, 2048, 2048, 3, false) }, { 1, dot } }, true },
        { "small frames count their code table", 2048, 2048, { { 255, full }, { 1025, dot } }, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GifRecipe s;
        s.width = c.width;
        s.height = c.height;
        s.globalTable = colours(4);
        for (const auto& [count, f] : c.runs)
            s.frames.insert(s.frames.end(), static_cast<std::size_t>(count), f);
        // Asking for the last frame makes the decoder deal with all those before it.
        EXPECT_EQ(static_cast<bool>(decode(makeGif(s), static_cast<int>(s.frames.size()) - 1).pixels), c.decodes);
    }
}

namespace {

// Alpha runs for a 3x2 screen: every pixel at one value.
Bytes flatRuns(std::uint8_t alpha)
{
    // Fully transparent and fully opaque pixels are coded as a value followed by a run length,
    // here one run of 3 for each row. Frame 0 at alpha 0 therefore takes the four bytes 0, 3, 0,
    // 3.
    if (alpha == 0 || alpha == 255)
        return { alpha, 3, alpha, 3 };
    // Other values stand for themselves, one byte for each of the six pixels.
    return Bytes(6, alpha);
}

GifRecipe twoFrames(std::vector<Bytes> blocksAfter)
{
    GifRecipe s;
    s.width = 3;
    s.height = 2;
    s.globalTable = colours(2);
    // Frame 0 is painted with index 1 and frame 1 with index 0, so the colour alone tells which
    // frame was decoded.
    s.frames = { frame(0, 0, 3, 2, 1), frame(0, 0, 3, 2, 0) };
    s.blocksAfter = std::move(blocksAfter);
    return s;
}

int alphaAt(const Decoded& d, int x, int y) { return static_cast<int>(d.at(x, y) >> 24); }

} // namespace

TEST(GifDecode, PrivateAlphaBlocks)
{
    // Frame 1's alpha data follows frame 0's 4 bytes.
    const Bytes payload = privateAlphaPayload({ flatRuns(0), { 10, 20, 30, 40, 50, 60 } }, 2);
    PrivateAlphaBlock alpa;
    alpa.payload = payload;
    alpa.frameCountByte = 2;
    PrivateAlphaBlock tr00;
    tr00.transparency = true;
    tr00.payload = payload;
    // The payload is cut into pieces of five bytes, so its length fields and alpha data run across
    // sub-blocks and have to be joined before use.
    tr00.subBlockSize = 5;
    // Its alpha of 7 occurs in no expected list, so a decoder that took the second block would be
    // noticed.
    const PrivateAlphaBlock other { true, privateAlphaPayload({ flatRuns(7), flatRuns(7) }, 2) };
    struct Case {
        const char* name;
        std::vector<Bytes> blocksAfter;
        int frame;
        ApplyAlphaFn apply;
        std::vector<int> alphas; // row by row
    } cases[] = {
        { "ZRQ7ALPA frame 1", { privateAlphaExtension(alpa) }, 1, applyAlphaRuns, { 10, 20, 30, 40, 50, 60 } },
        { "ZRQ7ALPA frame 0", { privateAlphaExtension(alpa) }, 0, applyAlphaRuns, { 0, 0, 0, 0, 0, 0 } },
        { "ZRQ7TR00 frame 1", { privateAlphaExtension(tr00) }, 1, applyAlphaRuns, { 10, 20, 30, 40, 50, 60 } },
        { "after other blocks", { loopExtension(), commentExtension("x"), privateAlphaExtension(tr00) }, 1,
            applyAlphaRuns, { 10, 20, 30, 40, 50, 60 } },
        { "only the first private block counts",
            { privateAlphaExtension(alpa), privateAlphaExtension(other) },
            1, applyAlphaRuns, { 10, 20, 30, 40, 50, 60 } },
        { "without an alpha callback", { privateAlphaExtension(alpa) }, 1, nullptr, { 255, 255, 255, 255, 255, 255 } },
        { "no private block", { loopExtension() }, 1, applyAlphaRuns, { 255, 255, 255, 255, 255, 255 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Decoded d = decode(makeGif(twoFrames(c.blocksAfter)), c.frame, c.apply);
        ASSERT_TRUE(d.pixels);
        std::vector<int> alphas;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                alphas.push_back(alphaAt(d, x, y));
        EXPECT_EQ(alphas, c.alphas);
        // Applying alpha must leave the colour bytes alone, even where alpha is 0.
        EXPECT_EQ(d.at(0, 0) & 0xFFFFFFu, colours(2)[c.frame == 0 ? 1 : 0]);
    }
}

TEST(GifDecode, PrivateAlphaIsFoundByTheBlockStructure)
{
    // Frame 1's image data holds the bytes of a private block; only the real
    // block after the frames may be taken.
    PrivateAlphaBlock fake;
    // Alpha 0 here against 128 in the real block shows which of the two was applied.
    fake.payload = privateAlphaPayload({ flatRuns(0) }, 1);
    fake.frameCountByte = 1;
    PrivateAlphaBlock real = fake;
    real.payload = privateAlphaPayload({ flatRuns(128) }, 1);
    GifRecipe s = twoFrames({ privateAlphaExtension(real) });
    s.frames[1].rawImageData = true;
    Bytes inside = privateAlphaExtension(fake);
    // The fake block sits inside the image data's sub-blocks, ahead of the real one. A plain
    // search for its identifier would find it first; a walk from block to block steps over it.
    s.frames[1].imageData = subBlocks(inside);
    // Frame 0 is requested because the image data of frame 1 no longer holds LZW codes, and the
    // alpha blocks describe just one frame.
    Decoded d = decode(makeGif(s), 0);
    ASSERT_TRUE(d.pixels);
    EXPECT_EQ(alphaAt(d, 0, 0), 128);
    EXPECT_EQ(alphaAt(d, 2, 1), 128);
}

namespace {

struct AlphaCall {
    int calls = 0;
    Bytes data;
    int frameFlag = -1;
};
// The callback has no parameter for a context, so it reports through this global. Each case resets
// it before the call.
AlphaCall g_alphaCall;

void recordAlpha(std::uint8_t*, int, int, int, const std::uint8_t* data, int frameFlag, std::size_t length)
{
    ++g_alphaCall.calls;
    // Copies the bytes, so they can be compared after the call whatever becomes of the buffer
    // behind data.
    g_alphaCall.data.assign(data, data + length);
    g_alphaCall.frameFlag = frameFlag;
}

// The extension from its block-size byte on, as the decoder hands it over.
Bytes extensionBody(const PrivateAlphaBlock& b)
{
    Bytes whole = privateAlphaExtension(b);
    // Drops the extension introducer and the label, one byte each, so that byte 0 is the block
    // size of 11.
    return Bytes(whole.begin() + 2, whole.end());
}

} // namespace

TEST(GifDecode, PrivateAlphaBlockChecks)
{
    const Bytes frame0 = { 1, 2, 3, 4 };
    const Bytes frame1 = { 5, 6, 7, 8, 9, 10 };
    const Bytes payload = privateAlphaPayload({ frame0, frame1 }, 2);
    // Starts from a valid block and applies the change last, so each case differs from the working
    // one in a single detail.
    auto alpa = [&](auto change) {
        PrivateAlphaBlock b;
        b.payload = payload;
        b.frameCountByte = 2;
        change(b);
        return extensionBody(b);
    };
    auto tr00 = [&](auto change) {
        PrivateAlphaBlock b;
        b.transparency = true;
        b.payload = payload;
        change(b);
        return extensionBody(b);
    };
    auto same = [](PrivateAlphaBlock&) {};
    // Block size, identifier, length fields and the first sub-block's length.
    constexpr std::size_t kPayloadStart = 1 + 8 + 3 + 1;
    // Frame 2's offset wraps to a real one in 32 bits: 16 + 2^31 + 2^31.
    PrivateAlphaBlock wrapping;
    // The payload starts with a 4-byte count and three 4-byte lengths, so alpha data begins at 16.
    // Bytes 7 and 11 are the top bytes of the first two lengths, which turns each 0 into 2^31.
    // Their sum is 2^32, so in 32 bits frame 2 would seem to start at 16, where its real data
    // lies.
    wrapping.payload = privateAlphaPayload({ {}, {}, { 1, 2 } }, 3);
    wrapping.payload[7] = 0x80;
    wrapping.payload[11] = 0x80;
    wrapping.frameCountByte = 3;
    const Bytes valid = alpa(same);
    struct Case {
        const char* name;
        // Byte 8 is the last letter of the identifier. kPayloadStart + 8 is the low byte of frame
        // 1's length, so 7 claims one byte more than the six stored, and + 11 is its high byte. A
        // declared length of 4 + 8 + 4 covers the count, two lengths and frame 0; the further 5
        // stop one byte short of frame 1's end.
        Bytes body;
        int frame;
        bool result;
        Bytes applied;
    } cases[] = {
        { "ZRQ7ALPA frame 0", alpa(same), 0, true, frame0 },
        { "ZRQ7ALPA frame 1", alpa(same), 1, true, frame1 },
        { "ZRQ7TR00 frame 1", tr00(same), 1, true, frame1 },
        { "ZRQ7ALPA ignores the stored count", alpa([&](PrivateAlphaBlock& b) { b.payload[0] = 9; }), 1, true, frame1 },
        { "frame index at the count", alpa(same), 2, false, {} },
        { "ZRQ7ALPA count byte 1", alpa([](PrivateAlphaBlock& b) { b.frameCountByte = 1; }), 1, false, {} },
        { "ZRQ7TR00 stored count 1", tr00([](PrivateAlphaBlock& b) { b.payload[0] = 1; }), 1, false, {} },
        { "other identifier", withByteAt(valid, 8, 'B'), 0, false, {} },
        { "block size not 11", withByteAt(valid, 0, 10), 0, false, {} },
        { "ZRQ7TR00 with an empty first sub-block", tr00([](PrivateAlphaBlock& b) { b.payload.clear(); }), 0, false, {} },
        { "declared length cuts frame 1", alpa([](PrivateAlphaBlock& b) { b.declaredLength = 4 + 8 + 4 + 5; }), 1,
            false, {} },
        { "declared length keeps frame 0", alpa([](PrivateAlphaBlock& b) { b.declaredLength = 4 + 8 + 4; }), 0, true,
            frame0 },
        { "declared length past the sub-blocks", tr00([](PrivateAlphaBlock& b) { b.declaredLength = 100000; }), 1,
            true, frame1 },
        { "frame length past the payload", withByteAt(valid, kPayloadStart + 8, 7), 1, false, {} },
        { "huge frame length", withByteAt(valid, kPayloadStart + 11, 0xFF), 1, false, {} },
        { "offsets that wrap in 32 bits", extensionBody(wrapping), 2, false, {} },
        { "ZRQ7TR00 huge count", tr00([](PrivateAlphaBlock& b) { b.payload[3] = 0xFF; }), 1, false, {} },
        { "negative frame", alpa(same), -1, false, {} },
        { "cut after the identifier", Bytes(valid.begin(), valid.begin() + 10), 0, false, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_alphaCall = {};
        // Sized exactly, so that a read past a shortened body is noticed by the sanitizer.
        auto copy = std::make_unique<std::uint8_t[]>(c.body.size());
        std::copy(c.body.begin(), c.body.end(), copy.get());
        std::uint8_t pixels[4] = {};
        // A 1x1 picture is enough, since recordAlpha doesn't touch the pixels.
        EXPECT_EQ(applyGifPrivateAlpha(copy.get(), c.body.size(), c.frame, pixels, 1, 1, 4, recordAlpha), c.result);
        // A refused block must not reach the callback at all, not even with part of its data.
        EXPECT_EQ(g_alphaCall.calls, c.result ? 1 : 0);
        if (c.result) {
            EXPECT_EQ(g_alphaCall.data, c.applied);
            EXPECT_EQ(g_alphaCall.frameFlag, 0);
        }
    }
    // Without a callback the result still tells that the block has usable data for the frame, and
    // no pixel buffer is needed.
    EXPECT_TRUE(applyGifPrivateAlpha(valid.data(), valid.size(), 1, nullptr, 0, 0, 0, nullptr));
}

TEST(GifDecode, DamagedStreamsFailCleanlyOrKeepWhatIsThere)
{
    const auto table = colours(4);
    GifRecipe good;
    good.width = 4;
    good.height = 3;
    good.globalTable = table;
    GifFrameRecipe f = frame(0, 0, 4, 3, 0);
    f.indexes = { 0, 1, 2, 3, 3, 2, 1, 0, 1, 1, 2, 2 };
    good.frames = { f };
    const Bytes gif = makeGif(good);
    // Copies the good recipe, changes one thing and writes the stream anew, where withByteAt and
    // cut damage finished bytes.
    auto with = [&](auto change) {
        GifRecipe s = good;
        change(s);
        return makeGif(s);
    };
    auto cut = [](Bytes b, std::size_t n) {
        b.resize(n);
        return b;
    };
    // Offset 36 is the length byte of the first sub-block. The table has four colours of three
    // bytes, which makes the 12.
    const std::size_t imageData = 13 + 12 + 10 + 1; // header, table, descriptor, minimum code size
    // The order matters: each value shows at least as many pixels as the one before, and the check
    // of the second pixel uses >=. Blank is a picture on which nothing was drawn, unlike Null,
    // which is no picture.
    enum Outcome { Null, Blank, FirstPixel, TwoPixels, Full };
    struct Case {
        const char* name;
        // The cut at imageData + 3 leaves two data bytes, 16 bits. They hold the clear code and
        // the indexes 0, 1 and 2 in 3 bits each, then index 3 in 4 bits because the table has
        // grown: just the first row.
        Bytes gif;
        Outcome outcome;
    } cases[] = {
        { "whole", gif, Full },
        { "no trailer", with([](GifRecipe& s) { s.trailer = false; }), Full },
        { "cut inside the header", cut(gif, 9), Null },
        { "cut inside the colour table", cut(gif, 20), Null },
        { "cut before the frame", cut(gif, 25), Null },
        { "cut inside the descriptor", cut(gif, 30), Null },
        { "cut inside the image data", cut(gif, imageData + 3), TwoPixels }, // the first row
        // The codes end with their end code before the missing bytes matter.
        { "sub-block longer than the data", withByteAt(gif, imageData, 200), Full },
        { "screen of 0 pixels", with([](GifRecipe& s) { s.width = 0; }), Null },
        { "no colour table at all", with([](GifRecipe& s) { s.globalTable.clear(); }), Null },
        { "minimum code size 0", with([](GifRecipe& s) { s.frames[0].minCodeSize = 0; }), Blank },
        { "minimum code size 12", with([](GifRecipe& s) { s.frames[0].minCodeSize = 12; }), Blank },
        { "code past the table", with([](GifRecipe& s) {
              s.frames[0].rawImageData = true;
              // Codes are 3 bits wide, lowest bit first. 0xC4 gives 4 (clear) and 0, and its last
              // two bits with the first of 0x01 give 7. Only 6 could be the next new code, so
              // decoding stops and keeps the one pixel.
              s.frames[0].imageData = subBlocks({ 0xC4, 0x01 }); // clear, 0, then 7 with 6 codes in the table
          }),
            FirstPixel },
        { "first code not in the table is read as 0", with([](GifRecipe& s) {
              s.frames[0].rawImageData = true;
              // 0x7C gives 4 (clear) and 7, then 1 with the first bit of 0x0A, whose next three
              // bits are 5, the end code. The bad code counts as index 0, so the pixels 0 and 1
              // follow.
              s.frames[0].imageData = subBlocks({ 0x7C, 0x0A }); // clear, 7, 1, end
          }),
            TwoPixels },
        { "unknown block", withByteAt(gif, 25, 0x99), Null },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Decoded d = decode(c.gif);
        if (c.outcome == Null) {
            EXPECT_FALSE(d.pixels);
            // There are no pixels to look at in this case, and at would read through the null
            // buffer.
            continue;
        }
        ASSERT_TRUE(d.pixels);
        EXPECT_EQ(d.at(0, 0), c.outcome == Blank ? 0u : opaque(table[0]));
        EXPECT_EQ(d.at(1, 0), c.outcome >= TwoPixels ? opaque(table[1]) : 0u);
        // The last index of the frame is 2, so this pixel is set only if the codes were decoded to
        // the end.
        EXPECT_EQ(d.at(3, 2), c.outcome == Full ? opaque(table[2]) : 0u);
    }
}

TEST(GifDecode, IndexesPastTheColourTableAreBlack)
{
    GifRecipe s;
    s.width = 3;
    s.height = 1;
    s.globalTable = { 0x102030, 0x405060 };
    GifFrameRecipe f = frame(0, 0, 3, 1, 0);
    f.indexes = { 1, 3, 200 };
    // Two colours would normally need 2-bit codes. A code size of 8 makes it possible to store
    // index 200, far past the table's two entries.
    f.minCodeSize = 8;
    s.frames = { f };
    Decoded d = decode(makeGif(s));
    ASSERT_TRUE(d.pixels);
    EXPECT_EQ(d.at(0, 0), 0xFF405060u);
    // Opaque black, not transparent: the pixel was drawn, though the table has no colour for its
    // index.
    EXPECT_EQ(d.at(1, 0), 0xFF000000u);
    EXPECT_EQ(d.at(2, 0), 0xFF000000u);
}

TEST(GifDecode, FilesDecodeLikeMemory)
{
    TempDir dir;
    GifRecipe s = twoFrames({});
    s.frames[1].graphicControl = true;
    s.frames[1].delay = 42;
    const Bytes gif = makeGif(s);
    writeBytes(dir.file("a.gif"), gif);
    Decoded f;
    f.pixels = decodeGifFrameFile(dir.file("a.gif").c_str(), 1, &f.delay, &f.width, &f.height, &f.pitch, 0,
        allocDecodedRows, convertDecodedRow, applyAlphaRuns);
    ASSERT_TRUE(f.pixels);
    EXPECT_EQ(f.delay, 42);
    Decoded m = decode(gif, 1);
    ASSERT_TRUE(m.pixels);
    // Both decodes use the same flags and screen, so the buffers can be compared whole.
    EXPECT_EQ(0, std::memcmp(f.pixels.get(), m.pixels.get(), static_cast<std::size_t>(m.pitch * m.height)));
    int delay = 0, w = 0, h = 0, pitch = 0;
    EXPECT_FALSE(decodeGifFrameFile(dir.file("missing.gif").c_str(), 0, &delay, &w, &h, &pitch, 0, allocDecodedRows,
        convertDecodedRow, applyAlphaRuns));
}

namespace {

// Every frame of the stream, each in its own exactly sized copy of the data.
std::vector<Decoded> streamFrames(const Bytes& gif, unsigned flags = 0)
{
    // Declared before the decoder and so destroyed after it, which keeps the data alive for each
    // nextFrame call.
    auto copy = std::make_unique<std::uint8_t[]>(gif.size());
    std::copy(gif.begin(), gif.end(), copy.get());
    std::vector<Decoded> frames;
    GifDecoder decoder;
    if (!decoder.open(copy.get(), gif.size(), flags, allocDecodedRows, convertDecodedRow, applyAlphaRuns))
        return frames;
    for (;;) {
        Decoded d;
        d.pixels = decoder.nextFrame(&d.delay, &d.width, &d.height, &d.pitch);
        // A null frame means the end of the stream as well as a failure, so callers find out about
        // a failure by comparing the number of frames.
        if (!d.pixels)
            break;
        frames.push_back(std::move(d));
    }
    Decoded after;
    EXPECT_FALSE(decoder.nextFrame(&after.delay, &after.width, &after.height, &after.pitch)) << "the end stays";
    return frames;
}

// A frame of noise that disposes as asked.
GifFrameRecipe noiseFrame(int left, int top, int w, int h, int disposal, std::mt19937& rng)
{
    GifFrameRecipe f = frame(left, top, w, h, 0);
    f.indexes = noise(w, h, 8, rng, 2);
    f.graphicControl = true;
    f.disposal = disposal;
    f.delay = static_cast<int>(rng() % 50);
    f.transparentIndex = static_cast<int>(rng() % 3) - 1; // none, 0 or 1
    return f;
}

} // namespace

// The stream keeps its canvas between frames; each frame must still be what
// decoding its index alone gives, every pixel and the delay.
TEST(GifDecode, StreamFramesEqualFramesDecodedAlone)
{
    const unsigned seed = 1107;
    std::printf("seed %u\n", seed);
    std::mt19937 rng(seed);
    auto animation = [&](std::vector<int> disposals, bool interlaced) {
        GifRecipe s;
        s.width = 9;
        s.height = 7;
        s.globalTable = colours(8);
        for (int disposal : disposals) {
            // Left goes up to 7 and top up to 5 with sides of 1 to 6, on a 9 by 7 screen. Frames
            // therefore overlap each other and often reach past the right or bottom edge.
            const int left = static_cast<int>(rng() % 8), top = static_cast<int>(rng() % 6);
            GifFrameRecipe f = noiseFrame(left, top, static_cast<int>(rng() % 6) + 1, static_cast<int>(rng() % 6) + 1,
                disposal, rng);
            f.interlaced = interlaced;
            s.frames.push_back(f);
        }
        return s;
    };
    PrivateAlphaBlock alpha;
    alpha.payload = privateAlphaPayload({ flatRuns(0), { 10, 20, 30, 40, 50, 60 }, flatRuns(200) }, 3);
    alpha.frameCountByte = 3;
    GifRecipe withAlpha = twoFrames({ privateAlphaExtension(alpha) });
    // A third frame, so that the stream has to pick a different part of the alpha data each time
    // and can't let one frame's alpha leak into the canvas of the next.
    withAlpha.frames.push_back(frame(1, 0, 1, 1, 1));
    // Restoring after the first frame has to bring back the empty canvas, as nothing was drawn
    // before it.
    GifRecipe restoredFirst = animation({ 3, 0, 2, 3 }, false);
    GifRecipe past = animation({ 0, 2, 3, 1 }, false);
    past.frames[1].left = 7;
    // The indexes stay as few as before, so the data ends early while the declared area runs to
    // column 306. Clearing has to stop at the screen's edge, column 8.
    past.frames[1].width = 300; // cleared past the right edge
    past.frames[2].top = 5;
    past.frames[2].height = 40; // restored past the bottom
    GifRecipe noColumns = animation({ 0, 3, 1 }, false);
    // The frame still counts as one of the three, so its index must not be skipped.
    noColumns.frames[1].width = 0; // restored, but it saves and restores nothing
    noColumns.frames[1].indexes.clear();
    Bytes cutInLast = makeGif(animation({ 0, 1, 2 }, false));
    // Takes away the trailer and the last bytes of the final frame's data. That frame is still
    // delivered with what could be decoded, in the stream and alone.
    cutInLast.resize(cutInLast.size() - 6);
    struct Case {
        const char* name;
        Bytes gif;
        std::size_t frames;
    } cases[] = {
        { "every disposal", makeGif(animation({ 0, 1, 2, 3, 5, 2, 3, 1, 0 }, false)), 9 },
        { "interlaced", makeGif(animation({ 2, 3, 1, 3, 2 }, true)), 5 },
        { "the first frame restored", makeGif(restoredFirst), 4 },
        { "frames past the screen", makeGif(past), 4 },
        { "a restored frame without columns", makeGif(noColumns), 3 },
        { "private alpha of each frame", makeGif(withAlpha), 3 },
        { "data that ends in the last frame", cutInLast, 3 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Decoded> frames = streamFrames(c.gif, kDecodePow2Pitch);
        ASSERT_EQ(frames.size(), c.frames);
        // Decoding by index has to end at the same frame as the stream does.
        EXPECT_FALSE(decode(c.gif, static_cast<int>(c.frames), applyAlphaRuns, kDecodePow2Pitch).pixels);
        for (std::size_t i = 0; i < frames.size(); ++i) {
            SCOPED_TRACE(i);
            const Decoded alone = decode(c.gif, static_cast<int>(i), applyAlphaRuns, kDecodePow2Pitch);
            ASSERT_TRUE(alone.pixels);
            EXPECT_EQ(frames[i].delay, alone.delay);
            ASSERT_EQ(frames[i].width, alone.width);
            ASSERT_EQ(frames[i].height, alone.height);
            ASSERT_EQ(frames[i].pitch, alone.pitch);
            int wrong = 0;
            // Compared pixel by pixel, since a power-of-two pitch leaves padding after each row: 9
            // pixels take 36 of 64 bytes.
            for (int y = 0; y < alone.height; ++y)
                for (int x = 0; x < alone.width; ++x)
                    wrong += frames[i].at(x, y) != alone.at(x, y);
            EXPECT_EQ(wrong, 0);
        }
    }
}

// Restored frames cost decoding alone only their code table, but the stream
// draws each one: it counts what it draws, so that no stream decodes more
// than 2^30 pixels.
TEST(GifDecode, StreamCountsEveryFrameItDraws)
{
    // Interlaced frames count all their rows, below the screen too: each of
    // these is half the budget, with data of only the clear and end codes.
    GifFrameRecipe restored = frame(0, 0, 32768, 16384, 0, 0);
    // The raw data holds no pixels, so the cost comes from the declared size alone: 32768 * 16384
    // is 2^29.
    restored.rawImageData = true;
    restored.imageData = subBlocks(lzwEncode({}, 2));
    restored.minCodeSize = 2;
    restored.interlaced = true;
    restored.graphicControl = true;
    restored.disposal = 3;
    GifRecipe s;
    s.width = 1;
    s.height = 1;
    s.globalTable = colours(4);
    s.frames.assign(3, restored);
    const Bytes gif = makeGif(s);
    // Frames 0 and 1 are undone before frame 2 is drawn, so they cost 4096 each and frame 2 costs
    // 2^29, well within the budget.
    EXPECT_TRUE(decode(gif, 2).pixels) << "alone, the restored frames before it are skipped";
    // Two drawn frames reach 2^30 exactly, which is still allowed. The third would go past it and
    // ends the stream.
    EXPECT_EQ(streamFrames(gif).size(), 2u);
}

TEST(GifDecode, StreamsThatCannotOpen)
{
    const Bytes gif = makeGif(twoFrames({}));
    GifDecoder decoder;
    int delay = 0, w = 0, h = 0, pitch = 0;
    EXPECT_FALSE(decoder.nextFrame(&delay, &w, &h, &pitch)) << "never opened";
    // Nine bytes end inside the 13 bytes of signature and screen descriptor.
    EXPECT_FALSE(decoder.open(gif.data(), 9, 0, allocDecodedRows, convertDecodedRow, nullptr)) << "cut header";
    EXPECT_FALSE(decoder.open(nullptr, 0, 0, allocDecodedRows, convertDecodedRow, nullptr));
    EXPECT_FALSE(decoder.open(gif.data(), gif.size(), 0, nullptr, convertDecodedRow, nullptr));
    // After failed opens the decoder behaves as if it had never been opened.
    EXPECT_FALSE(decoder.nextFrame(&delay, &w, &h, &pitch));
    // The same object opens normally afterwards, so a failed open leaves nothing behind that
    // blocks the next one.
    ASSERT_TRUE(decoder.open(gif.data(), gif.size(), 0, allocDecodedRows, convertDecodedRow, nullptr));
    EXPECT_TRUE(decoder.nextFrame(&delay, &w, &h, &pitch));
}
