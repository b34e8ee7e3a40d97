/*
 * Cuts the segments of a line into dash polylines while carrying one position in the pattern from
 * segment to segment. make checks the lengths, evens their count and sums the period; cut clips a
 * segment to the window, skips the pattern over the parts outside and walks it over the part
 * inside. A dash still open at the end of a segment goes on in the next, so it bends round a
 * corner as one polyline.
 */
#include "platform/gdi/DashPattern.h"

#include <algorithm>
#include <cmath>

namespace {

// Where along the pattern a walk stands: the entry (even: a dash) and
// what is left of it.
struct DashWalk {
    const std::vector<double>& lengths;
    std::vector<std::vector<PathPoint>>& dashes;
    std::size_t entry = 0;
    double left = 0;
    bool open = false; // the last dash takes further points

    bool inDash() const { return entry % 2 == 0; }
    void next()
    {
        entry = (entry + 1) % lengths.size();
        left = lengths[entry];
    }
    void close()
    {
        // A dash that gathered one distinct point, such as one of zero length, is dropped, as a
        // polyline needs two.
        if (open && dashes.back().size() < 2)
            dashes.pop_back();
        open = false;
    }
    void add(const PathPoint& p)
    {
        if (!open) {
            dashes.emplace_back();
            open = true;
        }
        std::vector<PathPoint>& d = dashes.back();
        if (d.empty() || d.back().x != p.x || d.back().y != p.y)
            d.push_back(p);
    }
    // Moves on by distance without drawing; whole periods are passed at once.
    void skip(double distance, double period)
    {
        // Returning before close keeps a dash open across a joint when nothing lies between two
        // drawn parts.
        if (distance <= 0)
            return;
        close();
        if (distance < left) {
            left -= distance;
            return;
        }
        // With lengths 6 and 2, left 4 and distance 21: fmod(17, 8) is 1, the gap of 2 comes next,
        // and 1 of it remains.
        distance = std::fmod(distance - left, period);
        next();
        while (distance >= left) {
            distance -= left;
            next();
        }
        left -= distance;
    }
    // Draws from a to b, length apart, continuing the pattern.
    void walk(const PathPoint& a, const PathPoint& b, double length)
    {
        auto at = [&](double s) {
            const double t = s / length;
            return PathPoint { a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, false };
        };
        double done = 0;
        while (true) {
            if (inDash())
                add(at(done));
            const double step = std::min(left, length - done);
            done += step;
            left -= step;
            if (inDash())
                add(at(done));
            // More than a rounding remainder left means the segment ran out first; the dash stays
            // open for the next one.
            if (left > 1e-9)
                return;
            close();
            next();
            if (done >= length)
                return;
        }
    }
};

} // namespace

std::optional<DashPattern> DashPattern::make(std::span<const double> lengths, double minPeriod)
{
    DashPattern p;
    for (double v : lengths)
        if (!std::isfinite(v) || v < 0)
            return std::nullopt;
    p.m_lengths.assign(lengths.begin(), lengths.end());
    // Inserted from the argument, not from m_lengths itself, whose iterators the insertion could
    // invalidate. 5, 2, 1 becomes 5, 2, 1, 5, 2, 1.
    if (p.m_lengths.size() % 2 != 0)
        p.m_lengths.insert(p.m_lengths.end(), lengths.begin(), lengths.end());
    for (double v : p.m_lengths)
        p.m_period += v;
    // Finite lengths can still add up to infinity, hence the last test.
    if (p.m_lengths.empty() || !(p.m_period >= std::max(kMinPeriod, minPeriod)) || !std::isfinite(p.m_period))
        return std::nullopt;
    return p;
}

void DashPattern::cut(std::span<const PathPoint> line, const ClipBox& window,
    std::vector<std::vector<PathPoint>>& dashes) const
{
    DashWalk w { m_lengths, dashes };
    w.left = m_lengths[0];
    for (std::size_t i = 1; i < line.size(); ++i) {
        const PathPoint& a = line[i - 1];
        const PathPoint& b = line[i];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        // A non-finite segment ends the open dash and leaves the pattern where it stood.
        if (!std::isfinite(length)) {
            w.close();
            continue;
        }
        if (length == 0)
            continue;
        auto inside = clipSegment({ a.x, a.y, b.x, b.y }, window);
        if (!inside) {
            w.skip(length, m_period);
            continue;
        }
        const PathPoint from { inside->x0, inside->y0, false }, to { inside->x1, inside->y1, false };
        const double before = std::hypot(from.x - a.x, from.y - a.y);
        const double within = std::hypot(to.x - from.x, to.y - from.y);
        w.skip(before, m_period);
        if (within > 0)
            w.walk(from, to, within);
        w.skip(length - before - within, m_period);
    }
    w.close();
}
