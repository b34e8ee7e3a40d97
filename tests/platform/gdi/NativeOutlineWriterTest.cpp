/*
 * Runs hand-made FreeType outlines through writeNativeOutline and reads the records back with
 * readOutlineRecords, so polygons are compared and not raw bytes. HandOutline owns the point
 * arrays that the FT_Outline points into. Lines and quadratics are compared exactly, cubics by
 * measured distance, and malformed outlines must fail without touching the output.
 */
#include "platform/gdi/NativeOutlineWriter.h"

#include "tests/support/NativeOutlineRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr char kOn = FT_CURVE_TAG_ON;
constexpr char kConic = FT_CURVE_TAG_CONIC;
constexpr char kCubic = FT_CURVE_TAG_CUBIC;

// An outline in whole pixels (26.6 in FreeType's points).
struct HandOutline {
    std::vector<FT_Vector> points;
    std::vector<char> tags;
    // The index of each contour's last point, counted over the whole outline: contours of three
    // and two points give { 2, 4 }.
    std::vector<short> ends;

    HandOutline(std::initializer_list<std::pair<FT_Vector, char>> p, std::vector<short> contourEnds)
        : ends(std::move(contourEnds))
    {
        for (const auto& [v, t] : p) {
            // FreeType's 26.6 format has 64 units to the pixel, so 4 pixels become 256.
            points.push_back({ v.x * 64, v.y * 64 });
            tags.push_back(t);
        }
    }
    // The result borrows this object's vectors, so it is valid only while the HandOutline lives
    // and its vectors are not resized. Nothing is checked here, which lets the tests build
    // inconsistent outlines.
    FT_Outline outline()
    {
        FT_Outline o {};
        o.n_points = static_cast<short>(points.size());
        o.n_contours = static_cast<short>(ends.size());
        o.points = points.data();
        // The casts follow whatever element types the FreeType headers in use declare for these
        // two fields.
        o.tags = reinterpret_cast<decltype(o.tags)>(tags.data());
        o.contours = reinterpret_cast<decltype(o.contours)>(ends.data());
        return o;
    }
};

OutlinePoint px(double x, double y) { return { fx(x), fx(y) }; }

// Prints coordinates in pixels, 65536 units each, so a mismatch shows readable outlines in the
// failure message.
std::string describe(const std::vector<OutlinePolygon>& polygons)
{
    std::string s;
    for (const auto& p : polygons) {
        s += "polygon (" + std::to_string(p.start.x / 65536.0) + "," + std::to_string(p.start.y / 65536.0) + ")";
        for (const auto& c : p.curves) {
            s += c.type == TT_PRIM_LINE ? " line" : " spline";
            for (const auto& q : c.points)
                s += " (" + std::to_string(q.x / 65536.0) + "," + std::to_string(q.y / 65536.0) + ")";
        }
        s += ";";
    }
    return s;
}

} // namespace

TEST(NativeOutlineWriter, WritesPolygonsOfLinesAndSplines)
{
    // A closing line is left out, but a closing curve is written with its end point: the contour
    // that starts on control (2, 4) begins at (4, 0) and ends with a spline back to (4, 0). With
    // controls only, the start is the midpoint of (4, 3) and (0, 0), which is (2, 1.5), and it
    // appears again as the end.
    struct Case {
        const char* name;
        HandOutline in;
        std::vector<OutlinePolygon> out;
    } cases[] = {
        { "square: one line record, the closing line left implicit",
            { { { { 0, 0 }, kOn }, { { 4, 0 }, kOn }, { { 4, 4 }, kOn }, { { 0, 4 }, kOn } }, { 3 } },
            { { px(0, 0), { { TT_PRIM_LINE, { px(4, 0), px(4, 4), px(0, 4) } } } } } },
        { "a control run and its end point make one spline record",
            { { { { 0, 0 }, kOn }, { { 2, 4 }, kConic }, { { 6, 4 }, kConic }, { { 8, 0 }, kOn } }, { 3 } },
            { { px(0, 0), { { TT_PRIM_QSPLINE, { px(2, 4), px(6, 4), px(8, 0) } } } } } },
        { "a contour starting on a control point starts at its first on-curve point",
            { { { { 2, 4 }, kConic }, { { 4, 0 }, kOn }, { { 0, 0 }, kOn } }, { 2 } },
            { { px(4, 0), { { TT_PRIM_LINE, { px(0, 0) } }, { TT_PRIM_QSPLINE, { px(2, 4), px(4, 0) } } } } } },
        { "controls only: the start lies halfway between the last and the first",
            { { { { 0, 0 }, kConic }, { { 4, 0 }, kConic }, { { 4, 3 }, kConic } }, { 2 } },
            { { px(2, 1.5), { { TT_PRIM_QSPLINE, { px(0, 0), px(4, 0), px(4, 3), px(2, 1.5) } } } } } },
        { "two contours",
            { { { { 0, 0 }, kOn }, { { 1, 0 }, kOn }, { { 1, 1 }, kOn }, { { 5, 5 }, kOn }, { { 6, 5 }, kOn } },
                { 2, 4 } },
            { { px(0, 0), { { TT_PRIM_LINE, { px(1, 0), px(1, 1) } } } },
                { px(5, 5), { { TT_PRIM_LINE, { px(6, 5) } } } } } },
    };
    // Not const, because outline() hands out mutable pointers into the case.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> records;
        FT_Outline o = c.in.outline();
        ASSERT_TRUE(writeNativeOutline(o, &records));
        const auto read = readOutlineRecords(records);
        ASSERT_TRUE(read);
        EXPECT_EQ(describe(*read), describe(c.out));
    }
}

// Each piece of a cubic becomes a spline of one control point; sampled, the
// pieces stay within a sixteenth of a pixel of the cubic.
TEST(NativeOutlineWriter, CubicsBecomeCloseQuadraticSplines)
{
    HandOutline in({ { { 0, 0 }, kOn }, { { 0, 40 }, kCubic }, { { 60, 40 }, kCubic }, { { 60, 0 }, kOn } }, { 3 });
    std::vector<std::uint8_t> records;
    FT_Outline o = in.outline();
    ASSERT_TRUE(writeNativeOutline(o, &records));
    const auto read = readOutlineRecords(records);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 1u);
    const OutlinePolygon& p = (*read)[0];
    // One quadratic cannot follow this arch closely enough, so the cubic has to be split.
    ASSERT_GT(p.curves.size(), 1u);
    // The cubic with the points above; terms multiplied by a zero coordinate are left out. At t =
    // 0.5 it gives (30, 30), the top of the arch.
    auto cubicAt = [](double t) {
        const double u = 1 - t;
        return std::pair { 3 * u * t * t * 60 + t * t * t * 60, 3 * u * u * t * 40 + 3 * u * t * t * 40 };
    };
    // A record does not hold its own starting point: each curve begins where the one before ended,
    // the first at the polygon's start.
    OutlinePoint from = p.start;
    double worst = 0;
    for (const OutlineCurve& c : p.curves) {
        ASSERT_EQ(c.type, TT_PRIM_QSPLINE);
        // One control point and one end point.
        ASSERT_EQ(c.points.size(), 2u);
        for (int i = 0; i <= 8; ++i) {
            const double t = i / 8.0, u = 1 - t;
            const double x = (u * u * from.x + 2 * u * t * c.points[0].x + t * t * c.points[1].x) / 65536;
            const double y = (u * u * from.y + 2 * u * t * c.points[0].y + t * t * c.points[1].y) / 65536;
            double nearest = 1e9;
            // The pieces' parameter does not match the cubic's, so the nearest of 2001 samples is
            // searched instead of comparing at equal t.
            for (int k = 0; k <= 2000; ++k) {
                const auto [cx, cy] = cubicAt(k / 2000.0);
                nearest = std::min(nearest, std::hypot(cx - x, cy - y));
            }
            worst = std::max(worst, nearest);
        }
        from = c.points[1];
    }
    EXPECT_EQ(from, px(60, 0)) << "the last piece ends on the cubic's end";
    // Distances are taken to samples and not to the curve itself, so they come out slightly too
    // large; the extra 0.02 leaves room for that.
    EXPECT_LT(worst, 1.0 / 16 + 0.02);
}

TEST(NativeOutlineWriter, RefusesMalformedOutlinesWithoutWriting)
{
    // Cubic controls have to come in pairs between on-curve points, and contour ends must rise and
    // stay below the number of points.
    struct Case {
        const char* name;
        HandOutline in;
    } cases[] = {
        { "one cubic control point", { { { { 0, 0 }, kOn }, { { 2, 2 }, kCubic }, { { 4, 0 }, kOn } }, { 2 } } },
        { "cubic controls only", { { { { 0, 0 }, kCubic }, { { 2, 2 }, kCubic } }, { 1 } } },
        { "a contour end past the points", { { { { 0, 0 }, kOn }, { { 1, 0 }, kOn } }, { 5 } } },
        { "contour ends out of order", { { { { 0, 0 }, kOn }, { { 1, 0 }, kOn }, { { 1, 1 }, kOn } }, { 2, 1 } } },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Sentinel content: a refusal must neither clear the vector nor append to it.
        std::vector<std::uint8_t> records { 1, 2, 3 };
        FT_Outline o = c.in.outline();
        EXPECT_FALSE(writeNativeOutline(o, &records));
        EXPECT_EQ(records, (std::vector<std::uint8_t> { 1, 2, 3 }));
    }
}
