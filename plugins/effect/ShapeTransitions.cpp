#include "plugins/effect/ShapeTransitions.h"

#include "plugins/effect/EffectParams.h"
#include "plugins/effect/Picture.h"
#include "plugins/effect/PixelBlend.h"
#include "plugins/effect/PixelRows.h"
#include "plugins/effect/Progress.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

const ParamSchema kBlinds = { { { "count", 2, 64, 8 } }, 1 };
const ParamSchema kChecker = { { { "cells", 2, 64, 8 } }, 1 };

// The intervals of a row that show the incoming picture, in order.
struct Spans {
    static constexpr int kMax = 2 * 64 + 4;
    int edge[kMax];
    int count = 0;
    void add(int from, int to)
    {
        if (from < to && count + 2 <= kMax) {
            edge[count++] = from;
            edge[count++] = to;
        }
    }
};

// Pixels of a row whose centres lie before c (x + 0.5 < c), and at or before c.
int pixelsBefore(double c, int w)
{
    return std::clamp(saturatingToInt(std::ceil(c - 0.5)), 0, w);
}

int pixelsUpTo(double c, int w)
{
    return std::clamp(saturatingToInt(std::floor(c - 0.5) + 1.0), 0, w);
}

// The incoming picture where the row's centre coordinates lie strictly between lo and hi.
void addOpen(Spans* s, double lo, double hi, int w)
{
    s->add(pixelsUpTo(lo, w), pixelsBefore(hi, w));
}

void copyRange(std::uint32_t* out, const std::uint32_t* in, int from, int to)
{
    std::copy(in + from, in + to, out + from);
}

// Runs rowSpans(y, width, height, &spans) for every row and writes the
// outgoing picture outside the spans and the incoming one inside.
template<typename RowSpans>
void bySpans(const RendererDesc* target, const RendererDesc* from, const RendererDesc* to, RowSpans rowSpans)
{
    const FramedPair f = frameSources(pictureOf(target), pictureOf(from), pictureOf(to));
    const int w = f.target.width;
    for (int y = 0; y < f.target.height; ++y) {
        Spans s;
        rowSpans(y, w, f.target.height, &s);
        std::uint32_t* out = f.target.row(y);
        const std::uint32_t *a = f.from.row(y), *b = f.to.row(y);
        int at = 0;
        for (int i = 0; i < s.count; i += 2) {
            copyRange(out, a, at, s.edge[i]);
            copyRange(out, b, s.edge[i], s.edge[i + 1]);
            at = s.edge[i + 1];
        }
        copyRange(out, a, at, w);
    }
}

// The soft edge of the wipes, in pixels.
double featherOf(int side)
{
    return std::clamp(side / 12.0, 1.0, 64.0);
}

// One row of a soft edge across x: first where the centre lies at or before
// edge, second from edge + feather on, mixed between.
void featherRow(std::uint32_t* out, const std::uint32_t* first, const std::uint32_t* second, int w, double edge,
    double feather)
{
    const int a = pixelsUpTo(edge, w);
    const int b = std::max(a, pixelsBefore(edge + feather, w));
    copyRange(out, first, 0, a);
    const double perPixel = kWeightOne / feather;
    for (int x = a; x < b; ++x)
        out[x] = blendPixel(first[x], second[x], std::min<std::uint32_t>(kWeightOne,
                                                   static_cast<std::uint32_t>((x + 0.5 - edge) * perPixel)));
    copyRange(out, second, b, w);
}

// Wipes along x: the edge's position for the incoming picture on the left
// (enters) or on the right.
void wipeAcross(float progress, const RendererDesc* target, const RendererDesc* from, const RendererDesc* to,
    bool enterLeft)
{
    const FramedPair f = frameSources(pictureOf(target), pictureOf(from), pictureOf(to));
    const int w = f.target.width;
    const double feather = featherOf(w);
    const double e = clampProgress(progress) * (w + feather) - feather;
    for (int y = 0; y < f.target.height; ++y) {
        if (enterLeft)
            featherRow(f.target.row(y), f.to.row(y), f.from.row(y), w, e, feather);
        else
            featherRow(f.target.row(y), f.from.row(y), f.to.row(y), w, w - e - feather, feather);
    }
}

void wipeAlong(float progress, const RendererDesc* target, const RendererDesc* from, const RendererDesc* to,
    bool enterTop)
{
    const FramedPair f = frameSources(pictureOf(target), pictureOf(from), pictureOf(to));
    const int h = f.target.height;
    const double feather = featherOf(h);
    const double e = clampProgress(progress) * (h + feather) - feather;
    const double edge = enterTop ? e : h - e - feather;
    const Picture& first = enterTop ? f.to : f.from;
    const Picture& second = enterTop ? f.from : f.to;
    for (int y = 0; y < h; ++y) {
        const double into = (y + 0.5 - edge) / feather;
        const std::uint32_t w = into <= 0 ? 0 : into >= 1 ? kWeightOne : weightOf(static_cast<float>(into));
        std::uint32_t* out = f.target.row(y);
        const std::uint32_t *a = first.row(y), *b = second.row(y);
        if (w == 0 || w == kWeightOne)
            copyRange(out, w == 0 ? a : b, 0, f.target.width);
        else
            blendRows(out, a, b, f.target.width, w);
    }
}

// The clock's incoming sector on a row: angles measured clockwise from
// twelve o'clock, theta the hand's angle.
void clockRow(Spans* s, double theta, double dy, double cx, int w)
{
    constexpr double kQuarter = std::numbers::pi / 2;
    if (dy < 0) {
        // Upper half: left of the middle the angles run from 270 to 360
        // degrees, right of it from 0 to 90, both growing with x.
        if (theta > 3 * kQuarter)
            s->add(0, pixelsBefore(cx - dy * std::tan(theta), w));
        const int middle = pixelsBefore(cx, w);
        s->add(middle, theta >= kQuarter ? w : pixelsBefore(cx - dy * std::tan(theta), w));
    } else if (theta >= 3 * kQuarter) {
        s->add(0, w);
    } else if (theta > kQuarter) {
        // Lower half: the angles fall from 270 to 90 degrees along the row.
        s->add(pixelsUpTo(cx - dy * std::tan(theta), w), w);
    }
}

// Band k of count over a side: where it starts and how long it is.
struct Band {
    int start, length;
};

Band bandOf(int k, int count, int side)
{
    const int start = static_cast<int>(static_cast<long long>(k) * side / count);
    const int end = static_cast<int>(static_cast<long long>(k + 1) * side / count);
    return { start, end - start };
}

// The band that holds row y, moving on from the band of the row before.
int bandAt(int y, int count, int side, int from)
{
    int k = from;
    while (k + 1 < count && bandOf(k + 1, count, side).start <= y)
        ++k;
    return k;
}

} // namespace

extern "C" {

void transitionWipeRight(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to)
{
    wipeAcross(progress, target, from, to, true);
}

void transitionWipeLeft(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to)
{
    wipeAcross(progress, target, from, to, false);
}

void transitionWipeDown(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to)
{
    wipeAlong(progress, target, from, to, true);
}

void transitionWipeUp(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to)
{
    wipeAlong(progress, target, from, to, false);
}

void transitionWipeDiagonal(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to)
{
    const FramedPair f = frameSources(pictureOf(target), pictureOf(from), pictureOf(to));
    const int w = f.target.width, h = f.target.height;
    const double feather = featherOf(w);
    // Along x + y * w / h, which runs from 0 to 2w over the picture.
    const double e = clampProgress(progress) * (2.0 * w + feather) - feather;
    const double slope = static_cast<double>(w) / h;
    for (int y = 0; y < h; ++y)
        featherRow(f.target.row(y), f.to.row(y), f.from.row(y), w, e - (y + 0.5) * slope, feather);
}

void transitionClock(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to)
{
    const double theta = 2.0 * std::numbers::pi * clampProgress(progress);
    bySpans(target, from, to, [theta](int y, int w, int h, Spans* s) {
        clockRow(s, theta, y + 0.5 - h * 0.5, w * 0.5, w);
    });
}

void transitionIrisCircle(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to)
{
    const double p = clampProgress(progress);
    bySpans(target, from, to, [p](int y, int w, int h, Spans* s) {
        const double cx = w * 0.5, cy = h * 0.5;
        // At 1 the circle holds the corners.
        const double r = p * (std::sqrt(cx * cx + cy * cy) + 1.0);
        const double dy = y + 0.5 - cy;
        if (dy * dy < r * r) {
            const double half = std::sqrt(r * r - dy * dy);
            addOpen(s, cx - half, cx + half, w);
        }
    });
}

void transitionIrisBox(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to)
{
    const double p = clampProgress(progress);
    bySpans(target, from, to, [p](int y, int w, int h, Spans* s) {
        if (std::fabs(y + 0.5 - h * 0.5) < p * h * 0.5)
            addOpen(s, w * 0.5 * (1.0 - p), w * 0.5 * (1.0 + p), w);
    });
}

EffectState paramsBlinds(const RendererDesc*, const char* param)
{
    return readParams(param, kBlinds);
}

void transitionBlindsHorizontal(EffectState state, float progress, const RendererDesc* target,
    const RendererDesc* from, const RendererDesc* to)
{
    const double p = clampProgress(progress);
    const int count = paramOf(state, kBlinds, 0);
    int band = 0;
    bySpans(target, from, to, [p, count, &band](int y, int w, int h, Spans* s) {
        band = bandAt(y, std::min(count, h), h, band);
        const Band b = bandOf(band, std::min(count, h), h);
        if (y - b.start < roundToInt(p * b.length))
            s->add(0, w);
    });
}

void transitionBlindsVertical(EffectState state, float progress, const RendererDesc* target,
    const RendererDesc* from, const RendererDesc* to)
{
    const double p = clampProgress(progress);
    const int count = paramOf(state, kBlinds, 0);
    bySpans(target, from, to, [p, count](int, int w, int, Spans* s) {
        const int n = std::min(count, w);
        for (int k = 0; k < n; ++k) {
            const Band b = bandOf(k, n, w);
            s->add(b.start, b.start + roundToInt(p * b.length));
        }
    });
}

EffectState paramsChecker(const RendererDesc*, const char* param)
{
    return readParams(param, kChecker);
}

void transitionCheckerboard(EffectState state, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to)
{
    const double p = clampProgress(progress);
    const int cells = paramOf(state, kChecker, 0);
    int row = 0;
    bySpans(target, from, to, [p, cells, &row](int y, int w, int h, Spans* s) {
        row = bandAt(y, std::min(cells, h), h, row);
        const int n = std::min(cells, w);
        for (int k = 0; k < n; ++k) {
            const Band b = bandOf(k, n, w);
            const double open = std::clamp(2.0 * p - ((k + row) & 1), 0.0, 1.0);
            s->add(b.start, b.start + roundToInt(open * b.length));
        }
    });
}

void transitionSplitVertical(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to)
{
    const double p = clampProgress(progress);
    bySpans(target, from, to, [p](int, int w, int, Spans* s) { addOpen(s, w * 0.5 * (1.0 - p), w * 0.5 * (1.0 + p), w); });
}

void transitionSplitHorizontal(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to)
{
    const double p = clampProgress(progress);
    bySpans(target, from, to, [p](int y, int w, int h, Spans* s) {
        if (std::fabs(y + 0.5 - h * 0.5) < p * h * 0.5)
            s->add(0, w);
    });
}

} // extern "C"
