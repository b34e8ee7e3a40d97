#pragma once

// The rasterizer of the GDI back buffer and of 32-bit surfaces, entirely in
// software. Owned by its render interface; used under that interface's lock
// and only while the target's bits are set.

#include "engine/graphics/raster/GlyphOutline.h"
#include "engine/graphics/raster/RasterTarget.h"
#include "engine/graphics/raster/Rasterizer.h"

#include <cstdint>
#include <vector>

class GDIRasterizer : public Rasterizer {
public:
    // Entry k is 2^k - 1: texture coordinates in wrap mode are masked with
    // the entry of the texture's width or height shift.
    static const std::uint32_t wrapMasks[33];
    // What every scanline entry holds between fills.
    static constexpr std::int32_t kEmptyMark = static_cast<std::int32_t>(0x88888888u);

    GDIRasterizer() = default;

    void bind(RendererDesc* target, RenderContext* context, Matrix4* matrix, int options) override;
    void releaseBuffers() override;
    // Grows the scanline arrays when the new target is taller than they are.
    void targetChanged() override;
    void allocateScanlines(int width, int height) override;
    void clear(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha) override;
    void drawPixel(int x, int y) override;
    void drawLine(int x0, int y0, int x1, int y1) override;
    void drawRect(int x0, int y0, int x1, int y1, int mode) override;
    void drawTexturedRect(int x, int y, int width, int height, Surface* texture) override;
    void drawStagedRect(int x, int y, int width, int height) override;
    void drawSurface(Surface* surface, int x, int y) override;
    void copySurface(Surface* surface, int x, int y) override;
    void blendSurface(Surface* surface, int x, int y) override;
    void drawXorRect(int x, int y, int width, int height, int mode) override;
    bool convertGlyphBitmap(int baseline, const GLYPHMETRICS* metrics, const std::uint8_t* bitmap, std::size_t size,
        int* x, int* y, int* width, int* height, std::unique_ptr<std::uint8_t[]>* mask) override;
    int fillGlyphOutline(int x, int y, int baselineOffset, const std::uint8_t* data, std::size_t size) override;
    int fillGlyphOutlineCached(int x, int y, int baselineOffset, const std::uint8_t* data, std::size_t size,
        GlyphCoverage* coverage) override;

    std::uintptr_t formatTag() const { return m_format; }
    // Rows that the scanline arrays hold.
    int scanlineRows() const { return m_scanlineRows; }
    // The outline of the last glyph fill; its buffers exist while antialiasing is on.
    const GlyphOutline& glyphOutline() const { return m_glyphOutline; }

    // A convex quadrilateral: corners top-left, top-right, bottom-right,
    // bottom-left, integers or 16.16, with up to two sets of 16.16 texel
    // coordinates at the corners.
    struct Quad {
        std::int64_t x[4];
        std::int64_t y[4];
        bool fixed = false;
        int sets = 0;
        std::int32_t u[2][4] = {};
        std::int32_t v[2][4] = {};
    };
    // One row of a scan-converted quadrilateral, already inside the clip,
    // with each coordinate set at its left end and its step per pixel.
    struct Span {
        int y, left, right;
        std::int64_t u[2], v[2], du[2], dv[2];
    };

private:
    void releaseScanlines();
    void growDirty(int x, int y);
    // Grows by the rectangle (x, y, width, height): its top-left and bottom-right pixels.
    void growDirty(int x, int y, int width, int height);
    // Every row from the top corner to the bottom corner, both included,
    // spans its leftmost and rightmost edge crossing.
    template<class SpanFn>
    void scanQuad(const BoundsRect& clip, const Quad& quad, SpanFn&& span);
    void textureQuad(const RasterTarget& t, const BoundsRect& clip, int x, int y, int width, int height,
        Surface* texture, int clampU, int clampV, const float* u, const float* v, const ColorRGBA& color);
    // The transform of a glyph point (16.16, y up) to FreeType's space for a
    // glyph drawn at (x, y + baselineOffset).
    Matrix4 glyphMatrix(int x, int y, int baselineOffset) const;
    // Renders the outline, moved by the phase, into coverage.
    bool renderCoverage(const std::uint8_t* data, std::size_t size, float phaseX, float phaseY, GlyphCoverage* coverage);
    void blendCoverage(const GlyphCoverage& coverage, int shiftX, int shiftY);
    void drawMask(const RasterTarget& t, const BoundsRect& clip, Surface* mask, int x, int y);
    void drawAlphaImage(const RasterTarget& t, const BoundsRect& clip, Surface* image, int x, int y);
    // The four corners of (x, y, width, height), transformed when the context says so.
    void fixedCorners(Quad* q, int x, int y, int width, int height) const;

    std::uintptr_t m_format = 0;
    // One entry per target row: the two edge crossings of a row and the
    // 16.16 texture coordinates of two coordinate sets at each.
    enum Scanline { kEdgeX0, kEdgeX1, kTexU0a, kTexU0b, kTexV0a, kTexV0b, kTexU1a, kTexU1b, kTexV1a, kTexV1b, kScanlines };
    std::vector<std::int32_t> m_scanlines[kScanlines];
    int m_scanlineRows = 0;
    GlyphOutline m_glyphOutline;
};

// The line core on a clipped target, without transform or dirty rectangle:
// Wu's anti-aliased line or Bresenham's, opaque when the colour's alpha is
// 255. drawLine and the benchmark call it; the ends must lie in the clip
// (clipLine).
void rasterLine(const RasterTarget& target, const BoundsRect& clip, const ColorRGBA& color, bool antialias, int x0,
    int y0, int x1, int y1);

// Bresenham's walk of the same line, every pixel replaced by its complement.
void rasterXorLine(const RasterTarget& target, int x0, int y0, int x1, int y1);

// The same line drawn pixel by pixel with addressing and the pixel rule at
// every step: the reference that tests and benchmarks hold the core to.
void rasterLineReference(const RasterTarget& target, const BoundsRect& clip, const ColorRGBA& color,
    bool antialias, int x0, int y0, int x1, int y1);

// One span of a textured fill as the fills draw it: row span.y of the target
// from span.left to span.right (both within the target), the locked 32-bit
// texture sampled from coordinate set 0 of the span, clamped or wrapped by
// the flags, and laid on by the textured pixel rule of the colour. Nothing
// for a texture without 32-bit pixels.
void rasterTextureSpan(const RasterTarget& target, const GDIRasterizer::Span& span, Surface* texture, int clampU,
    int clampV, const ColorRGBA& color);

// The same span pixel by pixel, each texel addressed from its own
// coordinates: the reference that tests hold the span routines to.
void rasterTextureSpanReference(const RasterTarget& target, const GDIRasterizer::Span& span, Surface* texture,
    int clampU, int clampV, const ColorRGBA& color);
