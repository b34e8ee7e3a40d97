// Text records of metafiles, played through PlayEnhMetaFile: where the
// glyphs land, what moves them, what is drawn around them, and records
// that are refused.

#include "platform/gdi/EnhMetaFile.h"

#include "platform/gdi/EmfTextRecords.h"
#include "tests/support/EmfCanvas.h"
#include "tests/support/EmfWriter.h"
#include "tests/support/FontDc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 80;
// Red needs two values because a COLORREF keeps red in the low byte and a canvas pixel keeps it in
// the third; green sits in the middle of both.
constexpr std::uint32_t kRedRef = 0x0000FF, kRed = 0xFF0000; // COLORREF, pixel
constexpr std::uint32_t kGreen = 0x00FF00; // both
constexpr std::uint32_t kTransparent = 1, kOpaque = 2;
// These are not independent bits: centre (6) contains the bit for right (2), and baseline (24)
// contains the bit for bottom (8). One value per axis is combined, as in kTaRight | kTaBaseline.
constexpr std::uint32_t kTaTop = 0, kTaUpdateCp = 1, kTaRight = 2, kTaCenter = 6, kTaBottom = 8, kTaBaseline = 24;
constexpr std::uint32_t kStockSystemFont = 0x80000000u | 13;

// A FIXED holds the fraction before the whole part, so { 0, 1 } is 1.0 and the matrix leaves the
// glyph unchanged.
constexpr MAT2 kIdentity { { 0, 1 }, { 0, 0 }, { 0, 0 }, { 0, 1 } };

// Red text on no background at the baseline, no font selected.
EmfWriter textPicture(std::uint32_t align = kTaBaseline)
{
    EmfWriter w(kWidth, kHeight);
    w.record(kEmfSetBkMode, { kTransparent }).record(kEmfSetTextColor, { kRedRef }).record(kEmfSetTextAlign, { align });
    return w;
}

std::vector<std::uint32_t> render(const EmfWriter& w)
{
    EmfCanvas canvas(kWidth, kHeight);
    EXPECT_TRUE(canvas.play(w.finish()));
    return canvas.pixels();
}

// The box around the pixels of one value; right and bottom exclusive.
struct Ink {
    // Without ink, left and top stay above right and bottom, and a difference such as bottom - top
    // would overflow, so check count before using the box.
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    int count = 0;
};

Ink inkOf(const std::vector<std::uint32_t>& pixels, std::uint32_t pixel)
{
    Ink ink;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (pixels[static_cast<std::size_t>(y * kWidth + x)] == pixel) {
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                ink.right = std::max(ink.right, x + 1);
                ink.bottom = std::max(ink.bottom, y + 1);
                ++ink.count;
            }
    return ink;
}

// The CP949 code of a narrow (CP949) character as GetGlyphOutlineA takes it.
UINT codeOf(const char* c)
{
    // The unsigned cast matters where char is signed, since a lead byte of 0x80 or more would be
    // negative. The bytes 0xC7 0xD1, for instance, give 0xC7D1.
    const auto lead = static_cast<std::uint8_t>(c[0]);
    return lead < 0x80 ? lead : static_cast<UINT>(lead) << 8 | static_cast<std::uint8_t>(c[1]);
}

TEXTMETRICA metricsOf(const char* face, int height)
{
    FontDc f(makeFont(face, height));
    TEXTMETRICA tm {};
    EXPECT_TRUE(GetTextMetricsA(f.dc, &tm));
    return tm;
}

} // namespace

TEST(EmfText, GlyphsLandInTheFontsBlackBox)
{
    // One character with its origin on the baseline at (40, 50), against the
    // black box that GetGlyphOutlineA gives for the same font.
    struct Case {
        const char* name;
        // A negative height sets the character height, a positive one the whole cell, so -20 gives
        // larger letters than 20.
        EmfFontSpec font;
        const char* face; // CP949
        std::u16string text;
        const char* character; // CP949
    } cases[] = {
        { "character height", { -20 }, "DejaVu Sans", u"H", "H" },
        { "cell height", { 20 }, "DejaVu Sans", u"H", "H" },
        { "bold", { -24, u"DejaVu Sans", 700 }, "DejaVu Sans", u"W", "W" },
        { "italic", { -24, u"DejaVu Sans", 400, true }, "DejaVu Sans", u"l", "l" },
        { "Korean", { -22, u"NanumGothic" }, "NanumGothic", u"한", "한" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EmfWriter w = textPicture();
        w.font(1, c.font).select(1).textW(c.text, { 40, 50 });
        const Ink ink = inkOf(render(w), kRed);
        FontDc f(makeFont(c.face, c.font.height, c.font.weight, c.font.italic));
        GLYPHMETRICS gm {};
        ASSERT_NE(GetGlyphOutlineA(f.dc, codeOf(c.character), GGO_NATIVE, &gm, 0, nullptr, &kIdentity), GDI_ERROR);
        // The glyph origin's y counts upwards from the baseline while pixel rows count downwards,
        // hence the subtraction: an origin of (2, 15) puts the box at (42, 35).
        const int left = 40 + gm.gmptGlyphOrigin.x, top = 50 - gm.gmptGlyphOrigin.y;
        ASSERT_GT(ink.count, 20);
        EXPECT_NEAR(ink.left, left, 1);
        EXPECT_NEAR(ink.top, top, 1);
        EXPECT_NEAR(ink.right, left + static_cast<int>(gm.gmBlackBoxX), 1);
        EXPECT_NEAR(ink.bottom, top + static_cast<int>(gm.gmBlackBoxY), 1);
    }
}

// Stems thinner than a pixel, between two pixel centres, still draw a pixel
// on every row, as aliased text keeps them.
TEST(EmfText, ThinStemsKeepAPixelOnEveryRow)
{
    struct Case {
        EmfFontSpec font;
        const char* face; // CP949
    } cases[] = {
        { { -12, u"NanumGothic" }, "NanumGothic" },
        { { -9, u"DejaVu Sans" }, "DejaVu Sans" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        EmfWriter w = textPicture();
        w.font(1, c.font).select(1).textW(u"1", { 40, 50 });
        const std::vector<std::uint32_t> pixels = render(w);
        const Ink ink = inkOf(pixels, kRed);
        ASSERT_GT(ink.count, 0);
        const TEXTMETRICA tm = metricsOf(c.face, c.font.height);
        // bottom is exclusive, so 50 means that the last inked row is 49, just above the baseline.
        EXPECT_GE(ink.bottom, 50);
        // Without a minimum height, a glyph that had shrunk to a few rows would pass the row check
        // below.
        EXPECT_GE(ink.bottom - ink.top, tm.tmAscent / 2);
        for (int y = ink.top; y < ink.bottom; ++y) {
            const auto row = pixels.begin() + y * kWidth;
            EXPECT_GT(std::count(row + ink.left, row + ink.right, kRed), 0) << "row " << y;
        }
    }
}

TEST(EmfText, PicturesThatMustBeAlike)
{
    const TEXTMETRICA tm = metricsOf("DejaVu Sans", -20);
    const EmfFontSpec korean { -20, u"NanumGothic" };
    // "HH" with a spacing of 14 each: 28 pixels wide, its origin at (40, 40).
    auto plain = [](EmfWriter& w) { w.font(1, {}).select(1).textW(u"HH", { 40, 40, { 14, 14 } }); };
    auto aligned = [](std::uint32_t align, int x, int y) {
        // Captures by copy because the parameters are gone when the stored function runs. The
        // reference points used below follow from the width of 28: right-aligned at 40 + 28 = 68,
        // centred at 40 + 14 = 54.
        return [=](EmfWriter& w) {
            w.record(kEmfSetTextAlign, { align }).font(1, {}).select(1).textW(u"HH", { x, y, { 14, 14 } });
        };
    };
    // The same record without its rectangle: the spacing follows the options.
    auto withoutRect = [](EmfWriter& w) {
        // The offsets reflect the missing rectangle: the fixed part shrinks by its 16 bytes from
        // 76 to 60, where the two characters stand in one word, and the spacing follows at 64.
        w.font(1, {}).select(1).record(kEmfExtTextOutW,
            { 0, 0, kWidth, kHeight, 2, floatBits(1), floatBits(1), 40, 40, 2, 60, kEtoNoRect, 64, 0x00480048, 14, 14 });
    };
    // Both functions draw into a picture prepared by textPicture, and the results must match pixel
    // for pixel. With spacing in pairs, { 25, 10 } moves the next character 25 right and 10 up, so
    // the second H belongs at (65, 30).
    struct Case {
        const char* name;
        std::function<void(EmfWriter&)> a, b;
    } cases[] = {
        { "aligned right at its far end", aligned(kTaRight | kTaBaseline, 68, 40), plain },
        { "centred on its middle", aligned(kTaCenter | kTaBaseline, 54, 40), plain },
        { "aligned by its top", aligned(kTaTop, 40, 40 - tm.tmAscent), plain },
        { "aligned by its bottom", aligned(kTaBottom, 40, 40 + tm.tmDescent), plain },
        { "carried on from the current position",
            [](EmfWriter& w) {
                // With this alignment the record's own point (0, 0) is ignored: the first H starts
                // at 40 and moves the position on by 14, so the second starts at 54.
                w.record(kEmfMoveToEx, { 40, 40 }).record(kEmfSetTextAlign, { kTaUpdateCp | kTaBaseline });
                w.font(1, {}).select(1).textW(u"H", { 0, 0, { 14 } }).textW(u"H", { 0, 0, { 14 } });
            },
            plain },
        { "right-aligned from the current position, which moves back",
            [](EmfWriter& w) {
                // Each H ends at the current position: the first covers 54 to 68 and moves the
                // position back to 54, the second covers 40 to 54.
                w.record(kEmfMoveToEx, { 68, 40 }).record(kEmfSetTextAlign, { kTaUpdateCp | kTaRight | kTaBaseline });
                w.font(1, {}).select(1).textW(u"H", { 0, 0, { 14 } }).textW(u"H", { 0, 0, { 14 } });
            },
            plain },
        { "spacing in pairs moves up too",
            [](EmfWriter& w) { w.font(1, {}).select(1).textW(u"HH", { 40, 40, { 25, 10, 0, 0 }, kEtoPdy }); },
            [](EmfWriter& w) { w.font(1, {}).select(1).textW(u"H", { 40, 40 }).textW(u"H", { 65, 30 }); } },
        { "a record without its rectangle", withoutRect, plain },
        { "a world scale makes the font that much larger",
            [](EmfWriter& w) {
                // The scale doubles the position as well, so (20, 20) lands at (40, 40) and a
                // height of -10 acts like -20.
                w.worldTransform(2, 0, 0, 2, 0, 0).font(1, { -10 }).select(1).textW(u"Hg", { 20, 20 });
            },
            [](EmfWriter& w) { w.font(1, {}).select(1).textW(u"Hg", { 40, 40 }); } },
        { "a page whose y axis points up draws upright",
            [](EmfWriter& w) {
                // Window and viewport extents of opposite sign flip the y axis, so the logical y
                // of -40 lands on row 40. The cast keeps the negative extent's bits in an unsigned
                // record word.
                w.record(kEmfSetMapMode, { 8 }).record(kEmfSetWindowExtEx, { 100, static_cast<std::uint32_t>(-100) });
                w.record(kEmfSetViewportExtEx, { 100, 100 });
                w.font(1, {}).select(1).textW(u"Hg", { 40, static_cast<int>(-40) });
            },
            [](EmfWriter& w) { w.font(1, {}).select(1).textW(u"Hg", { 40, 40 }); } },
        { "CP949 bytes and UTF-16 units",
            [&](EmfWriter& w) { w.font(1, korean).select(1).textA("한글 A", { 40, 40 }); },
            [&](EmfWriter& w) { w.font(1, korean).select(1).textW(u"한글 A", { 40, 40 }); } },
        { "a unit that CP949 lacks is a question mark",
            [&](EmfWriter& w) { w.font(1, korean).select(1).textW(u"a\u0E01b", { 40, 40 }); },
            [&](EmfWriter& w) { w.font(1, korean).select(1).textW(u"a?b", { 40, 40 }); } },
        { "a face no font carries is the Korean font",
            [](EmfWriter& w) { w.font(1, { -20, u"No Such Face" }).select(1).textW(u"한 A", { 40, 40 }); },
            [&](EmfWriter& w) { w.font(1, korean).select(1).textW(u"한 A", { 40, 40 }); } },
        { "a stock font is the default font",
            [](EmfWriter& w) { w.font(1, {}).select(1).select(kStockSystemFont).textW(u"Hg", { 40, 40 }); },
            [](EmfWriter& w) { w.textW(u"Hg", { 40, 40 }); } },
        { "text in a path is filled with the path",
            [](EmfWriter& w) {
                // Inside the path the text adds outlines and draws nothing itself; its colour then
                // comes from the brush, which is why the brush has to be red.
                w.solidBrush(2, kRedRef).select(2).select(0x80000000u | 8); // null pen
                w.record(kEmfBeginPath, {}).font(1, {}).select(1).textW(u"HH", { 40, 40, { 14, 14 } });
                w.record(kEmfEndPath, {}).record(kEmfFillPath, { 0, 0, kWidth, kHeight });
            },
            plain },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EmfWriter a = textPicture(), b = textPicture();
        c.a(a);
        c.b(b);
        const std::vector<std::uint32_t> pixels = render(b);
        // Two blank pictures would be equal too, so one of them must show ink before the
        // comparison counts.
        EXPECT_GT(inkOf(pixels, kRed).count, 40);
        EXPECT_EQ(render(a), pixels);
    }
}

TEST(EmfText, EscapementTurnsTheText)
{
    // "H" from (80, 40) counter-clockwise: each quarter turn maps the upright
    // box [l, r) x [t, b) around the origin onto another.
    EmfWriter upright = textPicture();
    upright.font(1, { -20 }).select(1).textW(u"H", { 80, 40 });
    const Ink u = inkOf(render(upright), kRed);
    const int l = u.left - 80, r = u.right - 80, t = u.top - 40, b = u.bottom - 40;
    // On a y axis that points down, a quarter turn counter-clockwise takes (x, y) to (y, -x), so
    // the new left is the old top and the new top is -r. A box with l = 2, r = 14, t = -15, b = 0
    // becomes left -15, top -14, right 0, bottom -2.
    struct Case {
        int tenths;
        int left, top, right, bottom;
    } cases[] = {
        { 900, t, -r, b, -l },
        { 1800, -r, -b, -l, -t },
        { 2700, -b, l, -t, r },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tenths);
        EmfWriter w = textPicture();
        EmfFontSpec font { -20 };
        font.escapement = c.tenths;
        w.font(1, font).select(1).textW(u"H", { 80, 40 });
        const Ink ink = inkOf(render(w), kRed);
        EXPECT_NEAR(ink.left - 80, c.left, 1);
        EXPECT_NEAR(ink.top - 40, c.top, 1);
        EXPECT_NEAR(ink.right - 80, c.right, 1);
        EXPECT_NEAR(ink.bottom - 40, c.bottom, 1);
        EXPECT_NEAR(ink.count, u.count, u.count / 10);
    }
}

TEST(EmfText, BackgroundFillsTheTextCellAndTheOpaqueRectangle)
{
    const TEXTMETRICA tm = metricsOf("DejaVu Sans", -20);
    // The cell of "HH" top-aligned at (40, 20), 28 pixels wide; then a
    // rectangle filled by a record without characters, whatever the mode.
    EmfWriter w = textPicture(kTaTop);
    w.record(kEmfSetBkMode, { kOpaque }).record(kEmfSetBkColor, { kGreen }).font(1, {}).select(1);
    w.textW(u"HH", { 40, 20, { 14, 14 } });
    // The mode goes back to transparent first, so the green of the rectangle has to come from the
    // option in the record.
    w.record(kEmfSetBkMode, { kTransparent }).textW(u"", { 0, 0, {}, kEtoOpaque, { 100, 10, 130, 25 } });
    EmfCanvas canvas(kWidth, kHeight);
    ASSERT_TRUE(canvas.play(w.finish()));
    int red = 0, wrong = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const std::uint32_t p = canvas.at(x, y);
            const bool cell = x >= 40 && x < 68 && y >= 20 && y < 20 + tm.tmHeight;
            const bool rect = x >= 100 && x < 130 && y >= 10 && y < 25;
            red += p == kRed;
            // The cell may show background or glyph, the rectangle background only, and the
            // remaining canvas must be untouched. The two areas do not overlap, so testing the
            // cell first hides nothing.
            if (cell ? p != kGreen && p != kRed : rect ? p != kGreen : p != 0)
                ++wrong;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(red, 40);
}

TEST(EmfText, UnderlineAndStrikeOutRunUnderTheWholeText)
{
    // "I I I" with spacing 14 runs from x = 40 to 82 on the baseline at 40:
    // only a stroke fills a whole row of it.
    struct Case {
        const char* name;
        bool underline, strikeOut;
        // rowsTo is exclusive, and 0 means that no full row is expected.
        int rowsFrom, rowsTo; // where the stroke may lie
    } cases[] = {
        { "underline", true, false, 40, 46 },
        { "strike-out", false, true, 30, 37 },
        { "neither", false, false, 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EmfFontSpec font { -20 };
        font.underline = c.underline;
        font.strikeOut = c.strikeOut;
        EmfWriter w = textPicture();
        // Four advances of 7 and a last one of 14 make 42, which takes the text from 40 to 82. The
        // blanks take part, so the stroke has to run across them.
        w.font(1, font).select(1).textW(u"I I I", { 40, 40, { 7, 7, 7, 7, 14 } });
        EmfCanvas canvas(kWidth, kHeight);
        ASSERT_TRUE(canvas.play(w.finish()));
        std::vector<int> fullRows;
        for (int y = 0; y < kHeight; ++y) {
            bool full = true;
            for (int x = 40; x < 82 && full; ++x)
                full = canvas.at(x, y) == kRed;
            if (full)
                fullRows.push_back(y);
        }
        if (c.rowsTo == 0) {
            EXPECT_TRUE(fullRows.empty());
            continue;
        }
        ASSERT_FALSE(fullRows.empty());
        EXPECT_GE(fullRows.front(), c.rowsFrom);
        EXPECT_LT(fullRows.back(), c.rowsTo);
        EXPECT_EQ(canvas.at(82, fullRows.front()), 0u);
    }
}

namespace {

// A text record's words after its type and size, up to its variable part:
// bounds, graphics mode and scales, then the text at (5, 30).
std::vector<std::uint32_t> textFields(std::uint32_t count, std::uint32_t offString, std::uint32_t options,
    std::uint32_t offDx, std::initializer_list<std::uint32_t> rest)
{
    // Type and size take 8 bytes and these twelve words 48; the rectangle adds 16 and offDx 4, so
    // the variable part starts at byte 76, or at 60 without the rectangle. The offsets in the
    // cases below count from the start of the record.
    std::vector<std::uint32_t> w = { 0, 0, 48, 40, 2, floatBits(1), floatBits(1), 5, 30, count, offString, options };
    if (!(options & kEtoNoRect))
        w.insert(w.end(), { 0, 0, 0, 0 });
    w.push_back(offDx);
    w.insert(w.end(), rest);
    return w;
}

} // namespace

TEST(EmfText, TextRecordsBeyondTheirBoundsAreRefused)
{
    // Each record below is refused whole; the record after it, text at
    // (5, 30), holds what a read past its end would take ("T", the type of
    // a wide text record, read as a character).
    constexpr std::uint32_t kHH = 0x00480048; // "HH" in UTF-16
    // The characters are really present, two to a word and rounded up, so it is the limit that
    // refuses this record and not a lack of data.
    std::vector<std::uint32_t> longText = textFields(kMaxTextChars + 1, 76, 0, 0, {});
    longText.insert(longText.end(), (kMaxTextChars + 2) / 2, kHH);
    std::vector<std::uint32_t> shortText = textFields(2, 76, 0, 0, {});
    shortText.resize(10);
    // With one word after the fixed part a record ends at byte 80: 40 characters from 76 would
    // need 80 bytes where 4 are there, and a string at 80 starts right at the end. The offset
    // 0xFFFFFFFE plus 4 bytes wraps to 2 in 32 bits, so an end computed that way would look in
    // range. Spacing for two characters takes 8 bytes, or 16 in pairs.
    struct Case {
        const char* name;
        std::uint32_t type;
        std::vector<std::uint32_t> words;
    } cases[] = {
        { "count past the record", kEmfExtTextOutW, textFields(40, 76, 0, 0, { kHH }) },
        { "string past the end", kEmfExtTextOutW, textFields(2, 80, 0, 0, { kHH }) },
        { "string over the fixed fields", kEmfExtTextOutW, textFields(2, 8, 0, 0, { kHH }) },
        { "string offset that wraps", kEmfExtTextOutW, textFields(2, 0xFFFFFFFE, 0, 0, { kHH }) },
        { "string over the fields of a record without a rectangle", kEmfExtTextOutW,
            textFields(2, 56, kEtoNoRect, 0, { kHH }) },
        { "spacing past the end", kEmfExtTextOutW, textFields(2, 76, 0, 80, { kHH, 14 }) },
        { "spacing over the fixed fields", kEmfExtTextOutW, textFields(2, 76, 0, 40, { kHH, 14, 14 }) },
        { "spacing in pairs past the end", kEmfExtTextOutW, textFields(2, 76, kEtoPdy, 80, { kHH, 14, 14 }) },
        { "more characters than a record may hold", kEmfExtTextOutW, longText },
        { "a huge count", kEmfExtTextOutW, textFields(0xFFFFFFFF, 76, 0, 0, { kHH }) },
        { "record short of its fields", kEmfExtTextOutW, shortText },
        { "narrow count past the record", kEmfExtTextOutA, textFields(9, 76, 0, 0, { 0x48484848 }) },
        { "font short of its face", kEmfExtCreateFontIndirectW, { 1, static_cast<std::uint32_t>(-20), 0, 0, 0, 400 } },
    };
    auto after = [](EmfWriter& w) {
        w.record(kEmfSetBkMode, { kTransparent }).record(kEmfSetTextColor, { kRedRef }).record(kEmfSetTextAlign, { 24 });
        // Slot 1 stays empty unless the short font record is accepted, and then this text could
        // come out differently from the expected picture.
        w.select(1).textW(u"H", { 20, 30 });
    };
    // The play itself must succeed: a refused record is passed over and the records after it still
    // run.
    auto play = [](const EmfWriter& w) {
        EmfCanvas canvas(48, 40);
        EXPECT_TRUE(canvas.play(w.finish()));
        return canvas.pixels();
    };
    EmfWriter expected(48, 40);
    after(expected);
    const std::vector<std::uint32_t> want = play(expected);
    ASSERT_GT(std::count(want.begin(), want.end(), kRed), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EmfWriter w(48, 40);
        w.record(c.type, c.words);
        after(w);
        EXPECT_EQ(play(w), want);
    }
}
