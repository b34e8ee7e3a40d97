/*
 * Draws ellipses and rounded corners as cubic Bezier points appended to the caller's list. An arc
 * is cut into equal pieces, and a round rectangle is four quarter arcs, the straight edges being
 * the lines from one arc's last point to the next one's first.
 */
#include "platform/gdi/ShapePath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

void appendEllipticArc(std::vector<PathPoint>& points, double cx, double cy, double rx, double ry, double t0,
    double sweep, bool withStart)
{
    auto at = [&](double t) { return PathPoint { cx + rx * std::cos(t), cy - ry * std::sin(t), false }; };
    if (withStart)
        points.push_back(at(t0));
    // The 1e-9 keeps rounding from adding a piece: a sweep of pi/2 gives one, pi gives two. A zero
    // sweep still gives one.
    int segments = std::clamp(static_cast<int>(std::ceil(std::fabs(sweep) / (std::numbers::pi / 2) - 1e-9)), 1, 4);
    double step = sweep / segments;
    // Control points lie k radii along the tangent; a quarter turn gives about 0.5523.
    double k = 4.0 / 3.0 * std::tan(step / 4);
    for (int i = 0; i < segments; ++i) {
        double a = t0 + step * i, b = a + step;
        PathPoint p0 = at(a), p3 = at(b);
        points.push_back({ p0.x - k * rx * std::sin(a), p0.y - k * ry * std::cos(a), true });
        points.push_back({ p3.x + k * rx * std::sin(b), p3.y + k * ry * std::cos(b), true });
        points.push_back(p3);
    }
}

void appendRoundRect(std::vector<PathPoint>& points, double left, double top, double right, double bottom,
    double cornerWidth, double cornerHeight)
{
    const double ex = std::min(std::fabs(cornerWidth) / 2, (right - left) / 2);
    const double ey = std::min(std::fabs(cornerHeight) / 2, (bottom - top) / 2);
    const double q = std::numbers::pi / 2;
    appendEllipticArc(points, right - ex, top + ey, ex, ey, 0, q, true);
    appendEllipticArc(points, left + ex, top + ey, ex, ey, q, q, true);
    appendEllipticArc(points, left + ex, bottom - ey, ex, ey, 2 * q, q, true);
    appendEllipticArc(points, right - ex, bottom - ey, ex, ey, 3 * q, q, true);
}
