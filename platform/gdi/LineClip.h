#pragma once

// Liang-Barsky clipping of a straight segment to a box in real coordinates,
// for the one-pixel lines of the metafile player and the engine's line
// rasterizer. Pure functions; any thread.

#include <optional>

struct ClipSegment {
    double x0, y0, x1, y1;
};

// Edges included: a point on an edge is inside.
struct ClipBox {
    double left, top, right, bottom;
};

// The part of the segment inside the box: its ends are start + t (end -
// start) for the least and greatest t in [0, 1] that lie inside (computed so
// even for t = 1). Nothing when the segment misses the box.
std::optional<ClipSegment> clipSegment(const ClipSegment& segment, const ClipBox& box);
