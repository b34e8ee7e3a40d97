#pragma once

// A locked 32-bit drawing target seen as rows from the top, and the clipping
// that every rasterizer operation does before it touches a pixel. Views
// borrow the target's pixels for one call.

#include "engine/graphics/raster/RenderContext.h"
#include "engine/graphics/surface/RendererDesc.h"

#include <cstddef>
#include <cstdint>

struct RasterTarget {
    std::uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    // Words from one row to the row below it; negative for bottom-up storage.
    std::ptrdiff_t rowStep = 0;

    // Row y from the top.
    std::uint32_t* row(int y) const
    {
        return reinterpret_cast<std::uint32_t*>(bits) + static_cast<std::ptrdiff_t>(y) * rowStep + topOffset;
    }

    std::ptrdiff_t topOffset = 0; // words from bits to the top row
};

// The view of a 32-bit target with its bits set; empty (no bits) for a
// missing, unlocked or 8-bit target or one whose pitch cannot hold its rows.
RasterTarget rasterTarget(const RendererDesc* desc);

// The clip of a drawing operation: the context's effectiveClip within the
// target's pixels. False when nothing of it is inside.
bool rasterClip(const RasterTarget& target, const BoundsRect& effectiveClip, BoundsRect* clip);

// Clips a line to an inclusive clip rectangle lying within the target. The
// ends that come back are inside the clip, so every pixel between them is;
// false when the line misses the clip.
bool clipLine(const BoundsRect& clip, int* x0, int* y0, int* x1, int* y1);
