/*
 * Checks clipSegment, which cuts a line segment to a box and returns the part inside, or nothing.
 * The first test compares hand-computed results, including segments that merely touch the box; the
 * second uses uneven coordinates and checks properties of the result instead of fixed numbers.
 */
#include "platform/gdi/LineClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

TEST(LineClip, KeepsThePartInsideTheBox)
{
    // The box's edges count as inside: points and segments on them are kept, even when one point
    // is all that remains. Direction is kept too, so a reversed segment comes back reversed.
    // Worked case: (4, -2) to (12, 6) has slope 1, meets y = 0 at x = 6 and x = 10 at y = 4. The
    // one past the corner keeps x + y = 20, while the box reaches 18 at most.
    const ClipBox box { 0, 0, 10, 8 };
    struct Case {
        const char* name;
        ClipSegment in;
        bool kept;
        ClipSegment out;
    } cases[] = {
        { "inside", { 1, 2, 9, 7 }, true, { 1, 2, 9, 7 } },
        { "across the left edge", { -4, 2, 6, 2 }, true, { 0, 2, 6, 2 } },
        { "across both sides, reversed", { 14, 4, -6, 4 }, true, { 10, 4, 0, 4 } },
        { "diagonal through the corners", { -2, -2, 12, 12 }, true, { 0, 0, 8, 8 } },
        { "in through the top, out through the right", { 4, -2, 12, 6 }, true, { 6, 0, 10, 4 } },
        { "touching a corner", { 6, -4, 14, 4 }, true, { 10, 0, 10, 0 } },
        { "along an edge", { -5, 8, 15, 8 }, true, { 0, 8, 10, 8 } },
        { "a point inside", { 3, 3, 3, 3 }, true, { 3, 3, 3, 3 } },
        { "a point on the corner", { 10, 8, 10, 8 }, true, { 10, 8, 10, 8 } },
        { "parallel, above", { -5, -1, 15, -1 }, false, {} },
        { "parallel, right of it", { 11, -5, 11, 15 }, false, {} },
        { "a point outside", { 11, 3, 11, 3 }, false, {} },
        { "past the corner", { 8, 12, 14, 6 }, false, {} },
        { "ending short of the box", { -9, 4, -1, 4 }, false, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = clipSegment(c.in, box);
        ASSERT_EQ(s.has_value(), c.kept);
        // A rejected segment has no ends to compare.
        if (!s)
            continue;
        EXPECT_NEAR(s->x0, c.out.x0, 1e-12);
        EXPECT_NEAR(s->y0, c.out.y0, 1e-12);
        EXPECT_NEAR(s->x1, c.out.x1, 1e-12);
        EXPECT_NEAR(s->y1, c.out.y1, 1e-12);
    }
}

TEST(LineClip, ClippedEndsLieOnTheBoxAndTheLine)
{
    // The PathRaster box: one pixel beyond a 7 by 5 target on each side.
    const ClipBox box { -1, -1, 7, 5 };
    // Both ends of each segment lie outside the box and the line crosses it, so both returned ends
    // must be cut points on an edge. The third enters just beside the top left corner, at about
    // (-0.94, -1).
    const ClipSegment cases[] = {
        { -30.25, 2.5, 40.75, 3.125 },
        { 3.3, -17.9, -2.1, 22.6 },
        { -8.5, -6.5, 13.5, 9.5 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " " << c.x1 << "," << c.y1);
        auto s = clipSegment(c, box);
        ASSERT_TRUE(s);
        for (auto [x, y] : { std::pair { s->x0, s->y0 }, std::pair { s->x1, s->y1 } }) {
            const double eps = 1e-9;
            EXPECT_TRUE(x >= box.left - eps && x <= box.right + eps && y >= box.top - eps && y <= box.bottom + eps);
            bool onEdge = std::abs(x - box.left) < eps || std::abs(x - box.right) < eps || std::abs(y - box.top) < eps
                || std::abs(y - box.bottom) < eps;
            EXPECT_TRUE(onEdge) << x << "," << y;
            // Cross product with the direction: zero on the line.
            EXPECT_NEAR((x - c.x0) * (c.y1 - c.y0) - (y - c.y0) * (c.x1 - c.x0), 0, 1e-6);
        }
    }
}
