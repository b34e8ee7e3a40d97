/*
 * Feeds glyph outline records, built by writeOutlineRecords, to appendNativeOutline and compares
 * the resulting DevicePath as text. Well-formed records must become closed figures, with quadratic
 * splines turned into cubics and the map applied; malformed ones must be refused and leave the
 * path as it was.
 */
#include "platform/gdi/NativeOutlineReader.h"

#include "tests/support/NativeOutlineRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

OutlinePoint at(double x, double y) { return { fx(x), fx(y) }; }

// Figures as "[x,y x,y ...]" with controls marked "c", in thirds of a pixel.
std::string describe(const DevicePath& path)
{
    // Cubic controls made from a quadratic lie two thirds of the way to its control point, so
    // coordinates times three come out whole here. The opening bracket tells closed "[" from open
    // "("; the end is "]" for both.
    std::string out;
    for (const PathFigure& f : path) {
        out += f.closed ? "[" : "(";
        for (const PathPoint& p : f.points)
            out += std::string(p.control ? " c" : " ") + std::to_string(std::lround(p.x * 3)) + ","
                + std::to_string(std::lround(p.y * 3));
        out += " ]";
    }
    return out;
}

} // namespace

TEST(NativeOutlineReader, ReadsPolygonsIntoFigures)
{
    const Affine identity;
    // Twice the size, y turned down, moved by (30, 60).
    const Affine device { 2, 0, 0, -2, 30, 60 };
    struct Case {
        const char* name;
        std::vector<OutlinePolygon> polygons;
        Affine map;
        std::string want;
    } cases[] = {
        { "lines", { { at(0, 0), { { TT_PRIM_LINE, { at(4, 0), at(4, 4), at(0, 4) } } } } }, identity,
            "[ 0,0 12,0 12,12 0,12 ]" },
        { "mapped", { { at(0, 0), { { TT_PRIM_LINE, { at(4, 0), at(4, 4) } } } } }, device, "[ 90,180 114,180 114,156 ]" },
        // Quadratics (0,0) (2,4) (4,4) and (4,4) (6,4) (8,0): the on-curve
        // point halfway between the two controls.
        { "a spline of two controls", { { at(0, 0), { { TT_PRIM_QSPLINE, { at(2, 4), at(6, 4), at(8, 0) } } } } },
            identity, "[ 0,0 c4,8 c8,12 12,12 c16,12 c20,8 24,0 ]" },
        { "two polygons",
            { { at(0, 0), { { TT_PRIM_LINE, { at(1, 0), at(1, 1) } } } },
                { at(5, 5), { { TT_PRIM_LINE, { at(6, 5), at(6, 6) } } } } },
            identity, "[ 0,0 3,0 3,3 ][ 15,15 18,15 18,18 ]" },
        { "another kind of curve is passed over", { { at(0, 0), { { 3, { at(9, 9), at(9, 9) } }, { TT_PRIM_LINE, { at(1, 0) } } } } },
            identity, "[ 0,0 3,0 ]" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DevicePath path;
        ASSERT_TRUE(appendNativeOutline(writeOutlineRecords(c.polygons), c.map, path));
        EXPECT_EQ(describe(path), c.want);
    }
}

TEST(NativeOutlineReader, RefusesMalformedRecordsWithoutAdding)
{
    // 36 bytes: a polygon header of 16, then at offset 16 a curve header of 4 and two points of 8
    // bytes each.
    const std::vector<std::uint8_t> good = writeOutlineRecords({ { at(0, 0), { { TT_PRIM_LINE, { at(4, 0), at(4, 4) } } } } });
    // Overwrites four bytes at an offset, lowest byte first, and optionally cuts the buffer to
    // keep bytes. At offset 16 the low half of the value is the curve type and the high half its
    // point count, so TT_PRIM_LINE | 3u << 16 claims three points where the polygon has room for
    // two.
    auto patched = [&](std::size_t at32, std::uint32_t v, std::size_t keep = SIZE_MAX) {
        std::vector<std::uint8_t> b = good;
        for (int i = 0; i < 4; ++i)
            b[at32 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
        b.resize(std::min(keep, b.size()));
        return b;
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> records;
    } cases[] = {
        { "polygon size below its header", patched(0, 12) },
        { "polygon size past the records", patched(0, 64) },
        { "records cut inside a polygon", patched(0, 36, 30) },
        { "a curve record without points", patched(16, TT_PRIM_LINE) },
        { "a spline of one point", patched(16, TT_PRIM_QSPLINE | 1u << 16) },
        { "a curve past its polygon", patched(16, TT_PRIM_LINE | 3u << 16) },
        { "a polygon header cut short", patched(0, 36, 10) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The path already holds one open figure, so anything added before the error was noticed,
        // or anything wrongly cleared, changes the description.
        DevicePath path(1);
        path[0].points.push_back({ 1, 2, false });
        EXPECT_FALSE(appendNativeOutline(c.records, Affine {}, path));
        EXPECT_EQ(describe(path), "( 3,6 ]");
    }
}
