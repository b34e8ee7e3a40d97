// Every image effect and transition of the built effect module at progress
// 0.5 on 640 x 480 and 1280 x 720 slides, run through its exports as the
// scene player runs them, against a plain copy of the frame (memcpy) in the
// same run; the closing note gives each one's time over the copy's. Scene
// pictures are sized by each effect's option, as the player sizes them.

#include "engine/graphics/surface/ImageSurface.h"
#include "tools/support/EffectModule.h"
#include "tools/support/EffectSource.h"

#include "PhotoFixture.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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

const EffectModule& module()
{
    static const std::unique_ptr<EffectModule> m = [] {
        std::string error;
        auto opened = EffectModule::open(std::string(VUZO_INSTALLATION) + "/resource/effect.so", &error);
        if (!opened) {
            std::fprintf(stderr, "bench-effects: %s\n", error.c_str());
            std::exit(1);
        }
        return opened;
    }();
    return *m;
}

// A photo twice the slide's size (the second one with its channels turned),
// then sized for an option; one of each per slide, option and photo.
ImageSurface* scenePicture(const Slide& s, int option, int which)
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

void setRate(benchmark::State& state, const Slide& s)
{
    state.counters["MP/s"] = benchmark::Counter(
        static_cast<double>(s.width) * s.height / 1e6 * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}

// The frame's pixels, width * height * 4 bytes, copied whole.
void BM_Copy(benchmark::State& state, Slide s)
{
    const std::size_t bytes = static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height) * 4;
    std::vector<std::uint8_t> src(bytes, 0x5A), dst(bytes);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), bytes);
        benchmark::ClobberMemory();
    }
    setRate(state, s);
}

void BM_Effect(benchmark::State& state, Slide s, const EffectModuleEntry* e)
{
    ImageSurface target(s.width, s.height);
    ImageSurface* a = scenePicture(s, e->kind == 0 ? e->option : 0, 0);
    ImageSurface* b = scenePicture(s, 0, 1);
    target.lock();
    a->lock();
    b->lock();
    const RendererDesc *t = target.getDesc(), *da = a->getDesc(), *db = b->getDesc();
    const EffectState st = e->pre ? reinterpret_cast<ImageEffectPreTaskFn>(e->pre)(e->kind == 0 ? da : t, e->param.c_str()) : 0;
    for (auto _ : state) {
        if (e->kind == 0)
            reinterpret_cast<ImageEffectMainTaskFn>(e->main)(st, 0.5f, 2500, t, da);
        else
            reinterpret_cast<TransitionMainTaskFn>(e->main)(st, 0.5f, t, da, db);
        benchmark::ClobberMemory();
    }
    a->unlock();
    b->unlock();
    setRate(state, s);
}

std::string nameOf(const EffectModuleEntry& e, const Slide& s)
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
            for (const auto& e : module().entries(kind)) {
                std::printf("%-26s", ((kind == 0 ? "image/" : "transition/") + e.name).c_str());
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
            for (const auto& e : module().entries(kind))
                benchmark::RegisterBenchmark(nameOf(e, s).c_str(), BM_Effect, s, &e)->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    EffectRatios reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
