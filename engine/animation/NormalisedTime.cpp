#include "engine/animation/NormalisedTime.h"

#include <cmath>

float wrapNormalisedTime(int mode, float t)
{
    if (!std::isfinite(t))
        return 0.0f;
    if (mode == 0) {
        // What adding or subtracting 1 until t lies in 0 to 1 gives, in one
        // step: every time past 2^24, where such a loop stands still, is a
        // whole number and gives 1.
        if (t < 0.0f)
            t -= std::floor(t);
        if (t > 1.0f) {
            const float fraction = t - std::floor(t);
            t = fraction == 0.0f ? 1.0f : fraction;
        }
    } else if (mode == 1) {
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    }
    return t;
}

float progressFraction(float t, float start, float duration)
{
    if (!(duration > 0.0f))
        return t < start ? 0.0f : 1.0f;
    const float f = (t - start) / duration;
    if (!(f > 0.0f)) // NaN too
        return 0.0f;
    return f > 1.0f ? 1.0f : f;
}
