#pragma once

// The drawing state that the rasterizer reads on every call: colours, the
// fill pattern, the clip and up to two texture stages. Held by value in its
// render interface and used under that interface's lock.

#include "engine/graphics/raster/ColorRGBA.h"
#include "engine/graphics/raster/Matrix4.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class Surface;

// Right and bottom are inclusive: a rectangle at x of width w has right = x + w - 1.
struct BoundsRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    static void intersect(BoundsRect* r, const BoundsRect* other);
    // The inclusive end start + length - 1, worked out wide and held to the int range.
    static std::int32_t inclusiveEnd(int start, int length);
    // A rectangle one pixel wide or high has no area.
    static bool hasArea(const BoundsRect* r);
};

struct TextureStage {
    Surface* texture = nullptr; // not owned; null fills with color
    std::int32_t clampU = 0; // nonzero clamps texture x, 0 wraps
    std::int32_t clampV = 0;
    float u[4] = {}; // corners top-left, top-right, bottom-right, bottom-left
    float v[4] = {};
    ColorRGBA color = {};
    Matrix4 matrix = identityMatrix;
};

// A fill pattern: width x height cells, row by row, owned by one context.
// The size is set only together with the cells; a copy copies both.
class PatternCells {
public:
    PatternCells() = default;
    PatternCells(const PatternCells& other) { assign(other.get(), other.m_width, other.m_height); }
    PatternCells& operator=(const PatternCells& other);

    // Copies width * height bytes. A size that is not positive gives an empty
    // but present pattern; null bytes leave no pattern and a size of 0.
    void assign(const std::uint8_t* bytes, int width, int height);
    const std::uint8_t* get() const { return m_cells.get(); }
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    std::unique_ptr<std::uint8_t[]> m_cells;
    int m_width = 0;
    int m_height = 0;
};

class RenderContext {
public:
    RenderContext() = default;
    virtual ~RenderContext() = default;
    RenderContext(const RenderContext&) = default;
    RenderContext& operator=(const RenderContext&) = default;

    // Copies width * height bytes. A size that is not positive gives an
    // empty pattern (it draws nothing); null bytes leave no pattern.
    void setPattern(const std::uint8_t* bytes, int width, int height);
    const std::uint8_t* pattern() const { return m_pattern.get(); }
    int patternWidth() const { return m_pattern.width(); }
    int patternHeight() const { return m_pattern.height(); }

    void setViewport(int x, int y, int width, int height);
    void setStageCount(int n);
    // The stage setters ignore stage numbers other than 0 and 1.
    void setStageTexture(int stage, Surface* texture, int clampU, int clampV);
    void setStageMatrix(int stage, const float* m16);
    // Null u or v stands for u = (0, 1, 1, 0), v = (0, 0, 1, 1).
    void setStageCorners(int stage, const float* u, const float* v);

    std::int32_t stateFlag = 1; // kept for the owner
    std::int32_t modulateStageColors = 1;
    std::int32_t antialiasLines = 1;
    std::int32_t useTransform = 1;
    std::int32_t presentOption = 0;
    ColorRGBA color = {};
    ColorRGBA backColor = {};
    std::int32_t clipEnabled = 0;
    BoundsRect viewport;
    BoundsRect clipRect;
    BoundsRect effectiveClip;
    std::int32_t stageCount = 0;
    std::int32_t stageCombine = 0;
    TextureStage stages[2];

private:
    PatternCells m_pattern;
};
