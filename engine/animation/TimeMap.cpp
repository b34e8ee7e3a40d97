/*
 * Evaluates a piecewise curve and shifts each unit's time by it. evaluate wraps t, searches the
 * segments in list order and hands the one that serves t to segmentValue; unitDelay and
 * unitAdvance read the curve at the unit's place and wrap the shifted time. Nothing here sorts the
 * segments, so their order decides which one answers.
 */
#include "engine/animation/TimeMap.h"

#include "engine/animation/Keywords.h"
#include "engine/animation/NormalisedTime.h"

#include <algorithm>
#include <array>

namespace {

// The position is the kind's number and also indexes kPointCounts and kDefaults, so the three
// change together.
constexpr std::array<std::string_view, 3> kKinds = { "value", "line", "curve" };
constexpr std::array<int, 3> kPointCounts = { 3, 4, 6 };

// The values behind start and end that a kind begins with.
constexpr std::array<float, 4> kDefaults[3] = { { 0.0f }, { 0.0f, 1.0f }, { 0.0f, 1.0f, 1.0f, 0.0f } };

// Indexes points unchecked; evaluate has already skipped segments too short for their kind.
float segmentValue(const TimeSegment& s, float t)
{
    const std::vector<float>& p = s.points;
    if (s.kind == TimeSegment::kValue)
        return p[2];
    if (s.kind == TimeSegment::kLine) {
        // A segment of no length takes its end value.
        if (p[1] == p[0])
            return p[3];
        // From 0.2 to 0.6 with values 10 to 20, t = 0.3 gives u = 0.25 and the result 12.5.
        const float u = (t - p[0]) / (p[1] - p[0]);
        return (1.0f - u) * p[2] + u * p[3];
    }
    return t;
}

// Where unit i of n stands on the axis.
float unitPlace(int n, int i)
{
    // A single unit would divide by zero, hence 0; unit 1 of 5 stands at 0.25.
    return n >= 2 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
}

} // namespace

int TimeSegment::pointCount(int kind)
{
    return kind >= 0 && static_cast<std::size_t>(kind) < kPointCounts.size() ? kPointCounts[static_cast<std::size_t>(kind)]
                                                                              : 0;
}

bool TimeSegment::setKindByName(std::string_view keyword)
{
    const int k = keywordIndex(kKinds, keyword);
    if (k < 0)
        return false;
    kind = k;
    // Earlier points are discarded. A new "line" becomes 0, 1, 0, 1: the whole axis, with the
    // value equal to t.
    points.assign(static_cast<std::size_t>(pointCount(k)), 0.0f);
    points[0] = 0.0f;
    points[1] = 1.0f;
    for (std::size_t i = 2; i < points.size(); ++i)
        points[i] = kDefaults[k][i - 2];
    return true;
}

void TimeMap::setName(std::string name, bool clear)
{
    if (clear)
        segments.clear();
    m_name = std::move(name);
}

float TimeMap::evaluate(int mode, float t) const
{
    t = wrapNormalisedTime(mode, t);
    for (const TimeSegment& s : segments) {
        // A segment without the points of its kind serves no time.
        if (s.points.size() < static_cast<std::size_t>(std::max(2, TimeSegment::pointCount(s.kind))))
            continue;
        // Where two segments meet, the earlier one serves the shared point: with ends 0.5 and 1, t
        // = 0.5 takes the first.
        if (t <= s.points[1])
            return segmentValue(s, t);
    }
    return 0.0f;
}

float TimeMap::unitDelay(int n, int i, float t, int mode) const
{
    // mode applies to the shifted time only; the curve is read with mode 1 whatever the caller
    // passes. A curve value of 0.2 turns t = 0.5 into 0.3 here and 0.7 in unitAdvance, before
    // wrapping.
    return wrapNormalisedTime(mode, t - evaluate(1, unitPlace(n, i)));
}

float TimeMap::unitAdvance(int n, int i, float t, int mode) const
{
    return wrapNormalisedTime(mode, evaluate(1, unitPlace(n, i)) + t);
}
