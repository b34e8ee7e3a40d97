#pragma once

// A 32-bit drawing target for rasterizer tests: width x height pixels inside
// a band of guard pixels on every side, rows top-down or bottom-up, with the
// context and the matrix that a rasterizer binds to.

#include "engine/graphics/raster/GDIRasterizer.h"
#include "engine/graphics/raster/Matrix4.h"
#include "engine/graphics/raster/RenderContext.h"
#include "engine/graphics/surface/RendererDesc.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct RasterTestTarget {
    static constexpr std::uint32_t kSentinel = 0xDEADBEEFu;

    RasterTestTarget(int w, int h, bool bottomUp, int guard = 0, std::uint32_t fill = 0)
        : width(w)
        , height(h)
        , guard(guard)
        , stride(w + 2 * guard)
        , storage(static_cast<std::size_t>(stride) * static_cast<std::size_t>(h + 2 * guard), kSentinel)
    {
        desc.bits = reinterpret_cast<std::uint8_t*>(storage.data() + guard * stride + guard);
        desc.width = w;
        desc.height = h;
        desc.pitch = stride * 4;
        desc.rows = h;
        desc.bytesPerPixel = 4;
        desc.bitsPerPixel = 32;
        desc.bottomUp = bottomUp ? 1 : 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                at(x, y) = fill;
        context.setViewport(0, 0, w, h);
        rasterizer.bind(&desc, &context, &matrix, 1);
    }
    RasterTestTarget(const RasterTestTarget&) = delete;
    RasterTestTarget& operator=(const RasterTestTarget&) = delete;
    ~RasterTestTarget() { rasterizer.releaseBuffers(); }

    // Pixel (x, y) counted from the top, wherever the row is stored.
    std::uint32_t& at(int x, int y)
    {
        const int storedRow = desc.bottomUp ? height - 1 - y : y;
        return storage[static_cast<std::size_t>((storedRow + guard) * stride + guard + x)];
    }

    // Every pixel from the top row down.
    std::vector<std::uint32_t> pixels()
    {
        std::vector<std::uint32_t> out;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                out.push_back(at(x, y));
        return out;
    }

    // Guard pixels that no longer hold the sentinel.
    int damagedGuards() const
    {
        int damaged = 0;
        for (int y = 0; y < height + 2 * guard; ++y)
            for (int x = 0; x < stride; ++x) {
                const bool inside = x >= guard && x < guard + width && y >= guard && y < guard + height;
                if (!inside && storage[static_cast<std::size_t>(y * stride + x)] != kSentinel)
                    ++damaged;
            }
        return damaged;
    }

    void setColor(int r, int g, int b, int a) { context.color = { { r, g, b, a } }; }
    // Clips to clip (inclusive) within the whole target.
    void setClip(const BoundsRect& clip)
    {
        context.clipEnabled = 1;
        context.clipRect = clip;
        context.setViewport(0, 0, width, height);
    }

    int width, height, guard, stride;
    std::vector<std::uint32_t> storage;
    RendererDesc desc;
    RenderContext context;
    Matrix4 matrix = identityMatrix;
    GDIRasterizer rasterizer;
};
