/*
 * Builds enhanced metafiles record by record in memory, plays them through the GDI calls onto
 * small canvases, and checks the return values and the pixels left behind. The first tests cover
 * the header, the mapping of the picture onto a rectangle, and records that are damaged or too
 * short. The later ones cover pens: rowOf turns one row of pixels into a string of digits, and
 * runs spells out the dash pattern that row should show. A handle from load belongs to the test
 * that asked for it, while canvas.play takes the bytes directly.
 */
#include "platform/gdi/EnhMetaFile.h"

#include "tests/support/EmfCanvas.h"
#include "tests/support/EmfWriter.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// A COLORREF keeps red in its low byte, while a canvas pixel keeps it in bits 16 to 23, so what is
// drawn in kRed is looked for as 0xFF0000.
constexpr std::uint32_t kRed = 0x0000FF; // COLORREF

// The handle is null when the bytes are refused; otherwise the caller has to delete it.
HENHMETAFILE load(const std::vector<std::uint8_t>& bytes)
{
    return SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
}

} // namespace

TEST(EnhMetaFile, FileHeaderIsRead)
{
    TempDir dir;
    EmfWriter w(40, 30, 5);
    w.solidBrush(1, kRed).select(1).rectangle(0, 0, 10, 10);
    writeBytes(dir.file("a.emf"), w.finish());
    writeBytes(dir.file("text.emf"), std::string(200, 'x'));
    HENHMETAFILE m = GetEnhMetaFileA(dir.file("a.emf").c_str());
    ASSERT_TRUE(m);
    // With a null buffer the call reports the size it needs and writes nothing.
    EXPECT_EQ(GetEnhMetaFileHeader(m, 0, nullptr), sizeof(ENHMETAHEADER));
    ENHMETAHEADER h {};
    ASSERT_EQ(GetEnhMetaFileHeader(m, sizeof h, &h), sizeof h);
    EXPECT_EQ(h.rclBounds.right, 40);
    EXPECT_EQ(h.rclBounds.bottom, 30);
    // The frame is in hundredths of a millimetre: 40 pixels come to 400 units, or 0.1 mm a pixel,
    // which fits a device of 1000 pixels over 100 mm.
    EXPECT_EQ(h.rclFrame.right, 400);
    EXPECT_EQ(h.nHandles, 5);
    EXPECT_EQ(h.szlDevice.cx, 1000);
    EXPECT_EQ(h.szlMillimeters.cy, 100);
    EXPECT_TRUE(DeleteEnhMetaFile(m));
    // The first delete ends the handle, so a second one has to be refused.
    EXPECT_FALSE(DeleteEnhMetaFile(m));
    EXPECT_EQ(GetEnhMetaFileA(dir.file("text.emf").c_str()), nullptr);
    EXPECT_EQ(GetEnhMetaFileA(dir.file("missing.emf").c_str()), nullptr);
    std::vector<std::uint8_t> cut = w.finish();
    // Sixty bytes are fewer than the header structure alone, so the load itself has to fail, not a
    // later play.
    cut.resize(60);
    EXPECT_EQ(load(cut), nullptr);
}

TEST(EnhMetaFile, FrameIsMappedOntoTheRectangle)
{
    EmfWriter w(20, 10);
    // The high bit marks a stock object instead of a slot of the handle table. With a pen that
    // draws, the outline would colour pixels along the edge and upset the exact count below.
    w.solidBrush(1, kRed).select(1).select(0x80000000u | 8); // null pen
    w.poly(kEmfPolygon, { { 0, 0 }, { 20, 0 }, { 20, 10 }, { 0, 10 } });
    HENHMETAFILE m = load(w.finish());
    ASSERT_TRUE(m);
    // The picture is 20 by 10 and each rectangle gives its own scale per axis. In the second case
    // x maps to 5 + 2x, so the right edge 20 lands on 45; in the third, x shrinks to a fifth while
    // y doubles.
    struct Case {
        const char* name;
        RECT rect;
    } cases[] = {
        { "natural size", { 0, 0, 20, 10 } },
        { "moved and doubled", { 5, 3, 45, 23 } },
        { "squeezed", { 10, 10, 14, 30 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EmfCanvas canvas(50, 40);
        ASSERT_TRUE(PlayEnhMetaFile(canvas.dc, m, &c.rect));
        int wrong = 0;
        for (int y = 0; y < canvas.height; ++y)
            for (int x = 0; x < canvas.width; ++x) {
                // The right and bottom edges are exclusive, so neighbouring rectangles would
                // neither overlap nor leave a gap.
                bool inside = x >= c.rect.left && x < c.rect.right && y >= c.rect.top && y < c.rect.bottom;
                // Misses are counted and checked once, which gives one failure per case instead of
                // up to 2000.
                if (canvas.at(x, y) != (inside ? 0xFF0000u : 0u))
                    ++wrong;
            }
        EXPECT_EQ(wrong, 0);
    }
    DeleteEnhMetaFile(m);
}

TEST(EnhMetaFile, BrokenRecordListsStopThePlay)
{
    EmfWriter good(10, 10);
    // Each case works on its own copy of this writer, so a bad record in one does not reach the
    // next.
    good.solidBrush(1, kRed).select(1);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        { "size below 8", EmfWriter(good).rawRecord(kEmfRectangle, 4, {}).finish() },
        { "size not in words", EmfWriter(good).rawRecord(kEmfRectangle, 10, { 0, 0, 5, 5 }).finish() },
        { "size past the end", EmfWriter(good).rawRecord(kEmfRectangle, 4000, { 0, 0, 5, 5 }).withoutEnd() },
        { "size zero", EmfWriter(good).rawRecord(kEmfRectangle, 0, { 0, 0, 5, 5 }).finish() },
        { "second header", EmfWriter(good).record(1, std::vector<std::uint32_t>(20, 0)).finish() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HENHMETAFILE m = load(c.bytes);
        // Loading accepts these bytes; the bad record is met when the play walks the list. A size
        // has to be at least 8, a multiple of 4, and end within the data.
        ASSERT_TRUE(m);
        EmfCanvas canvas(10, 10);
        RECT r { 0, 0, 10, 10 };
        EXPECT_FALSE(PlayEnhMetaFile(canvas.dc, m, &r));
        DeleteEnhMetaFile(m);
    }
    // The same list without the bad record plays, which shows that the failures above come from
    // that record and not from the shared start.
    HENHMETAFILE m = load(good.finish());
    EmfCanvas canvas(10, 10);
    RECT r { 0, 0, 10, 10 };
    EXPECT_TRUE(PlayEnhMetaFile(canvas.dc, m, &r));
    EXPECT_FALSE(PlayEnhMetaFile(canvas.dc, nullptr, &r));
    EXPECT_FALSE(PlayEnhMetaFile(nullptr, m, &r));
    DeleteEnhMetaFile(m);
}

TEST(EnhMetaFile, FieldsPastTheEndOfARecordAreNotRead)
{
    // Each record below is short of its fields or its bitmap; the records
    // after it hold what a read past its end would take: a box, points, a
    // pen colour, the end of a bitmap header, pixels. It must draw nothing.
    const std::uint32_t fixed = 8 + 4 * 18; // a StretchDIBits record up to its bitmap
    // A 40-byte bitmap header: 2 pixels wide, height -2 for rows stored top-down, one plane, 32
    // bits a pixel. Its pixels take 2 * 2 * 4 = 16 bytes, the length bitmapWords gives for them.
    const std::vector<std::uint32_t> info = { 40, 2, static_cast<std::uint32_t>(-2), 1u | (32u << 16), 0, 0, 0, 0, 0, 0 };
    // These 18 words are the fixed part of the record. Both offsets count from the start of the
    // record, including the 8 bytes of type and size, so the first byte after the fixed part is at
    // 80.
    auto bitmapWords = [&](std::uint32_t offInfo, std::uint32_t offBits) {
        return std::vector<std::uint32_t> { 0, 0, 48, 40, 10, 10, 0, 0, 2, 2, offInfo, 40, offBits, 16, 0, 0x00CC0020, 10,
            10 };
    };
    // The header fills bytes 80 to 119 and the record ends at 120, which is exactly where its
    // pixels are said to begin.
    std::vector<std::uint32_t> bitsAfterRecord = bitmapWords(fixed, fixed + 40);
    bitsAfterRecord.insert(bitsAfterRecord.end(), info.begin(), info.end());
    // Here the pixels come first, at 80, and the header is said to start at 96. The record ends at
    // 116, so 20 of the header's 40 bytes are inside it.
    std::vector<std::uint32_t> infoAfterRecord = bitmapWords(fixed + 16, fixed);
    infoAfterRecord.insert(infoAfterRecord.end(), { 0xFF, 0xFF00, 0xFF0000, 0xFFFFFF });
    infoAfterRecord.insert(infoAfterRecord.end(), info.begin(), info.begin() + 5);
    // The sizes agree with the words given, so the record list itself stays walkable. The polygon,
    // for example, has 44 bytes where four points need 60, and the first styled pen promises four
    // dash entries but holds one. The last pen does hold all its 17 entries and is refused for
    // their number, as a pen takes at most 16.
    struct Case {
        const char* name;
        std::uint32_t type;
        std::uint32_t size;
        std::vector<std::uint32_t> words;
    } cases[] = {
        { "rectangle without its right and bottom", kEmfRectangle, 16, { 0, 0 } },
        { "polygon of four points with two", kEmfPolygon, 44, { 0, 0, 48, 40, 4, 0, 0, 40, 0 } },
        { "pen without its colour", kEmfCreatePen, 24, { 3, 0, 5, 0 } },
        { "bitmap whose bits lie past the record", kEmfStretchDiBits, 8 + 4 * 28, bitsAfterRecord },
        { "bitmap whose header runs past the record", kEmfStretchDiBits, 8 + 4 * 27, infoAfterRecord },
        { "pen of its own style whose dashes run past the record", kEmfExtCreatePen, 8 + 4 * 12,
            { 3, 0, 0, 0, 0, 0x10007, 3, 0, 0xFF, 0, 4, 2 } },
        { "pen of its own style with more dashes than a pen takes", kEmfExtCreatePen, 8 + 4 * 28,
            { 3, 0, 0, 0, 0, 0x10007, 3, 0, 0xFF, 0, 17, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 } },
    };
    // Returns a copy of the pixels, since the canvas goes away with the call. The checks are
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    auto play = [](const std::vector<std::uint8_t>& bytes) {
        HENHMETAFILE m = load(bytes);
        EXPECT_TRUE(m);
        EmfCanvas canvas(48, 40);
        RECT r { 0, 0, 48, 40 };
        EXPECT_TRUE(PlayEnhMetaFile(canvas.dc, m, &r));
        DeleteEnhMetaFile(m);
        return std::vector<std::uint32_t>(canvas.bits, canvas.bits + 48 * 40);
    };
    // Slot 3 is where the short pen records would have put their pen. If one were created after
    // all, this select would pick it up and change the outline and the line drawn next.
    auto after = [](EmfWriter& w) { w.select(3).rectangle(2, 2, 6, 6).poly(kEmfPolyline, { { 0, 20 }, { 47, 20 } }); };
    EmfWriter expected(48, 40);
    expected.solidBrush(1, kRed).select(1);
    after(expected);
    // The reference picture has no bad record, and its slot 3 is empty too, so selecting an empty
    // slot must not stop the play.
    const std::vector<std::uint32_t> want = play(expected.finish());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EmfWriter w(48, 40);
        w.solidBrush(1, kRed).select(1).rawRecord(c.type, c.size, c.words);
        after(w);
        // The play has to succeed as well: a record short of its fields is passed over, unlike one
        // whose size breaks the walk through the list.
        EXPECT_EQ(play(w.finish()), want);
    }
}

namespace {

// Pen styles and flags as the records carry them.
constexpr std::uint32_t kDash = 1, kDot = 2, kDashDot = 3, kDashDotDot = 4, kUserStyle = 7, kAlternate = 8;
constexpr std::uint32_t kGeometric = 0x10000, kFlatCap = 0x200;
constexpr std::uint32_t kTransparent = 1;

// The pixels of row y, 1 where the canvas holds the pixel, 0 where it is black, else 2.
std::string rowOf(const EmfCanvas& canvas, int y, std::uint32_t pixel, int from, int to)
{
    // A 2 stands for a colour that is neither the pen's nor black, such as a background fill or a
    // blended edge.
    std::string out;
    for (int x = from; x < to; ++x)
        out += canvas.at(x, y) == pixel ? '1' : canvas.at(x, y) == 0 ? '0' : '2';
    return out;
}

// Ones and zeros from runs of alternating lengths, starting with ones.
std::string runs(std::initializer_list<int> lengths, int total)
{
    std::string one;
    char c = '1';
    for (int n : lengths) {
        one.append(static_cast<std::size_t>(n), c);
        c = c == '1' ? '0' : '1';
    }
    // Every repeat begins with ones again, so a list of odd length would join its last run to the
    // next first one. Odd patterns are therefore passed written out twice.
    std::string out;
    while (out.size() < static_cast<std::size_t>(total))
        out += one;
    return out.substr(0, static_cast<std::size_t>(total));
}

} // namespace

TEST(EnhMetaFile, OnePixelPensDrawTheirDashes)
{
    // A line along row 5 from x = 0 to 80 in the transparent background mode.
    struct Case {
        const char* name;
        std::uint32_t style;
        // Empty for the built-in styles, whose lengths are fixed: 3 pixels for a dot and 18 for a
        // dash.
        std::vector<std::uint32_t> entries;
        std::string want;
    } cases[] = {
        { "dash", kDash, {}, runs({ 18, 6 }, 80) },
        { "dot", kDot, {}, runs({ 3, 3 }, 80) },
        { "dash dot", kDashDot, {}, runs({ 9, 6, 3, 6 }, 80) },
        { "dash dot dot", kDashDotDot, {}, runs({ 9, 3, 3, 3, 3, 3 }, 80) },
        { "alternate", kAlternate, {}, runs({ 1, 1 }, 80) },
        { "own style, in pixels", kUserStyle, { 5, 2, 1, 2 }, runs({ 5, 2, 1, 2 }, 80) },
        { "own style of an odd count, dashes and gaps swapping", kUserStyle, { 4, 1, 2 }, runs({ 4, 1, 2, 4, 1, 2 }, 80) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EmfWriter w(80, 10);
        // In the transparent mode the gaps keep the black of the canvas, which rowOf reports as 0.
        w.record(kEmfSetBkMode, { kTransparent }).extPen(1, c.style, 1, kRed, c.entries).select(1);
        w.poly(kEmfPolyline, { { 0, 5 }, { 80, 5 } });
        EmfCanvas canvas(80, 10);
        ASSERT_TRUE(canvas.play(w.finish()));
        EXPECT_EQ(rowOf(canvas, 5, 0xFF0000, 0, 80), c.want);
        // The row above stays black, so the line is one pixel thick and sits on its own row.
        EXPECT_EQ(rowOf(canvas, 4, 0xFF0000, 0, 80), std::string(80, '0'));
    }
}

TEST(EnhMetaFile, DashesRunOnAroundCornersAndOffTheTarget)
{
    // An 18-pixel dash takes 10 pixels along the row and 8 down the column.
    EmfWriter corner(40, 40);
    corner.record(kEmfSetBkMode, { kTransparent }).pen(1, kDash, 0, kRed).select(1);
    corner.poly(kEmfPolyline, { { 0, 5 }, { 10, 5 }, { 10, 40 } });
    EmfCanvas bent(40, 40);
    ASSERT_TRUE(bent.play(corner.finish()));
    // Ten pixels belong to the row; the eleventh, at x = 10, is the corner, already drawn by the
    // column.
    EXPECT_EQ(rowOf(bent, 5, 0xFF0000, 0, 12), "111111111110");
    std::string column;
    for (int y = 5; y < 40; ++y)
        column += bent.at(10, y) == 0xFF0000 ? '1' : '0';
    // The column takes the 8 pixels left of the first dash, a gap of 6, a whole dash of 18 and the
    // first 3 pixels of the next gap: 35 rows, from 5 to 39.
    EXPECT_EQ(column, "11111111" + std::string(6, '0') + std::string(18, '1') + "000");
    // A line that starts a thousand pixels off the target reaches it in
    // the phase it has walked to.
    EmfWriter far(80, 10);
    far.record(kEmfSetBkMode, { kTransparent }).pen(1, kDash, 0, kRed).select(1);
    far.poly(kEmfPolyline, { { -1000, 5 }, { 80, 5 } });
    EmfCanvas canvas(80, 10);
    ASSERT_TRUE(canvas.play(far.finish()));
    std::string want;
    // The period is 18 + 6 = 24. At x = 0 the line has walked 1000 pixels, 16 into a period, so
    // two pixels of dash remain before the first gap.
    for (int x = 0; x < 80; ++x)
        want += (x + 1000) % 24 < 18 ? '1' : '0';
    EXPECT_EQ(rowOf(canvas, 5, 0xFF0000, 0, 80), want);
}

TEST(EnhMetaFile, OpaqueBackgroundFillsTheGapsOfOnePixelDashes)
{
    constexpr std::uint32_t kGreen = 0x00FF00; // COLORREF and pixel alike
    struct Case {
        const char* name;
        std::uint32_t mode;
        char gap;
    } cases[] = {
        { "opaque", 2, '2' },
        { "transparent", kTransparent, '0' },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EmfWriter w(48, 10);
        w.record(kEmfSetBkMode, { c.mode }).record(kEmfSetBkColor, { kGreen }).pen(1, kDash, 0, kRed).select(1);
        w.poly(kEmfPolyline, { { 0, 5 }, { 48, 5 } });
        EmfCanvas canvas(48, 10);
        ASSERT_TRUE(canvas.play(w.finish()));
        std::string want = runs({ 18, 6 }, 48);
        // The pattern is the same in both modes; what differs is the digit expected in the gaps.
        for (char& ch : want)
            ch = ch == '0' ? c.gap : ch;
        EXPECT_EQ(rowOf(canvas, 5, 0xFF0000, 0, 48), want);
        // The digit 2 does not say which colour it was, so a pixel in the first gap, which spans x
        // = 18 to 23, is compared with the background colour itself.
        if (c.gap == '2') {
            EXPECT_EQ(canvas.at(20, 5), kGreen);
        }
    }
}

TEST(EnhMetaFile, WidePensDashInPenWidths)
{
    // Row 10 through the middle of a flat-capped line of device width 4:
    // dashes start every period, whatever the edge pixels of each do.
    struct Case {
        const char* name;
        std::uint32_t style;
        std::uint32_t width;
        std::vector<std::uint32_t> entries;
        float scale;
        std::vector<int> pattern; // device pixels
    } cases[] = {
        { "dash, three widths and one", kGeometric | kDash, 4, {}, 1, { 12, 4 } },
        { "dot, one width and one", kGeometric | kDot, 4, {}, 1, { 4, 4 } },
        { "dash dot", kGeometric | kDashDot, 4, {}, 1, { 12, 4, 4, 4 } },
        { "own style in logical units", kGeometric | kUserStyle, 4, { 10, 6 }, 1, { 10, 6 } },
        { "own style under a world scale", kGeometric | kUserStyle, 2, { 5, 3 }, 2, { 10, 6 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EmfWriter w(96, 20);
        // Flat caps matter here: round or square ones would extend each dash by half the pen's
        // width at both ends and close a gap of 4 pixels.
        w.worldTransform(c.scale, 0, 0, c.scale, 0, 0).extPen(1, c.style | kFlatCap, c.width, kRed, c.entries).select(1);
        // Dividing by the scale keeps the line on device row 10 and its end at 96: under a scale
        // of 2 it runs along y = 5 to x = 48.
        const int y = static_cast<int>(10 / c.scale), end = static_cast<int>(96 / c.scale);
        w.poly(kEmfPolyline, { { 0, y }, { end, y } });
        EmfCanvas canvas(96, 20);
        ASSERT_TRUE(canvas.play(w.finish()));
        const std::string row = rowOf(canvas, 10, 0xFF0000, 0, 96);
        // Start and exclusive end of every run of pure pen colour. Blended edge pixels are not
        // counted, hence the tolerance of one pixel below.
        std::vector<int> starts, ends;
        for (int x = 0; x < 96; ++x) {
            if (row[static_cast<std::size_t>(x)] == '1' && (x == 0 || row[static_cast<std::size_t>(x) - 1] != '1'))
                starts.push_back(x);
            if (row[static_cast<std::size_t>(x)] == '1' && (x == 95 || row[static_cast<std::size_t>(x) + 1] != '1'))
                ends.push_back(x + 1);
        }
        // The dash that begins at s ought to cover s to s + length, give or take its edge pixels.
        int at = 0;
        std::size_t k = 0, dash = 0;
        // Walks the pattern in pairs of dash and gap. For 12, 4, 4, 4 the dashes are expected at
        // 0, 16, 24, 40 and so on. Those from 90 on are left out, as the canvas ends at 96.
        while (at < 90 && dash < starts.size()) {
            EXPECT_NEAR(starts[dash], at, 1) << "dash " << dash;
            EXPECT_NEAR(ends[dash] - starts[dash], c.pattern[k], 1) << "dash " << dash;
            at += c.pattern[k] + c.pattern[k + 1];
            k = (k + 2) % c.pattern.size();
            ++dash;
        }
        // Without this, a row with no dashes would pass, as the loop would not run. For 12 and 4
        // at least three dashes must have been compared.
        EXPECT_GE(dash, 96 / (c.pattern[0] + c.pattern[1]) / 2);
    }
}

TEST(EnhMetaFile, WidePensNearTheCoordinateLimitPlay)
{
    // Device coordinates are held to 2^20 pixels: a short line just past that
    // limit, under a pen wide enough to reach back to the target, comes to
    // no length at all, which the stroker must never be given.
    struct Case {
        const char* name;
        std::uint32_t style;
        std::vector<std::uint32_t> dashes;
        std::vector<std::pair<int, int>> points;
    } cases[] = {
        { "solid", kGeometric, {}, { { 1048622, 18 }, { 1048626, 18 } } },
        // The second dash begins there and is cut where the pen's reach ends.
        { "a dash cut at the edge of the pen's reach", kGeometric | kUserStyle, { 1048620, 2 },
            { { 0, 18 }, { 1049000, 18 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EmfWriter w(48, 40);
        // Half the pen's width is 1048576, so from x = 1048622 it reaches back to x = 46, still on
        // the 48-pixel canvas, and the line cannot be dropped as out of sight. Both ends of the
        // solid line lie beyond 1048576 and are held to that same value.
        w.extPen(1, c.style, 1u << 21, kRed, c.dashes).select(1).poly(kEmfPolyline, c.points);
        EmfCanvas canvas(48, 40);
        EXPECT_TRUE(canvas.play(w.finish()));
    }
}
