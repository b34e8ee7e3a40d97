// Every image effect and transition of the built effect module at progress
// 0.5 on 640 x 480 and 1280 x 720 slides, run through the effect registry as
// the scene player runs them, against a plain copy of the frame (memcpy) in
// the same run; the closing note gives each one's time over the copy's.
// Scene pictures are sized by each effect's option, as the player sizes them.

#include "engine/animation/EffectRegistry.h"
#include "engine/graphics/surface/ImageSurface.h"
#include "engine/animation/EffectPicture.h"
#include "tools/support/RegistryEffect.h"

#include "FrameCopy.h"
#include "PhotoFixture.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Slide {
    int width, height;
};
constexpr Slide kSlides[] = { { 640, 480 }, { 1280, 720 } };

std::string sizeName(const Slide& s)
{
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// The effects of a kind, from the built module loaded into the registry.
const std::vector<RegistryEffect>& effects(int kind)
{
    static const std::array<std::vector<RegistryEffect>, 2> listed = [] {
        const std::string path = std::string(VUZO_INSTALLATION) + "/resource/effect.so";
        EffectRegistry* registry = EffectRegistry::instance();
        if (!registry->load(path.c_str())) {
            std::fprintf(stderr, "bench-effects: cannot load %s\n", path.c_str());
            std::exit(1);
        }
        return std::array { registryEffects(*registry, 0), registryEffects(*registry, 1) };
    }();
    return listed[static_cast<std::size_t>(kind)];
}

// A photo twice the slide's size (the second one with its channels turned),
// then sized for an option; one of each per slide, option and photo.
ImageSurface* scenePicture(const Slide& s, std::uint32_t option, int which)
{
    static std::map<std::string, std::unique_ptr<ImageSurface>> made;
    const std::string key = sizeName(s) + "/" + std::to_string(option) + "/" + std::to_string(which);
    auto& p = made[key];
    if (!p) {
        const int w = 2 * s.width, h = 2 * s.height;
        std::vector<std::uint8_t> px = makePhoto(w, h);
        if (which == 1)
            for (std::size_t i = 0; i + 3 < px.size(); i += 4)
                std::swap(px[i], px[i + 2]);
        p = std::make_unique<ImageSurface>(w, h);
        p->copyBytes(px.data(), w * 4, h, w * 4);
        sizeForEffect(p.get(), option, s.width, s.height);
    }
    return p.get();
}

void BM_Copy(benchmark::State& state, Slide s)
{
    copyFrame(state, s.width, s.height);
}

void BM_Effect(benchmark::State& state, Slide s, const RegistryEffect* e)
{
    ImageSurface target(s.width, s.height);
    ImageSurface* a = scenePicture(s, e->kind == 0 ? e->option : 0, 0);
    ImageSurface* b = scenePicture(s, 0, 1);
    target.lock();
    a->lock();
    b->lock();
    const RendererDesc *t = target.getDesc(), *da = a->getDesc(), *db = b->getDesc();
    const EffectState st = startEffect(*e, e->param, t, da);
    for (auto _ : state) {
        drawEffect(*e, st, 0.5f, 2500, t, da, db);
        benchmark::ClobberMemory();
    }
    finishEffect(*e, st);
    a->unlock();
    b->unlock();
    setPixelRate(state, s.width, s.height);
}

std::string nameOf(const RegistryEffect& e, const Slide& s)
{
    return std::string(e.kind == 0 ? "image/" : "transition/") + e.name + "/" + sizeName(s);
}

class EffectRatios : public RatioReporter {
protected:
    void printRatios() override
    {
        std::printf("\neffect time / frame copy (memcpy) time, at progress 0.5\n");
        std::printf("%-26s %10s %10s\n", "effect", "640x480", "1280x720");
        for (int kind : { 0, 1 })
            for (const auto& e : effects(kind)) {
                std::printf("%-26s", (std::string(kind == 0 ? "image/" : "transition/") + e.name).c_str());
                for (const auto& s : kSlides)
                    std::printf(" %10.2f", find(nameOf(e, s)) / find("copy/" + sizeName(s)));
                std::printf("\n");
            }
    }
};

} // namespace

int main(int argc, char** argv)
{
    for (const auto& s : kSlides) {
        benchmark::RegisterBenchmark(("copy/" + sizeName(s)).c_str(), BM_Copy, s)->Unit(benchmark::kMicrosecond);
        for (int kind : { 0, 1 })
            for (const auto& e : effects(kind))
                benchmark::RegisterBenchmark(nameOf(e, s).c_str(), BM_Effect, s, &e)->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    EffectRatios reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
