/*
 * Checks the maps from time to value that stagger an effect's units, first on maps built by hand
 * and then on those of the installed motion module. A map is a list of segments, and evaluate
 * wraps the time by a mode and lets one segment answer. The unit functions take the map's value at
 * a unit's place and subtract it from the time or add it. The last test turns those results into
 * the order in which five units start.
 */
#include "engine/animation/MotionRegistry.h"
#include "engine/animation/MotionStreamKit.h"
#include "engine/animation/TimeMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace {

// A segment as its keyword and points.
struct Seg {
    const char* kind;
    std::vector<float> points;
};

TimeMap mapOf(const std::vector<Seg>& segs)
{
    TimeMap map;
    for (const Seg& s : segs) {
        TimeSegment& segment = map.segments.emplace_back();
        // Setting the kind fills in that kind's default points, so the given points go in
        // afterwards. An unknown keyword leaves the segment in the list without them, which the
        // "spline" case relies on.
        if (segment.setKindByName(s.kind))
            segment.points = s.points;
    }
    return map;
}

} // namespace

TEST(TimeMap, SegmentKindsStartWithTheirDefaults)
{
    const struct {
        const char* word;
        bool known;
        int kind;
        std::vector<float> points;
    } cases[] = {
        { "value", true, TimeSegment::kValue, { 0, 1, 0 } },
        { "line", true, TimeSegment::kLine, { 0, 1, 0, 1 } },
        { "curve", true, TimeSegment::kCurve, { 0, 1, 0, 1, 1, 0 } },
        { "Line", false, 7, { 9 } },
        { "", false, 7, { 9 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        TimeSegment s;
        // A kind and points that no keyword gives, so whatever is left over shows. The seven
        // points are more than the longest default list, so a reset that only overwrote the front
        // would be caught.
        s.kind = 7;
        s.points = { 9, 9, 9, 9, 9, 9, 9 };
        // An unknown word must leave the segment alone, so the single point set here is expected
        // back.
        if (!c.known)
            s.points = { 9 };
        EXPECT_EQ(s.setKindByName(c.word), c.known);
        EXPECT_EQ(s.kind, c.kind);
        EXPECT_EQ(s.points, c.points);
    }
}

TEST(TimeMap, EvaluatesTheFirstSegmentThatEndsAtOrAfterT)
{
    // A line's points are its start, end, start value and end value: { 0.5, 1, 0, 10 } at 0.75 is
    // half way and gives 5. At a joint the earlier segment answers, so 0.5 gives 1 and 0.51 gives
    // 2. Time that no segment covers gives 0. Mode 0 turns 1.25 into 0.25, mode 1 holds 1.5 at 1,
    // and mode 2 leaves it.
    const struct {
        const char* name;
        std::vector<Seg> segments;
        int mode;
        float t;
        float expected;
    } cases[] = {
        { "a line maps 0.25 to 0.25", { { "line", { 0, 1, 0, 1 } } }, 1, 0.25f, 0.25f },
        { "a falling line", { { "line", { 0, 1, 1, 0 } } }, 1, 0.25f, 0.75f },
        { "a line over part of the axis", { { "line", { 0.5f, 1, 0, 10 } } }, 1, 0.75f, 5.0f },
        { "a value covers every t", { { "value", { 0, 1, 0.4f } } }, 1, 0.9f, 0.4f },
        { "the first of two segments serves their joint",
            { { "value", { 0, 0.5f, 1 } }, { "value", { 0.5f, 1, 2 } } }, 1, 0.5f, 1.0f },
        { "the second serves after the joint", { { "value", { 0, 0.5f, 1 } }, { "value", { 0.5f, 1, 2 } } }, 1, 0.51f,
            2.0f },
        { "no segment covers t", { { "value", { 0, 0.5f, 1 } } }, 1, 0.75f, 0.0f },
        { "no segments", {}, 1, 0.5f, 0.0f },
        { "a curve gives t", { { "curve", { 0, 1, 5, 6, 7, 8 } } }, 1, 0.3f, 0.3f },
        { "a line of no length takes its end value", { { "line", { 0.5f, 0.5f, 2, 3 } } }, 1, 0.5f, 3.0f },
        { "an unknown segment serves nothing", { { "spline", {} }, { "value", { 0, 1, 0.7f } } }, 1, 0.2f, 0.7f },
        { "mode 1 clamps", { { "line", { 0, 1, 0, 1 } } }, 1, 1.5f, 1.0f },
        { "mode 0 repeats", { { "line", { 0, 1, 0, 1 } } }, 0, 1.25f, 0.25f },
        { "mode 2 keeps t", { { "line", { 0, 2, 0, 2 } } }, 2, 1.5f, 1.5f },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(mapOf(c.segments).evaluate(c.mode, c.t), c.expected);
    }
}

TEST(TimeMap, UnitsTakeTheCurveAtTheirPlace)
{
    // This map returns its input, so the results show each unit's place, i / (n - 1). Unit 1 of 5
    // stands at 0.25: at t = 0.5 its delay result is 0.25 and its advance 0.75. Mode 2 lets unit 4
    // reach -0.5 and 1.5.
    const TimeMap rising = mapOf({ { "line", { 0, 1, 0, 1 } } });
    const struct {
        int n, i;
        float t;
        float delay, advance;
    } cases[] = {
        { 5, 0, 0.5f, 0.5f, 0.5f },
        { 5, 1, 0.5f, 0.25f, 0.75f },
        { 5, 4, 0.5f, -0.5f, 1.5f },
        { 1, 0, 0.5f, 0.5f, 0.5f }, // a single unit stands at 0
        { 0, 0, 0.5f, 0.5f, 0.5f },
        { 2, 1, 0.0f, -1.0f, 1.0f },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + " units, unit " + std::to_string(c.i));
        EXPECT_FLOAT_EQ(rising.unitDelay(c.n, c.i, c.t, 2), c.delay);
        EXPECT_FLOAT_EQ(rising.unitAdvance(c.n, c.i, c.t, 2), c.advance);
    }
    // Wrapped by the mode given.
    EXPECT_FLOAT_EQ(rising.unitDelay(5, 4, 0.5f, 1), 0.0f);
    // 0.5 + 1 = 1.5 repeats to 0.5, while the delay above, 0.5 - 1 = -0.5, is clamped to 0.
    EXPECT_FLOAT_EQ(rising.unitAdvance(5, 4, 0.5f, 0), 0.5f);
}

TEST(TimeMap, CopiesHoldTheirOwnSegments)
{
    TimeMap map = mapOf({ { "value", { 0, 1, 0.25f } } });
    map.setName("name", false);
    map.setLabel("label");
    TimeMap copy = map;
    map.segments[0].points[2] = 0.75f;
    // Passing true also empties the segments, as the last check shows; the copy must keep its own
    // through both this and the changed point.
    map.setName("other", true);
    EXPECT_EQ(copy.name(), "name");
    EXPECT_EQ(copy.label(), "label");
    EXPECT_FLOAT_EQ(copy.evaluate(1, 0.5f), 0.25f);
    EXPECT_TRUE(map.segments.empty());
}

// The installed motion module's stagger maps, read by the system's reader:
// the order in which five units start (the ones whose time comes first lead,
// ties in unit order).
TEST(TimeMap, TheInstalledStaggerMapsGiveTheirOrders)
{
    MotionRegistry* motions = MotionRegistry::instance();
    ASSERT_TRUE(motions->load((std::string(VUZO_INSTALLATION) + "/resource/motion.so").c_str()));
    const struct {
        const char* name;
        std::vector<int> order;
    } maps[] = {
        { "IDENTITY", { 0, 1, 2, 3, 4 } },
        { "REVERSE", { 4, 3, 2, 1, 0 } },
        { "HIGH_PEAK", { 2, 1, 3, 0, 4 } },
        { "LOW_PEAK", { 0, 4, 1, 3, 2 } },
    };
    for (const auto& m : maps) {
        SCOPED_TRACE(m.name);
        const char* text = motions->getResource(2, m.name);
        ASSERT_NE(text, nullptr);
        TimeMap map;
        MotionStreamKit kit(text);
        ASSERT_TRUE(kit.readMapper(map)) << kit.error().message;
        EXPECT_EQ(map.name(), m.name);
        std::vector<float> delay;
        // At time 0 the delay result is minus the map's value at the unit's place, so negating it
        // gives the time at which the unit starts.
        for (int i = 0; i < 5; ++i)
            delay.push_back(-map.unitDelay(5, i, 0.0f, 2));
        // Every delay lies within one step.
        for (float d : delay) {
            EXPECT_GE(d, 0.0f);
            EXPECT_LE(d, 1.0f);
        }
        std::vector<int> order(5);
        std::iota(order.begin(), order.end(), 0);
        // The sort is stable because the peaked maps give equal times: in HIGH_PEAK units 1 and 3
        // tie, as do 0 and 4, and must stay in unit order.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return delay[a] < delay[b]; });
        EXPECT_EQ(order, m.order);
        // The other stagger type starts the units with the larger values first:
        // the opposite order.
        std::vector<float> advance;
        for (int i = 0; i < 5; ++i)
            advance.push_back(map.unitAdvance(5, i, 0.0f, 2));
        // At time 0 the advance is the map's value itself, so it may not fall along the order
        // found above; ties are allowed.
        for (int i = 0; i + 1 < 5; ++i)
            EXPECT_LE(advance[static_cast<std::size_t>(order[i])], advance[static_cast<std::size_t>(order[i + 1])]);
    }
    // The registry is shared by the whole process, so it is taken down for the tests that follow.
    MotionRegistry::destroyInstance();
}
