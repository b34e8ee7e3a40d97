#include "plugins/effect/MappedDraw.h"

#include "plugins/effect/PixelBlend.h"
#include "plugins/effect/PixelRows.h"
#include "plugins/effect/Progress.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Target columns handled per table, and the most source columns that one
// table's row is mixed in first.
constexpr int kStrip = 256;
constexpr int kSpan = 2048;

// Where one target pixel samples: two neighbouring source pixels, the weight
// of the second, and whether it shows at all (all ones) or is black (0).
struct Sample {
    int i0, i1;
    std::uint32_t weight;
    std::uint32_t keep;
};

Sample sampleAt(const AxisMap& m, int t, int size)
{
    double at = t + 0.5;
    std::uint32_t keep = ~0u;
    if (m.period > 0) {
        at = std::fmod(at - m.phase, m.period);
        if (at < 0)
            at += m.period;
        if (at < m.gap || at > m.period - m.gap)
            keep = 0;
    }
    const double s = m.origin + at * m.step - 0.5;
    if (!(s > 0))
        return { 0, 0, 0, keep };
    if (s >= size - 1)
        return { size - 1, size - 1, 0, keep };
    const int i = floorToInt(s);
    const auto w = static_cast<std::uint32_t>(std::lround((s - i) * kWeightOne));
    if (w >= kWeightOne)
        return { i + 1, i + 1, 0, keep };
    return { i, i + 1, w, keep };
}

bool isShift(const AxisMap& m)
{
    return m.period <= 0 && m.step == 1.0;
}

// The columns of one strip: their taps, and the source columns lo..hi that
// they read.
struct Strip {
    int from, count;
    int lo, hi;
    bool shift, gaps;
    int i0[kStrip], i1[kStrip];
    std::uint32_t keep[kStrip];
    std::uint16_t weights[4 * kStrip]; // per byte
};

void fillStrip(Strip* s, const AxisMap& m, int size)
{
    s->lo = size - 1;
    s->hi = 0;
    s->gaps = false;
    for (int k = 0; k < s->count; ++k) {
        const Sample a = sampleAt(m, s->from + k, size);
        s->i0[k] = a.i0;
        s->i1[k] = a.i1;
        s->keep[k] = a.keep;
        s->gaps = s->gaps || !a.keep;
        for (int c = 0; c < 4; ++c)
            s->weights[4 * k + c] = static_cast<std::uint16_t>(a.weight);
        s->lo = std::min(s->lo, a.i0);
        s->hi = std::max(s->hi, a.i1);
    }
}

void shiftStrip(Strip* s, const AxisMap& m, int size)
{
    const double first = std::floor(m.origin + s->from), last = std::floor(m.origin + s->from + s->count - 1) + 1;
    s->lo = static_cast<int>(std::clamp(first, 0.0, static_cast<double>(size - 1)));
    s->hi = static_cast<int>(std::clamp(last, 0.0, static_cast<double>(size - 1)));
    s->gaps = false;
}

// One row of the strip from a source row already mixed vertically (r holds
// source columns lo..hi).
void horizontal(std::uint32_t* out, const std::uint32_t* r, const Strip& s, const AxisMap& x)
{
    if (s.shift) {
        sampleShiftedRow(out, s.count, r, s.hi - s.lo + 1, x.origin + s.from - s.lo);
        return;
    }
    std::uint32_t left[kStrip], right[kStrip];
    for (int k = 0; k < s.count; ++k) {
        left[k] = r[s.i0[k] - s.lo];
        right[k] = r[s.i1[k] - s.lo];
    }
    blendRowsByByte(out, left, right, s.count, s.weights);
    if (s.gaps)
        for (int k = 0; k < s.count; ++k)
            out[k] = (out[k] & s.keep[k]) | (kOpaqueBlack & ~s.keep[k]);
}

// A strip whose taps read more source columns than a mixed row holds: each
// pixel from its four source pixels, in the same order (rows first).
void wideRow(std::uint32_t* out, const std::uint32_t* r0, const std::uint32_t* r1, std::uint32_t wy, const Strip& s)
{
    for (int k = 0; k < s.count; ++k) {
        const std::uint32_t a = blendPixel(r0[s.i0[k]], r1[s.i0[k]], wy);
        const std::uint32_t b = blendPixel(r0[s.i1[k]], r1[s.i1[k]], wy);
        const std::uint32_t v = blendPixel(a, b, s.weights[4 * k]);
        out[k] = (v & s.keep[k]) | (kOpaqueBlack & ~s.keep[k]);
    }
}

void drawStrip(const Picture& t, const Picture& src, const AxisMap& x, const AxisMap& y, Strip* s)
{
    const int span = s->hi - s->lo + 1;
    std::uint32_t mixed[kSpan];
    for (int row = 0; row < t.height; ++row) {
        const Sample sy = sampleAt(y, row, src.height);
        std::uint32_t* out = t.row(row) + s->from;
        if (!sy.keep) {
            std::fill(out, out + s->count, kOpaqueBlack);
        } else if (span > kSpan) {
            wideRow(out, src.row(sy.i0), src.row(sy.i1), sy.weight, *s);
        } else if (sy.weight) {
            blendRows(mixed, src.row(sy.i0) + s->lo, src.row(sy.i1) + s->lo, span, sy.weight);
            horizontal(out, mixed, *s, x);
        } else {
            horizontal(out, src.row(sy.i0) + s->lo, *s, x);
        }
    }
}

} // namespace

AxisMap AxisMap::span(double from, double length, int size)
{
    AxisMap m;
    m.step = size > 0 ? length / size : 1.0;
    m.origin = from;
    return m;
}

void sampleShiftedRow(std::uint32_t* out, int count, const std::uint32_t* row, int width, double origin)
{
    const double start = std::floor(origin);
    auto w = static_cast<std::uint32_t>(std::lround((origin - start) * kWeightOne));
    // Far outside the row every pixel is an edge pixel: keep the numbers small.
    const double bounded = std::clamp(start, -2.0 * (count + 1), static_cast<double>(width) + 1);
    int base = static_cast<int>(bounded);
    if (w >= kWeightOne) {
        ++base;
        w = 0;
    }
    // Pixels before the row, inside it with a right neighbour, and past it.
    const int inFrom = std::clamp(-base, 0, count);
    const int inTo = std::clamp(width - 1 - base, inFrom, count);
    std::fill(out, out + inFrom, row[0]);
    if (inTo > inFrom) {
        const std::uint32_t* from = row + (base + inFrom);
        if (w == 0)
            std::memcpy(out + inFrom, from, static_cast<std::size_t>(inTo - inFrom) * 4);
        else
            blendRows(out + inFrom, from, from + 1, inTo - inFrom, w);
    }
    std::fill(out + inTo, out + count, row[width - 1]);
}

void drawMapped(const Picture& target, const Picture& source, const AxisMap& x, const AxisMap& y)
{
    if (!target || !source)
        return;
    Strip strip;
    strip.shift = isShift(x);
    for (int from = 0; from < target.width; from += kStrip) {
        strip.from = from;
        strip.count = std::min(kStrip, target.width - from);
        if (strip.shift)
            shiftStrip(&strip, x, source.width);
        else
            fillStrip(&strip, x, source.width);
        drawStrip(target, source, x, y, &strip);
    }
}
