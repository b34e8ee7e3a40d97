/*
 * Clips a segment by narrowing its parameter range [t0, t1] against the box's four edges in turn,
 * giving up once the range is empty.
 */
#include "platform/gdi/LineClip.h"

#include <algorithm>

std::optional<ClipSegment> clipSegment(const ClipSegment& segment, const ClipBox& box)
{
    const double x0 = segment.x0, y0 = segment.y0;
    const double dx = segment.x1 - x0, dy = segment.y1 - y0;
    double t0 = 0, t1 = 1;
    const double p[4] = { -dx, dx, -dy, dy };
    const double q[4] = { x0 - box.left, box.right - x0, y0 - box.top, box.bottom - y0 };
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            // Parallel to this edge: wholly outside it or not at all.
            if (q[i] < 0)
                return std::nullopt;
            continue;
        }
        // Negative p means the segment is entering at this edge, positive that it is leaving. From
        // x = 0 to 10 with left = 5, r is -5 / -10 = 0.5.
        const double r = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1)
            return std::nullopt;
    }
    return ClipSegment { x0 + t0 * dx, y0 + t0 * dy, x0 + t1 * dx, y0 + t1 * dy };
}
