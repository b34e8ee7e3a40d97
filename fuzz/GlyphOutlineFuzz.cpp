// Native glyph outline records, as a font file carries them, filled through
// a random matrix and clip into a guarded target: malformed records are
// refused whole, and no pixel outside the target may change. The same fill
// through kept coverage (twice, the second from the coverage) changes no
// pixel outside its target either, and through a translation gives the
// plain fill's pixels where the fill's float arithmetic is exact (points
// within 256 pixels, translations in sixteenths).
//
// Input: a control block of kControlBytes bytes (target size and rows,
// position, colour, clip, matrix), then the records.

#include "engine/graphics/raster/GDIRasterizer.h"
#include "engine/graphics/raster/GlyphCoverage.h"
#include "engine/graphics/raster/Matrix4.h"
#include "engine/graphics/raster/RenderContext.h"

#include "GuardedTarget.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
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
    constexpr long kNear = 64 * 64; // 64 pixels in 26.6
    const FT_BBox& box = outline.controlBox();
    const bool near = outline.pointCount() == 0
        || (std::abs(box.xMin) < kNear && std::abs(box.xMax) < kNear && std::abs(box.yMin) < kNear
            && std::abs(box.yMax) < kNear && std::abs(x) <= 64 && std::abs(y + baseline) <= 64);
    const bool translation = !context.useTransform
        || (matrix.m[0] == 1 && matrix.m[1] == 0 && matrix.m[4] == 0 && matrix.m[5] == 1);
    rasterizer.releaseBuffers();
    if (!target.guardsIntact())
        std::abort();

    GuardedTarget cachedTarget(width, height, bottomUp);
    GDIRasterizer cached;
    cached.bind(&cachedTarget.desc, &context, &matrix, 1);
    cached.dirtyTracking = rasterizer.dirtyTracking;
    GlyphCoverage coverage;
    for (int pass = 0; pass < 2; ++pass) {
        for (int row = 0; row < height; ++row)
            std::memset(cachedTarget.desc.bits + static_cast<std::ptrdiff_t>(row) * cachedTarget.desc.pitch, 0,
                static_cast<std::size_t>(width) * 4);
        cached.fillGlyphOutlineCached(x, y, baseline, length ? records.data() : nullptr, length, &coverage);
        if (!cachedTarget.guardsIntact())
            std::abort();
        if (translation && near && cachedTarget.storage != target.storage)
            std::abort();
    }
    cached.releaseBuffers();
    return 0;
}
