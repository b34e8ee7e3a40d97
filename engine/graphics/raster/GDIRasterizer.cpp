/*
 * Draws pixels and lines, clears the target, and manages the per-row arrays that scanQuad uses.
 * bind supplies the target, context and matrix that later calls read and sizes the arrays, so it
 * comes first. drawPixel and drawLine share one order: transform, grow the dirty rectangle, find
 * the clip, then write. Lines end in Bresenham's or Wu's walker; apart from Wu's second pixel
 * these do not test what they write, so clipping beforehand keeps them inside the target.
 */
#include "engine/graphics/raster/GDIRasterizer.h"

#include "engine/graphics/raster/PixelRules.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <utility>

namespace {

// Shifting a 32-bit value by 32 is undefined in C++, hence the separate answer for k = 32; k = 8
// gives 255.
constexpr std::uint32_t wrapMask(int k)
{
    return k >= 32 ? 0xFFFFFFFFu : (std::uint32_t { 1 } << k) - 1;
}

// Bresenham's walk from the end with the smaller major coordinate, the
// pointer stepping by whole words and rows; plot takes each pixel's address.
template<class Plot>
void bresenhamWalk(const RasterTarget& t, int x0, int y0, int x1, int y1, Plot plot)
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
    // Exact ties go to the larger minor coordinate in both directions. From (0, 0) to (2, 1) the
    // error starts at 0, meets the threshold 0 and steps to (1, 1); from (0, 1) to (2, 0) it also
    // starts at 0, misses the threshold 1 and still passes through (1, 1).
    int error = 2 * minorLength - majorDelta;
    std::uint32_t* p = t.row(y0) + x0;
    for (int i = 0;; ++i) {
        plot(p);
        // Leaving after the plot and before the step draws both ends, gives one pixel for a line
        // of length zero and forms no address past the end.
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
    // A point has no major length to divide by, and the loops below would draw nothing for it.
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
    // 64 bits: a minor coordinate past 32767 does not fit 16.16 in an int.
    const std::int64_t slope = std::int64_t { yMajor ? x1 - x0 : y1 - y0 } * 65536 / majorDelta;
    // The slope is truncated toward zero, so the position never passes the other end and the first
    // pixel of each pair stays in the clip when both ends do. From (0, 0) to (4, 2) the slope is
    // 32768: x = 1 lies at 0.5, and rows 0 and 1 get the opaque weights 127 and 128.
    std::int64_t position = std::int64_t { yMajor ? x0 : y0 } * 65536;
    const int minorLast = yMajor ? clip.right : clip.bottom;
    if (yMajor) {
        std::uint32_t* row = t.row(y0);
        for (int i = 0; i < majorDelta; ++i, row += t.rowStep, position += slope) {
            const int f = static_cast<int>(position & 0xFFFF);
            const int x = static_cast<int>(position >> 16);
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
        const int f = static_cast<int>(position & 0xFFFF);
        const int minor = static_cast<int>(position >> 16);
        // The line is x-major, so this moves the pointer by at most one row per column.
        row += static_cast<std::ptrdiff_t>(minor - y) * t.rowStep;
        y = minor;
        const int w0 = Opaque ? (65535 - f) >> 8 : alpha * (65535 - f) >> 16;
        const int w1 = Opaque ? f >> 8 : alpha * f >> 16;
        row[x] = blendPixel(row[x], colour, w0);
        if (y < minorLast)
            row[x + t.rowStep] = blendPixel(row[x + t.rowStep], colour, w1);
    }
}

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
            bresenhamWalk(target, x0, y0, x1, y1, [colour](std::uint32_t* p) { *p = colour; });
        else
            bresenhamWalk(target, x0, y0, x1, y1,
                [colour, alpha](std::uint32_t* p) { *p = blendPixel(*p, colour, alpha); });
    }
}

// The complement flips all 32 bits, alpha included, and each pixel is visited once, so a second
// identical call restores the target. No clip is taken: both ends must already lie inside the
// target.
void rasterXorLine(const RasterTarget& target, int x0, int y0, int x1, int y1)
{
    bresenhamWalk(target, x0, y0, x1, y1, [](std::uint32_t* p) { *p = ~*p; });
}

void GDIRasterizer::bind(RendererDesc* newTarget, RenderContext* newContext, Matrix4* newMatrix, int options)
{
    target = newTarget;
    context = newContext;
    matrix = newMatrix;
    // Bit value 2 in options switches antialiasing off, which here decides only whether the glyph
    // outline keeps its buffers.
    antialiasing = (options & 2) == 0;
    m_format = target ? target->format : 0;
    targetChanged();
    if (target)
        allocateScanlines(target->width, target->height);
    // Without its buffers a glyph fill draws nothing.
    if (antialiasing)
        m_glyphOutline.allocate();
    else
        m_glyphOutline.release();
}

void GDIRasterizer::releaseBuffers()
{
    releaseScanlines();
    m_glyphOutline.release();
}

void GDIRasterizer::releaseScanlines()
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
    releaseScanlines();
    if (height <= 0)
        return;
    try {
        for (auto& s : m_scanlines)
            s.assign(static_cast<std::size_t>(height), kEmptyMark);
        // Set last, and back to 0 on failure: scanQuad bounds its rows by this count, so it then
        // draws nothing instead of indexing a missing array. The entries start as kEmptyMark
        // because scanQuad takes any other value for a crossing.
        m_scanlineRows = height;
    } catch (const std::bad_alloc&) {
        releaseScanlines();
    }
}

// Overwrites the whole target whatever the clip, and leaves the dirty rectangle alone. Red 0x10,
// green 0x20, blue 0x30 and alpha 0xFF give the word 0xFF102030.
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
    // Grown before the clip test, so the rectangle can include points that are never drawn.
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
    // Smoothing is chosen by the context, not by the antialiasing option given to bind.
    rasterLine(t, clip, context->color, context->antialiasLines != 0, x0, y0, x1, y1);
}
