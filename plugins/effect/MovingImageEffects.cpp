#include "plugins/effect/MovingImageEffects.h"

#include "plugins/effect/EffectParams.h"
#include "plugins/effect/MappedDraw.h"
#include "plugins/effect/Picture.h"
#include "plugins/effect/Progress.h"

#include <algorithm>

namespace {

enum class Axis { X, Y };

// A window of the target's size that travels along one axis of the source:
// f (0..1) places it within the room the source leaves there; on the other
// axis it stays centred.
void pan(const RendererDesc* target, const RendererDesc* source, Axis axis, double f)
{
    const Picture s = pictureOf(source);
    const Placement at = placeSource(pictureOf(target), s);
    if (!at.target)
        return;
    AxisMap x, y;
    x.origin = axis == Axis::X ? at.freeX * f : at.x;
    y.origin = axis == Axis::Y ? at.freeY * f : at.y;
    drawMapped(at.target, s, x, y);
}

// The part of the source that fills the target at scale k (source pixels a
// target pixel), its centre placed by fx and fy within the room left.
void showView(const Picture& t, const Picture& s, double k, double fx, double fy)
{
    const double w = t.width * k, h = t.height * k;
    const double x = (s.width - w) * fx, y = (s.height - h) * fy;
    drawMapped(t, s, AxisMap::span(x, w, t.width), AxisMap::span(y, h, t.height));
}

// The largest scale at which the view still lies inside the source.
double fitScale(const Picture& t, const Picture& s)
{
    return std::min(static_cast<double>(s.width) / t.width, static_cast<double>(s.height) / t.height);
}

// Zooms from k0 to k1 times the fitting scale about the centre.
void zoom(float progress, const RendererDesc* target, const RendererDesc* source, double k0, double k1)
{
    const Picture t = pictureOf(target), s = pictureOf(source);
    if (!t || !s)
        return;
    const double fit = fitScale(t, s);
    const double e = easeInOut(clampProgress(progress));
    showView(t, s, fit * (k0 + (k1 - k0) * e), 0.5, 0.5);
}

// The middle two thirds: a zoom by half again.
constexpr double kZoomedIn = 2.0 / 3.0;

const ParamSchema kKenBurns = { { { "corner", 0, 3, 0 } }, 1 };

} // namespace

extern "C" {

void imagePanUp(EffectState, float progress, unsigned, const RendererDesc* target, const RendererDesc* source)
{
    pan(target, source, Axis::Y, clampProgress(progress));
}

void imagePanDown(EffectState, float progress, unsigned, const RendererDesc* target, const RendererDesc* source)
{
    pan(target, source, Axis::Y, 1.0 - clampProgress(progress));
}

void imagePanLeft(EffectState, float progress, unsigned, const RendererDesc* target, const RendererDesc* source)
{
    pan(target, source, Axis::X, clampProgress(progress));
}

void imagePanRight(EffectState, float progress, unsigned, const RendererDesc* target, const RendererDesc* source)
{
    pan(target, source, Axis::X, 1.0 - clampProgress(progress));
}

void imageZoomIn(EffectState, float progress, unsigned, const RendererDesc* target, const RendererDesc* source)
{
    zoom(progress, target, source, 1.0, kZoomedIn);
}

void imageZoomOut(EffectState, float progress, unsigned, const RendererDesc* target, const RendererDesc* source)
{
    zoom(progress, target, source, kZoomedIn, 1.0);
}

EffectState paramsKenBurns(const RendererDesc*, const char* param)
{
    return readParams(param, kKenBurns);
}

void imageKenBurns(EffectState state, float progress, unsigned, const RendererDesc* target, const RendererDesc* source)
{
    const Picture t = pictureOf(target), s = pictureOf(source);
    if (!t || !s)
        return;
    const int corner = paramOf(state, kKenBurns, 0);
    const double e = easeInOut(clampProgress(progress));
    // From 85 % of the fitting view near one corner to 60 % near the other.
    const double fromX = corner & 1 ? 0.8 : 0.2, fromY = corner & 2 ? 0.8 : 0.2;
    const double k = fitScale(t, s) * (0.85 - 0.25 * e);
    showView(t, s, k, fromX + (1.0 - 2.0 * fromX) * e, fromY + (1.0 - 2.0 * fromY) * e);
}

void imageMultiVision(EffectState, float progress, unsigned, const RendererDesc* target, const RendererDesc* source)
{
    const Picture t = pictureOf(target), s = pictureOf(source);
    if (!t || !s)
        return;
    // The wall stands for the first 30 %, grows until 80 % and is one picture after.
    const double grow = easeInOut(within(clampProgress(progress), 0.3, 0.8));
    const double tiles = 3.0 - 2.0 * grow;
    const double k = fitScale(t, s);
    const double viewW = t.width * k, viewH = t.height * k;
    AxisMap x = AxisMap::span((s.width - viewW) / 2, viewW, t.width);
    AxisMap y = AxisMap::span((s.height - viewH) / 2, viewH, t.height);
    if (tiles > 1.0) {
        // Each tile shows the whole view; the middle tile sits in the middle.
        x.period = t.width / tiles;
        y.period = t.height / tiles;
        x.step *= tiles;
        y.step *= tiles;
        x.phase = (t.width - x.period) / 2;
        y.phase = (t.height - y.period) / 2;
        x.gap = y.gap = 1.5 * (tiles - 1.0) / 2.0;
    }
    drawMapped(t, s, x, y);
}

} // extern "C"
