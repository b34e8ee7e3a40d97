/*
 * Draws text on an in-memory canvas through the GDI calls and judges the result by reading pixels
 * back. TextCanvas gives paper, ink and text background three distinct colours, so boxOf can find
 * the background cell and the glyph strokes separately by exact colour match. Expected positions
 * are not written as pixel constants for the font but derived from extentOf, which measures with
 * the same font that then draws. A test that needs another font selects it over the canvas's own
 * and must put the old one back before the canvas goes.
 */
#include "platform/gdi/GdiText.h"

#include "platform/gdi/FramebufferWindow.h"
#include "platform/gdi/GdiPaint.h"
#include "tests/support/FontDc.h"
#include "tests/support/MemoryBitmap.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr COLORREF kBack = RGB(0, 160, 0);

// A canvas of paper with a font selected.
struct TextCanvas {
    MemoryBitmap bitmap;
    // Must stay declared after bitmap and before oldFont: members are initialised in this order,
    // and oldFont's initialiser selects this font into the bitmap's DC.
    HFONT font = CreateFontA(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "DejaVu Sans");
    HGDIOBJ oldFont;
    int width, height;

    TextCanvas(int w, int h)
        : bitmap(w, h)
        , oldFont(SelectObject(bitmap.dc, font))
        , width(w)
        , height(h)
    {
        HBRUSH paper = CreateSolidBrush(kPaper);
        RECT all { 0, 0, w, h };
        FillRect(bitmap.dc, &all, paper);
        DeleteObject(paper);
        SetTextColor(bitmap.dc, kInk);
        // The background colour differs from the paper, so a drawn text cell shows up even where
        // no glyph stroke falls.
        SetBkColor(bitmap.dc, kBack);
    }
    ~TextCanvas()
    {
        // A font must not be deleted while it is selected into a DC, so the old one goes back
        // first. The DC is still alive here, since members are destroyed after this body.
        SelectObject(bitmap.dc, oldFont);
        DeleteObject(font);
    }
    HDC dc() const { return bitmap.dc; }

    // The bounding box of the pixels of one colour; none when there are none.
    std::optional<RECT> boxOf(COLORREF colour) const
    {
        std::optional<RECT> box;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                if (GetPixel(bitmap.dc, x, y) != colour)
                    continue;
                // Right and bottom are exclusive, as in any RECT: a single pixel at (3, 4) gives {
                // 3, 4, 4, 5 }. The results can therefore be compared directly with the rectangles
                // given to the drawing calls.
                if (!box)
                    box = RECT { x, y, x + 1, y + 1 };
                box->left = std::min<LONG>(box->left, x);
                box->top = std::min<LONG>(box->top, y);
                box->right = std::max<LONG>(box->right, x + 1);
                box->bottom = std::max<LONG>(box->bottom, y + 1);
            }
        return box;
    }
    // Compares exact colours, so a pixel blended between ink and background would count as
    // neither. Right and bottom of r are left out.
    int count(COLORREF colour, const RECT& r) const
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += GetPixel(bitmap.dc, x, y) == colour;
        return n;
    }
};

void expectRect(const std::optional<RECT>& actual, const RECT& expected)
{
    // Guards the dereferences below. A failed ASSERT returns from this helper alone; the calling
    // test goes on.
    ASSERT_TRUE(actual.has_value());
    EXPECT_EQ(actual->left, expected.left);
    EXPECT_EQ(actual->top, expected.top);
    EXPECT_EQ(actual->right, expected.right);
    EXPECT_EQ(actual->bottom, expected.bottom);
}

// The extent of a line of text in the canvas's font.
SIZE extentOf(HDC dc, const char* text)
{
    // With the rectangle starting at the origin, the right and bottom that DT_CALCRECT writes are
    // the width and height themselves. Nothing is drawn.
    RECT r { 0, 0, 0, 0 };
    const int h = DrawTextA(dc, text, -1, &r, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(h, r.bottom);
    return SIZE { r.right, r.bottom };
}

// Expected values are functions of the measured extent, so the table holds for whatever size the
// font really has.
struct AlignCase {
    const char* name;
    UINT format;
    // Where the cell's top left corner lands in the rectangle (10, 5, 110, 45),
    // from the text's extent.
    LONG (*left)(SIZE);
    LONG (*top)(SIZE);
    // The height DrawTextA should return, counted from the rectangle's top to the bottom of the
    // text. For a cell 16 high centred in the 40 available it is (40 - 16) / 2 + 16 = 28; for
    // bottom alignment it is the full 40.
    int (*result)(SIZE);
};

// The rectangle is 100 by 40. Centring uses integer division: a text 51 wide starts at 10 + 49 / 2
// = 34, leaving 24 pixels on the left and 25 on the right. DT_VCENTER without DT_SINGLELINE is
// expected to stay at the top.
const AlignCase kAlignCases[] = {
    { "left and top", DT_LEFT | DT_TOP, [](SIZE) -> LONG { return 10; }, [](SIZE) -> LONG { return 5; },
        [](SIZE s) { return static_cast<int>(s.cy); } },
    { "centred, halves toward the left", DT_CENTER, [](SIZE s) -> LONG { return 10 + (100 - s.cx) / 2; },
        [](SIZE) -> LONG { return 5; }, [](SIZE s) { return static_cast<int>(s.cy); } },
    { "right", DT_RIGHT, [](SIZE s) -> LONG { return 110 - s.cx; }, [](SIZE) -> LONG { return 5; },
        [](SIZE s) { return static_cast<int>(s.cy); } },
    { "vertical centre needs a single line", DT_CENTER | DT_VCENTER,
        [](SIZE s) -> LONG { return 10 + (100 - s.cx) / 2; }, [](SIZE) -> LONG { return 5; },
        [](SIZE s) { return static_cast<int>(s.cy); } },
    { "single line centred both ways", DT_SINGLELINE | DT_CENTER | DT_VCENTER,
        [](SIZE s) -> LONG { return 10 + (100 - s.cx) / 2; }, [](SIZE s) -> LONG { return 5 + (40 - s.cy) / 2; },
        [](SIZE s) { return static_cast<int>((40 - s.cy) / 2 + s.cy); } },
    { "single line on the bottom", DT_SINGLELINE | DT_BOTTOM | DT_RIGHT, [](SIZE s) -> LONG { return 110 - s.cx; },
        [](SIZE s) -> LONG { return 45 - s.cy; }, [](SIZE) { return 40; } },
};

} // namespace

TEST(GdiText, DrawTextPlacesItsOpaqueCellByTheFormat)
{
    for (const AlignCase& c : kAlignCases) {
        SCOPED_TRACE(c.name);
        // A fresh canvas per case, or the previous case's cell would widen the boxes.
        TextCanvas canvas(120, 50);
        const SIZE s = extentOf(canvas.dc(), "Vuzo 12");
        // Rules out an empty or tiny measurement, with which the placement checks would mean
        // little.
        ASSERT_GT(s.cx, 20);
        ASSERT_GT(s.cy, 10);
        RECT r { 10, 5, 110, 45 };
        EXPECT_EQ(DrawTextA(canvas.dc(), "Vuzo 12", -1, &r, c.format), c.result(s));
        const LONG left = c.left(s), top = c.top(s);
        // The background takes the whole cell but for the ink drawn over it.
        const auto back = canvas.boxOf(kBack);
        // Ink hides some background pixels, but the box still reaches all four cell edges as long
        // as a single background pixel survives on each.
        expectRect(back, RECT { left, top, left + s.cx, top + s.cy });
        const auto ink = canvas.boxOf(kInk);
        ASSERT_TRUE(ink.has_value());
        EXPECT_GE(ink->left, left);
        EXPECT_LE(ink->right, left + s.cx);
        EXPECT_GE(ink->top, top);
        EXPECT_LE(ink->bottom, top + s.cy);
    }
}

TEST(GdiText, LinesBreakAndTextIsClippedToItsRectangle)
{
    TextCanvas canvas(120, 80);
    // One line of the canvas's font; its height is the step between lines in all the checks below.
    const SIZE one = extentOf(canvas.dc(), "ab");
    RECT calc { 5, 5, 5, 5 };
    // "\r\n" counts as one break, so this is three lines and not four. The rectangle starts empty
    // at (5, 5) and grows to the right and downward from there, as wide as the longest line,
    // "abab".
    EXPECT_EQ(DrawTextA(canvas.dc(), "ab\r\nabab\ncd", -1, &calc, DT_CALCRECT), 3 * one.cy);
    EXPECT_EQ(calc.bottom, 5 + 3 * one.cy);
    EXPECT_EQ(calc.right, 5 + extentOf(canvas.dc(), "abab").cx);
    // A single line keeps its breaks out of the text: no room, no glyph.
    RECT single { 0, 0, 0, 0 };
    DrawTextA(canvas.dc(), "ab\r\ncd", -1, &single, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(single.right, extentOf(canvas.dc(), "abcd").cx);
    EXPECT_EQ(single.bottom, one.cy);

    // The second line stops at the rectangle's bottom edge, left out.
    RECT r { 10, 10, 110, 10 + one.cy + 3 };
    // The returned height counts both lines in full although the second is cut.
    EXPECT_EQ(DrawTextA(canvas.dc(), "ab\nab", -1, &r, DT_LEFT), 2 * one.cy);
    expectRect(canvas.boxOf(kBack), RECT { 10, 10, 10 + one.cx, r.bottom });
    RECT below { 0, r.bottom, 120, 80 };
    EXPECT_EQ(canvas.count(kInk, below), 0);
    EXPECT_EQ(canvas.count(kBack, below), 0);

    // The same rectangle with DT_NOCLIP: now the second line's cell is complete and runs past
    // r.bottom.
    TextCanvas free(120, 80);
    EXPECT_EQ(DrawTextA(free.dc(), "ab\nab", -1, &r, DT_LEFT | DT_NOCLIP), 2 * one.cy);
    expectRect(free.boxOf(kBack), RECT { 10, 10, 10 + one.cx, 10 + 2 * one.cy });
}

TEST(GdiText, BackgroundModeAndOpaqueRectangles)
{
    TextCanvas canvas(100, 40);
    const SIZE s = extentOf(canvas.dc(), "Hi");
    // SetBkMode returns the previous mode, which is OPAQUE on a new DC.
    EXPECT_EQ(SetBkMode(canvas.dc(), TRANSPARENT), OPAQUE);
    // An unknown mode is refused with 0 and must leave TRANSPARENT in force; the missing
    // background after TextOutA shows that it did.
    EXPECT_EQ(SetBkMode(canvas.dc(), 7), 0);
    ASSERT_TRUE(TextOutA(canvas.dc(), 4, 3, "Hi", 2));
    EXPECT_FALSE(canvas.boxOf(kBack).has_value());
    const auto ink = canvas.boxOf(kInk);
    ASSERT_TRUE(ink.has_value());
    EXPECT_GE(ink->left, 4);
    EXPECT_LE(ink->right, 4 + s.cx);

    // SaveDC keeps the drawing attributes.
    const int saved = SaveDC(canvas.dc());
    // Both attributes are changed after the save. The setters' return values after RestoreDC then
    // reveal what was restored: TRANSPARENT and kInk, not OPAQUE and RGB(1, 2, 3).
    EXPECT_EQ(SetBkMode(canvas.dc(), OPAQUE), TRANSPARENT);
    EXPECT_EQ(SetTextColor(canvas.dc(), RGB(1, 2, 3)), kInk);
    ASSERT_TRUE(RestoreDC(canvas.dc(), saved));
    EXPECT_EQ(SetBkMode(canvas.dc(), OPAQUE), TRANSPARENT);
    EXPECT_EQ(SetTextColor(canvas.dc(), kInk), kInk);

    // An opaque rectangle without text fills the rectangle, right and bottom left out.
    RECT r { 50, 10, 60, 14 };
    // Nothing has painted kBack on this canvas so far, so the box found is exactly this fill.
    ASSERT_TRUE(ExtTextOutA(canvas.dc(), 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr));
    expectRect(canvas.boxOf(kBack), r);
    // ETO_OPAQUE needs a rectangle to fill, and the call fails without one.
    EXPECT_FALSE(ExtTextOutA(canvas.dc(), 0, 0, ETO_OPAQUE, nullptr, nullptr, 0, nullptr));
    const int dx[2] = { 5, 5 };
    // Character spacing passed through the last argument is expected to be refused, not ignored.
    EXPECT_FALSE(ExtTextOutA(canvas.dc(), 0, 0, 0, nullptr, "Hi", 2, dx));

    // Clipped text draws nothing outside its rectangle.
    TextCanvas clipped(100, 40);
    // Four columns wide and as high as the canvas. The text starts at x = 8, left of the clip, and
    // runs past its right edge, so both sides are cut while the cell keeps its full height.
    RECT clip { 10, 0, 14, 40 };
    ASSERT_TRUE(ExtTextOutA(clipped.dc(), 8, 2, ETO_CLIPPED, &clip, "WWW", 3, nullptr));
    expectRect(clipped.boxOf(kBack), RECT { 10, 2, 14, 2 + s.cy });
}

TEST(GdiText, KoreanTextDrawsGlyphs)
{
    TextCanvas canvas(120, 40);
    HFONT korean = CreateFontA(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "돋움");
    // Replaces the canvas's own font for this test; it is put back at the end so that this one can
    // be deleted.
    HGDIOBJ old = SelectObject(canvas.dc(), korean);
    SetBkMode(canvas.dc(), TRANSPARENT);
    const SIZE s = extentOf(canvas.dc(), "제목");
    // Two full-width glyphs of a 16 pixel font measure well over 20.
    EXPECT_GT(s.cx, 20);
    RECT r { 0, 0, 120, 40 };
    DrawTextA(canvas.dc(), "제목", -1, &r, DT_SINGLELINE | DT_VCENTER);
    const auto ink = canvas.boxOf(kInk);
    ASSERT_TRUE(ink.has_value());
    // Two wide glyphs, not two missing-glyph boxes of a byte each.
    EXPECT_GT(ink->right - ink->left, s.cx / 2);
    SelectObject(canvas.dc(), old);
    DeleteObject(korean);
}

namespace {

// A negative height asks for that character height (the em), not the height of the whole line
// cell.
struct StemCase {
    const char* face;
    int height;
    const char* text;
};

// Stems of a pixel or less across (the fonts are not hinted across); the
// "1"s fall between two pixel centres at these sizes.
const StemCase kStemCases[] = {
    { "돋움", -12, "1" },
    { "돋움", -11, "1" },
    { "돋움", -12, "l" },
    { "DejaVu Sans", -9, "l" },
    { "DejaVu Sans", -9, "1" },
};

} // namespace

TEST(GdiText, ThinStemsKeepAPixelOnEveryRow)
{
    for (const StemCase& c : kStemCases) {
        SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.height) + " " + c.text);
        TextCanvas canvas(30, 30);
        HFONT font = CreateFontA(c.height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, c.face);
        HGDIOBJ old = SelectObject(canvas.dc(), font);
        // TextOutA places the top of the cell at y = 5, so the baseline lies at 5 + tmAscent.
        TEXTMETRICA tm {};
        GetTextMetricsA(canvas.dc(), &tm);
        // Without a background, the pixels that change belong to the glyph alone.
        SetBkMode(canvas.dc(), TRANSPARENT);
        ASSERT_TRUE(TextOutA(canvas.dc(), 5, 5, c.text, 1));
        const auto ink = canvas.boxOf(kInk);
        ASSERT_TRUE(ink.has_value());
        // The stem stands from the baseline up over half the ascent, unbroken.
        EXPECT_GE(ink->bottom, 5 + tm.tmAscent);
        EXPECT_GE(ink->bottom - ink->top, tm.tmAscent / 2);
        // A rasteriser that fills a pixel only when its centre is covered would lose a stem lying
        // between two centres. One ink pixel per row is enough, wherever it lies in the box.
        for (LONG y = ink->top; y < ink->bottom; ++y)
            EXPECT_GT(canvas.count(kInk, RECT { ink->left, y, ink->right, y + 1 }), 0) << "row " << y;
        SelectObject(canvas.dc(), old);
        DeleteObject(font);
    }
}
