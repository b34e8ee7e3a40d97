/*
 * Turns surface descriptions into top-down row views and lines sources up with a target by passing
 * each axis through the same centring step. Framing blackens only the uncovered target border; the
 * shared part is left for the caller to write. Bad input yields an empty view with zero sizes, so
 * row loops over it simply do nothing.
 */
#include "plugins/effect/Picture.h"

#include "engine/graphics/surface/RendererDesc.h"

#include <algorithm>
#include <cstring>

Picture Picture::part(int x, int y, int w, int h) const
{
    Picture p;
    if (w <= 0 || h <= 0 || !top)
        return p;
    // A negative step works here too, so parts of bottom-up pictures need no special case. Bounds
    // are not checked.
    p.top = top + y * step + static_cast<std::ptrdiff_t>(x) * 4;
    p.step = step;
    p.width = w;
    p.height = h;
    return p;
}

Picture pictureOf(const RendererDesc* desc)
{
    Picture p;
    // The pitch test also rejects zero and negative pitches, so bottomUp alone decides the sign of
    // step.
    if (!desc || !desc->bits || desc->bitsPerPixel != 32 || desc->width <= 0 || desc->height <= 0
        || desc->pitch % 4 != 0 || desc->pitch / 4 < desc->width
        || reinterpret_cast<std::uintptr_t>(desc->bits) % alignof(std::uint32_t) != 0)
        return p;
    const std::ptrdiff_t pitch = desc->pitch;
    p.width = desc->width;
    p.height = desc->height;
    if (desc->bottomUp) {
        // Row 0 is last in memory: with height 3 and pitch 400, top is bits + 800 and step is
        // -400.
        p.top = desc->bits + static_cast<std::ptrdiff_t>(desc->height - 1) * pitch;
        p.step = -pitch;
    } else {
        p.top = desc->bits;
        p.step = pitch;
    }
    return p;
}

namespace {

// Where a side of length source lands on a side of length target, centred:
// the offset into each and the length they share.
struct Span {
    int targetAt, sourceAt, length;
};

Span centre(int target, int source)
{
    // Source 105 on target 100 gives { 0, 2, 100 }, the odd pixel being lost at the far end;
    // source 60 gives { 20, 0, 60 }.
    if (source >= target)
        return { 0, (source - target) / 2, target };
    return { (target - source) / 2, 0, source };
}

// Fills the target outside the part (x, y, w, h) black.
void fillAround(const Picture& t, int x, int y, int w, int h)
{
    for (int row = 0; row < t.height; ++row) {
        std::uint32_t* r = t.row(row);
        if (row < y || row >= y + h) {
            std::fill(r, r + t.width, kOpaqueBlack);
            continue;
        }
        std::fill(r, r + x, kOpaqueBlack);
        std::fill(r + x + w, r + t.width, kOpaqueBlack);
    }
}

} // namespace

Placement placeSource(const Picture& target, const Picture& source)
{
    if (!target || !source)
        return {};
    const Span sx = centre(target.width, source.width), sy = centre(target.height, source.height);
    if (sx.length < target.width || sy.length < target.height)
        fillAround(target, sx.targetAt, sy.targetAt, sx.length, sy.length);
    return { target.part(sx.targetAt, sy.targetAt, sx.length, sy.length), sx.sourceAt, sy.sourceAt,
        source.width - sx.length, source.height - sy.length };
}

Framed frameSource(const Picture& target, const Picture& source)
{
    const Placement p = placeSource(target, source);
    if (!p.target)
        return {};
    return { p.target, source.part(p.x, p.y, p.target.width, p.target.height) };
}

FramedPair frameSources(const Picture& target, const Picture& from, const Picture& to)
{
    if (!target || !from || !to)
        return {};
    // The narrower source decides; the other is clipped to it about its centre.
    const int w = std::min({ target.width, from.width, to.width });
    const int h = std::min({ target.height, from.height, to.height });
    // Both sources are cut to the common w x h: widths 100 (target), 80 and 60 give w = 60, target
    // offset 20 and source offsets 10 and 0.
    const Span tx = centre(target.width, w), ty = centre(target.height, h);
    if (w < target.width || h < target.height)
        fillAround(target, tx.targetAt, ty.targetAt, w, h);
    const Span fx = centre(w, from.width), fy = centre(h, from.height);
    const Span ox = centre(w, to.width), oy = centre(h, to.height);
    return { target.part(tx.targetAt, ty.targetAt, w, h), from.part(fx.sourceAt, fy.sourceAt, w, h),
        to.part(ox.sourceAt, oy.sourceAt, w, h) };
}

void fillPicture(const Picture& p, std::uint32_t colour)
{
    for (int y = 0; y < p.height; ++y)
        std::fill(p.row(y), p.row(y) + p.width, colour);
}

void copyPicture(const Picture& target, const Picture& source)
{
    // The target sets the size, so the source must be at least as large. Going row by row lets the
    // two steps differ in size or sign.
    const auto bytes = static_cast<std::size_t>(target.width) * 4;
    for (int y = 0; y < target.height; ++y)
        std::memmove(target.row(y), source.row(y), bytes);
}
