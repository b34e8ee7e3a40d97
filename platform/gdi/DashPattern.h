#pragma once

// A pen's dash pattern in device pixels along the line: a dash, a gap, a
// dash, a gap..., repeated from the first point of each line. It cuts the
// straight segments of a line into the dashes to draw. A value; any thread.

#include "platform/gdi/LineClip.h"
#include "platform/gdi/PathRaster.h"

#include <optional>
#include <span>
#include <vector>

class DashPattern {
public:
    // A pattern shorter than this is drawn as a solid line: its dashes
    // would be too fine to see and too many to draw.
    static constexpr double kMinPeriod = 1;

    // Nothing for no lengths, a negative or non-finite one, or a period
    // under minPeriod (kMinPeriod at least). An odd count of lengths
    // repeats once more, so that the second round swaps dashes and gaps.
    static std::optional<DashPattern> make(std::span<const double> lengths, double minPeriod = kMinPeriod);

    // Appends the dashes of the line (two points or more each). Only the part
    // of the line inside the window is cut point by point; outside it the
    // pattern is only moved on, so a long line costs no more than what the
    // window holds of it.
    void cut(std::span<const PathPoint> line, const ClipBox& window, std::vector<std::vector<PathPoint>>& dashes) const;

private:
    DashPattern() = default;
    std::vector<double> m_lengths; // an even count: dash, gap, ...
    double m_period = 0;
};
