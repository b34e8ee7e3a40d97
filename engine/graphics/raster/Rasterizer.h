#pragma once

// The software drawing operations behind an abstract interface. A render
// interface owns one, binds it to its drawing state and calls it only under
// its lock, between lock and unlock.

#include "engine/graphics/raster/RenderContext.h"
#include "engine/graphics/surface/RendererDesc.h"
#include "platform/gdi/GdiFont.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class GlyphCoverage;
class Surface;

class Rasterizer {
public:
    Rasterizer() = default;
    // Frees nothing by itself: the owner calls releaseBuffers first.
    virtual ~Rasterizer() = default;
    Rasterizer(const Rasterizer&) = delete;
    Rasterizer& operator=(const Rasterizer&) = delete;

    virtual void bind(RendererDesc* target, RenderContext* context, Matrix4* matrix, int options) = 0;
    virtual void releaseBuffers() = 0;
    virtual void targetChanged() = 0;
    virtual void allocateScanlines(int width, int height) = 0;
    virtual void clear(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha) = 0;
    virtual void drawPixel(int x, int y) = 0;
    virtual void drawLine(int x0, int y0, int x1, int y1) = 0;
    // Corners inclusive. Mode 0 fills, 1 outlines, 2 fills with the pattern.
    virtual void drawRect(int x0, int y0, int x1, int y1, int mode) = 0;
    virtual void drawTexturedRect(int x, int y, int width, int height, Surface* texture) = 0;
    virtual void drawStagedRect(int x, int y, int width, int height) = 0;
    virtual void drawSurface(Surface* surface, int x, int y) = 0;
    virtual void copySurface(Surface* surface, int x, int y) = 0;
    virtual void blendSurface(Surface* surface, int x, int y) = 0;
    // Mode 0 inverts the colour of the area, 1 every bit of its outline.
    virtual void drawXorRect(int x, int y, int width, int height, int mode) = 0;
    // A gray glyph bitmap of 65 levels (rows of metrics' black box width,
    // padded to 4 bytes; size bytes in all) as an 8-bit coverage mask of
    // width * height bytes that the caller owns, placed at (x, y) for a
    // baseline at that row. False, with an empty mask, when the bitmap is
    // smaller than its rows.
    virtual bool convertGlyphBitmap(int baseline, const GLYPHMETRICS* metrics, const std::uint8_t* bitmap,
        std::size_t size, int* x, int* y, int* width, int* height, std::unique_ptr<std::uint8_t[]>* mask) = 0;
    // Fills the native outline (size bytes of records) anti-aliased in the
    // fill colour, its origin at (x, y + baselineOffset) and y pointing up,
    // through the current matrix when the context says so. 0 on success,
    // else a FreeType error: malformed records are refused whole.
    virtual int fillGlyphOutline(int x, int y, int baselineOffset, const std::uint8_t* data, std::size_t size) = 0;
    // The same fill with the glyph's coverage kept in coverage: through a
    // translation only, the glyph is rendered once for each offset below a
    // pixel and blended from the coverage after, with the pixels the plain
    // fill gives wherever its own arithmetic is exact (translations by
    // multiples of 1/64); any other transform fills as above.
    virtual int fillGlyphOutlineCached(int x, int y, int baselineOffset, const std::uint8_t* data, std::size_t size,
        GlyphCoverage* coverage)
        = 0;

    RendererDesc* target = nullptr; // the drawing target's description; the render interface's or a surface's
    RenderContext* context = nullptr; // the render interface's
    Matrix4* matrix = nullptr; // the render interface's current transform
    // When set, drawing grows the dirty rectangle.
    bool dirtyTracking = false;
    BoundsRect dirty { 9999, 9999, -1, -1 };
    // Set by bind when the outline buffers are wanted.
    bool antialiasing = false;
};
