// Draws random lines into a 640 x 480 bottom-up back buffer with the
// rasterizer's line core and its plain reference, Bresenham and anti-aliased,
// opaque and blended, and prints lines and pixels per second and the ratio
// of the reference's time to the core's.

#include "engine/graphics/raster/GDIRasterizer.h"
#include "engine/graphics/raster/RasterTarget.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

struct Line {
    int x0, y0, x1, y1;
};


// Clipped lines of every direction and length, the same for every run.
const std::vector<Line>& randomLines()
{
    // Built once, on the first call, and shared by the cases, so the core and its reference draw
    // identical lines.
    static const std::vector<Line> lines = [] {
        std::mt19937 random(2026);
        std::uniform_int_distribution<int> x(-100, kWidth + 100), y(-100, kHeight + 100);
        // The bounds are inclusive, hence the last column 639 and the last row 479.
        const BoundsRect clip { 0, 0, kWidth - 1, kHeight - 1 };
        std::vector<Line> out;
        while (out.size() < 4096) {
            Line l { x(random), y(random), x(random), y(random) };
            // clipLine gets the ends by address, and the list keeps what it leaves in them. A
            // refused line is replaced by another draw, until 4096 are kept.
            if (clipLine(clip, &l.x0, &l.y0, &l.x1, &l.y1))
                out.push_back(l);
        }
        return out;
    }();
    return lines;
}

// Works out the pixel count from the line ends rather than counting writes. A line from (0,0) to
// (10,4) has a major length of 10: 11 pixels for Bresenham, 20 for the anti-aliased pair at each
// step. A single point still counts as 1.
double pixelsPerPass(bool antialias)
{
    double n = 0;
    for (const Line& l : randomLines()) {
        const int major = std::max(std::abs(l.x1 - l.x0), std::abs(l.y1 - l.y0));
        n += antialias ? std::max(2.0 * major, 1.0) : major + 1.0;
    }
    return n;
}

struct Case {
    const char* name;
    bool antialias;
    int alpha;
};
constexpr Case kCases[] = {
    { "bresenham-opaque", false, 255 },
    { "bresenham-blend", false, 128 },
    { "wu-opaque", true, 255 },
    { "wu-blend", true, 128 },
};

using LineFn = void (*)(const RasterTarget&, const BoundsRect&, const ColorRGBA&, bool, int, int, int, int);

// Runs the core or the reference through the same function pointer type, so both pay the same call
// cost and differ in the line function alone. The buffer is not cleared between passes, so blended
// lines fall on what earlier passes drew.
void BM_Lines(benchmark::State& state, Case c, LineFn draw)
{
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight, 0xFF102030u);
    RendererDesc desc;
    desc.bits = reinterpret_cast<std::uint8_t*>(pixels.data());
    desc.width = kWidth;
    desc.height = kHeight;
    desc.pitch = kWidth * 4;
    desc.bitsPerPixel = 32;
    desc.bottomUp = 1;
    const RasterTarget target = rasterTarget(&desc);
    const BoundsRect clip { 0, 0, kWidth - 1, kHeight - 1 };
    const ColorRGBA color { { 240, 200, 40, c.alpha } };
    // Fetched before the loop, so building the list on the first call is not timed.
    const auto& lines = randomLines();
    for (auto _ : state) {
        for (const Line& l : lines)
            draw(target, clip, color, c.antialias, l.x0, l.y0, l.x1, l.y1);
        benchmark::ClobberMemory();
    }
    const double passes = static_cast<double>(state.iterations());
    // A rate counter is given the total over the passes, and the library divides it by the elapsed
    // time.
    state.counters["lines/s"] = benchmark::Counter(passes * static_cast<double>(lines.size()),
        benchmark::Counter::kIsRate);
    state.counters["Mpixels/s"] = benchmark::Counter(passes * pixelsPerPass(c.antialias) / 1e6,
        benchmark::Counter::kIsRate);
}

class LineRatios : public RatioReporter {
protected:
    // A case left out by a filter makes find return NaN, and its ratio prints as nan.
    void printRatios() override
    {
        std::printf("\nratio = reference time / core time (above 1: the core is faster)\n");
        for (const auto& c : kCases)
            std::printf("%-17s %.3g\n", c.name,
                find(std::string("reference/") + c.name) / find(std::string("core/") + c.name));
    }
};

} // namespace

int main(int argc, char** argv)
{
    // The names are the keys that printRatios looks up, so prefixes and case names must agree in
    // both places. Options that extend a benchmark's name, such as Iterations, would make those
    // lookups miss. Both sides also share one unit, which the ratio relies on.
    for (const auto& c : kCases) {
        benchmark::RegisterBenchmark((std::string("core/") + c.name).c_str(), BM_Lines, c, rasterLine)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("reference/") + c.name).c_str(), BM_Lines, c, rasterLineReference)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    LineRatios reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
