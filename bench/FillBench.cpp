// Draws a whole slide (640 x 480 and 1280 x 720) as one textured
// quadrilateral with the rasterizer (identity, scaled, rotated; one and two
// texture stages; with alpha) and the same work with pixman
// (pixman_image_composite32, the same transform, nearest sampling), and
// prints megapixels of the slide per second and pixman's time over ours.

#include "engine/graphics/raster/GDIRasterizer.h"
#include "engine/graphics/raster/Matrix4.h"
#include "engine/graphics/surface/RGBASurface.h"
#include "engine/graphics/raster/RenderContext.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Times the same slide-sized drawing in two engines over identical inputs. Both benchmark bodies
// build their own Fixture, so target and textures start equal, and both take their geometry from
// motionMatrix, which pixman needs inverted. Setup and release stay outside the timed loops, which
// hold only the drawing. The names built by nameOf tie the steps together: main registers the runs
// under them, and the reporter looks the times up by the same names once they have run.
struct Slide {
    int width, height;
};
constexpr Slide kSlides[] = { { 640, 480 }, { 1280, 720 } };

enum class Motion { Identity, Scaled, Rotated };
// One drawing to time in both engines. The stage count must be 1 or 2, because both benchmarks
// index two-element texture arrays with it.
struct Case {
    const char* name;
    Motion motion;
    int stages;
    int alpha; // of the stage colours
};
constexpr Case kCases[] = {
    { "identity", Motion::Identity, 1, 255 },
    { "scaled", Motion::Scaled, 1, 255 },
    { "rotated", Motion::Rotated, 1, 255 },
    { "identity-2-stages", Motion::Identity, 2, 255 },
    { "rotated-2-stages", Motion::Rotated, 2, 255 },
    { "identity-alpha", Motion::Identity, 1, 128 },
    { "rotated-alpha", Motion::Rotated, 1, 128 },
};

// A photo-like texture of the slide's size (padded rows, as the texture
// cache pads them), opaque; the second stage's texture is half transparent.
std::unique_ptr<RGBASurface> makeTexture(int w, int h, bool translucent)
{
    auto s = std::make_unique<RGBASurface>(w, h, kSurfaceTexture);
    std::uint8_t* bits = s->lock();
    const int pitch = s->getDesc()->pitch;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The sine keeps red between 28 and 228, so the shift below cannot spill into the
            // alpha or green bits.
            const auto r = static_cast<std::uint32_t>(128 + 100 * std::sin(x * 0.013 + y * 0.007));
            const auto g = static_cast<std::uint32_t>((x ^ y) & 0xFF);
            const auto b = static_cast<std::uint32_t>((x * 3 + y) & 0xFF);
            // The translucent texture is a checkerboard of 16-pixel squares: pixel (0, 0) gets
            // 0xC0 and pixel (16, 0) gets 0x60, so blending meets two different weights.
            const std::uint32_t a = translucent ? ((x / 16 + y / 16) % 2 ? 0x60u : 0xC0u) : 0xFFu;
            const std::uint32_t p = a << 24 | r << 16 | g << 8 | b;
            // Rows are addressed through the pitch, since padding can make it larger than four
            // times the width.
            std::memcpy(bits + static_cast<std::size_t>(y) * pitch + 4 * static_cast<std::size_t>(x), &p, 4);
        }
    s->unlock();
    return s;
}

// The slide's transform, about its centre.
Matrix4 motionMatrix(Motion m, const Slide& s)
{
    Matrix4 matrix = identityMatrix;
    const float cx = s.width / 2.0f, cy = s.height / 2.0f;
    if (m == Motion::Scaled) {
        // The centre is moved to the origin, scaled and moved back, so it stays in place. On a
        // 640-wide slide the left edge goes to (0 - 320) * 1.25 + 320 = -80 and the right edge to
        // 720, so the quadrilateral still covers the whole slide.
        Matrix4::translate(&matrix, -cx, -cy, 0, 1);
        Matrix4::scale(&matrix, 1.25f, 1.25f, 1, 1);
        Matrix4::translate(&matrix, cx, cy, 0, 1);
    } else if (m == Motion::Rotated) {
        Matrix4::rotateAbout(&matrix, 0.2f, cx, cy, 1);
    }
    return matrix;
}

// Owns all memory that the engines draw from and into. The target starts as opaque black and is
// not reset between iterations, so blended cases draw over the previous iteration's result.
struct Fixture {
    Slide slide;
    std::vector<std::uint32_t> pixels;
    std::unique_ptr<RGBASurface> texture, overlay;

    explicit Fixture(Slide s)
        : slide(s)
        , pixels(static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height), 0xFF000000u)
        , texture(makeTexture(s.width, s.height, false))
        , overlay(makeTexture(s.width, s.height, true))
    {
    }
};

void setRate(benchmark::State& state, const Slide& s)
{
    state.counters["MP/s"] = benchmark::Counter(
        static_cast<double>(s.width) * s.height / 1e6 * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}

void BM_Vuzo(benchmark::State& state, Slide s, Case c)
{
    Fixture f(s);
    RendererDesc desc;
    // The descriptor only points into the fixture's pixels, so the fixture is declared first and
    // outlives the rasterizer bound to it.
    desc.bits = reinterpret_cast<std::uint8_t*>(f.pixels.data());
    desc.width = s.width;
    desc.height = s.height;
    desc.pitch = s.width * 4;
    desc.bitsPerPixel = 32;
    RenderContext context;
    context.setViewport(0, 0, s.width, s.height);
    context.stageCombine = 0;
    Matrix4 matrix = motionMatrix(c.motion, s);
    GDIRasterizer rasterizer;
    rasterizer.bind(&desc, &context, &matrix, 1);
    context.setStageCount(c.stages);
    RGBASurface* textures[2] = { f.texture.get(), f.overlay.get() };
    for (int i = 0; i < c.stages; ++i) {
        context.setStageTexture(i, textures[i], 1, 1);
        context.setStageCorners(i, nullptr, nullptr);
        // The stage colour is white, so only its alpha varies between the cases.
        context.stages[i].color = { { 255, 255, 255, c.alpha } };
    }
    for (auto _ : state) {
        // One call draws all stages together, whereas the pixman side makes one pass per stage.
        rasterizer.drawStagedRect(0, 0, s.width, s.height);
        benchmark::ClobberMemory();
    }
    rasterizer.releaseBuffers();
    setRate(state, s);
}

// Wraps the surface's own pixels without copying them, so the surface must outlive the returned
// image. The caller releases the image with pixman_image_unref.
pixman_image_t* pixmanTexture(RGBASurface& t)
{
    const RendererDesc* d = t.getDesc();
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, d->width, d->height,
        reinterpret_cast<std::uint32_t*>(const_cast<std::uint8_t*>(t.pixels())), d->pitch);
}

void BM_Pixman(benchmark::State& state, Slide s, Case c)
{
    Fixture f(s);
    pixman_image_t* dest = pixman_image_create_bits(PIXMAN_a8r8g8b8, s.width, s.height, f.pixels.data(), s.width * 4);
    pixman_image_t* sources[2] = { pixmanTexture(*f.texture), pixmanTexture(*f.overlay) };
    // pixman maps destination pixels back to the texture: the inverse transform.
    Matrix4 inverse = motionMatrix(c.motion, s);
    Matrix4::invert(&inverse);
    pixman_transform_t transform;
    pixman_transform_init_identity(&transform);
    // The matrix keeps its translation in elements 12 and 13, hence the picks 0, 4, 12 and 1, 5,
    // 13 for the two rows. For the scaled case at 640 wide, the first row becomes 0.8, 0, 64: the
    // slide's left edge reads the texture at x = 64.
    transform.matrix[0][0] = pixman_double_to_fixed(inverse.m[0]);
    transform.matrix[0][1] = pixman_double_to_fixed(inverse.m[4]);
    transform.matrix[0][2] = pixman_double_to_fixed(inverse.m[12]);
    transform.matrix[1][0] = pixman_double_to_fixed(inverse.m[1]);
    transform.matrix[1][1] = pixman_double_to_fixed(inverse.m[5]);
    transform.matrix[1][2] = pixman_double_to_fixed(inverse.m[13]);
    for (auto* src : sources) {
        pixman_image_set_transform(src, &transform);
        pixman_image_set_filter(src, PIXMAN_FILTER_NEAREST, nullptr, 0);
        // Without repetition, samples outside the texture are transparent, so the corners that a
        // rotated slide leaves bare contribute nothing under OVER.
        pixman_image_set_repeat(src, PIXMAN_REPEAT_NONE);
    }
    // pixman's colour channels have 16 bits: multiplying by 257 maps 255 to 65535 and 128 to 32896
    // (0x8080).
    pixman_color_t weight { 0, 0, 0, static_cast<std::uint16_t>(c.alpha * 257) };
    // Full alpha needs no mask, which spares pixman a multiplication by one.
    pixman_image_t* mask = c.alpha == 255 ? nullptr : pixman_image_create_solid_fill(&weight);
    for (auto _ : state) {
        // SRC, a plain replacement, serves only the first stage of an opaque, unmoved slide, where
        // every target pixel is covered. Elsewhere OVER is needed: SRC would write transparent
        // pixels into the rotated slide's bare corners, and would drop the first stage beneath the
        // translucent second.
        for (int i = 0; i < c.stages; ++i)
            pixman_image_composite32(i == 0 && c.alpha == 255 && c.motion == Motion::Identity ? PIXMAN_OP_SRC
                                                                                            : PIXMAN_OP_OVER,
                sources[i], mask, dest, 0, 0, 0, 0, 0, 0, s.width, s.height);
        benchmark::ClobberMemory();
    }
    if (mask)
        pixman_image_unref(mask);
    for (auto* src : sources)
        pixman_image_unref(src);
    pixman_image_unref(dest);
    setRate(state, s);
}

// Registration and the reporter's lookups must both build names here, for example
// "vuzo/640x480/rotated".
std::string nameOf(const char* engine, const Slide& s, const Case& c)
{
    return std::string(engine) + "/" + std::to_string(s.width) + "x" + std::to_string(s.height) + "/" + c.name;
}

class FillRatios : public RatioReporter {
protected:
    void printRatios() override
    {
        std::printf("\nslide megapixels per second, and ratio = pixman time / vuzo time (above 1: vuzo is faster)\n");
        for (const auto& s : kSlides)
            for (const auto& c : kCases) {
                const double ours = find(nameOf("vuzo", s, c)), theirs = find(nameOf("pixman", s, c));
                // The factor 1e3 turns megapixels per millisecond into megapixels per second: a
                // 640 x 480 slide is 0.3072 MP, so a time of 0.5 ms gives 307.2 / 0.5 = 614.4
                // MP/s.
                const double mp = static_cast<double>(s.width) * s.height / 1e6 * 1e3; // times are in ms
                std::printf("%4dx%-4d %-18s vuzo %7.1f MP/s  pixman %7.1f MP/s  ratio %.3g\n", s.width, s.height,
                    c.name, mp / ours, mp / theirs, theirs / ours);
            }
    }
};

} // namespace

int main(int argc, char** argv)
{
    for (const auto& s : kSlides)
        for (const auto& c : kCases) {
            // The millisecond unit is part of the reporter's arithmetic; another unit here would
            // make its MP/s figures wrong, though the ratio would hold if both engines changed
            // alike.
            benchmark::RegisterBenchmark(nameOf("vuzo", s, c).c_str(), BM_Vuzo, s, c)->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(nameOf("pixman", s, c).c_str(), BM_Pixman, s, c)
                ->Unit(benchmark::kMillisecond);
        }
    benchmark::Initialize(&argc, argv);
    FillRatios reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
