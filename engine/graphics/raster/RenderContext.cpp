/*
 * Updates the state that the rasterizer reads: inclusive rectangles, the owned pattern cells and
 * the two texture stages. Derived values are worked out at the call and not refreshed by later
 * changes to their sources. So clipEnabled and clipRect must be set before setViewport, and a
 * stage's matrix before setStageCorners.
 */
#include "engine/graphics/raster/RenderContext.h"

#include <algorithm>
#include <cstring>

void BoundsRect::intersect(BoundsRect* r, const BoundsRect* other)
{
    // Rectangles that do not meet come out reversed, not zeroed: 0..9 with 20..29 gives left 20
    // and right 9, which rasterClip recognises as empty.
    r->left = std::max(r->left, other->left);
    r->top = std::max(r->top, other->top);
    r->right = std::min(r->right, other->right);
    r->bottom = std::min(r->bottom, other->bottom);
}

std::int32_t BoundsRect::inclusiveEnd(int start, int length)
{
    // Start 5 and length 10 end at 14; length 0 ends at start - 1, an empty range.
    const std::int64_t end = std::int64_t { start } + length - 1;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(end, INT32_MIN, INT32_MAX));
}

bool BoundsRect::hasArea(const BoundsRect* r)
{
    return r->left < r->right && r->top < r->bottom;
}

PatternCells& PatternCells::operator=(const PatternCells& other)
{
    if (this != &other)
        assign(other.get(), other.m_width, other.m_height);
    return *this;
}

void PatternCells::assign(const std::uint8_t* bytes, int width, int height)
{
    width = bytes ? std::max(width, 0) : 0;
    height = bytes ? std::max(height, 0) : 0;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // The bytes may be these cells: copy before the old ones are freed.
    std::unique_ptr<std::uint8_t[]> cells;
    if (bytes) {
        // A count of 0 still yields a non-null pointer, which keeps an empty pattern distinct from
        // no pattern.
        cells.reset(new std::uint8_t[count]);
        std::memcpy(cells.get(), bytes, count);
    }
    // Members change only after the allocation and copy have succeeded, so a throwing new leaves
    // the old pattern whole. The old cells are freed when the local goes out of scope.
    m_cells.swap(cells);
    m_width = width;
    m_height = height;
}

void RenderContext::setPattern(const std::uint8_t* bytes, int width, int height)
{
    m_pattern.assign(bytes, width, height);
}

void RenderContext::setViewport(int x, int y, int width, int height)
{
    viewport = { x, y, BoundsRect::inclusiveEnd(x, width), BoundsRect::inclusiveEnd(y, height) };
    effectiveClip = viewport;
    if (clipEnabled)
        BoundsRect::intersect(&effectiveClip, &clipRect);
}

void RenderContext::setStageCount(int n)
{
    stageCount = std::min(n, 2);
}

void RenderContext::setStageTexture(int stage, Surface* texture, int clampU, int clampV)
{
    if (stage != 0 && stage != 1)
        return;
    stages[stage].texture = texture;
    stages[stage].clampU = clampU;
    stages[stage].clampV = clampV;
}

void RenderContext::setStageMatrix(int stage, const float* m16)
{
    if ((stage != 0 && stage != 1) || !m16)
        return;
    std::memcpy(stages[stage].matrix.m, m16, sizeof stages[stage].matrix.m);
}

void RenderContext::setStageCorners(int stage, const float* u, const float* v)
{
    if (stage != 0 && stage != 1)
        return;
    static constexpr float kDefaultU[4] = { 0, 1, 1, 0 };
    static constexpr float kDefaultV[4] = { 0, 0, 1, 1 };
    TextureStage& s = stages[stage];
    // The corners are stored already transformed: a matrix scaling by 0.5 turns the default u into
    // (0, 0.5, 0.5, 0).
    Matrix4::transformPoints(&s.matrix, s.u, s.v, u ? u : kDefaultU, v ? v : kDefaultV, 4);
}
