#pragma once

// The coverage of one glyph outline as the glyph fill renders it at one
// offset below a pixel, kept beside the outline so that the glyph drawn
// again through a translation only (a text box redrawn each frame) is
// blended from it instead of being rendered anew. Owned by the glyph's data;
// filled and read by the rasterizer on any drawing thread, locked inside.

#include "engine/graphics/raster/RenderContext.h"

#include <cstdint>
#include <mutex>
#include <vector>

class GlyphCoverage {
public:
    std::mutex lock; // taken by the rasterizer around a fill
    bool valid = false; // the fields below hold the render at the phase
    float phaseX = 0; // the translation's fraction of a pixel, FreeType's x and y
    float phaseY = 0;
    int result = 0; // FreeType's result of the render
    bool empty = true; // no points: nothing is drawn
    // The glyph's pixels, target columns and rows for a translation whose
    // whole pixels are 0, and their coverage, row by row from the top.
    BoundsRect box;
    std::vector<std::uint8_t> cells;
};
