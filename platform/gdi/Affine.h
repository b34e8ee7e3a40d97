#pragma once

// A plane affine map, as the metafile player composes world, page and
// destination transforms. A value; any thread.

#include "platform/gdi/PathRaster.h"

#include <cmath>

struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0; // x' = a x + c y + e, y' = b x + d y + f

    PathPoint apply(double x, double y, bool control = false) const
    {
        return { a * x + c * y + e, b * x + d * y + f, control };
    }
    double determinant() const { return a * d - b * c; }
};

// first, then second.
inline Affine compose(const Affine& first, const Affine& second)
{
    Affine r;
    r.a = first.a * second.a + first.b * second.c;
    r.b = first.a * second.b + first.b * second.d;
    r.c = first.c * second.a + first.d * second.c;
    r.d = first.c * second.b + first.d * second.d;
    r.e = first.e * second.a + first.f * second.c + second.e;
    r.f = first.e * second.b + first.f * second.d + second.f;
    return r;
}

inline bool finite(const Affine& m)
{
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) && std::isfinite(m.e)
        && std::isfinite(m.f);
}
