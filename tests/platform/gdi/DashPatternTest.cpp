/*
 * Cuts lines with DashPattern and compares the resulting dashes as text, then checks which
 * patterns make refuses. A pattern is made first, and cut then walks a line with it inside a clip
 * window. The lengths alternate between dash and gap, beginning with a dash.
 */
#include "platform/gdi/DashPattern.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Large enough that none of the lines used with it are clipped.
const ClipBox kWide { -1e6, -1e6, 1e6, 1e6 };

std::vector<PathPoint> line(std::initializer_list<std::pair<double, double>> points)
{
    std::vector<PathPoint> out;
    for (auto [x, y] : points)
        out.push_back({ x, y, false });
    return out;
}

std::string describe(const std::vector<std::vector<PathPoint>>& dashes)
{
    // Rounding to tenths keeps floating-point noise out of the comparison, so 2.9999999 still
    // reads as 30.
    std::string out;
    for (const auto& d : dashes) {
        out += "[";
        for (const PathPoint& p : d)
            out += " " + std::to_string(static_cast<int>(std::lround(p.x * 10))) + ","
                + std::to_string(static_cast<int>(std::lround(p.y * 10)));
        out += " ]";
    }
    return out;
}

} // namespace

TEST(DashPattern, CutsLinesIntoDashes)
{
    // Points in tenths of a pixel.
    struct Case {
        const char* name;
        std::vector<double> pattern;
        std::vector<PathPoint> line;
        ClipBox window;
        // The pattern runs from the start of the line even outside the window: from -1001 to 0 are
        // 1001 pixels, one past a multiple of the period 5, so the first visible dash has 2 of its
        // 3 pixels left. An odd count is run through twice, so { 2, 1, 1 } acts as 2, 1, 1, 2, 1,
        // 1 and dashes and gaps swap places in the second round.
        std::string want;
    } cases[] = {
        { "along a line", { 3, 2 }, line({ { 0, 0 }, { 12, 0 } }), kWide,
            "[ 0,0 30,0 ][ 50,0 80,0 ][ 100,0 120,0 ]" },
        { "round a corner, the dash keeping its corner", { 4, 2 }, line({ { 0, 0 }, { 3, 0 }, { 3, 5 } }), kWide,
            "[ 0,0 30,0 30,10 ][ 30,30 30,50 ]" },
        { "an odd count, repeated", { 2, 1, 1 }, line({ { 0, 0 }, { 9, 0 } }), kWide,
            "[ 0,0 20,0 ][ 30,0 40,0 ][ 60,0 70,0 ][ 80,0 90,0 ]" },
        { "a dash of no length draws nothing", { 0, 2 }, line({ { 0, 0 }, { 9, 0 } }), kWide, "" },
        { "no gaps", { 2, 0 }, line({ { 0, 0 }, { 5, 0 } }), kWide, "[ 0,0 20,0 ][ 20,0 40,0 ][ 40,0 50,0 ]" },
        { "a point", { 2, 1 }, line({ { 4, 4 }, { 4, 4 } }), kWide, "" },
        { "the part before the window keeps the phase", { 3, 2 }, line({ { -1001, 0 }, { 9, 0 } }),
            { 0, -10, 100, 10 }, "[ 0,0 20,0 ][ 40,0 70,0 ]" },
        { "cut at the window's far side", { 3, 2 }, line({ { 0, 0 }, { 1000, 0 } }), { -10, -10, 7, 10 },
            "[ 0,0 30,0 ][ 50,0 70,0 ]" },
        // 44 pixels walked outside, then in at y = 10 with a pixel of gap left.
        { "a segment outside moves the phase, one partly inside is cut where it enters", { 3, 2 },
            line({ { 0, 50 }, { 4, 50 }, { 4, 0 }, { 8, 0 } }), { -10, -10, 100, 10 },
            "[ 40,90 40,60 ][ 40,40 40,10 ][ 50,0 80,0 ]" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto pattern = DashPattern::make(c.pattern);
        ASSERT_TRUE(pattern);
        std::vector<std::vector<PathPoint>> dashes;
        pattern->cut(c.line, c.window, dashes);
        EXPECT_EQ(describe(dashes), c.want);
    }
}

TEST(DashPattern, RefusesPatternsThatCannotBeDrawn)
{
    struct Case {
        const char* name;
        // Each length is checked, not just the sum: { 4, -1 } adds up to 3 and is still refused,
        // while a zero beside a positive length is accepted in the test above.
        std::vector<double> pattern;
        double minPeriod;
    } cases[] = {
        { "empty", {}, 0 },
        { "all zero", { 0, 0 }, 0 },
        { "finer than a pixel", { 0.25, 0.25 }, 0 },
        { "finer than asked for", { 3, 2 }, 5.5 },
        { "negative", { 4, -1 }, 0 },
        { "not a number", { 4, std::nan("") }, 0 },
        { "infinite", { 4, HUGE_VAL }, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(DashPattern::make(c.pattern, c.minPeriod));
    }
    // The limit itself is allowed: 3 + 2 is exactly 5.
    EXPECT_TRUE(DashPattern::make(std::vector<double> { 3, 2 }, 5));
}
