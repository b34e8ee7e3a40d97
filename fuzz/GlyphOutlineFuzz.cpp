// Native glyph outline records, as a font file carries them, filled through
// a random matrix and clip into a guarded target: malformed records are
// refused whole, and no pixel outside the target may change.
//
// Input: a control block of kControlBytes bytes (target size and rows,
// position, colour, clip, matrix), then the records.

#include "engine/graphics/raster/GDIRasterizer.h"
#include "engine/graphics/raster/Matrix4.h"
#include "engine/graphics/raster/RenderContext.h"

#include "GuardedTarget.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

constexpr std::size_t kControlBytes = 20;

struct Control {
    const std::uint8_t* data;
    std::size_t at = 0;
    int next() { return data[at++]; }
    int signedNext() { return static_cast<std::int8_t>(next()); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kControlBytes)
        return 0;
    Control in { data };
    const int width = in.next() % 48 + 1, height = in.next() % 48 + 1;
    const bool bottomUp = in.next() & 1;
    GuardedTarget target(width, height, bottomUp);

    RenderContext context;
    context.clipEnabled = in.next() & 1;
    context.clipRect = { in.signedNext(), in.signedNext(), in.signedNext(), in.signedNext() };
    context.setViewport(0, 0, width, height);
    context.color = { { 255, 255, 255, in.next() } };
    context.useTransform = in.next() & 1;
    Matrix4 matrix = identityMatrix;
    for (int k : { 0, 1, 4, 5, 12, 13 })
        matrix.m[k] = static_cast<float>(in.signedNext()) / 16.0f;
    const int x = in.signedNext(), y = in.signedNext(), baseline = in.signedNext();

    GDIRasterizer rasterizer;
    rasterizer.bind(&target.desc, &context, &matrix, 1);
    rasterizer.dirtyTracking = in.next() & 1;
    // The records in a buffer of their own size, so that a read past them is caught.
    const std::size_t length = size - kControlBytes;
    std::vector<std::uint8_t> records(data + kControlBytes, data + size);
    rasterizer.fillGlyphOutline(x, y, baseline, length ? records.data() : nullptr, length);
    const GlyphOutline& outline = rasterizer.glyphOutline();
    if (outline.pointCount() > GlyphOutline::kMaxPoints || outline.contourCount() > GlyphOutline::kMaxContours)
        std::abort();
    for (int k = 0; k < outline.contourCount(); ++k)
        if (outline.contourEnds()[k] >= outline.pointCount() || (k > 0 && outline.contourEnds()[k] <= outline.contourEnds()[k - 1]))
            std::abort();
    rasterizer.releaseBuffers();

    if (!target.guardsIntact())
        std::abort();
    return 0;
}
