#pragma once

// The rasterizer of the GDI back buffer and of 32-bit surfaces, entirely in
// software. Owned by its render interface; used under that interface's lock
// and only while the target's bits are set.

#include "engine/graphics/RasterTarget.h"
#include "engine/graphics/Rasterizer.h"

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
    // A rectangle that stays axis-aligned under the matrix is filled row by
    // row, any other as a convex quadrilateral. A rectangle whose right or
    // bottom corner lies before its left or top one draws nothing.
    void drawRect(int x0, int y0, int x1, int y1, int mode) override;
    void drawHook(int, int, int, int, int, int, int, int, int) override {}

    std::uintptr_t formatTag() const { return m_format; }
    // Rows that the scanline arrays hold.
    int scanlineRows() const { return m_scanlineRows; }

private:
    void growDirty(int x, int y);
    // Fills the quadrilateral of four corners (top-left, top-right,
    // bottom-right, bottom-left) with the fill's pixel rule, within clip.
    template<class Fill>
    void fillQuad(const RasterTarget& t, const BoundsRect& clip, const int* xs, const int* ys, const Fill& fill);

    std::uintptr_t m_format = 0;
    // One entry per target row: the two edge crossings of a row and the
    // 16.16 texture coordinates of two coordinate sets at each.
    enum Scanline { kEdgeX0, kEdgeX1, kTexU0a, kTexU0b, kTexV0a, kTexV0b, kTexU1a, kTexU1b, kTexV1a, kTexV1b, kScanlines };
    std::vector<std::int32_t> m_scanlines[kScanlines];
    int m_scanlineRows = 0;
};

// The line core on a clipped target, without transform or dirty rectangle:
// Wu's anti-aliased line or Bresenham's, opaque when the colour's alpha is
// 255. drawLine and the benchmark call it; the ends must lie in the clip
// (clipLine).
void rasterLine(const RasterTarget& target, const BoundsRect& clip, const ColorRGBA& color, bool antialias, int x0,
    int y0, int x1, int y1);

// The same line drawn pixel by pixel with addressing and the pixel rule at
// every step: the reference that tests and benchmarks hold the core to.
void rasterLineReference(const RasterTarget& target, const BoundsRect& clip, const ColorRGBA& color,
    bool antialias, int x0, int y0, int x1, int y1);
