// The glyph operations of the rasterizer: gray glyph bitmaps as coverage
// masks, and native glyph outlines filled anti-aliased by FreeType's smooth
// rasterizer through span callbacks that blend straight into the target.

#include "engine/graphics/raster/GDIRasterizer.h"

#include "engine/graphics/raster/GlyphCoverage.h"
#include "engine/graphics/raster/PixelRules.h"
#include "platform/base/CheckedMath.h"
#include "platform/gdi/FreeTypeFixed.h"
#include "platform/gdi/FreeTypeLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <mutex>
#include <new>

namespace {

// The one FreeType library of the outline fills. Its rasterizer is used by
// one fill at a time in the whole process, whichever render interface draws
// (the effect preview fills on a thread of its own).
struct GlyphRaster {
    std::mutex lock;
    FreeTypeLibrary library;
};

GlyphRaster& glyphRaster()
{
    static GlyphRaster raster;
    return raster;
}

// What the span callbacks draw on: the target within the clip and the fill colour.
struct GlyphSpans {
    RasterTarget target;
    BoundsRect clip;
    std::uint32_t colour;
    int alpha;
};

// FreeType's rows count upward: its row r is target row -r - 1 (see
// fillGlyphOutline). FreeType keeps spans inside the clip box; they are held
// to it again here, once per span, so that no span can leave the target.
template<class Blend>
void drawSpans(int r, int count, const FT_Span* spans, const GlyphSpans& s, Blend blend)
{
    const int y = -r - 1;
    if (y < s.clip.top || y > s.clip.bottom)
        return;
    std::uint32_t* row = s.target.row(y);
    for (int i = 0; i < count; ++i) {
        const int left = std::max<int>(spans[i].x, s.clip.left);
        const int right = std::min<int>(spans[i].x + spans[i].len - 1, s.clip.right);
        const int k = spans[i].coverage;
        if (left > right || k == 0)
            continue;
        blend(row + left, row + right + 1, k);
    }
}

// A pixel under coverage k (1 to 255) of the fill colour. Alpha 255: full
// coverage stores the colour, partial coverage blends by k. Alpha A below
// 255: full coverage blends by A, partial coverage by k * A.
template<bool Opaque>
std::uint32_t glyphPixel(std::uint32_t d, const GlyphSpans& s, int k)
{
    if (Opaque)
        return k == 255 ? s.colour : blendPixel(d, s.colour, k);
    return k == 255 ? blendPixel(d, s.colour, s.alpha) : blendPixel2(d, s.colour, k * s.alpha);
}

template<bool Opaque>
void fillSpans(int y, int count, const FT_Span* spans, void* user)
{
    const auto& s = *static_cast<const GlyphSpans*>(user);
    drawSpans(y, count, spans, s, [&s](std::uint32_t* p, std::uint32_t* end, int k) {
        if (Opaque && k == 255)
            std::fill(p, end, s.colour);
        else
            for (; p != end; ++p)
                *p = glyphPixel<Opaque>(*p, s, k);
    });
}

// Spans into a coverage's cells: FreeType's row r is the box's row -r - 1.
void coverageSpans(int r, int count, const FT_Span* spans, void* user)
{
    auto& c = *static_cast<GlyphCoverage*>(user);
    const int row = -r - 1 - c.box.top;
    const int width = c.box.right - c.box.left + 1;
    if (row < 0 || row > c.box.bottom - c.box.top)
        return;
    std::uint8_t* cells = c.cells.data() + static_cast<std::ptrdiff_t>(row) * width;
    for (int i = 0; i < count; ++i) {
        const int left = std::max(spans[i].x - c.box.left, 0);
        const int right = std::min(spans[i].x + spans[i].len - c.box.left, width);
        if (left < right)
            std::fill(cells + left, cells + right, spans[i].coverage);
    }
}

template<bool Opaque>
void blendCoverageRows(const RasterTarget& t, const BoundsRect& area, const GlyphCoverage& c, int shiftX, int shiftY,
    const GlyphSpans& s)
{
    const int width = c.box.right - c.box.left + 1;
    for (int y = area.top; y <= area.bottom; ++y) {
        const std::uint8_t* cells = c.cells.data()
            + static_cast<std::ptrdiff_t>(y - shiftY - c.box.top) * width + (area.left - shiftX - c.box.left);
        std::uint32_t* row = t.row(y);
        for (int x = area.left; x <= area.right; ++x, ++cells)
            if (*cells)
                row[x] = glyphPixel<Opaque>(row[x], s, *cells);
    }
}

// The glyph's pixels in target rows for a control box of FreeType's space:
// FreeType's row r is target row -r - 1.
BoundsRect glyphPixels(const FT_BBox& box)
{
    return { floorPixels(box.xMin), -ceilPixels(box.yMax), ceilPixels(box.xMax) - 1, -floorPixels(box.yMin) - 1 };
}

// Coverage kept for a glyph at most this large; larger glyphs are filled.
constexpr long long kMaxCoverageCells = 1 << 18;
// Translations kept to where a float holds whole pixels and the fraction exactly.
constexpr float kMaxCachedShift = 1 << 22;

// The context colour, or with stages that of the last active stage,
// modulated by the context colour when the context combines them.
ColorRGBA glyphFillColor(const RenderContext& c)
{
    if (c.stageCount <= 0)
        return c.color;
    const TextureStage& last = c.stages[std::min(c.stageCount, 2) - 1];
    ColorRGBA fill = last.color;
    if (c.stageCombine == 1 && c.modulateStageColors)
        for (int i = 0; i < 4; ++i)
            fill.c[i] = ((c.color.c[i] * last.color.c[i]) >> 8) & 0xFF;
    return fill;
}

// A 65-level gray value as coverage: trunc(v * 255 / 64), at most 255.
std::uint8_t coverageOf(std::uint8_t level)
{
    return static_cast<std::uint8_t>(std::min(255, level * 255 / 64));
}

} // namespace

bool GDIRasterizer::convertGlyphBitmap(int baseline, const GLYPHMETRICS* metrics, const std::uint8_t* bitmap,
    std::size_t size, int* x, int* y, int* width, int* height, std::unique_ptr<std::uint8_t[]>* mask)
{
    *x = *y = *width = *height = 0;
    mask->reset(new (std::nothrow) std::uint8_t[0]);
    if (!metrics || !*mask)
        return false;
    const std::size_t w = metrics->gmBlackBoxX, h = metrics->gmBlackBoxY;
    const std::size_t stride = (w + 3) & ~std::size_t { 3 };
    const auto cells = checkedMul(w, h);
    // The last row needs only its own pixels, not its padding.
    const auto needed = w == 0 || h == 0 ? std::optional<std::size_t>(0) : checkedMul(stride, h - 1);
    if (!cells || !needed || w > INT32_MAX || h > INT32_MAX || (*cells > 0 && (!bitmap || size < *needed + w)))
        return false;
    std::unique_ptr<std::uint8_t[]> out(new (std::nothrow) std::uint8_t[*cells]);
    if (!out)
        return false;
    for (std::size_t row = 0; row < h; ++row)
        for (std::size_t col = 0; col < w; ++col)
            out[row * w + col] = coverageOf(bitmap[row * stride + col]);
    *mask = std::move(out);
    *x = metrics->gmptGlyphOrigin.x;
    *y = saturatingToInt(static_cast<double>(baseline) - metrics->gmptGlyphOrigin.y);
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

int GDIRasterizer::fillGlyphOutline(int x, int y, int baselineOffset, const std::uint8_t* data, std::size_t size)
{
    if (!context || !m_glyphOutline.allocated())
        return FT_Err_Invalid_Argument;
    if (!m_glyphOutline.convert({ data, data ? size : 0 }, glyphMatrix(x, y, baselineOffset)))
        return FT_Err_Invalid_Outline;
    if (m_glyphOutline.pointCount() == 0)
        return 0;
    FT_Outline* outline = m_glyphOutline.outline();
    const BoundsRect glyph = glyphPixels(m_glyphOutline.controlBox());
    if (dirtyTracking) {
        growDirty(glyph.left, glyph.top);
        growDirty(glyph.right, glyph.bottom);
    }
    GlyphSpans spans { rasterTarget(target), {}, 0, 0 };
    // FreeType sweeps every row of its clip box: the clip is held to the glyph.
    if (!rasterClip(spans.target, context->effectiveClip, &spans.clip))
        return 0;
    BoundsRect::intersect(&spans.clip, &glyph);
    if (spans.clip.left > spans.clip.right || spans.clip.top > spans.clip.bottom)
        return 0;
    const ColorRGBA color = glyphFillColor(*context);
    spans.colour = packColor(color);
    spans.alpha = color.c[3] & 0xFF;
    FT_Raster_Params params {};
    params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
    params.gray_spans = spans.alpha == 255 ? fillSpans<true> : fillSpans<false>;
    params.user = &spans;
    // The clip in FreeType's rows; its box ends before its maximum, so the
    // inclusive clip's last column and row are one past it.
    params.clip_box = { spans.clip.left, -FT_Pos { spans.clip.bottom } - 1, FT_Pos { spans.clip.right } + 1,
        -FT_Pos { spans.clip.top } };
    GlyphRaster& raster = glyphRaster();
    if (!raster.library.get())
        return FT_Err_Invalid_Library_Handle;
    std::scoped_lock lock(raster.lock);
    return FT_Outline_Render(raster.library.get(), outline, &params);
}

Matrix4 GDIRasterizer::glyphMatrix(int x, int y, int baselineOffset) const
{
    // A glyph point is mirrored in y, moved to the drawing position, then
    // mapped by the current matrix. FreeType gets it mirrored back, y up as
    // glyphs are drawn, so that its coverage is that of the glyph and not of
    // the glyph's mirror image (its rounding is not symmetric in y).
    Matrix4 M = context->useTransform && matrix ? *matrix : identityMatrix;
    Matrix4::translate(&M, static_cast<float>(x), static_cast<float>(static_cast<double>(y) + baselineOffset), 0, 0);
    Matrix4::scale(&M, 1, -1, 1, 0);
    Matrix4::scale(&M, 1, -1, 1, 1);
    return M;
}

bool GDIRasterizer::renderCoverage(const std::uint8_t* data, std::size_t size, float phaseX, float phaseY,
    GlyphCoverage* c)
{
    Matrix4 P = identityMatrix;
    P.m[12] = phaseX;
    P.m[13] = phaseY;
    c->valid = true;
    c->phaseX = phaseX;
    c->phaseY = phaseY;
    c->empty = true;
    c->result = 0;
    if (!m_glyphOutline.convert({ data, data ? size : 0 }, P)) {
        c->result = FT_Err_Invalid_Outline;
        return true;
    }
    if (m_glyphOutline.pointCount() == 0)
        return true;
    c->box = glyphPixels(m_glyphOutline.controlBox());
    const long long width = static_cast<long long>(c->box.right) - c->box.left + 1;
    const long long rows = static_cast<long long>(c->box.bottom) - c->box.top + 1;
    if (width * rows > kMaxCoverageCells) {
        c->valid = false;
        return false;
    }
    c->empty = false;
    c->cells.assign(static_cast<std::size_t>(width * rows), 0);
    FT_Raster_Params params {};
    params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
    params.gray_spans = coverageSpans;
    params.user = c;
    params.clip_box = { c->box.left, -FT_Pos { c->box.bottom } - 1, FT_Pos { c->box.right } + 1, -FT_Pos { c->box.top } };
    GlyphRaster& raster = glyphRaster();
    if (!raster.library.get()) {
        c->result = FT_Err_Invalid_Library_Handle;
        return true;
    }
    std::scoped_lock lock(raster.lock);
    c->result = FT_Outline_Render(raster.library.get(), m_glyphOutline.outline(), &params);
    return true;
}

void GDIRasterizer::blendCoverage(const GlyphCoverage& c, int shiftX, int shiftY)
{
    BoundsRect glyph = c.box;
    glyph.left += shiftX;
    glyph.right += shiftX;
    glyph.top += shiftY;
    glyph.bottom += shiftY;
    if (dirtyTracking) {
        growDirty(glyph.left, glyph.top);
        growDirty(glyph.right, glyph.bottom);
    }
    const RasterTarget t = rasterTarget(target);
    BoundsRect area;
    if (!rasterClip(t, context->effectiveClip, &area))
        return;
    BoundsRect::intersect(&area, &glyph);
    if (area.left > area.right || area.top > area.bottom)
        return;
    const ColorRGBA color = glyphFillColor(*context);
    const GlyphSpans s { t, area, packColor(color), color.c[3] & 0xFF };
    if (s.alpha == 255)
        blendCoverageRows<true>(t, area, c, shiftX, shiftY, s);
    else
        blendCoverageRows<false>(t, area, c, shiftX, shiftY, s);
}

int GDIRasterizer::fillGlyphOutlineCached(int x, int y, int baselineOffset, const std::uint8_t* data,
    std::size_t size, GlyphCoverage* coverage)
{
    if (!context || !m_glyphOutline.allocated() || !coverage)
        return fillGlyphOutline(x, y, baselineOffset, data, size);
    const Matrix4 M = glyphMatrix(x, y, baselineOffset);
    const float* m = M.m;
    // FreeType's space is the glyph's moved by whole pixels and a phase.
    const bool translation = m[0] == 1 && m[1] == 0 && m[4] == 0 && m[5] == 1 && std::fabs(m[12]) < kMaxCachedShift
        && std::fabs(m[13]) < kMaxCachedShift;
    if (!translation)
        return fillGlyphOutline(x, y, baselineOffset, data, size);
    const float wholeX = std::floor(m[12]), wholeY = std::floor(m[13]);
    const float phaseX = m[12] - wholeX, phaseY = m[13] - wholeY;
    std::scoped_lock lock(coverage->lock);
    if ((!coverage->valid || coverage->phaseX != phaseX || coverage->phaseY != phaseY)
        && !renderCoverage(data, size, phaseX, phaseY, coverage))
        return fillGlyphOutline(x, y, baselineOffset, data, size);
    if (!coverage->empty && coverage->result == 0)
        blendCoverage(*coverage, static_cast<int>(wholeX), -static_cast<int>(wholeY));
    return coverage->result;
}
