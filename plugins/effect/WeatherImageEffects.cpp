/*
 * Both effects copy the framed scene into the target and then draw over it. Where a flake or a
 * ring is at a given moment is worked out afresh from the playing time, the seed and its number,
 * so no state passes between calls and frames can be drawn in any order. Snow blends white discs
 * onto the copy, while rain replaces the pixels of each ring with ones fetched from elsewhere in
 * the source.
 */
#include "plugins/effect/WeatherImageEffects.h"

#include "plugins/effect/EffectParams.h"
#include "plugins/effect/NoiseHash.h"
#include "plugins/effect/Picture.h"
#include "plugins/effect/PixelBlend.h"
#include "plugins/effect/Progress.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

// The effects fetch these by position, so for snow 0 is the density, 1 the size and 2 the seed.
// The last number counts the entries.
const ParamSchema kSnow = { { { "density", 1, 400, 60 }, { "size", 1, 6, 3 }, { "seed", 0, 65535, 1 } }, 3 };
const ParamSchema kRain = { { { "drops", 1, 24, 5 }, { "seed", 0, 65535, 7 } }, 2 };

// Seconds of playing time, wrapped every 1000 s (whole cycles of every motion).
double secondsOf(unsigned timeMs)
{
    return (timeMs % 1000000u) / 1000.0;
}

// A soft white disc of radius r about (cx, cy), clipped to the picture.
void drawFlake(const Picture& t, double cx, double cy, int r)
{
    // A flake wholly outside the picture gives an empty range here or in the rows, so nothing is
    // drawn.
    const int x0 = std::max(0, floorToInt(cx - r)), x1 = std::min(t.width - 1, floorToInt(cx + r));
    const int y0 = std::max(0, floorToInt(cy - r)), y1 = std::min(t.height - 1, floorToInt(cy + r));
    // The half pixel added to r softens the rim and keeps the divisor above zero. With r = 1, a
    // pixel centre one pixel from the middle has d = 1 / 2.25 = 0.44 and a weight of 0.9 * (1 -
    // 0.2) = 0.72.
    const double inverse = 1.0 / ((r + 0.5) * (r + 0.5));
    for (int y = y0; y <= y1; ++y) {
        std::uint32_t* row = t.row(y);
        const double dy = y + 0.5 - cy;
        for (int x = x0; x <= x1; ++x) {
            const double dx = x + 0.5 - cx;
            const double d = (dx * dx + dy * dy) * inverse;
            if (d < 1.0)
                row[x] = blendPixel(row[x], kOpaqueWhite, weightOf(static_cast<float>(0.9 * (1.0 - d * d))));
        }
    }
}

// One ring of a raindrop: its centre, radius, half width and how far it bends the picture.
struct Ring {
    double cx, cy, radius, band, depth;
};

// The pixels of row y within the ring sample the picture nearer to or
// farther from the centre, one wave across the ring's width.
void rippleRow(const Framed& f, const Ring& g, int y, const std::int16_t (&profile)[64])
{
    const double dy = y + 0.5 - g.cy;
    // A young ring can be narrower than its band; inner is then 0 and the ring is a full disc.
    const double outer = g.radius + g.band, inner = std::max(0.0, g.radius - g.band);
    if (dy * dy >= outer * outer)
        return;
    // Half the length of row y inside the outer circle; hole is the same for the inner circle, and
    // is 0 where the row passes clear of it.
    const double reach = std::sqrt(outer * outer - dy * dy);
    const double hole = dy * dy < inner * inner ? std::sqrt(inner * inner - dy * dy) : 0.0;
    const int x0 = std::max(0, floorToInt(g.cx - reach)), x1 = std::min(f.target.width - 1, floorToInt(g.cx + reach));
    // Squared distances map onto the profile without a division per pixel.
    const double in2 = inner * inner, toIndex = 64.0 / (outer * outer - in2);
    // Multiplied by dx and dy this gives a shift of about depth pixels along the line from the
    // centre. The floor of 1 keeps a tiny radius from blowing it up.
    const double bend = g.depth / std::max(1.0, g.radius);
    std::uint32_t* out = f.target.row(y);
    for (int x = x0; x <= x1; ++x) {
        const double dx = x + 0.5 - g.cx;
        if (std::fabs(dx) < hole)
            continue;
        // With radius 61 and band 10 the squares run from 2601 to 5041, so a pixel at distance 61
        // gets (3721 - 2601) * 64 / 2440 = 29. The clamp catches rounding at both rims.
        const int i = std::clamp(static_cast<int>((dx * dx + dy * dy - in2) * toIndex), 0, 63);
        const double k = profile[i] * (1.0 / 256.0) * bend;
        const int sx = std::clamp(x + roundToInt(dx * k), 0, f.source.width - 1);
        const int sy = std::clamp(y + roundToInt(dy * k), 0, f.source.height - 1);
        // Reads the source, not the target, so a ring never bends pixels that another ring has
        // written; where rings overlap, the later one wins.
        const std::uint32_t p = f.source.row(sy)[sx];
        // The half of the wave that samples farther out is also lightened, by a weight of up to
        // 256 / 6 = 42.
        out[x] = profile[i] > 0 ? blendPixel(p, kOpaqueWhite, static_cast<std::uint32_t>(profile[i] / 6)) : p;
    }
}

// Seconds that one drop's ring grows before the next drop falls in its place.
constexpr double kDropSeconds = 2.0;

// The hashed shift of up to one period keeps the drops from falling together. At 5 s with a shift
// of 0.5 s, cycle is 2 and age 0.75. The cycle enters the hash of the centre, so each new ring
// lands elsewhere, while the depth fades to zero as age nears 1 and hides the jump.
Ring ringOf(const Picture& t, int drop, double seconds, std::uint32_t seed)
{
    const auto d = static_cast<std::uint32_t>(drop);
    const double shifted = seconds + kDropSeconds * unitOf(mixBits(d, seed));
    const double cycle = std::floor(shifted / kDropSeconds);
    const double age = (shifted - cycle * kDropSeconds) / kDropSeconds; // 0..1
    const auto c = static_cast<std::uint32_t>(static_cast<long long>(cycle));
    // Sizes are given for a picture whose shorter side is 480; at 1080 they grow 2.25 times.
    const double scale = std::min(t.width, t.height) / 480.0;
    return { unitOf(mixBits(d, c, seed)) * t.width, unitOf(mixBits(d, c, seed + 1)) * t.height,
        (6.0 + 110.0 * age) * scale, 9.0 * scale + 1.0, 7.0 * scale * (1.0 - age) * (1.0 - age) };
}

} // namespace

extern "C" {

EffectState paramsSnow(const RendererDesc*, const char* param)
{
    return readParams(param, kSnow);
}

void imageSnow(EffectState state, float, unsigned timeMs, const RendererDesc* target, const RendererDesc* source)
{
    const Framed f = frameSource(pictureOf(target), pictureOf(source));
    if (!f.target)
        return;
    copyPicture(f.target, f.source);
    const int w = f.target.width, h = f.target.height;
    const int size = paramOf(state, kSnow, 1);
    const auto seed = static_cast<std::uint32_t>(paramOf(state, kSnow, 2));
    const double area = static_cast<double>(w) * h;
    // At 1920 by 1080 and a density of 60 this gives 1244 flakes; the cap bounds the work for
    // large, dense pictures.
    const int count = std::min(20000, roundToInt(area * paramOf(state, kSnow, 0) / 100000.0));
    const double t = secondsOf(timeMs);
    for (int i = 0; i < count; ++i) {
        const auto n = static_cast<std::uint32_t>(i);
        // The last number given to mixBits differs for each property, so a flake's size, speed and
        // place do not follow one another.
        const int r = 1 + static_cast<int>(unitOf(mixBits(n, seed, 1)) * size);
        // Larger flakes are nearer: they fall faster and sway wider.
        const double speed = (20.0 + 25.0 * r) * (0.8 + 0.4 * unitOf(mixBits(n, seed, 2)));
        // The path is the height plus a radius at each end, so a flake wraps from just below the
        // picture to just above it without popping into view.
        const double fall = std::fmod(unitOf(mixBits(n, seed, 3)) * (h + 2 * r) + speed * t, h + 2.0 * r) - r;
        const double sway = (2.0 + 2.0 * r) * std::sin(t * (0.6 + unitOf(mixBits(n, seed, 4)))
                                                    + 2.0 * std::numbers::pi * unitOf(mixBits(n, seed, 5)));
        drawFlake(f.target, unitOf(mixBits(n, seed, 6)) * w + sway, fall, r);
    }
}

EffectState paramsRain(const RendererDesc*, const char* param)
{
    return readParams(param, kRain);
}

void imageRaindrops(EffectState state, float, unsigned timeMs, const RendererDesc* target, const RendererDesc* source)
{
    const Framed f = frameSource(pictureOf(target), pictureOf(source));
    if (!f.target)
        return;
    copyPicture(f.target, f.source);
    // One full sine wave in 256ths, sampled at the middle of each step: entries 0 to 31 are
    // positive and 32 to 63 negative, with no zero among them.
    std::int16_t profile[64];
    for (int i = 0; i < 64; ++i)
        profile[i] = static_cast<std::int16_t>(roundToInt(256.0 * std::sin(2.0 * std::numbers::pi * (i + 0.5) / 64)));
    const int drops = paramOf(state, kRain, 0);
    const auto seed = static_cast<std::uint32_t>(paramOf(state, kRain, 1));
    const double t = secondsOf(timeMs);
    for (int d = 0; d < drops; ++d) {
        const Ring g = ringOf(f.target, d, t, seed);
        // Only rows that the ring can touch are visited, clipped to the picture.
        const int y0 = std::max(0, floorToInt(g.cy - g.radius - g.band));
        const int y1 = std::min(f.target.height - 1, floorToInt(g.cy + g.radius + g.band));
        for (int y = y0; y <= y1; ++y)
            rippleRow(f, g, y, profile);
    }
}

} // extern "C"
