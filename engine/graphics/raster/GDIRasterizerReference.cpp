// The plain routines that the rasterizer's line core and textured spans are
// held to: every pixel addressed from its coordinates, tested against the
// clip and blended by the pixel rule.

#include "engine/graphics/raster/GDIRasterizer.h"
#include "engine/graphics/raster/PixelRules.h"
#include "engine/graphics/surface/Surface.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// The clip is inclusive on all four sides. The test comes before the row address is formed, so the
// line code can pass coordinates off the target and those pixels are dropped.
void plot(const RasterTarget& t, const BoundsRect& clip, int x, int y, std::uint32_t colour, int weight)
{
    if (x < clip.left || x > clip.right || y < clip.top || y > clip.bottom)
        return;
    std::uint32_t* p = t.row(y) + x;
    *p = blendPixel(*p, colour, weight);
}

// The texel coordinate of a 16.16 position: (position + 0x7FFF) >> 16,
// clamped into the texture or wrapped around it.
int texelIndex(std::int64_t position, int size, bool clamp)
{
    // Adding 0x7FFF rounds to nearest with an exact half going down: 0x8000 gives texel 0, 0x8001
    // gives texel 1.
    const std::int64_t t = (position + 0x7FFF) >> 16;
    if (clamp)
        return static_cast<int>(std::clamp<std::int64_t>(t, 0, size - 1));
    // The remainder takes the sign of t, so a negative one is moved up by size: t = -1 in a
    // texture 4 wide gives texel 3. The size must be above zero, which the span routine checks
    // first.
    const std::int64_t r = t % size;
    return static_cast<int>(r < 0 ? r + size : r);
}

// The textured pixel rules: the texel s laid on d, white or coloured by c,
// with the colour's alpha.
std::uint32_t texturedPixel(std::uint32_t d, std::uint32_t s, const ColorRGBA& color)
{
    const int ta = static_cast<int>(s >> 24);
    const int alpha = color.c[3] & 0xFF;
    const std::uint32_t c = packColor(color);
    const bool white = (color.c[0] & 0xFF) == 255 && (color.c[1] & 0xFF) == 255 && (color.c[2] & 0xFF) == 255;
    if (alpha == 255 && ta == 0)
        return d;
    // With alpha 255 the weight is ta alone, 0 to 255; below that it is the product ta * alpha,
    // which needs the blends that take a two-factor weight.
    if (white)
        return alpha == 255 ? (ta == 255 ? 0xFF000000u | s : blendPixel(d, s, ta)) : blendPixel2(d, s, ta * alpha);
    if (alpha == 255)
        return ta == 255 ? modulatePixel(s, c) : blendModulated<false>(d, s, c, ta);
    return blendModulated<true>(d, s, c, ta * alpha);
}

} // namespace

void rasterTextureSpanReference(const RasterTarget& target, const GDIRasterizer::Span& span, Surface* texture,
    int clampU, int clampV, const ColorRGBA& color)
{
    const RendererDesc* d = texture ? texture->getDesc() : nullptr;
    if (!d || !d->bits || d->bitsPerPixel != 32 || d->width <= 0 || d->height <= 0)
        return;
    for (int x = span.left; x <= span.right; ++x) {
        // Each position is computed afresh from the span's start in 64 bits, so no error
        // accumulates along the span. There is no clip test: the span must already lie within the
        // target.
        const std::int64_t k = x - span.left;
        const int tx = texelIndex(span.u[0] + k * span.du[0], d->width, clampU != 0);
        const int ty = texelIndex(span.v[0] + k * span.dv[0], d->height, clampV != 0);
        // A bottom-up surface stores its last row first: with height 4, texel row 0 is read from
        // stored row 3.
        const int storedRow = d->bottomUp ? d->height - 1 - ty : ty;
        std::uint32_t texel = 0;
        std::memcpy(&texel, d->bits + static_cast<std::ptrdiff_t>(storedRow) * d->pitch + tx * 4, 4);
        std::uint32_t& p = target.row(span.y)[x];
        p = texturedPixel(p, texel, color);
    }
}

void rasterLineReference(const RasterTarget& t, const BoundsRect& clip, const ColorRGBA& color, bool antialias,
    int x0, int y0, int x1, int y1)
{
    const std::uint32_t colour = packColor(color);
    const int alpha = color.c[3] & 0xFF;
    const bool yMajor = std::abs(y1 - y0) >= std::abs(x1 - x0);
    // The ends are swapped so that the major coordinate only ever counts up; both loops rely on it
    // to reach majorEnd. An exact diagonal counts as y-major.
    if (yMajor ? y1 < y0 : x1 < x0) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    // These point at x0 and y0 themselves, so stepping them moves the point that is plotted.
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
            // The two directions treat a zero error differently, so an exact half goes to the
            // larger minor coordinate either way: (0,0)-(4,2) plots y = 0, 1, 1, 2, 2 and
            // (0,2)-(4,0) plots 2, 2, 1, 1, 0.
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
    // Both ends coincide here; leaving early also keeps the slope from dividing by zero.
    if (majorDelta == 0) {
        plot(t, clip, x0, y0, colour, alpha);
        return;
    }
    const std::int64_t slope = std::int64_t { minorDelta } * 65536 / majorDelta;
    std::int64_t position = std::int64_t { *minor } * 65536;
    // The pixels at majorEnd are left out, unlike in the loop above, which draws both ends.
    for (int i = 0; i < majorDelta; ++i) {
        const int f = static_cast<int>(position & 0xFFFF);
        // The two weights share the pixel pair by the fraction. At alpha 255 they add up to 255: f
        // = 32768 gives 127 and 128, f = 0 gives 255 and 0.
        const int near = alpha == 255 ? (65535 - f) >> 8 : alpha * (65535 - f) >> 16;
        const int far = alpha == 255 ? f >> 8 : alpha * f >> 16;
        // The shift rounds down, which matches the masked fraction for negative positions too:
        // -1.25 becomes -2 with a fraction of 0.75.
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
