// The glyph operations of the rasterizer: gray glyph bitmaps as coverage
// masks, and native glyph outlines filled anti-aliased by FreeType's smooth
// rasterizer through span callbacks that blend straight into the target.

#include "engine/graphics/raster/GDIRasterizer.h"

#include "engine/graphics/raster/PixelRules.h"
#include "platform/base/CheckedMath.h"
#include "platform/gdi/FreeTypeFixed.h"
#include "platform/gdi/FreeTypeLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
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

// Alpha 255: full coverage stores the colour, partial coverage k blends by k.
void opaqueSpans(int y, int count, const FT_Span* spans, void* user)
{
    const auto& s = *static_cast<const GlyphSpans*>(user);
    drawSpans(y, count, spans, s, [&s](std::uint32_t* p, std::uint32_t* end, int k) {
        if (k == 255)
            std::fill(p, end, s.colour);
        else
            for (; p != end; ++p)
                *p = blendPixel(*p, s.colour, k);
    });
}

// Alpha A below 255: full coverage blends by A, partial coverage k by k * A.
void blendingSpans(int y, int count, const FT_Span* spans, void* user)
{
    const auto& s = *static_cast<const GlyphSpans*>(user);
    drawSpans(y, count, spans, s, [&s](std::uint32_t* p, std::uint32_t* end, int k) {
        if (k == 255)
            for (; p != end; ++p)
                *p = blendPixel(*p, s.colour, s.alpha);
        else
            for (; p != end; ++p)
                *p = blendPixel2(*p, s.colour, k * s.alpha);
    });
}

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
    // A glyph point is mirrored in y, moved to the drawing position, then
    // mapped by the current matrix. FreeType gets it mirrored back, y up as
    // glyphs are drawn, so that its coverage is that of the glyph and not of
    // the glyph's mirror image (its rounding is not symmetric in y).
    Matrix4 M = context->useTransform && matrix ? *matrix : identityMatrix;
    Matrix4::translate(&M, static_cast<float>(x), static_cast<float>(static_cast<double>(y) + baselineOffset), 0, 0);
    Matrix4::scale(&M, 1, -1, 1, 0);
    Matrix4::scale(&M, 1, -1, 1, 1);
    if (!m_glyphOutline.convert({ data, data ? size : 0 }, M))
        return FT_Err_Invalid_Outline;
    if (m_glyphOutline.pointCount() == 0)
        return 0;
    FT_Outline* outline = m_glyphOutline.outline();
    const FT_BBox& box = m_glyphOutline.controlBox();
    // The glyph's pixels in target rows: FreeType row r is target row -r - 1.
    const BoundsRect glyph { floorPixels(box.xMin), -ceilPixels(box.yMax), ceilPixels(box.xMax) - 1,
        -floorPixels(box.yMin) - 1 };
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
    params.gray_spans = spans.alpha == 255 ? opaqueSpans : blendingSpans;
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
