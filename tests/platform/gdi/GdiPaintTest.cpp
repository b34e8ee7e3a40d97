/*
 * Draws through the GDI calls into small canvases and compares the resulting pixels exactly, with
 * no tolerance. The shape cases run from a table: each one paints the paper, selects a pen and a
 * brush, draws, and is read back as rows of letters. The dotted-line tests share a grey canvas
 * whose stored bytes are compared too, because an XOR drawing done twice must leave no trace. The
 * last test draws into a framebuffer window and follows the news of it through an observer into a
 * global list, which has to be cleared before use. Throughout, the old objects are selected back
 * into a DC before the test's own pens and brushes are deleted.
 */
#include "platform/gdi/GdiPaint.h"

#include "platform/gdi/FramebufferWindow.h"
#include "platform/gdi/GdiText.h"
#include "tests/support/MemoryBitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kPen = RGB(200, 0, 0);
constexpr COLORREF kBrush = RGB(0, 0, 200);

// A canvas picture: '.' paper, 'R' the pen's colour, 'B' the brush's.
std::vector<std::string> picture(HDC dc, int width, int height)
{
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            // A colour outside the three becomes '?', so a blended or misplaced shade shows up in
            // the printed rows at the very pixel where it lies.
            const COLORREF c = GetPixel(dc, x, y);
            row += c == kPaper ? '.' : c == kPen ? 'R' : c == kBrush ? 'B' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// The expected picture also sets the canvas size: its number of rows is the height and the length
// of its first row the width. It therefore needs at least one row, and rows of equal length.
struct ShapeCase {
    const char* name;
    int penStyle; // -1: the null pen
    // Not read when the null pen is chosen. With PS_SOLID a width of 0 still draws one pixel, as
    // the rectangle given right to left shows.
    int penWidth;
    bool brush; // false: the null brush
    // Receives the brush as well as the DC, since FillRect takes its brush as an argument while
    // the other shapes use the selected one. The handle is null in cases without a brush.
    std::function<void(HDC, HBRUSH)> draw;
    std::vector<std::string> expected;
};

// The coordinates name a box whose right and bottom edges are left out. Rectangle(1, 1, 6, 5) with
// a one-pixel pen covers columns 1 to 5 and rows 1 to 4; without a pen it loses one more of each
// and fills columns 1 to 4 and rows 1 to 3. A two-pixel solid pen on (2, 2, 7, 7) straddles the
// edge and covers 1 to 6, whereas PS_INSIDEFRAME keeps the whole width within the box.
const ShapeCase kShapeCases[] = {
    { "rectangle with a one-pixel pen: the outline inside right and bottom", PS_SOLID, 1, true,
        [](HDC dc, HBRUSH) { Rectangle(dc, 1, 1, 6, 5); },
        { ".......", ".RRRRR.", ".RBBBR.", ".RBBBR.", ".RRRRR.", "......." } },
    { "rectangle without a pen: one pixel narrower and lower", -1, 0, true,
        [](HDC dc, HBRUSH) { Rectangle(dc, 1, 1, 6, 5); },
        { ".......", ".BBBB..", ".BBBB..", ".BBBB..", ".......", "......." } },
    { "rectangle given right to left", PS_SOLID, 0, false, [](HDC dc, HBRUSH) { Rectangle(dc, 4, 4, 1, 1); },
        { ".....", ".RRR.", ".R.R.", ".RRR.", "....." } },
    { "two-pixel pen: one pixel out up and left, inside down and right", PS_SOLID, 2, false,
        [](HDC dc, HBRUSH) { Rectangle(dc, 2, 2, 7, 7); },
        { ".........", ".RRRRRR..", ".RRRRRR..", ".RR..RR..", ".RR..RR..", ".RRRRRR..", ".RRRRRR..", ".........",
            "........." } },
    { "two-pixel pen inside the frame", PS_INSIDEFRAME, 2, true, [](HDC dc, HBRUSH) { Rectangle(dc, 1, 1, 7, 7); },
        { "........", ".RRRRRR.", ".RRRRRR.", ".RRBBRR.", ".RRBBRR.", ".RRRRRR.", ".RRRRRR.", "........" } },
    { "three-pixel pen inside the frame, its joins round", PS_INSIDEFRAME, 3, false,
        [](HDC dc, HBRUSH) { Rectangle(dc, 0, 0, 7, 7); },
        { ".RRRRR..", "RRRRRRR.", "RRRRRRR.", "RRR.RRR.", "RRRRRRR.", "RRRRRRR.", ".RRRRR..", "........" } },
    { "round rectangle without a pen: corner ellipses of 4 x 4", -1, 0, true,
        [](HDC dc, HBRUSH) { RoundRect(dc, 0, 0, 8, 8, 4, 4); },
        { ".BBBBB..", "BBBBBBB.", "BBBBBBB.", "BBBBBBB.", "BBBBBBB.", "BBBBBBB.", ".BBBBB..", "........" } },
    { "round rectangle with 1 x 1 corners is a rectangle", -1, 0, true,
        [](HDC dc, HBRUSH) { RoundRect(dc, 1, 1, 6, 5, 1, 1); },
        { ".......", ".BBBB..", ".BBBB..", ".BBBB..", ".......", "......." } },
    { "fill rectangle: right and bottom left out, no pen", PS_SOLID, 3, true,
        [](HDC dc, HBRUSH brush) {
            // Covers columns 1 to 3 and rows 1 to 2. The three-pixel pen selected for this case
            // must leave no red around it.
            RECT r { 1, 1, 4, 3 };
            FillRect(dc, &r, brush);
        },
        { "......", ".BBB..", ".BBB..", "......" } },
    { "lines leave their end points out", PS_SOLID, 1, false,
        [](HDC dc, HBRUSH) {
            MoveToEx(dc, 1, 1, nullptr);
            // Draws columns 1 to 4 and leaves the current position at (5, 1). The next line starts
            // there and so fills the corner that this one left out.
            LineTo(dc, 5, 1);
            LineTo(dc, 5, 4);
            MoveToEx(dc, 0, 3, nullptr);
            // A shallow slope: the pixels are (0, 3), (1, 3) and (2, 4), each row rounded to the
            // nearest, and the end point (3, 4) stays paper.
            LineTo(dc, 3, 4);
        },
        { "......", ".RRRRR", ".....R", "RR...R", "..R...", "......" } },
    { "a two-pixel line with round ends", PS_SOLID, 2, false,
        [](HDC dc, HBRUSH) {
            MoveToEx(dc, 1, 3, nullptr);
            // The width of two takes rows 2 and 3. The round ends add a column on the left and
            // cover the end point, giving columns 0 to 6, unlike a one-pixel line, which would
            // stop at column 5.
            LineTo(dc, 6, 3);
        },
        { "........", "........", "RRRRRRR.", "RRRRRRR.", "........", "........" } },
};

} // namespace

// Every case gets a canvas, pen and brush of its own, so nothing carries over from one case to the
// next, and SCOPED_TRACE puts the case's name into a failure.
TEST(GdiPaint, ShapesKeepGdisEdges)
{
    for (const ShapeCase& c : kShapeCases) {
        SCOPED_TRACE(c.name);
        const int width = static_cast<int>(c.expected[0].size()), height = static_cast<int>(c.expected.size());
        MemoryBitmap canvas(width, height);
        HBRUSH paper = CreateSolidBrush(kPaper);
        RECT all { 0, 0, width, height };
        // A failed fill ends the test here, since without the paper colour every picture would be
        // wrong for a reason that has nothing to do with its shape.
        ASSERT_EQ(FillRect(canvas.dc, &all, paper), 1);
        DeleteObject(paper);
        HPEN pen = c.penStyle < 0 ? nullptr : CreatePen(c.penStyle, c.penWidth, kPen);
        HBRUSH brush = c.brush ? CreateSolidBrush(kBrush) : nullptr;
        // Stock objects stand in for the missing pen or brush. Leaving the DC's defaults selected
        // instead would draw a black outline and a white filling.
        HGDIOBJ oldPen = SelectObject(canvas.dc, pen ? pen : GetStockObject(NULL_PEN));
        HGDIOBJ oldBrush = SelectObject(canvas.dc, brush ? brush : GetStockObject(NULL_BRUSH));
        c.draw(canvas.dc, brush);
        EXPECT_EQ(picture(canvas.dc, width, height), c.expected);
        // The old objects go back first: GDI does not delete a pen or brush that is still
        // selected, and the checks below expect the deletion to succeed.
        SelectObject(canvas.dc, oldPen);
        SelectObject(canvas.dc, oldBrush);
        if (pen) {
            EXPECT_TRUE(DeleteObject(pen));
        }
        if (brush) {
            EXPECT_TRUE(DeleteObject(brush));
        }
    }
}

// Samples single pixels instead of a whole picture, so the exact steps of the corner arcs are left
// open. The box (0, 0, 9, 9) puts the outline on columns and rows 0 to 8.
TEST(GdiPaint, RoundRectangleOutlineKeepsItsCornersOpen)
{
    MemoryBitmap canvas(10, 10);
    HBRUSH paper = CreateSolidBrush(kPaper);
    RECT all { 0, 0, 10, 10 };
    FillRect(canvas.dc, &all, paper);
    HPEN pen = CreatePen(PS_SOLID, 1, kPen);
    HGDIOBJ oldPen = SelectObject(canvas.dc, pen);
    HGDIOBJ oldBrush = SelectObject(canvas.dc, GetStockObject(NULL_BRUSH));
    ASSERT_TRUE(RoundRect(canvas.dc, 0, 0, 9, 9, 6, 6));
    const auto rows = picture(canvas.dc, 10, 10);
    // With corner ellipses of 6 x 6 the arc cuts the corner off, so the box's own corner pixels
    // keep the paper colour.
    EXPECT_EQ(rows[0][0], '.');
    EXPECT_EQ(rows[8][8], '.');
    // The straight parts lie on the first and last pixels inside the box.
    EXPECT_EQ(rows[0][4], 'R');
    EXPECT_EQ(rows[4][0], 'R');
    EXPECT_EQ(rows[8][4], 'R');
    EXPECT_EQ(rows[4][8], 'R');
    // The null brush leaves the inside untouched.
    EXPECT_EQ(rows[4][4], '.');
    // Column 9 and row 9 lie on the box's right and bottom coordinates, which are outside the
    // figure.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(rows[9][static_cast<std::size_t>(i)], '.');
        EXPECT_EQ(rows[static_cast<std::size_t>(i)][9], '.');
    }
    SelectObject(canvas.dc, oldPen);
    SelectObject(canvas.dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(paper);
}

TEST(GdiPaint, PensOfOtherStylesAreNotMadeAndPositionsMove)
{
    EXPECT_EQ(CreatePen(1, 1, kPen), nullptr); // a dashed pen
    EXPECT_EQ(CreatePen(PS_DOT, 2, kPen), nullptr); // dotted, wider than a pixel
    MemoryBitmap canvas(4, 4);
    // Starts at a value the DC would not report, so that reading (0, 0) proves the call wrote the
    // initial position of a new DC.
    POINT previous { -1, -1 };
    ASSERT_TRUE(MoveToEx(canvas.dc, 2, 3, &previous));
    EXPECT_EQ(previous.x, 0);
    EXPECT_EQ(previous.y, 0);
    ASSERT_TRUE(LineTo(canvas.dc, 1, 1));
    // LineTo moves the position to (1, 1) even though it does not paint that pixel; this move
    // reads the position back.
    MoveToEx(canvas.dc, 0, 0, &previous);
    EXPECT_EQ(previous.x, 1);
    EXPECT_EQ(previous.y, 1);
    EXPECT_FALSE(Rectangle(nullptr, 0, 0, 1, 1));
    HBRUSH brush = CreateSolidBrush(kBrush);
    RECT r { 0, 0, 1, 1 };
    // The bitmap is a live handle of the wrong kind, so the refusal has to come from checking the
    // object's type and not merely its existence.
    EXPECT_EQ(FillRect(canvas.dc, &r, reinterpret_cast<HBRUSH>(canvas.bitmap)), 0);
    DeleteObject(brush);
}

namespace {

// XOR with white turns 128 into 127 in each channel and XOR with black leaves 128, so an inverted
// pixel differs from an untouched one by a single step, which exact comparison still tells apart.
constexpr COLORREF kGrey = RGB(128, 128, 128);

// A 24 x 16 memory canvas of mid-grey.
struct GreyCanvas {
    static constexpr int kW = 24;
    static constexpr int kH = 16;
    MemoryBitmap canvas { kW, kH };
    GreyCanvas()
    {
        HBRUSH grey = CreateSolidBrush(kGrey);
        RECT all { 0, 0, kW, kH };
        FillRect(canvas.dc, &all, grey);
        // The brush can go at once, because FillRect was handed it directly and it was never
        // selected.
        DeleteObject(grey);
    }
    std::vector<COLORREF> pixels() const
    {
        // Row by row from the top, so pixel (x, y) is at index y * kW + x. The expected picture of
        // the band is indexed the same way.
        std::vector<COLORREF> out;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                out.push_back(GetPixel(canvas.dc, x, y));
        return out;
    }
    // The bitmap's bytes as stored, alpha bytes too.
    std::vector<std::uint8_t> bytes() const
    {
        BITMAPINFO info {};
        // The negative height asks for the top row first. At 32 bits a row is 24 * 4 = 96 bytes
        // and needs no padding, which makes 1536 bytes in all.
        info.bmiHeader = { sizeof(BITMAPINFOHEADER), kW, -kH, 1, 32, BI_RGB, 0, 0, 0, 0, 0 };
        std::vector<std::uint8_t> out(static_cast<std::size_t>(kW * kH * 4));
        EXPECT_EQ(GetDIBits(canvas.dc, canvas.bitmap, 0, kH, out.data(), &info, DIB_RGB_COLORS), kH);
        return out;
    }
    // Draws one dotted polyline and puts the pen and the drawing mode back. A failed ASSERT leaves
    // just this helper, and the calling test carries on.
    void lines(const std::vector<POINT>& points, COLORREF colour, int rop, int bkMode)
    {
        HPEN pen = CreatePen(PS_DOT, 1, colour);
        ASSERT_NE(pen, nullptr);
        HGDIOBJ oldPen = SelectObject(canvas.dc, pen);
        const int oldRop = SetROP2(canvas.dc, rop);
        // In OPAQUE mode the gaps are painted in the background colour, which stays at the DC's
        // default of white; in TRANSPARENT mode they are skipped. The mode is not put back, since
        // each call sets its own.
        SetBkMode(canvas.dc, bkMode);
        EXPECT_TRUE(Polyline(canvas.dc, points.data(), static_cast<int>(points.size())));
        SetROP2(canvas.dc, oldRop);
        SelectObject(canvas.dc, oldPen);
        DeleteObject(pen);
    }
};

} // namespace

// The band's outline: a closed figure drawn with the pattern running on round
// its corners, three pixels on and three off.
TEST(GdiPaint, DottedXorBandInvertsItsGapsAndASecondDrawRestoresIt)
{
    GreyCanvas grey;
    const std::vector<COLORREF> before = grey.pixels();
    const std::vector<std::uint8_t> beforeBytes = grey.bytes();
    // Repeating the first point closes the figure. Polyline leaves out the final point, so (2, 2)
    // is painted once; a second XOR on it would cancel the first.
    const std::vector<POINT> band { { 2, 2 }, { 14, 2 }, { 14, 8 }, { 2, 8 }, { 2, 2 } };
    grey.lines(band, RGB(0, 0, 0), R2_XORPEN, OPAQUE);
    // The outline's pixels in drawing order.
    std::vector<POINT> outline;
    // Each side stops before its corner, which the next side then starts with, so no pixel is
    // listed twice. The sides have 12, 6, 12 and 6 pixels, 36 in total or six full periods of the
    // pattern.
    for (int x = 2; x < 14; ++x)
        outline.push_back({ x, 2 });
    for (int y = 2; y < 8; ++y)
        outline.push_back({ 14, y });
    for (int x = 14; x > 2; --x)
        outline.push_back({ x, 8 });
    for (int y = 8; y > 2; --y)
        outline.push_back({ 2, y });
    std::vector<COLORREF> expected = before;
    // Positions 0 to 2 of each six are black dots, which XOR leaves grey, and 3 to 5 are white
    // gaps, which invert it. The first changed pixel is number 3, at (5, 2), index 2 * 24 + 5 =
    // 53.
    for (std::size_t i = 0; i < outline.size(); ++i)
        if (i % 6 >= 3)
            expected[static_cast<std::size_t>(outline[i].y * GreyCanvas::kW + outline[i].x)] = RGB(127, 127, 127);
    EXPECT_EQ(grey.pixels(), expected);

    grey.lines(band, RGB(0, 0, 0), R2_XORPEN, OPAQUE);
    // Compares the stored bytes because GetPixel does not show the alpha byte, which has to come
    // back as well.
    EXPECT_EQ(grey.bytes(), beforeBytes);
}

TEST(GdiPaint, DottedLinesByModeAndTurnedBandsUndoExactly)
{
    struct Case {
        const char* name;
        int rop;
        int bkMode;
        COLORREF dot; // the first pixel's colour
        COLORREF gap; // the fourth's
    };
    // The line starts at x = 1, so x = 1 is the first pixel of a dot and x = 4 the first of a gap.
    const Case cases[] = {
        { "XOR, opaque: dots of black leave grey, gaps of white invert it", R2_XORPEN, OPAQUE, kGrey,
            RGB(127, 127, 127) },
        { "XOR, transparent: the gaps are left alone", R2_XORPEN, TRANSPARENT, kGrey, kGrey },
        { "copy, opaque: black dots, white gaps", R2_COPYPEN, OPAQUE, RGB(0, 0, 0), RGB(255, 255, 255) },
        { "copy, transparent", R2_COPYPEN, TRANSPARENT, RGB(0, 0, 0), kGrey },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GreyCanvas grey;
        grey.lines({ { 1, 1 }, { 20, 1 } }, RGB(0, 0, 0), c.rop, c.bkMode);
        EXPECT_EQ(GetPixel(grey.canvas.dc, 1, 1), c.dot);
        EXPECT_EQ(GetPixel(grey.canvas.dc, 4, 1), c.gap);
        // Pixel 20 would be number 19 of the pattern, and 19 % 6 = 1 falls within a dot, so in the
        // copy modes it would turn black if it were drawn.
        EXPECT_EQ(GetPixel(grey.canvas.dc, 20, 1), kGrey); // the end point is left out
    }

    // A turned band reaching past the canvas: what lies inside goes and comes
    // back exactly, and the mode is reported back.
    GreyCanvas grey;
    const std::vector<std::uint8_t> before = grey.bytes();
    // Each corner lies beyond a different edge of the 24 x 16 canvas, so all four sides are
    // clipped. Both draws have to clip and count the pattern alike to cancel out.
    const std::vector<POINT> turned { { 5, -4 }, { 30, 6 }, { 19, 25 }, { -6, 15 }, { 5, -4 } };
    grey.lines(turned, RGB(0, 0, 0), R2_XORPEN, OPAQUE);
    // Without a visible change after the first draw, the comparison after the second would hold
    // even if nothing had been drawn.
    EXPECT_NE(grey.bytes(), before);
    grey.lines(turned, RGB(0, 0, 0), R2_XORPEN, OPAQUE);
    EXPECT_EQ(grey.bytes(), before);
    // SetROP2 returns the previous mode, here the default that the helper restored after each
    // draw.
    EXPECT_EQ(SetROP2(grey.canvas.dc, R2_XORPEN), R2_COPYPEN);
    EXPECT_EQ(GetROP2(grey.canvas.dc), R2_XORPEN);
    // A refused mode gives 0 instead of the previous mode.
    EXPECT_EQ(SetROP2(grey.canvas.dc, 4), 0);
    // A single point makes no line, so a count of 1 is refused.
    EXPECT_FALSE(Polyline(grey.canvas.dc, turned.data(), 1));
}

namespace {

struct ObservedChange {
    HWND window;
    FramebufferChange change;
};
// The observer is a plain function with no context argument, so it records here, in order of
// arrival.
std::vector<ObservedChange> g_changes;

void recordChange(HWND window, FramebufferChange change) { g_changes.push_back({ window, change }); }

} // namespace

TEST(GdiPaint, DrawingIntoAWindowTellsItsObserver)
{
    g_changes.clear();
    setFramebufferObserver(recordChange);
    HWND window = createFramebufferWindow(8, 8);
    ASSERT_TRUE(window);
    HDC dc = GetDC(window);
    HBRUSH brush = CreateSolidBrush(kBrush);
    RECT r { 0, 0, 4, 4 };
    // Creating the window and getting its DC do not count as drawing.
    EXPECT_FALSE(takeFramebufferDrawn(window));
    FillRect(dc, &r, brush);
    ASSERT_EQ(g_changes.size(), 1u);
    EXPECT_EQ(g_changes[0].window, window);
    EXPECT_EQ(g_changes[0].change, FramebufferChange::Drawn);
    // Taking the flag also clears it, hence the opposite answer on the next call.
    EXPECT_TRUE(takeFramebufferDrawn(window));
    EXPECT_FALSE(takeFramebufferDrawn(window));

    // Drawing into a memory DC is nobody's window.
    MemoryBitmap memory(4, 4);
    FillRect(memory.dc, &r, brush);
    EXPECT_EQ(g_changes.size(), 1u);

    InvalidateRect(window, &r, TRUE);
    ASSERT_EQ(g_changes.size(), 2u);
    EXPECT_EQ(g_changes[1].change, FramebufferChange::Invalidated);
    RECT update {};
    bool erase = false;
    // Hands over the pending rectangle and erase flag and clears them, so a second take finds
    // nothing until the window is invalidated again.
    EXPECT_TRUE(takeFramebufferUpdate(window, &update, &erase));
    EXPECT_TRUE(erase);
    EXPECT_EQ(update.right, 4);
    EXPECT_FALSE(takeFramebufferUpdate(window, &update, &erase));
    // A null rectangle invalidates the whole window. The erase flag of the earlier invalidation
    // was taken with it and must not reappear.
    InvalidateRect(window, nullptr, FALSE);
    EXPECT_TRUE(takeFramebufferUpdate(window, &update, &erase));
    EXPECT_FALSE(erase);

    // The filler colour shows which screen pixels the copy left alone.
    std::vector<std::uint32_t> screen(6 * 5, 0xAAAAAA);
    ASSERT_TRUE(copyFramebuffer(window, screen.data(), 6, 5, 6, 3, -2));
    // The window's (0, 2) lands on (3, 0); its blue square covers 3..5 by 0..1.
    EXPECT_EQ(screen[0 * 6 + 3], 0x0000C8u);
    // Window column 2 lands on screen column 5; column 3 of the square falls off the edge. The
    // brush's blue of 200 is 0xC8 and sits in the low byte of a framebuffer word, whereas a
    // COLORREF keeps blue in its third byte.
    EXPECT_EQ(screen[1 * 6 + 5], 0x0000C8u);
    // Screen row 2 is window row 4, just below the square, where the window still has its initial
    // black. Column 2, checked next, lies left of the window and keeps the filler.
    EXPECT_EQ(screen[2 * 6 + 3], 0x000000u);
    EXPECT_EQ(screen[0 * 6 + 2], 0xAAAAAAu);

    // The observer is removed before the teardown, so nothing after this test is recorded in its
    // list.
    setFramebufferObserver(nullptr);
    ReleaseDC(window, dc);
    DeleteObject(brush);
    destroyFramebufferWindow(window);
}
