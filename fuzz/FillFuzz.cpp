// Random fills through random matrices, clips, textures, masks and images:
// no pixel outside the target may change and no read may leave a surface.

#include "engine/graphics/raster/GDIRasterizer.h"
#include "engine/graphics/raster/Matrix4.h"
#include "engine/graphics/surface/RGBASurface.h"
#include "engine/graphics/raster/RenderContext.h"

#include "GuardedTarget.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Reads the input a byte at a time, zeros when it runs out.
struct Bytes {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    // The position stops at size, which is what ends the drawing loop below.
    int next() { return at < size ? data[at++] : 0; }
    int signedNext() { return static_cast<std::int8_t>(next()); }
    // Small values mostly, now and then one far outside every buffer.
    float coordinate()
    {
        // A signed byte in quarters, from -32 to 31.75: 6 gives 1.5 and 0xFC gives -1. The bytes
        // 0xFF and 0xFE, otherwise -0.25 and -0.5, are taken for the two extremes.
        const int b = next();
        return b == 0xFF ? 1e9f : b == 0xFE ? -1e9f : static_cast<float>(static_cast<std::int8_t>(b)) / 4.0f;
    }
};

// Fills the pixel bytes of each row from the input and steps by the pitch, so padding at the end
// of a row is left alone and uses up no input.
void fillSurface(RGBASurface& s, Bytes& in)
{
    std::uint8_t* bits = s.lock();
    const RendererDesc* d = s.getDesc();
    const int bytes = d->bitsPerPixel / 8;
    for (int y = 0; y < d->height; ++y)
        for (int x = 0; x < d->width * bytes; ++x)
            bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(d->pitch) + static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>(in.next());
    s.unlock();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Bytes in { data, size };
    // Sizes run from 1 to 40, so the target is never empty.
    const int width = in.next() % 40 + 1, height = in.next() % 40 + 1;
    const bool bottomUp = in.next() & 1;
    GuardedTarget target(width, height, bottomUp);
    RendererDesc& desc = target.desc;

    RenderContext context;
    context.setViewport(in.signedNext(), in.signedNext(), in.next(), in.next());
    context.clipEnabled = in.next() & 1;
    // Nothing orders or bounds these four values, so the clip may be empty, inverted or partly
    // outside the target.
    context.clipRect = { in.signedNext(), in.signedNext(), in.signedNext(), in.signedNext() };
    context.useTransform = in.next() & 1;
    context.color = { { in.next(), in.next(), in.next(), in.next() } };
    context.backColor = { { in.next(), in.next(), in.next(), in.next() } };
    context.stageCombine = in.next() & 1;
    std::uint8_t pattern[16];
    for (auto& cell : pattern)
        cell = static_cast<std::uint8_t>(in.next() % 3);
    // Each side is 0 to 4, so the pattern needs at most the 16 cells filled above; a zero side is
    // tried too.
    const int pw = in.next() % 5, ph = in.next() % 5;
    if (in.next() & 1)
        context.setPattern(pattern, pw, ph);

    Matrix4 matrix = identityMatrix;
    for (int k : { 0, 1, 4, 5, 12, 13 })
        matrix.m[k] = in.coordinate();
    // Random coefficients rarely form a plain translation, so half of the values of this byte
    // reset the linear part and leave only the offsets in m[12] and m[13].
    if (in.next() & 1) {
        matrix.m[0] = matrix.m[5] = 1;
        matrix.m[1] = matrix.m[4] = 0;
    }

    const int surfaceModes[3] = { kSurfaceTexture, kSurfaceMask, kSurfacePow2Rows };
    RGBASurface texture(in.next() % 17 + 1, in.next() % 17 + 1, kSurfaceTexture);
    RGBASurface second(in.next() % 17 + 1, in.next() % 17 + 1, in.next() & 1 ? kSurfacePlain : kSurfacePow2Rows);
    RGBASurface drawn(in.next() % 17 + 1, in.next() % 17 + 1, surfaceModes[in.next() % 3]);
    fillSurface(texture, in);
    fillSurface(second, in);
    fillSurface(drawn, in);
    // The count is 0 to 2, while both stages are set up below whatever it is, so the input layout
    // does not depend on it.
    context.setStageCount(in.next() % 3);
    for (int stage = 0; stage < 2; ++stage) {
        // Bit 4 leaves the stage without a texture; otherwise stage 0 gets texture and stage 1
        // gets second. Bits 1 and 2 go on as the last two arguments.
        const int flags = in.next();
        context.setStageTexture(stage, flags & 4 ? nullptr : stage ? &second : &texture, flags & 1, flags & 2);
        float u[4], v[4];
        for (int k = 0; k < 4; ++k) {
            u[k] = in.coordinate();
            v[k] = in.coordinate();
        }
        context.setStageCorners(stage, u, v);
        context.stages[stage].color = { { in.next(), in.next(), in.next(), in.next() } };
    }

    GDIRasterizer rasterizer;
    rasterizer.bind(&desc, &context, &matrix, 1);
    rasterizer.dirtyTracking = in.next() & 1;
    // An operation takes six bytes. One cut short by the end of the input still runs, with zeros
    // for the rest, and each pass uses at least one byte, so the loop ends.
    while (in.at < in.size) {
        const int op = in.next() % 8, mode = in.next() % 4;
        const int x = in.signedNext(), y = in.signedNext(), w = in.signedNext(), h = in.signedNext();
        switch (op) {
        case 0:
            // Takes corners where the other rectangle calls take a size. w and h may be negative,
            // so inverted rectangles occur.
            rasterizer.drawRect(x, y, x + w, y + h, mode);
            break;
        case 1:
            rasterizer.drawXorRect(x, y, w, h, mode);
            break;
        case 2:
            rasterizer.drawTexturedRect(x, y, w, h, mode & 1 ? &texture : &second);
            break;
        case 3:
            rasterizer.drawStagedRect(x, y, w, h);
            break;
        case 4:
            rasterizer.drawSurface(mode & 1 ? &drawn : &texture, x, y);
            break;
        case 5:
            rasterizer.copySurface(mode & 1 ? &drawn : &second, x, y);
            break;
        case 6:
            rasterizer.blendSurface(mode & 1 ? &drawn : &second, x, y);
            break;
        default:
            rasterizer.drawLine(x, y, x + w, y + h);
            break;
        }
    }
    rasterizer.releaseBuffers();

    // Checked once, after all operations and the release of the buffers, so an abort does not tell
    // which operation wrote into the band.
    if (!target.guardsIntact())
        std::abort();
    return 0;
}
