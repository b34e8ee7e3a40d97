#include "engine/graphics/raster/RasterTarget.h"

#include "platform/gdi/LineClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

RasterTarget rasterTarget(const RendererDesc* desc)
{
    RasterTarget t;
    if (!desc || !desc->bits || desc->bitsPerPixel != 32 || desc->width <= 0 || desc->height <= 0
        || desc->pitch % 4 != 0 || desc->pitch / 4 < desc->width)
        return t;
    const std::ptrdiff_t words = desc->pitch / 4;
    t.bits = desc->bits;
    t.width = desc->width;
    t.height = desc->height;
    if (desc->bottomUp) {
        t.rowStep = -words;
        t.topOffset = static_cast<std::ptrdiff_t>(desc->height - 1) * words;
    } else {
        t.rowStep = words;
        t.topOffset = 0;
    }
    return t;
}

bool rasterClip(const RasterTarget& target, const BoundsRect& effectiveClip, BoundsRect* clip)
{
    if (!target.bits)
        return false;
    *clip = effectiveClip;
    const BoundsRect whole { 0, 0, target.width - 1, target.height - 1 };
    BoundsRect::intersect(clip, &whole);
    return clip->left <= clip->right && clip->top <= clip->bottom;
}

namespace {

// One pass of the clipping along one axis: a is the coordinate clipped to
// [low, high], b the other one, moved by slope times the distance that a moves.
bool clipPass(long long* a0, long long* b0, long long* a1, long long* b1, long long low, long long high,
    double slope)
{
    bool swapped = *a1 < *a0;
    if (swapped) {
        std::swap(a0, a1);
        std::swap(b0, b1);
    }
    if (*a0 > high || *a1 < low)
        return false;
    // Coordinates stay far inside what double and long long hold exactly.
    auto move = [&](long long* a, long long* b, long long to) {
        const double shift = std::trunc(slope * static_cast<double>(to - *a));
        *b += static_cast<long long>(std::clamp(shift, -1e15, 1e15));
        *a = to;
    };
    if (*a0 < low)
        move(a0, b0, low);
    if (*a1 > high)
        move(a1, b1, high);
    return true;
}

bool inside(const BoundsRect& c, long long x, long long y)
{
    return x >= c.left && x <= c.right && y >= c.top && y <= c.bottom;
}

// Exact parametric clipping of what the passes left outside (their
// truncated moves can leave an end past the clip, by many pixels for a
// shallow line clipped twice). Ends are rounded and held inside.
bool clipExactly(const BoundsRect& c, long long* x0, long long* y0, long long* x1, long long* y1)
{
    const auto s = clipSegment(
        { static_cast<double>(*x0), static_cast<double>(*y0), static_cast<double>(*x1), static_cast<double>(*y1) },
        { static_cast<double>(c.left), static_cast<double>(c.top), static_cast<double>(c.right),
            static_cast<double>(c.bottom) });
    if (!s)
        return false;
    auto at = [](double v, int low, int high) {
        return std::clamp(static_cast<long long>(std::llround(v)), static_cast<long long>(low),
            static_cast<long long>(high));
    };
    *x0 = at(s->x0, c.left, c.right);
    *y0 = at(s->y0, c.top, c.bottom);
    *x1 = at(s->x1, c.left, c.right);
    *y1 = at(s->y1, c.top, c.bottom);
    return true;
}

} // namespace

bool clipLine(const BoundsRect& clip, int* x0, int* y0, int* x1, int* y1)
{
    long long ax = *x0, ay = *y0, bx = *x1, by = *y1;
    const double dx = static_cast<double>(bx - ax), dy = static_cast<double>(by - ay);
    const double k = dx != 0 ? dy / dx : 0;
    const double kInverse = dy != 0 ? dx / dy : 0;
    if (!clipPass(&ax, &ay, &bx, &by, clip.left, clip.right, k))
        return false;
    if (!clipPass(&ay, &ax, &by, &bx, clip.top, clip.bottom, kInverse))
        return false;
    if ((!inside(clip, ax, ay) || !inside(clip, bx, by)) && !clipExactly(clip, &ax, &ay, &bx, &by))
        return false;
    if (ax >= bx && ay >= by) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    // Inside the clip, so inside int.
    *x0 = static_cast<int>(ax);
    *y0 = static_cast<int>(ay);
    *x1 = static_cast<int>(bx);
    *y1 = static_cast<int>(by);
    return true;
}
