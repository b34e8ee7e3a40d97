/*
 * Builds metafiles in memory with EmfWriter, plays them through decodeEmf and compares the pixels
 * with a picture computed in the test. decode turns the finished bytes into a system metafile
 * handle and returns a Picture, whose pixels stay null when the input is refused. Shapes with
 * edges on pixel boundaries are compared exactly by mismatches, while curves and slanted edges go
 * through Outline and shapeMismatches, which leave a band around the outline unchecked. Many
 * drawings start from redBrush, a red fill without a pen, so that another colour or a stray red
 * pixel betrays a record that should not have drawn.
 */
#include "engine/graphics/codec/EmfDecoder.h"

#include "tests/support/EmfWriter.h"
#include "tests/support/NarrowRows.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

namespace {

// The high bit marks a stock object, which needs no slot in the metafile's handle table. Index 8
// is the stock null pen, and index 7, used further down, is the stock black pen.
constexpr std::uint32_t kNullPen = 0x80000000u | 8;
// Record colours are COLORREF values, 0x00BBGGRR, with red in the low byte. Decoded pixels have
// blue there, so the two sets of constants can't be exchanged.
constexpr std::uint32_t kRedRef = 0x0000FF, kGreenRef = 0x00FF00, kBlueRef = 0xFF0000;
// Decoded pixels, 0xAARRGGBB.
constexpr std::uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu, kBlack = 0xFF000000u,
                        kWhite = 0xFFFFFFFFu;

// Owns the decoded buffer. After a refused decode pixels is null, so a test must check it before
// calling at, mismatches or shapeMismatches.
struct Picture {
    PixelBuffer pixels;
    int width = 0;
    int height = 0;
    int pitch = 0;

    // A transparent pixel reads 0 whatever colour it holds.
    std::uint32_t at(int x, int y) const
    {
        // Rows are pitch bytes apart, which can be more than width * 4. The row offset is computed
        // in ptrdiff_t so that a tall picture can't overflow int.
        const std::uint8_t* p = pixels.get() + static_cast<std::ptrdiff_t>(y) * pitch + x * 4;
        // The bytes lie in the order blue, green, red, alpha. Alpha is widened to unsigned before
        // its shift, because 255 << 24 doesn't fit in an int.
        std::uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
        // The result is therefore either 0 or at least 0x01000000, as alpha is in the top byte.
        // That keeps the value 1 free to serve as kEither.
        return p[3] ? v : 0;
    }
};

// A width and height of 0 ask for the picture's own size, which decodeEmf writes back; other
// values scale the drawing to that size. If the system already rejects the bytes, pixels stays
// null just as when the decoder refuses them.
Picture decode(const std::vector<std::uint8_t>& bytes, int width = 0, int height = 0)
{
    Picture pic;
    pic.width = width;
    pic.height = height;
    HENHMETAFILE m = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
    if (!m)
        return pic;
    pic.pixels = decodeEmf(GetDesktopWindow(), m, &pic.width, &pic.height, &pic.pitch, 0, allocDecodedRows,
        convertDecodedRow);
    // decodeEmf leaves the metafile handle open, so it is released here whether or not the decode
    // gave a picture.
    DeleteEnhMetaFile(m);
    return pic;
}

// An expected value that accepts any pixel.
constexpr std::uint32_t kEither = 1;

// Counts pixels that differ from the expected colour (0 for transparent).
int mismatches(const Picture& pic, const std::function<std::uint32_t(int, int)>& expected)
{
    // A picture of no rows or columns counts 0 mismatches, so a result of 0 means something only
    // after the pixels, and where it matters the size, have been checked.
    int n = 0;
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x)
            if (std::uint32_t v = expected(x, y); v != kEither && pic.at(x, y) != v)
                ++n;
    return n;
}

// Half-open on the right and bottom: rect(10, 5, 29, 24, c) covers columns 10 to 28 and rows 5 to
// 23. Everything else is expected to be transparent.
std::function<std::uint32_t(int, int)> rect(int l, int t, int r, int b, std::uint32_t color)
{
    return [=](int x, int y) { return x >= l && x < r && y >= t && y < b ? color : 0u; };
}

// Even-odd test and distance to the outline for a polygon, for shapes whose edge pixels may go either way.
struct Outline {
    // Each ring is closed implicitly, its last point being joined to its first, so the first point
    // need not be repeated.
    std::vector<std::vector<std::pair<double, double>>> rings;

    // Returns the last ring and creates it on first use. Several arc calls in a row thus append to
    // one ring, and the gaps between them become straight edges.
    std::vector<std::pair<double, double>>& ring()
    {
        if (rings.empty())
            rings.emplace_back();
        return rings.back();
    }
    // Counts the edges that a ray to the right of the point crosses. In the square from 4 to 36,
    // the point (20.5, 20.5) has the right edge at x = 36 ahead of it and the left one at x = 4
    // behind it: one crossing, so it is inside.
    bool inside(double x, double y) const
    {
        bool in = false;
        for (const auto& points : rings)
            for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                auto [xi, yi] = points[i];
                auto [xj, yj] = points[j];
                // The first test is true only for an edge with ends on different sides of the row,
                // so a horizontal edge is skipped before its zero height could be a divisor.
                if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
                    in = !in;
            }
        return in;
    }
    // The shortest distance from the point to any edge. With no rings it stays at 1e9, so
    // shapeMismatches would skip nothing and expect an empty picture.
    double distance(double x, double y) const
    {
        double best = 1e9;
        for (const auto& points : rings)
            for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                auto [ax, ay] = points[j];
                auto [bx, by] = points[i];
                double dx = bx - ax, dy = by - ay, len = dx * dx + dy * dy;
                // t is the place along the edge nearest to the point, clamped so that it can't run
                // past either end. An edge whose ends coincide has length 0 and is treated as a
                // single point.
                double t = len > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len, 0.0, 1.0) : 0;
                best = std::min(best, std::hypot(x - ax - t * dx, y - ay - t * dy));
            }
        return best;
    }
};

// Pixels whose centre lies more than a pixel from the outline must be on the right side.
int shapeMismatches(const Picture& pic, const Outline& o, std::uint32_t color)
{
    int n = 0;
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) {
            // A pixel is judged by its centre: pixel (20, 12) is tested as the point (20.5, 12.5).
            double cx = x + 0.5, cy = y + 0.5;
            // How a pixel cut by the outline is rounded is left open. A shape narrower than about
            // two pixels would be skipped entirely, so test shapes have to be larger than that.
            if (o.distance(cx, cy) <= 1.0)
                continue;
            if (pic.at(x, y) != (o.inside(cx, cy) ? color : 0u))
                ++n;
        }
    return n;
}

// A polygon over the rectangle's pixels (a rectangle record leaves its right and bottom edges out).
EmfWriter& square(EmfWriter& e, int l, int t, int r, int b)
{
    // Filled without a pen, this covers columns l to r - 1 and rows t to b - 1, exactly what
    // rect(l, t, r, b, color) expects.
    return e.poly(kEmfPolygon, { { l, t }, { r, t }, { r, b }, { l, b } });
}

// Takes handle 1 for the brush, so tests that add objects start at 2. A test that needs an outline
// must select a pen again or build its own writer.
EmfWriter redBrush(int w, int h)
{
    EmfWriter e(w, h);
    e.solidBrush(1, kRedRef).select(1).select(kNullPen);
    return e;
}

} // namespace

TEST(EmfDecoder, RedSquareIsOpaqueInsideAndTransparentOutside)
{
    // Without a pen a rectangle record fills all but its right and bottom edges.
    Picture pic = decode(redBrush(40, 30).rectangle(10, 5, 30, 25).finish());
    ASSERT_TRUE(pic.pixels);
    EXPECT_EQ(pic.width, 40);
    EXPECT_EQ(pic.height, 30);
    // 40 pixels of 4 bytes, with no padding since no flag asked for it.
    EXPECT_EQ(pic.pitch, 160);
    EXPECT_EQ(mismatches(pic, rect(10, 5, 29, 24, kRed)), 0);

    // The default pen frames it along the last pixels inside.
    EmfWriter framed(40, 30);
    // Built without redBrush, whose null pen would take away the frame.
    framed.solidBrush(1, kRedRef).select(1).rectangle(10, 5, 30, 25);
    Picture withPen = decode(framed.finish());
    ASSERT_TRUE(withPen.pixels);
    EXPECT_EQ(mismatches(withPen, [](int x, int y) {
        // The box ends at the last drawn pixels, column 29 and row 24. The frame takes columns 10
        // and 29 and rows 5 and 24, which leaves 11 to 28 by 6 to 23 for the brush.
        if (x >= 11 && x < 29 && y >= 6 && y < 24)
            return kRed;
        return rect(10, 5, 30, 25, kBlack)(x, y);
    }),
        0);

    // A size of its own scales the drawing; white and black drawn pixels stay opaque.
    EmfWriter e = redBrush(40, 30);
    // A selected brush applies to the records after it: the red square is drawn first, then white
    // and then black are selected for the two corners.
    square(e, 10, 5, 30, 25).solidBrush(2, 0xFFFFFF).select(2);
    square(e, 0, 0, 10, 5).solidBrush(3, 0).select(3);
    square(e, 30, 25, 40, 30);
    // Twice the size of the 40 by 30 frame, so each coordinate doubles: the red square (10, 5, 30,
    // 25) lands on (20, 10, 60, 50), and the black corner starts at (60, 50).
    Picture big = decode(e.finish(), 80, 60);
    ASSERT_TRUE(big.pixels);
    EXPECT_EQ(big.width, 80);
    EXPECT_EQ(mismatches(big, [](int x, int y) {
        if (x < 20 && y < 10)
            return kWhite;
        if (x >= 60 && y >= 50)
            return kBlack;
        return rect(20, 10, 60, 50, kRed)(x, y);
    }),
        0);
}

TEST(EmfDecoder, PolygonWithAHoleInBothFillModes)
{
    // Both rings run the same way round, so only the even-odd rule leaves the hole.
    std::vector<std::vector<std::pair<int, int>>> rings = { { { 4, 4 }, { 36, 4 }, { 36, 36 }, { 4, 36 } },
        { { 12, 12 }, { 28, 12 }, { 28, 28 }, { 12, 28 } } };
    for (bool winding : { false, true }) {
        SCOPED_TRACE(winding ? "winding" : "alternate");
        Picture pic = decode(redBrush(40, 40).fillMode(winding).polyPolygon(rings).finish());
        ASSERT_TRUE(pic.pixels);
        EXPECT_EQ(mismatches(pic, [&](int x, int y) {
            bool outer = x >= 4 && x < 36 && y >= 4 && y < 36;
            bool hole = x >= 12 && x < 28 && y >= 12 && y < 28;
            // The pixel (20, 20) lies in both rings. Alternate filling counts two crossings and
            // leaves it empty; winding filling adds two turns the same way and paints it.
            return outer && (winding || !hole) ? kRed : 0u;
        }),
            0);
    }
}

TEST(EmfDecoder, BezierShapeInAPath)
{
    EmfWriter e = redBrush(40, 40);
    e.record(kEmfBeginPath, {}).record(kEmfMoveToEx, { 4, 36 });
    // The curve starts at the current position set by the move, so the record holds just the two
    // control points and the end point.
    e.poly(kEmfPolyBezierTo, { { 4, 0 }, { 36, 0 }, { 36, 36 } });
    // Stroke and fill records work on a finished path, so the bracket has to be closed before the
    // fill. The four numbers are the record's bounding box.
    e.record(kEmfCloseFigure, {}).record(kEmfEndPath, {}).record(kEmfFillPath, { 0, 0, 40, 40 });
    Picture pic = decode(e.finish());
    ASSERT_TRUE(pic.pixels);
    Outline o;
    for (int i = 0; i <= 256; ++i) {
        double t = i / 256.0, u = 1 - t;
        // The cubic Bezier formula for (4, 36), (4, 0), (36, 0), (36, 36). Both control points
        // have y = 0, so their terms drop out of the second coordinate.
        o.ring().push_back({ u * u * u * 4 + 3 * u * u * t * 4 + 3 * u * t * t * 36 + t * t * t * 36,
            u * u * u * 36 + t * t * t * 36 });
    }
    EXPECT_EQ(shapeMismatches(pic, o, kRed), 0);
    EXPECT_EQ(pic.at(20, 12), kRed); // the curve's top is at y = 9
    // At y = 12.5 the left side of the curve is near x = 11.7, so this pixel lies clearly outside
    // although it is within the control polygon.
    EXPECT_EQ(pic.at(8, 12), 0u);
}

TEST(EmfDecoder, StrokedPaths)
{
    EmfWriter e(40, 40, 4);
    // A geometric pen five units wide, flat ends, mitred joins.
    e.record(kEmfExtCreatePen, { 1, 0, 0, 0, 0, 0x12200, 5, 0, kBlueRef, 0, 0 }).select(1);
    // The path holds one open line from x = 5 to x = 35. Nothing is drawn until the stroke record,
    // which uses the pen selected at that moment.
    e.record(kEmfBeginPath, {}).record(kEmfMoveToEx, { 5, 20 }).record(kEmfLineTo, { 35, 20 });
    e.record(kEmfEndPath, {}).record(kEmfStrokePath, { 0, 0, 40, 40 });
    // The default pen draws one-pixel lines, leaving out the last pixel.
    e.select(0x80000000u | 7).poly(kEmfPolyline, { { 5, 30 }, { 35, 30 } });
    Picture pic = decode(e.finish());
    ASSERT_TRUE(pic.pixels);
    // Five units centred on the line at y = 20 cover rows 18 to 22. The thin line in row 30 lies
    // clear of them, so the two can be judged separately.
    EXPECT_EQ(mismatches(pic, [](int x, int y) {
        if (y == 30)
            return x >= 5 && x < 35 ? kBlack : 0u;
        if (x == 5 || x == 35)
            return kEither; // a flat end on a pixel boundary
        return x > 5 && x < 35 && y >= 18 && y <= 22 ? kBlue : 0u;
    }),
        0);
}

TEST(EmfDecoder, ShapeRecordsFillTheirOutlines)
{
    const double pi = std::numbers::pi;
    auto arc = [](Outline& o, double cx, double cy, double rx, double ry, double from, double to) {
        for (int i = 0; i <= 64; ++i) {
            double t = from + (to - from) * i / 64;
            // Angles grow counterclockwise as seen on the page. Since y points down there, the
            // sine is subtracted.
            o.ring().push_back({ cx + rx * std::cos(t), cy - ry * std::sin(t) });
        }
    };
    // The angle of a point seen from the centre of box (4, 4, 35, 35), on a y-down page.
    auto radial = [](double x, double y) { return std::atan2(19.5 - y, x - 19.5); };
    // Two 16-bit coordinates in one word.
    auto p16 = [](int x, int y) { return (static_cast<std::uint32_t>(x) & 0xFFFF) | (static_cast<std::uint32_t>(y) << 16); };
    struct Case {
        const char* name;
        std::function<void(EmfWriter&)> draw;
        std::function<void(Outline&)> outline;
    } cases[] = {
        // Box shapes leave the right and bottom pixel out: box (4, 6, 36, 30) spans 4 to 35 and 6 to 29.
        { "ellipse", [](EmfWriter& e) { e.record(kEmfEllipse, { 4, 6, 36, 30 }); },
            [&](Outline& o) { arc(o, 19.5, 17.5, 15.5, 11.5, 0, 2 * pi); } },
        { "round rectangle", [](EmfWriter& e) { e.record(kEmfRoundRect, { 4, 4, 36, 30, 16, 12 }); },
            [&](Outline& o) {
                // Box (4, 4, 36, 30) spans 4 to 35 and 4 to 29, and a 16 by 12 corner ellipse has
                // radii 8 and 6. The corner centres are therefore at x = 12 and 35 - 8 = 27, and
                // at y = 10 and 29 - 6 = 23. Going round from the upper right corner makes the
                // joins between the arcs the straight sides.
                arc(o, 27, 10, 8, 6, 0, pi / 2);
                arc(o, 12, 10, 8, 6, pi / 2, pi);
                arc(o, 12, 23, 8, 6, pi, 3 * pi / 2);
                arc(o, 27, 23, 8, 6, 3 * pi / 2, 2 * pi);
            } },
        // Arcs run counterclockwise from the radial through the start point to the one through the end point.
        { "pie from the right to the top", [](EmfWriter& e) { e.record(kEmfPie, { 4, 4, 36, 36, 36, 20, 20, 4 }); },
            [&](Outline& o) {
                // The centre comes first, so the implicit edges to and from it are the two
                // straight sides of the pie.
                o.ring().push_back({ 19.5, 19.5 });
                arc(o, 19.5, 19.5, 15.5, 15.5, radial(36, 20), radial(20, 4));
            } },
        { "chord from the top round to the bottom", [](EmfWriter& e) { e.record(kEmfChord, { 4, 4, 36, 36, 20, 4, 20, 36 }); },
            [&](Outline& o) { arc(o, 19.5, 19.5, 15.5, 15.5, radial(20, 4), radial(20, 36) + 2 * pi); } },
        { "16-bit polygon",
            [&](EmfWriter& e) {
                e.record(kEmfPolygon16, { 0, 0, 40, 40, 3, p16(4, 36), p16(36, 20), p16(12, 4) });
            },
            [](Outline& o) { o.rings = { { { 4, 36 }, { 36, 20 }, { 12, 4 } } }; } },
        { "16-bit poly-polygon with negative points",
            [&](EmfWriter& e) {
                // Two polygons, six points in total, then three points for each. The word for (-4,
                // 30) is 0x001EFFFC, so the decoder must sign-extend each half; reading 0xFFFC as
                // 65532 would put the corner far off to the right.
                e.record(kEmfPolyPolygon16, { 0, 0, 40, 40, 2, 6, 3, 3, p16(-4, 30), p16(30, 30),
                                 p16(30, -4), p16(32, 32), p16(38, 32),
                                 p16(38, 38) });
            },
            [](Outline& o) { o.rings = { { { -4, 30 }, { 30, 30 }, { 30, -4 } }, { { 32, 32 }, { 38, 32 }, { 38, 38 } } }; } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EmfWriter e = redBrush(40, 40);
        c.draw(e);
        Picture pic = decode(e.finish());
        ASSERT_TRUE(pic.pixels);
        Outline o;
        c.outline(o);
        EXPECT_EQ(shapeMismatches(pic, o, kRed), 0);
    }
}

TEST(EmfDecoder, TransformsPlaceTheDrawing)
{
    struct Case {
        const char* name;
        std::function<void(EmfWriter&)> setUp;
        // With the scale and offset case, x = 10 goes to 2 * 10 + 10 = 30 and y = 10 to 1.5 * 10 +
        // 4 = 19. The mirror sends x to 40 - x, so 0 to 10 becomes 30 to 40.
        int l, t, r, b; // where rectangle (0, 0, 10, 10) lands
    } cases[] = {
        { "world scale and offset", [](EmfWriter& e) { e.worldTransform(2, 0, 0, 1.5f, 10, 4); }, 10, 4, 30, 19 },
        { "world mirror", [](EmfWriter& e) { e.worldTransform(-1, 0, 0, 1, 40, 0); }, 30, 0, 40, 10 },
        { "anisotropic window and viewport",
            [](EmfWriter& e) {
                // Mode 8 is the anisotropic one and has to come first, as the fixed modes ignore
                // extents. 100 window units map to 20 by 30 pixels, so 10 units become 2 by 3, and
                // the origin moves the result to (5, 6, 7, 9).
                e.record(kEmfSetMapMode, { 8 }).record(kEmfSetWindowExtEx, { 100, 100 });
                e.record(kEmfSetViewportExtEx, { 20, 30 }).record(kEmfSetViewportOrgEx, { 5, 6 });
            },
            5, 6, 7, 9 },
        { "window origin",
            [](EmfWriter& e) { e.record(kEmfSetWindowOrgEx, { static_cast<std::uint32_t>(-8), 0xFFFFFFFEu }); }, 8, 2,
            18, 12 },
        { "restored state",
            [](EmfWriter& e) {
                // If the restore had no effect, the square would land on (1, 1, 31, 31).
                e.record(kEmfSaveDc, {}).worldTransform(3, 0, 0, 3, 1, 1);
                e.record(kEmfRestoreDc, { static_cast<std::uint32_t>(-1) });
            },
            0, 0, 10, 10 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EmfWriter e = redBrush(40, 40);
        c.setUp(e);
        Picture pic = decode(square(e, 0, 0, 10, 10).finish());
        ASSERT_TRUE(pic.pixels);
        EXPECT_EQ(mismatches(pic, rect(c.l, c.t, c.r, c.b, kRed)), 0);
    }

    // A rotation by 30 degrees about (20, 20).
    double a = std::numbers::pi / 6, co = std::cos(a), si = std::sin(a);
    EmfWriter e = redBrush(40, 40);
    // The matrix maps (x, y) to (x * co - y * si + 20, x * si + y * co + 20). The expected corners
    // below are computed by the same formula.
    e.worldTransform(static_cast<float>(co), static_cast<float>(si), static_cast<float>(-si), static_cast<float>(co),
        20, 20);
    Picture pic = decode(e.rectangle(-12, -8, 12, 8).finish());
    ASSERT_TRUE(pic.pixels);
    Outline o;
    for (auto [x, y] : std::vector<std::pair<double, double>> { { -12, -8 }, { 12, -8 }, { 12, 8 }, { -12, 8 } })
        o.ring().push_back({ 20 + x * co - y * si, 20 + x * si + y * co });
    EXPECT_EQ(shapeMismatches(pic, o, kRed), 0);
    EXPECT_EQ(pic.at(20, 20), kRed);
}

TEST(EmfDecoder, EmbeddedBitmapIsStretchedOntoItsRectangle)
{
    EmfWriter e(40, 40);
    // Four source pixels, top row first, each spread over a 10 by 10 block. Four different colours
    // show a flipped row order or swapped channels.
    e.stretchBits(10, 10, 20, 20, 2, 2, { 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF });
    Picture pic = decode(e.finish());
    ASSERT_TRUE(pic.pixels);
    EXPECT_EQ(mismatches(pic, [](int x, int y) {
        if (x < 10 || x >= 30 || y < 10 || y >= 30)
            return 0u;
        if (y < 20)
            return x < 20 ? kRed : kGreen;
        return x < 20 ? kBlue : kWhite;
    }),
        0);
}

TEST(EmfDecoder, HostileRecordsAreRefused)
{
    // Every case follows a red square at (0, 0, 10, 10) and comes before one at (20, 20, 30, 30):
    // the refused records change nothing and the play goes on.
    auto polyWithCount = [](std::uint32_t count) {
        // Bounds, the claimed count, then 8 words of points: room for four 32-bit points or eight
        // 16-bit ones. Counts of 5 and 9 are thus one too many. 0x20000001 points of 8 bytes make
        // 8 bytes in 32-bit arithmetic, which would seem to fit.
        return std::vector<std::uint32_t> { 0, 0, 40, 40, count, 0, 0, 40, 0, 40, 40, 0, 40 };
    };
    // Here the count agrees with the data that follows, so it is the length of the path that must
    // be refused, not the record.
    std::vector<std::uint32_t> longPath = { 0, 0, 40, 40, 40000 };
    for (int i = 0; i < 40000; ++i)
        longPath.insert(longPath.end(), { static_cast<std::uint32_t>(i % 40), static_cast<std::uint32_t>(i % 37) });
    struct Case {
        const char* name;
        // Green marks whatever a refused object would have drawn. The polygon cases would instead
        // spill red over the empty part of the page.
        std::function<void(EmfWriter&)> hostile;
    } cases[] = {
        { "brush at the handle count", [](EmfWriter& e) { e.solidBrush(8, kGreenRef).select(8); } },
        { "brush far past the handles", [](EmfWriter& e) { e.solidBrush(0x7FFFFFFF, kGreenRef).select(0x7FFFFFFF); } },
        { "brush at index 0", [](EmfWriter& e) { e.solidBrush(0, kGreenRef).select(0); } },
        { "deleting a foreign index", [](EmfWriter& e) { e.record(kEmfDeleteObject, { 60000 }); } },
        { "polygon count past the record", [&](EmfWriter& e) { e.record(kEmfPolygon, polyWithCount(5)); } },
        { "polygon count overflowing", [&](EmfWriter& e) { e.record(kEmfPolygon, polyWithCount(0x20000001)); } },
        { "16-bit polygon count past the record", [&](EmfWriter& e) { e.record(kEmfPolygon16, polyWithCount(9)); } },
        { "poly-polygon counts past the total",
            [](EmfWriter& e) { e.record(8, { 0, 0, 40, 40, 2, 4, 3, 3, 0, 0, 40, 0, 40, 40, 0, 40 }); } },
        { "poly-polygon count of counts overflowing",
            [](EmfWriter& e) { e.record(8, { 0, 0, 40, 40, 0x40000001, 4, 4 }); } },
        { "poly-line-to without points", [](EmfWriter& e) { e.record(6, { 0, 0, 40, 40, 0 }); } },
        { "wide pen on a vanishing ellipse",
            [](EmfWriter& e) {
                // The scale shrinks the ellipse to about a hundredth of a pixel, while the pen is
                // still 30000000 * 1e-4 = 3000 pixels wide and would cover the whole picture in
                // green. The save and restore around it keep the scale from reaching the second
                // square.
                e.record(kEmfSaveDc, {}).worldTransform(1e-4f, 0, 0, 1e-4f, 0, 0);
                e.record(kEmfExtCreatePen, { 3, 0, 0, 0, 0, 0x10000, 30000000, 0, kGreenRef, 0, 0 }).select(3);
                e.record(kEmfEllipse, { 0, 0, 90, 100 }).record(kEmfRestoreDc, { static_cast<std::uint32_t>(-1) });
            } },
        { "Bezier with a broken point count", [](EmfWriter& e) { e.poly(kEmfPolyBezier, { { 0, 0 }, { 40, 0 }, { 40, 40 } }); } },
        { "path past its bound",
            [&](EmfWriter& e) {
                e.record(kEmfBeginPath, {}).record(kEmfPolyline, longPath).record(kEmfEndPath, {});
                e.record(kEmfFillPath, { 0, 0, 40, 40 });
            } },
        { "deep save nesting",
            [](EmfWriter& e) {
                // Nothing is changed between the saves, so each stored state holds the same red
                // brush. However many levels are kept or restored, the second square must come out
                // the same.
                for (int i = 0; i < 5000; ++i)
                    e.record(kEmfSaveDc, {});
                e.record(kEmfRestoreDc, { static_cast<std::uint32_t>(-100000) });
                e.record(kEmfRestoreDc, { 5 });
                for (int i = 0; i < 5000; ++i)
                    e.record(kEmfRestoreDc, { static_cast<std::uint32_t>(-1) });
            } },
        { "singular and NaN world transforms",
            [](EmfWriter& e) {
                // The square that follows is expected at its plain coordinates, so both matrices
                // have to leave the earlier transform in force.
                e.worldTransform(0, 0, 0, 0, 5, 5).worldTransform(std::nanf(""), 0, 0, 1, 0, 0);
            } },
        { "bitmap bits past the record",
            [](EmfWriter& e) {
                // Offsets count from the start of the record, with its type and size words. The
                // fixed fields end at 80 and the 40-byte bitmap header at 120, which is also the
                // end of the record, so the 4000 bytes of bits claimed there don't exist.
                e.record(kEmfStretchDiBits, { 0, 0, 40, 40, 0, 0, 0, 0, 2, 2, 80, 40, 120, 4000, 0, 0x00CC0020, 40, 40,
                                                40, 2, static_cast<std::uint32_t>(-2), 1 | (32 << 16), 0, 0, 0, 0, 0, 0 });
            } },
        { "bitmap larger than its bits",
            [](EmfWriter& e) {
                // The 16 bytes of bits are really there, but 3000 by 3000 pixels of 4 bytes need
                // 36 million.
                e.record(kEmfStretchDiBits, { 0, 0, 40, 40, 0, 0, 0, 0, 2, 2, 80, 40, 120, 16, 0, 0x00CC0020, 40, 40,
                                                40, 3000, static_cast<std::uint32_t>(-3000), 1 | (32 << 16), 0, 0, 0,
                                                0, 0, 0, 1, 2, 3, 4 });
            } },
        { "bitmap header past the record",
            [](EmfWriter& e) {
                // In 32 bits 0xFFFFFFF0 + 40 wraps to 24, so a sum compared with the record size
                // would look valid.
                e.record(kEmfStretchDiBits, { 0, 0, 40, 40, 0, 0, 0, 0, 2, 2, 80, 0xFFFFFFF0u, 120, 16, 0, 0x00CC0020,
                                                40, 40 });
            } },
        { "palette past the header",
            [](EmfWriter& e) {
                // An 8-bit bitmap with a colour count of 0 has 256 palette entries, 1024 bytes,
                // but the header part is just 40 bytes long. The 8 bytes of bits are enough for
                // two padded rows, so the palette alone is at fault.
                e.record(kEmfStretchDiBits, { 0, 0, 40, 40, 0, 0, 0, 0, 2, 2, 80, 40, 120, 8, 0, 0x00CC0020, 40, 40,
                                                40, 2, 2, 1 | (8 << 16), 0, 0, 0, 0, 0, 0, 0x01000100, 0 });
            } },
        { "records cut short",
            [](EmfWriter& e) {
                // These records end right after their type and size, so a field read from one
                // would belong to the next record.
                for (std::uint32_t type : { 2u, 3u, 8u, 9u, 12u, 17u, 27u, 35u, 36u, 37u, 38u, 39u, 41u, 42u, 44u, 45u,
                         54u, 81u, 86u, 95u })
                    e.record(type, {});
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EmfWriter e = redBrush(40, 40);
        square(e, 0, 0, 10, 10);
        c.hostile(e);
        Picture pic = decode(square(e, 20, 20, 30, 30).finish());
        ASSERT_TRUE(pic.pixels);
        EXPECT_EQ(mismatches(pic, [](int x, int y) {
            // The squares don't overlap, so at most one operand is nonzero and the or picks it.
            return rect(0, 0, 10, 10, kRed)(x, y) | rect(20, 20, 30, 30, kRed)(x, y);
        }),
            0);
    }
}

TEST(EmfDecoder, RefusedInputsGiveNoPicture)
{
    EmfWriter drawing = redBrush(40, 40).rectangle(0, 0, 10, 10);
    // The broken record goes into a copy, which keeps drawing intact for the calls below.
    Picture broken = decode(EmfWriter(drawing).rawRecord(kEmfRectangle, 6, {}).finish());
    EXPECT_FALSE(broken.pixels);
    Picture empty = decode(EmfWriter(0, 30).finish());
    EXPECT_FALSE(empty.pixels);
    // 100000 by 100000 pixels of 4 bytes are 40 billion bytes, more than a 32-bit size can hold.
    Picture huge = decode(drawing.finish(), 100000, 100000);
    EXPECT_FALSE(huge.pixels);

    std::vector<std::uint8_t> bytes = drawing.finish();
    // decode always passes a window and a metafile, so the handle is made here to leave out one at
    // a time.
    HENHMETAFILE m = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
    ASSERT_TRUE(m);
    int w = 0, h = 0, pitch = 0;
    EXPECT_FALSE(decodeEmf(nullptr, m, &w, &h, &pitch, 0, allocDecodedRows, convertDecodedRow));
    EXPECT_FALSE(decodeEmf(GetDesktopWindow(), nullptr, &w, &h, &pitch, 0, allocDecodedRows, convertDecodedRow));
    PixelBuffer ok = decodeEmf(GetDesktopWindow(), m, &w, &h, &pitch, kDecodePow2Pitch, allocDecodedRows,
        convertDecodedRow);
    EXPECT_TRUE(ok);
    // 160 bytes per row are rounded up to the next power of two.
    EXPECT_EQ(pitch, 256);
    EXPECT_FALSE(decodeEmf(GetDesktopWindow(), m, &w, &h, &pitch, 0, allocNarrowRows, convertDecodedRow));
    DeleteEnhMetaFile(m);
}

TEST(EmfDecoder, DecodesOnSeveralThreadsAtOnce)
{
    // Every decode creates and frees DCs that hold the shared stock objects.
    std::vector<std::uint8_t> bytes = redBrush(40, 30).rectangle(10, 5, 30, 25).finish();
    constexpr int kThreads = 4, kRounds = 10;
    // One counter per thread. Threads write to different elements, so no lock is needed.
    std::vector<int> failures(kThreads);
    std::vector<std::thread> threads;
    // t is captured by value, as the loop changes it while the threads run. The bytes are shared
    // but only read, and each decode makes its own metafile handle.
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kRounds; ++i) {
                Picture pic = decode(bytes);
                if (!pic.pixels || mismatches(pic, rect(10, 5, 29, 24, kRed)) != 0)
                    ++failures[static_cast<std::size_t>(t)];
            }
        });
    // The counters may be read only after every thread has been joined.
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(failures, std::vector<int>(kThreads, 0));
}

TEST(EmfDecoder, DrawingPastTheWorkLimitGivesNoPicture)
{
    // Each record spends the area it covers on the target. The limit is 64 full-size layers, but never less
    // than 2^28 pixels: 256 layers of a 1024-pixel square, 64 of a 2048 by 2304 picture. Thin slivers over
    // the whole picture count in full but cost little to draw.
    auto sliver = [](EmfWriter& e, int w, int h) { e.poly(kEmfPolygon, { { 0, 0 }, { w, h }, { 0, 1 } }); };
    struct Case {
        const char* name;
        int width, height, layers;
        // This record costs one more layer or a part of one: 255 + 1 = 256 still decodes, while
        // after 256 layers even a line nine pixels long is too much. The large picture has 2048 *
        // 2304 * 64, about 302 million pixels, more than 2^28, so there the 64 layers decide.
        std::function<void(EmfWriter&)> last; // a record after the layers
        bool decodes;
    } cases[] = {
        { "filled sliver at the limit", 1024, 1024, 255, [&](EmfWriter& e) { sliver(e, 1024, 1024); }, true },
        { "filled sliver past the limit", 1024, 1024, 256, [&](EmfWriter& e) { sliver(e, 1024, 1024); }, false },
        { "one-pixel line past the limit", 1024, 1024, 256,
            [](EmfWriter& e) { e.select(0x80000000u | 7).poly(kEmfPolyline, { { 0, 0 }, { 9, 0 } }); }, false },
        { "wide line at the limit", 1024, 1024, 255,
            [](EmfWriter& e) {
                e.record(kEmfExtCreatePen, { 2, 0, 0, 0, 0, 0x10000, 3, 0, kBlueRef, 0, 0 }).select(2);
                // The diagonal's bounding box is the whole picture, so this record takes the full
                // last layer.
                e.poly(kEmfPolyline, { { 0, 0 }, { 1024, 1024 } });
            },
            true },
        { "wide line past the limit", 1024, 1024, 256,
            [](EmfWriter& e) {
                e.record(kEmfExtCreatePen, { 2, 0, 0, 0, 0, 0x10000, 3, 0, kBlueRef, 0, 0 }).select(2);
                e.poly(kEmfPolyline, { { 0, 0 }, { 9, 0 } });
            },
            false },
        { "bitmap within the limit", 1024, 1024, 255, [](EmfWriter& e) { e.stretchBits(0, 0, 9, 9, 1, 1, { 0xFF }); },
            true },
        { "bitmap past the limit", 1024, 1024, 256, [](EmfWriter& e) { e.stretchBits(0, 0, 9, 9, 1, 1, { 0xFF }); },
            false },
        { "large picture at the limit", 2048, 2304, 63, [&](EmfWriter& e) { sliver(e, 2048, 2304); }, true },
        { "large picture past the limit", 2048, 2304, 64, [&](EmfWriter& e) { sliver(e, 2048, 2304); }, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EmfWriter e = redBrush(c.width, c.height);
        for (int i = 0; i < c.layers; ++i)
            sliver(e, c.width, c.height);
        c.last(e);
        Picture pic = decode(e.finish());
        // Only the presence of a picture is checked, not what was drawn.
        EXPECT_EQ(static_cast<bool>(pic.pixels), c.decodes);
    }
}

TEST(EmfType, SignatureNeedsItsBytesAndTakesNullOutputs)
{
    std::vector<std::uint8_t> header(44, 0);
    // The signature sits at offset 40 and takes 4 bytes, so 44 is the shortest size that can pass.
    // The rest of the header is zero and must not influence the answer.
    std::memcpy(&header[40], " EMF", 4);
    struct Case {
        const char* name;
        std::size_t size; // bytes of the header handed over
        bool isEmf;
    } cases[] = {
        { "whole signature", 44, true },
        { "cut inside the signature", 43, false },
        { "cut before it", 40, false },
        { "empty", 0, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An exactly sized heap copy, so that ASan sees any read past the end.
        auto copy = std::make_unique<std::uint8_t[]>(std::max<std::size_t>(c.size, 1));
        std::memcpy(copy.get(), header.data(), c.size);
        // The starting value -1 shows whether an output was written: a failure sets error to 1 but
        // leaves subtype alone.
        int subtype = -1, error = -1;
        EXPECT_EQ(isEmf(copy.get(), c.size, &subtype, &error), c.isEmf);
        EXPECT_EQ(error, c.isEmf ? 0 : 1);
        EXPECT_EQ(subtype, c.isEmf ? 0 : -1);
        EXPECT_EQ(isEmf(copy.get(), c.size, nullptr, nullptr), c.isEmf);
    }
    int error = -1;
    EXPECT_FALSE(isEmf(nullptr, 44, nullptr, &error));
    EXPECT_EQ(error, 1);
}
