#pragma once

// Drawing a target from a source through a map per axis, bilinear: pans at
// fractions of a pixel, zooms, squeezes and walls of tiles. Sampling never
// leaves the source: coordinates past its edges take the edge pixels. Any
// thread; the tables live on the stack.

#include "plugins/effect/Picture.h"

#include <cstdint>

// Target pixel t (its centre at t + 0.5) samples the source at
// origin + (t + 0.5) * step - 0.5. With a period, the map starts again every
// period target pixels counted from phase, and gap target pixels at both
// edges of each repeat are black.
struct AxisMap {
    double origin = 0;
    double step = 1;
    double period = 0;
    double phase = 0;
    double gap = 0;

    // The map that shows source pixels [from, from + length) over target pixels [0, size).
    static AxisMap span(double from, double length, int size);
};

void drawMapped(const Picture& target, const Picture& source, const AxisMap& x, const AxisMap& y);

// count pixels of a source row of width pixels, starting at the fractional
// source column origin, one source pixel a target pixel.
void sampleShiftedRow(std::uint32_t* out, int count, const std::uint32_t* row, int width, double origin);
