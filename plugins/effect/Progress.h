#pragma once

// The progress of an effect as the tasks read it: clamped to 0..1 (NaN is
// 0), eased, or stretched over a part of the run.

#include "platform/base/CheckedMath.h"

#include <cmath>

inline float clampProgress(float p)
{
    if (!(p > 0.0f))
        return 0.0f;
    return p < 1.0f ? p : 1.0f;
}

// Slow at both ends; 0 and 1 stay exact.
inline double easeInOut(double p)
{
    return p * p * (3.0 - 2.0 * p);
}

// Where p lies in [from, to], clamped to 0..1.
inline double within(double p, double from, double to)
{
    if (p <= from)
        return 0.0;
    if (p >= to)
        return 1.0;
    return (p - from) / (to - from);
}

// The whole number nearest to v, and the one at or below it (saturating).
inline int roundToInt(double v)
{
    return saturatingToInt(std::round(v));
}

inline int floorToInt(double v)
{
    return saturatingToInt(std::floor(v));
}
