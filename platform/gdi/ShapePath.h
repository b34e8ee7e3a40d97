#pragma once

// The outlines of GDI's curved shapes in device space: elliptic arcs as
// Bezier segments and round rectangles from their corner ellipses, shared by
// the metafile player and the DC's drawing calls. Pure functions; any thread.

#include "platform/gdi/PathRaster.h"

#include <vector>

// Appends an elliptic arc about (cx, cy) from angle t0 sweeping by sweep
// (radians, counter-clockwise on a y-down page) as Bezier segments; the
// start point too when withStart is set.
void appendEllipticArc(std::vector<PathPoint>& points, double cx, double cy, double rx, double ry, double t0,
    double sweep, bool withStart);

// Appends the closed outline of the box (left <= right, top <= bottom) with
// its corners cut by quarters of an ellipse of cornerWidth x cornerHeight,
// each held to the box.
void appendRoundRect(std::vector<PathPoint>& points, double left, double top, double right, double bottom,
    double cornerWidth, double cornerHeight);
