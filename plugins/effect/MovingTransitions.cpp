/*
 * Draws one frame of a change from an outgoing picture to an incoming one, for a given progress.
 * The exported tasks bring the pictures together through frameSources, draw nothing without a
 * target, and turn the eased progress into geometry. Pushes and slides become two whole-pixel
 * offsets that drawLayers copies row by row, while zooms and cubes resample through drawMapped.
 * The state argument is ignored and nothing is kept between calls, so a frame depends on its
 * progress and pictures alone.
 */
#include "plugins/effect/MovingTransitions.h"

#include "plugins/effect/MappedDraw.h"
#include "plugins/effect/Picture.h"
#include "plugins/effect/PixelBlend.h"
#include "plugins/effect/Progress.h"

#include <algorithm>
#include <cstdint>

namespace {

// Where the two pictures lie on the target: the incoming one on top.
struct Layers {
    // Top left corners in target pixels; they may be negative or lie past the target's edges,
    // since copyLayer clips.
    int fromX, fromY, toX, toY;
};

// Copies pixels [x0, x1) of row y from the picture that lies at (at, atY), or black where it does not reach.
void copyLayer(std::uint32_t* out, const Picture& p, int atX, int atY, int y, int x0, int x1)
{
    const int sy = y - atY;
    // The lower bound of to is from, so a picture wholly beside the range gives an empty copy and
    // the two black fills still cover [x0, x1) between them. Needs x0 <= x1, as std::clamp does.
    const int from = std::clamp(atX, x0, x1), to = std::clamp(atX + p.width, from, x1);
    // Tested before p.row(sy), so that no row outside the picture is asked for.
    if (sy < 0 || sy >= p.height) {
        std::fill(out + x0, out + x1, kOpaqueBlack);
        return;
    }
    std::fill(out + x0, out + from, kOpaqueBlack);
    const std::uint32_t* in = p.row(sy);
    std::copy(in + (from - atX), in + (to - atX), out + from);
    std::fill(out + to, out + x1, kOpaqueBlack);
}

void drawLayers(const FramedPair& f, const Layers& l)
{
    const int w = f.target.width;
    for (int y = 0; y < f.target.height; ++y) {
        std::uint32_t* out = f.target.row(y);
        const bool onTo = y >= l.toY && y < l.toY + f.to.height;
        // Columns [b0, b1) belong to the incoming picture and the outgoing one gets both sides, so
        // no pixel is painted twice. On a row that the incoming picture misses, both are w: the
        // first copy paints the whole row and the last one is empty.
        const int b0 = onTo ? std::clamp(l.toX, 0, w) : w, b1 = onTo ? std::clamp(l.toX + w, b0, w) : w;
        copyLayer(out, f.from, l.fromX, l.fromY, y, 0, b0);
        if (b1 > b0)
            copyLayer(out, f.to, l.toX, l.toY, y, b0, b1);
        copyLayer(out, f.from, l.fromX, l.fromY, y, b1, w);
    }
}

// The direction of movement: with Left the incoming picture enters at the right edge.
enum class Travel { Left, Right, Up, Down };

// How far the pictures have travelled, in pixels along the axis of travel.
int travelled(float progress, const Picture& p, Travel t)
{
    const int side = t == Travel::Left || t == Travel::Right ? p.width : p.height;
    return roundToInt(easeInOut(clampProgress(progress)) * side);
}

// pushes move both pictures; slides only the incoming one.
void travel(float progress, const RendererDesc* target, const RendererDesc* from, const RendererDesc* to, Travel t,
    bool push)
{
    const FramedPair f = frameSources(pictureOf(target), pictureOf(from), pictureOf(to));
    if (!f.target)
        return;
    const int o = travelled(progress, f.target, t), w = f.target.width, h = f.target.height;
    Layers l {};
    // The offsets keep the two pictures edge to edge. Left with w = 640 and o = 160 puts the
    // outgoing one at -160, ending at column 480, where the incoming one starts. At o = w the
    // incoming one lies at 0 and covers the target's width.
    switch (t) {
    case Travel::Left:
        l = { -o, 0, w - o, 0 };
        break;
    case Travel::Right:
        l = { o, 0, o - w, 0 };
        break;
    case Travel::Up:
        l = { 0, -o, 0, h - o };
        break;
    case Travel::Down:
        l = { 0, o, 0, o - h };
        break;
    }
    // In a slide the outgoing picture stays at the origin and is gradually covered.
    if (!push)
        l.fromX = l.fromY = 0;
    drawLayers(f, l);
}

// Copies the source everywhere but the part (x, y, w, h).
void copyAround(const Picture& target, const Picture& source, int x, int y, int w, int h)
{
    // The part is left unwritten for the caller to fill. It must lie inside the target, and the
    // source must reach as far as the target does.
    for (int row = 0; row < target.height; ++row) {
        std::uint32_t* out = target.row(row);
        const std::uint32_t* in = source.row(row);
        if (row < y || row >= y + h) {
            std::copy(in, in + target.width, out);
            continue;
        }
        std::copy(in, in + x, out);
        std::copy(in + x + w, in + target.width, out + x + w);
    }
}

// The inner picture scaled by s in the middle, the outer one around it.
void scaledInside(const Picture& target, const Picture& outer, const Picture& inner, double s)
{
    const int rw = roundToInt(target.width * s), rh = roundToInt(target.height * s);
    // Halving rounds down, so an odd remainder goes right or below: 100 pixels at s = 0.25 give rw
    // = 25 and rx = 37, with 38 left on the right. An s within 0..1 keeps the part inside the
    // target.
    const int rx = (target.width - rw) / 2, ry = (target.height - rh) / 2;
    copyAround(target, outer, rx, ry, rw, rh);
    // A small s can round a side to 0; copyAround has then already painted the whole target.
    if (rw > 0 && rh > 0)
        drawMapped(target.part(rx, ry, rw, rh), inner, AxisMap::span(0, inner.width, rw),
            AxisMap::span(0, inner.height, rh));
}

void darken(const Picture& p, std::uint32_t f)
{
    // Full weight means no darkening, so the pass over the pixels is skipped.
    if (f >= kWeightOne)
        return;
    const int width = p.width;
    for (int y = 0; y < p.height; ++y) {
        std::uint32_t* row = p.row(y);
        for (int x = 0; x < width; ++x)
            row[x] = scalePixel(row[x], f);
    }
}

// The outgoing picture squeezed into the first `first` pixels of the axis,
// the incoming one into the rest; e is how far the turn has gone.
void cube(const FramedPair& f, double e, bool across)
{
    const int side = across ? f.target.width : f.target.height;
    // With side = 640 and e = 0.25, first is 480: the outgoing picture is drawn at 640 / 480
    // source pixels a target pixel, the incoming one at 640 / 160 = 4. The second part takes side
    // - first, so rounding leaves no gap or overlap.
    const int first = roundToInt(side * (1.0 - e));
    const Picture a = across ? f.target.part(0, 0, first, f.target.height) : f.target.part(0, 0, f.target.width, first);
    const Picture b = across ? f.target.part(first, 0, side - first, f.target.height)
                             : f.target.part(0, first, f.target.width, side - first);
    // The default map has origin 0 and step 1, so the axis across the turn is copied pixel for
    // pixel.
    const AxisMap whole;
    if (a) {
        drawMapped(a, f.from, across ? AxisMap::span(0, side, first) : whole,
            across ? whole : AxisMap::span(0, side, first));
        // Darkening works in place on the pixels just drawn, so it has to follow drawMapped. The
        // outgoing weight falls from 1 to 0.5 as the incoming one rises from 0.5 to 1; at e = 0.25
        // they are 0.875 and 0.625.
        darken(a, weightOf(static_cast<float>(1.0 - 0.5 * e)));
    }
    if (b) {
        drawMapped(b, f.to, across ? AxisMap::span(0, side, side - first) : whole,
            across ? whole : AxisMap::span(0, side, side - first));
        darken(b, weightOf(static_cast<float>(0.5 + 0.5 * e)));
    }
}

} // namespace

extern "C" {

void transitionPushLeft(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to)
{
    travel(progress, target, from, to, Travel::Left, true);
}

void transitionPushRight(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to)
{
    travel(progress, target, from, to, Travel::Right, true);
}

void transitionPushUp(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to)
{
    travel(progress, target, from, to, Travel::Up, true);
}

void transitionPushDown(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to)
{
    travel(progress, target, from, to, Travel::Down, true);
}

void transitionSlideLeft(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to)
{
    travel(progress, target, from, to, Travel::Left, false);
}

void transitionSlideRight(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to)
{
    travel(progress, target, from, to, Travel::Right, false);
}

void transitionSlideUp(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to)
{
    travel(progress, target, from, to, Travel::Up, false);
}

void transitionSlideDown(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to)
{
    travel(progress, target, from, to, Travel::Down, false);
}

void transitionZoomIn(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to)
{
    const FramedPair f = frameSources(pictureOf(target), pictureOf(from), pictureOf(to));
    if (f.target)
        scaledInside(f.target, f.from, f.to, easeInOut(clampProgress(progress)));
}

// The zoom in with the roles swapped: the outgoing picture is the inner one and its scale runs
// down, uncovering the incoming one around it.
void transitionZoomOut(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to)
{
    const FramedPair f = frameSources(pictureOf(target), pictureOf(from), pictureOf(to));
    if (f.target)
        scaledInside(f.target, f.to, f.from, 1.0 - easeInOut(clampProgress(progress)));
}

void transitionCubeHorizontal(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to)
{
    const FramedPair f = frameSources(pictureOf(target), pictureOf(from), pictureOf(to));
    if (f.target)
        cube(f, easeInOut(clampProgress(progress)), true);
}

// Here the parts are stacked, the outgoing picture above the incoming one, and heights are
// squeezed instead of widths.
void transitionCubeVertical(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to)
{
    const FramedPair f = frameSources(pictureOf(target), pictureOf(from), pictureOf(to));
    if (f.target)
        cube(f, easeInOut(clampProgress(progress)), false);
}

} // extern "C"
