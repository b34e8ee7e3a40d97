/*
 * Feeds glyph outline records, built in memory, to GlyphOutline::convert and checks the points,
 * tags and contour ends it leaves behind. Each polygon becomes one contour, opened by its start
 * point. Input is written in pixels, while results are compared in 26.6 units, 64 to a pixel. The
 * buffers must be allocated before a conversion can succeed, and one GlyphOutline is reused for
 * several conversions, so each result replaces the one before.
 */
#include "engine/graphics/raster/GlyphOutline.h"

#include "tests/support/NativeOutlineRecords.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

OutlinePoint px(double x, double y) { return { fx(x), fx(y) }; }

struct Converted {
    bool ok;
    std::vector<std::pair<FT_Pos, FT_Pos>> points;
    std::vector<int> tags;
    std::vector<int> ends;
};

// Copies the outline out of g, so a result stays valid for comparison after g converts something
// else.
Converted convert(GlyphOutline& g, const std::vector<std::uint8_t>& records, const Matrix4& M = identityMatrix)
{
    Converted c { g.convert(records, M), {}, {}, {} };
    for (int i = 0; i < g.pointCount(); ++i) {
        c.points.emplace_back(g.points()[i].x, g.points()[i].y);
        c.tags.push_back(g.tags()[i]);
    }
    for (int i = 0; i < g.contourCount(); ++i)
        c.ends.push_back(g.contourEnds()[i]);
    return c;
}

// 26.6 from pixels.
std::pair<FT_Pos, FT_Pos> at(double x, double y) { return { static_cast<FT_Pos>(x * 64), static_cast<FT_Pos>(y * 64) }; }
using Points = std::vector<std::pair<FT_Pos, FT_Pos>>;

// A polygon at (0, 0) whose one line record has n points.
std::vector<std::uint8_t> lineOf(int n)
{
    // Points run in rows of 100, so i = 250 gives (50, 2). This keeps coordinates small however
    // large n is.
    OutlineCurve line { TT_PRIM_LINE, {} };
    for (int i = 0; i < n; ++i)
        line.points.push_back(px(i % 100, i / 100));
    return writeOutlineRecords({ { px(0, 0), { line } } });
}

// Stores the low size bytes of v, lowest byte first: setWord(b, 18, 3, 2) writes 03 00.
void setWord(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

} // namespace

TEST(GlyphOutline, LinesAndSplinesBecomeOnAndControlPoints)
{
    GlyphOutline g;
    ASSERT_TRUE(g.allocate());
    const Converted line
        = convert(g, writeOutlineRecords({ { px(0, 0), { { TT_PRIM_LINE, { px(4, 0), px(4, 4), px(0, 4) } } } } }));
    ASSERT_TRUE(line.ok);
    EXPECT_EQ(line.points, (Points { at(0, 0), at(4, 0), at(4, 4), at(0, 4) }));
    EXPECT_EQ(line.tags, (std::vector<int> { 1, 1, 1, 1 }));
    // Each entry is the index of a contour's last point, not a count: four points end at 3.
    EXPECT_EQ(line.ends, (std::vector<int> { 3 }));

    const Converted spline = convert(g, writeOutlineRecords({ { px(0, 0),
        { { TT_PRIM_QSPLINE, { px(2, 4), px(6, 6), px(8, 0) } }, { TT_PRIM_LINE, { px(9, -1) } } } } }));
    ASSERT_TRUE(spline.ok);
    // Two control points in a row imply an on-curve point halfway between them: (2, 4) and (6, 6)
    // give (4, 5). The last spline point, (8, 0), is on the curve, and the line carries on from
    // it.
    EXPECT_EQ(spline.points, (Points { at(0, 0), at(2, 4), at(4, 5), at(6, 6), at(8, 0), at(9, -1) }));
    EXPECT_EQ(spline.tags, (std::vector<int> { 1, 0, 1, 0, 1, 1 }));
    EXPECT_EQ(spline.ends, (std::vector<int> { 5 }));
}

TEST(GlyphOutline, PolygonsAreContoursMappedByTheMatrix)
{
    GlyphOutline g;
    ASSERT_TRUE(g.allocate());
    Matrix4 M = identityMatrix;
    Matrix4::translate(&M, 10, 20, 0, 0);
    // With the flag at 0 the flip happens before the translation, so y becomes 20 - y: (0.5, 2.25)
    // lands on (10.5, 17.75).
    Matrix4::scale(&M, 1, -1, 1, 0);
    const Converted c = convert(g,
        writeOutlineRecords({ { px(0, 0), { { TT_PRIM_LINE, { px(1, 0), px(1, 1) } } } },
            { px(0.5, 2.25), { { TT_PRIM_QSPLINE, { px(1, 3), px(2, 2) } } } } }),
        M);
    ASSERT_TRUE(c.ok);
    EXPECT_EQ(c.points,
        (Points { at(10, 20), at(11, 20), at(11, 19), at(10.5, 17.75), at(11, 17), at(12, 18) }));
    EXPECT_EQ(c.ends, (std::vector<int> { 2, 5 }));
}

// A record of another kind is stepped over by its point count without failing the conversion, and
// the line record after it is still read.
TEST(GlyphOutline, UnknownCurveKindsAddNothing)
{
    GlyphOutline g;
    ASSERT_TRUE(g.allocate());
    const Converted c
        = convert(g, writeOutlineRecords({ { px(0, 0), { { 3, { px(1, 1), px(2, 2), px(3, 0) } }, { TT_PRIM_LINE, { px(4, 0) } } } } }));
    ASSERT_TRUE(c.ok);
    EXPECT_EQ(c.points, (Points { at(0, 0), at(4, 0) }));
}

TEST(GlyphOutline, BuffersHoldTheLargestGlyphs)
{
    GlyphOutline g;
    ASSERT_TRUE(g.allocate());
    // The polygon's start point takes one place too, so kMaxPoints - 1 line points fill the buffer
    // exactly.
    EXPECT_TRUE(convert(g, lineOf(GlyphOutline::kMaxPoints - 1)).ok);
    EXPECT_EQ(g.pointCount(), GlyphOutline::kMaxPoints);
    // Each polygon yields two points, so 2 * kMaxContours must also fit in kMaxPoints for this to
    // pass.
    std::vector<OutlinePolygon> many(GlyphOutline::kMaxContours, { px(0, 0), { { TT_PRIM_LINE, { px(1, 1) } } } });
    EXPECT_TRUE(convert(g, writeOutlineRecords(many)).ok);
    EXPECT_EQ(g.contourCount(), GlyphOutline::kMaxContours);
}

// Every fault leaves the outline empty; nothing past the records is read
// (the records are copied to a buffer of their own size for ASan).
TEST(GlyphOutline, MalformedRecordsAreRefusedWhole)
{
    // Each polygon takes 36 bytes: its size in bytes 0 to 3, the curve's point count at 18, and
    // two 8-byte points from 20. The edits below rely on these offsets, so changing this fixture
    // means changing them too.
    const std::vector<std::uint8_t> good = writeOutlineRecords(
        { { px(0, 0), { { TT_PRIM_LINE, { px(4, 0), px(4, 4) } } } }, { px(8, 8), { { TT_PRIM_QSPLINE, { px(9, 9), px(10, 8) } } } } });
    const std::size_t second = 16 + 4 + 16; // where the second polygon starts
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    // Starts from a fresh copy of good each time, so edits never add up.
    auto edited = [&](const char* name, auto edit) {
        std::vector<std::uint8_t> b = good;
        edit(b);
        cases.push_back({ name, b });
    };
    edited("header cut short", [](auto& b) { b.resize(10); });
    edited("second polygon's header cut short", [&](auto& b) { b.resize(second + 12); });
    edited("polygon smaller than its header", [](auto& b) { setWord(b, 0, 12, 4); });
    edited("polygon larger than the data", [](auto& b) { setWord(b, 0, 0xFFFFFFF0u, 4); });
    edited("curve record larger than its polygon", [](auto& b) { setWord(b, 18, 3, 2); });
    edited("curve record smaller than its polygon", [](auto& b) { setWord(b, 18, 1, 2); });
    // The size drops to 20 and the 16 point bytes are erased, so the second polygon follows
    // directly and the zero count is the only fault.
    edited("line record without points", [](auto& b) { setWord(b, 18, 0, 2); setWord(b, 0, 20, 4); b.erase(b.begin() + 20, b.begin() + 36); });
    // Size and data shrink together to 28 bytes (16 + 4 + 8), leaving the point count as the
    // fault: a quadratic spline needs a control point and an end point.
    edited("spline of one point", [&](auto& b) { setWord(b, second + 18, 1, 2); setWord(b, second, 28, 4); b.resize(second + 28); });
    edited("bytes after the last polygon", [](auto& b) { b.push_back(0); });
    // 18 bytes cover the polygon header and just half of the 4-byte curve header.
    edited("polygon that ends inside a curve header", [](auto& b) { setWord(b, 0, 18, 4); });
    // One point too many, counting the start point.
    cases.push_back({ "points past the buffers", lineOf(GlyphOutline::kMaxPoints) });
    cases.push_back({ "contours past the buffers",
        writeOutlineRecords(std::vector<OutlinePolygon>(GlyphOutline::kMaxContours + 1, { px(0, 0), {} })) });
    GlyphOutline g;
    ASSERT_TRUE(g.allocate());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fills the outline with six points and two contours first, so the zero counts below prove
        // that the failed conversion cleared them.
        ASSERT_TRUE(convert(g, good).ok) << "the fixture is sound";
        auto own = std::make_unique<std::uint8_t[]>(c.bytes.size());
        std::copy(c.bytes.begin(), c.bytes.end(), own.get());
        EXPECT_FALSE(g.convert({ own.get(), c.bytes.size() }, identityMatrix));
        EXPECT_EQ(g.pointCount(), 0);
        EXPECT_EQ(g.contourCount(), 0);
    }
}

TEST(GlyphOutline, NothingWithoutBuffers)
{
    GlyphOutline g;
    // The records are valid, so the refusal comes from the missing buffers alone, here before
    // allocate and below after release.
    EXPECT_FALSE(g.convert(lineOf(3), identityMatrix));
    ASSERT_TRUE(g.allocate());
    g.release();
    EXPECT_FALSE(g.allocated());
    EXPECT_FALSE(g.convert(lineOf(3), identityMatrix));
}
