#include "engine/graphics/GDIRasterizer.h"

#include "engine/graphics/PixelRules.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>

namespace {

constexpr std::uint32_t wrapMask(int k)
{
    return k >= 32 ? 0xFFFFFFFFu : (std::uint32_t { 1 } << k) - 1;
}

// Bresenham's walk from the end with the smaller major coordinate, the
// pointer stepping by whole words and rows.
template<bool Opaque>
void bresenhamLine(const RasterTarget& t, std::uint32_t colour, int alpha, int x0, int y0, int x1, int y1)
{
    const bool yMajor = std::abs(y1 - y0) >= std::abs(x1 - x0);
    if (yMajor ? y1 < y0 : x1 < x0) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const int majorDelta = yMajor ? y1 - y0 : x1 - x0;
    const int minorDelta = yMajor ? x1 - x0 : y1 - y0;
    const int minorLength = std::abs(minorDelta);
    const bool minorUp = minorDelta > 0;
    const std::ptrdiff_t majorStep = yMajor ? t.rowStep : 1;
    const std::ptrdiff_t minorStep = yMajor ? (minorUp ? 1 : -1) : (minorUp ? t.rowStep : -t.rowStep);
    // Toward larger minor values a term of 0 steps; toward smaller ones it does not.
    const int threshold = minorUp ? 0 : 1;
    const int stepBoth = 2 * (minorLength - majorDelta);
    const int stepMajor = 2 * minorLength;
    int error = 2 * minorLength - majorDelta;
    std::uint32_t* p = t.row(y0) + x0;
    for (int i = 0;; ++i) {
        *p = Opaque ? colour : blendPixel(*p, colour, alpha);
        if (i == majorDelta)
            break;
        p += majorStep;
        if (error >= threshold) {
            p += minorStep;
            error += stepBoth;
        } else {
            error += stepMajor;
        }
    }
}

// Wu's line: two pixels across the minor axis per major step, weighted by
// the 16.16 minor position; the end itself is not drawn. The second pixel
// may fall one past the clip and is tested.
template<bool Opaque>
void wuLine(const RasterTarget& t, const BoundsRect& clip, std::uint32_t colour, int alpha, int x0, int y0, int x1,
    int y1)
{
    if (x0 == x1 && y0 == y1) {
        std::uint32_t* p = t.row(y0) + x0;
        *p = Opaque ? colour : blendPixel(*p, colour, alpha);
        return;
    }
    const bool yMajor = std::abs(y1 - y0) >= std::abs(x1 - x0);
    if (yMajor ? y1 < y0 : x1 < x0) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const int majorDelta = yMajor ? y1 - y0 : x1 - x0;
    const int slope = (yMajor ? x1 - x0 : y1 - y0) * 65536 / majorDelta;
    int position = (yMajor ? x0 : y0) * 65536;
    const int minorLast = yMajor ? clip.right : clip.bottom;
    if (yMajor) {
        std::uint32_t* row = t.row(y0);
        for (int i = 0; i < majorDelta; ++i, row += t.rowStep, position += slope) {
            const int f = position & 0xFFFF;
            const int x = position >> 16;
            const int w0 = Opaque ? (65535 - f) >> 8 : alpha * (65535 - f) >> 16;
            const int w1 = Opaque ? f >> 8 : alpha * f >> 16;
            row[x] = blendPixel(row[x], colour, w0);
            if (x < minorLast)
                row[x + 1] = blendPixel(row[x + 1], colour, w1);
        }
        return;
    }
    int y = y0;
    std::uint32_t* row = t.row(y0);
    for (int x = x0; x < x1; ++x, position += slope) {
        const int f = position & 0xFFFF;
        const int minor = position >> 16;
        row += static_cast<std::ptrdiff_t>(minor - y) * t.rowStep;
        y = minor;
        const int w0 = Opaque ? (65535 - f) >> 8 : alpha * (65535 - f) >> 16;
        const int w1 = Opaque ? f >> 8 : alpha * f >> 16;
        row[x] = blendPixel(row[x], colour, w0);
        if (y < minorLast)
            row[x + t.rowStep] = blendPixel(row[x + t.rowStep], colour, w1);
    }
}

// Mode 0 of drawRect: the pixel rule with the context colour.
struct ColourFill {
    std::uint32_t colour;
    int alpha;

    void operator()(std::uint32_t* row, int, int left, int right) const
    {
        if (alpha >= 255) {
            std::fill(row + left, row + right + 1, colour);
            return;
        }
        for (int x = left; x <= right; ++x)
            row[x] = blendPixel(row[x], colour, alpha);
    }
};

// Mode 2 of drawRect: the cell of the pattern at the pixel, anchored at the
// target's origin. Cell 0 stores backColor, 1 color, any other value
// transparent black; nothing is blended. Pixels are never left of or above
// the origin, so the remainders are never negative.
struct PatternFill {
    const std::uint8_t* cells;
    int width;
    int height;
    std::uint32_t colour;
    std::uint32_t back;

    void operator()(std::uint32_t* row, int y, int left, int right) const
    {
        const std::uint8_t* cellRow = cells + static_cast<std::size_t>(y % height) * static_cast<std::size_t>(width);
        int cell = left % width;
        for (int x = left; x <= right; ++x) {
            const std::uint8_t c = cellRow[cell];
            row[x] = c == 0 ? back : c == 1 ? colour : 0;
            if (++cell == width)
                cell = 0;
        }
    }
};

} // namespace

const std::uint32_t GDIRasterizer::wrapMasks[33] = { wrapMask(0), wrapMask(1), wrapMask(2), wrapMask(3),
    wrapMask(4), wrapMask(5), wrapMask(6), wrapMask(7), wrapMask(8), wrapMask(9), wrapMask(10), wrapMask(11),
    wrapMask(12), wrapMask(13), wrapMask(14), wrapMask(15), wrapMask(16), wrapMask(17), wrapMask(18), wrapMask(19),
    wrapMask(20), wrapMask(21), wrapMask(22), wrapMask(23), wrapMask(24), wrapMask(25), wrapMask(26), wrapMask(27),
    wrapMask(28), wrapMask(29), wrapMask(30), wrapMask(31), wrapMask(32) };

void rasterLine(const RasterTarget& target, const BoundsRect& clip, const ColorRGBA& color, bool antialias, int x0,
    int y0, int x1, int y1)
{
    const std::uint32_t colour = packColor(color);
    const int alpha = color.c[3] & 0xFF;
    if (antialias) {
        if (alpha == 255)
            wuLine<true>(target, clip, colour, 255, x0, y0, x1, y1);
        else
            wuLine<false>(target, clip, colour, alpha, x0, y0, x1, y1);
    } else {
        if (alpha == 255)
            bresenhamLine<true>(target, colour, 255, x0, y0, x1, y1);
        else
            bresenhamLine<false>(target, colour, alpha, x0, y0, x1, y1);
    }
}

void GDIRasterizer::bind(RendererDesc* newTarget, RenderContext* newContext, Matrix4* newMatrix, int options)
{
    target = newTarget;
    context = newContext;
    matrix = newMatrix;
    antialiasing = (options & 2) == 0;
    m_format = target ? target->format : 0;
    targetChanged();
    if (target)
        allocateScanlines(target->width, target->height);
    // FIXME: with antialiasing, the outline buffers of the glyph rasterizer are made here.
}

void GDIRasterizer::releaseBuffers()
{
    for (auto& s : m_scanlines)
        s = {};
    m_scanlineRows = 0;
}

void GDIRasterizer::targetChanged()
{
    // A surface selected as the target may be taller than the back buffer.
    if (target && target->height > m_scanlineRows)
        allocateScanlines(target->width, target->height);
}

void GDIRasterizer::allocateScanlines(int, int height)
{
    releaseBuffers();
    if (height <= 0)
        return;
    try {
        for (auto& s : m_scanlines)
            s.assign(static_cast<std::size_t>(height), kEmptyMark);
        m_scanlineRows = height;
    } catch (const std::bad_alloc&) {
        releaseBuffers();
    }
}

void GDIRasterizer::clear(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
{
    const RasterTarget t = rasterTarget(target);
    if (!t.bits)
        return;
    const std::uint32_t value = std::uint32_t { alpha } << 24 | std::uint32_t { red } << 16
        | std::uint32_t { green } << 8 | blue;
    for (int y = 0; y < t.height; ++y)
        std::fill_n(t.row(y), t.width, value);
}

void GDIRasterizer::growDirty(int x, int y)
{
    dirty.left = std::min(dirty.left, x);
    dirty.top = std::min(dirty.top, y);
    dirty.right = std::max(dirty.right, x);
    dirty.bottom = std::max(dirty.bottom, y);
}

void GDIRasterizer::drawPixel(int x, int y)
{
    if (!context)
        return;
    if (context->useTransform && matrix)
        Matrix4::transformPoint(matrix, &x, &y);
    if (dirtyTracking)
        growDirty(x, y);
    const RasterTarget t = rasterTarget(target);
    BoundsRect clip;
    if (!rasterClip(t, context->effectiveClip, &clip) || x < clip.left || x > clip.right || y < clip.top
        || y > clip.bottom)
        return;
    std::uint32_t* p = t.row(y) + x;
    *p = blendPixel(*p, packColor(context->color), context->color.c[3] & 0xFF);
}

void GDIRasterizer::drawLine(int x0, int y0, int x1, int y1)
{
    if (!context)
        return;
    if (context->useTransform && matrix) {
        Matrix4::transformPoint(matrix, &x0, &y0);
        Matrix4::transformPoint(matrix, &x1, &y1);
    }
    if (dirtyTracking) {
        growDirty(x0, y0);
        growDirty(x1, y1);
    }
    const RasterTarget t = rasterTarget(target);
    BoundsRect clip;
    if (!rasterClip(t, context->effectiveClip, &clip) || !clipLine(clip, &x0, &y0, &x1, &y1))
        return;
    rasterLine(t, clip, context->color, context->antialiasLines != 0, x0, y0, x1, y1);
}

void GDIRasterizer::drawRect(int x0, int y0, int x1, int y1, int mode)
{
    if (!context || mode < 0 || mode > 2)
        return;
    // Corners top-left, top-right, bottom-right, bottom-left.
    int xs[4] = { x0, x1, x1, x0 };
    int ys[4] = { y0, y0, y1, y1 };
    if (context->useTransform && matrix)
        for (int k = 0; k < 4; ++k)
            Matrix4::transformPointTo(matrix, &xs[k], &ys[k], xs[k], ys[k]);
    if (dirtyTracking)
        for (int k = 0; k < 4; ++k)
            growDirty(xs[k], ys[k]);
    const RasterTarget t = rasterTarget(target);
    BoundsRect clip;
    if (!rasterClip(t, context->effectiveClip, &clip))
        return;
    if (mode == 1) {
        for (int k = 0; k < 4; ++k) {
            int ax = xs[k], ay = ys[k], bx = xs[(k + 1) & 3], by = ys[(k + 1) & 3];
            if (clipLine(clip, &ax, &ay, &bx, &by))
                rasterLine(t, clip, context->color, false, ax, ay, bx, by);
        }
        return;
    }
    // Turned inside out, the corners would still make a quadrilateral of
    // some rows; such a rectangle has no area.
    if (x1 < x0 || y1 < y0)
        return;
    const std::uint32_t colour = packColor(context->color);
    auto fillArea = [&](const auto& fill) {
        const bool aligned = xs[0] == xs[3] && xs[1] == xs[2] && ys[0] == ys[1] && ys[2] == ys[3] && xs[1] >= xs[0]
            && ys[2] >= ys[0];
        if (!aligned) {
            fillQuad(t, clip, xs, ys, fill);
            return;
        }
        BoundsRect r { xs[0], ys[0], xs[1], ys[2] };
        BoundsRect::intersect(&r, &clip);
        for (int y = r.top; y <= r.bottom && r.left <= r.right; ++y)
            fill(t.row(y), y, r.left, r.right);
    };
    if (mode == 2 && context->pattern()) {
        // An empty pattern has no cell to take.
        if (context->patternWidth <= 0 || context->patternHeight <= 0)
            return;
        fillArea(PatternFill { context->pattern(), context->patternWidth, context->patternHeight, colour,
            packColor(context->backColor) });
        return;
    }
    fillArea(ColourFill { colour, context->color.c[3] & 0xFF });
}

// Each edge is walked downward in 16.16 from its upper end (included) to
// its lower end (left out), and its crossing of every row is recorded; each
// row then runs from one crossing to the other. The clip's edges count as
// inside. Only convex quadrilaterals have at most two crossings a row.
template<class Fill>
void GDIRasterizer::fillQuad(const RasterTarget& t, const BoundsRect& clip, const int* xs, const int* ys,
    const Fill& fill)
{
    const int lastRow = std::min(clip.bottom, m_scanlineRows - 1);
    if (lastRow < clip.top)
        return;
    std::int32_t* edge0 = m_scanlines[kEdgeX0].data();
    std::int32_t* edge1 = m_scanlines[kEdgeX1].data();
    int touchedTop = lastRow + 1;
    int touchedBottom = clip.top - 1;
    for (int k = 0; k < 4; ++k) {
        long long xa = xs[k], ya = ys[k], xb = xs[(k + 1) & 3], yb = ys[(k + 1) & 3];
        if (ya == yb)
            continue;
        if (yb < ya) {
            std::swap(xa, xb);
            std::swap(ya, yb);
        }
        const long long first = std::max<long long>(ya, clip.top);
        const long long last = std::min<long long>(yb - 1, lastRow);
        if (first > last)
            continue;
        const long long step = (xb - xa) * 65536 / (yb - ya);
        long long x = xa * 65536 + step * (first - ya);
        for (long long y = first; y <= last; ++y, x += step) {
            // One past the clip on either side is as good as any farther
            // point, and never the empty mark.
            const auto crossing = static_cast<std::int32_t>(
                std::clamp<long long>((x + 0x7FFF) >> 16, clip.left - 1LL, clip.right + 1LL));
            const auto row = static_cast<std::size_t>(y);
            if (edge0[row] == kEmptyMark)
                edge0[row] = crossing;
            else
                edge1[row] = crossing;
        }
        touchedTop = std::min(touchedTop, static_cast<int>(first));
        touchedBottom = std::max(touchedBottom, static_cast<int>(last));
    }
    for (int y = touchedTop; y <= touchedBottom; ++y) {
        const auto row = static_cast<std::size_t>(y);
        int left = edge0[row];
        int right = edge1[row] == kEmptyMark ? left : edge1[row];
        edge0[row] = kEmptyMark;
        edge1[row] = kEmptyMark;
        if (left == kEmptyMark)
            continue;
        if (right < left)
            std::swap(left, right);
        if (right < clip.left || left > clip.right)
            continue;
        fill(t.row(y), y, std::max(left, clip.left), std::min(right, clip.right));
    }
}
