// The plain line routines that the rasterizer's line core is held to: every
// pixel addressed from its coordinates, tested against the clip and blended
// by the pixel rule.

#include "engine/graphics/raster/GDIRasterizer.h"
#include "engine/graphics/raster/PixelRules.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

void plot(const RasterTarget& t, const BoundsRect& clip, int x, int y, std::uint32_t colour, int weight)
{
    if (x < clip.left || x > clip.right || y < clip.top || y > clip.bottom)
        return;
    std::uint32_t* p = t.row(y) + x;
    *p = blendPixel(*p, colour, weight);
}

} // namespace

void rasterLineReference(const RasterTarget& t, const BoundsRect& clip, const ColorRGBA& color, bool antialias,
    int x0, int y0, int x1, int y1)
{
    const std::uint32_t colour = packColor(color);
    const int alpha = color.c[3] & 0xFF;
    const bool yMajor = std::abs(y1 - y0) >= std::abs(x1 - x0);
    if (yMajor ? y1 < y0 : x1 < x0) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    int* major = yMajor ? &y0 : &x0;
    int* minor = yMajor ? &x0 : &y0;
    const int majorEnd = yMajor ? y1 : x1;
    const int minorDelta = yMajor ? x1 - x0 : y1 - y0;
    const int majorDelta = majorEnd - *major;
    if (!antialias) {
        const int m = std::abs(minorDelta);
        int error = 2 * m - majorDelta;
        for (;;) {
            plot(t, clip, x0, y0, colour, alpha);
            if (*major == majorEnd)
                break;
            ++*major;
            if (minorDelta > 0 && error >= 0) {
                ++*minor;
                error += 2 * (m - majorDelta);
            } else if (minorDelta < 0 && error > 0) {
                --*minor;
                error += 2 * (m - majorDelta);
            } else {
                error += 2 * m;
            }
        }
        return;
    }
    if (majorDelta == 0) {
        plot(t, clip, x0, y0, colour, alpha);
        return;
    }
    const std::int64_t slope = std::int64_t { minorDelta } * 65536 / majorDelta;
    std::int64_t position = std::int64_t { *minor } * 65536;
    for (int i = 0; i < majorDelta; ++i) {
        const int f = static_cast<int>(position & 0xFFFF);
        const int near = alpha == 255 ? (65535 - f) >> 8 : alpha * (65535 - f) >> 16;
        const int far = alpha == 255 ? f >> 8 : alpha * f >> 16;
        const int m = static_cast<int>(position >> 16);
        if (yMajor) {
            plot(t, clip, m, *major, colour, near);
            plot(t, clip, m + 1, *major, colour, far);
        } else {
            plot(t, clip, *major, m, colour, near);
            plot(t, clip, *major, m + 1, colour, far);
        }
        ++*major;
        position += slope;
    }
}
