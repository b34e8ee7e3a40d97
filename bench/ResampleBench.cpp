// Scales a 4000 x 3000 photo to three sizes with the system's resampler, its
// plain reference, libjpeg's DCT scaling plus a plain bilinear, and pixman
// (a cubic separable convolution, and its bilinear "good" filter), and prints
// the ratios of the references' times to ours.

#include "engine/graphics/codec/DecoderOutput.h"
#include "engine/graphics/codec/JpegCodec.h"
#include "engine/graphics/resample/Resampler.h"

#include "PhotoFixture.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kPitch = kWidth * 4;
constexpr double kSourceMegapixels = kWidth * kHeight / 1e6;

struct Target {
    int width, height;
};
// Reductions of 2.5, 6.25 and 25 times along each axis; the 4:3 shape is kept.
constexpr Target kTargets[] = { { 1600, 1200 }, { 640, 480 }, { 160, 120 } };

// Made on the first call and kept for the whole run. The pixman source image points straight into
// these bytes, so they must not change or move.
const std::vector<std::uint8_t>& photo()
{
    static const auto px = makePhoto(kWidth, kHeight);
    return px;
}

const std::vector<std::uint8_t>& photoJpeg()
{
    static const auto jpeg = encodePhoto(photo(), kWidth, kHeight, 90);
    return jpeg;
}

// The plain bilinear of the libjpeg reference: pixel centres mapped, 8-bit
// fixed-point weights.
void bilinear(const std::uint8_t* src, int sw, int sh, int sp, std::uint8_t* dst, int dw, int dh, int dp)
{
    // Left neighbour and right-hand weight of each output column, worked out once because they are
    // the same for every row. From 500 to 160 columns, column 0 maps to 0.5 * 3.125 - 0.5 =
    // 1.0625: neighbour 1, weight 16 of 256.
    std::vector<int> x0(static_cast<std::size_t>(dw)), fx(static_cast<std::size_t>(dw));
    for (int x = 0; x < dw; ++x) {
        double u = std::fmax((x + 0.5) * sw / dw - 0.5, 0.0);
        // Stopping at sw - 2 keeps the right neighbour inside the row. A position on the last
        // pixel centre then gets weight 256, which takes that right neighbour whole. A source one
        // pixel wide uses index 0, with a step of 0 below.
        int i = std::min(static_cast<int>(u), sw - 2 < 0 ? 0 : sw - 2);
        x0[static_cast<std::size_t>(x)] = i;
        fx[static_cast<std::size_t>(x)] = std::min(static_cast<int>((u - i) * 256), 256);
    }
    for (int y = 0; y < dh; ++y) {
        double v = std::fmax((y + 0.5) * sh / dh - 0.5, 0.0);
        int j = std::min(static_cast<int>(v), sh - 2 < 0 ? 0 : sh - 2);
        int fy = std::min(static_cast<int>((v - j) * 256), 256);
        const std::uint8_t* r0 = src + static_cast<std::size_t>(j) * static_cast<std::size_t>(sp);
        // A source of one row is blended with itself instead of reading past its end.
        const std::uint8_t* r1 = sh > 1 ? r0 + sp : r0;
        std::uint8_t* out = dst + static_cast<std::size_t>(y) * static_cast<std::size_t>(dp);
        for (int x = 0; x < dw; ++x) {
            const std::uint8_t* a = r0 + x0[static_cast<std::size_t>(x)] * 4;
            const std::uint8_t* b = r1 + x0[static_cast<std::size_t>(x)] * 4;
            int f = fx[static_cast<std::size_t>(x)];
            int step = sw > 1 ? 4 : 0;
            for (int c = 0; c < 4; ++c) {
                int top = a[c] * (256 - f) + a[c + step] * f;
                int bottom = b[c] * (256 - f) + b[c + step] * f;
                // Both passes use weights that sum to 256, so the value is scaled by 65536, and
                // 32768 rounds it to nearest. The largest sum, 255 * 65536 + 32768, fits an int
                // and still shifts down to 255.
                out[x * 4 + c] = static_cast<std::uint8_t>((top * (256 - fy) + bottom * fy + 32768) >> 16);
            }
        }
    }
}

// Decodes with the largest DCT reduction that keeps at least the target size,
// then scales the rest of the way with the bilinear.
void libjpegScaled(const std::vector<std::uint8_t>& jpeg, const Target& t, std::vector<std::uint8_t>& out)
{
    // Full size is the fallback when none of the reductions below covers the target.
    unsigned scaleNum = 8;
    // Tried from the smallest decode up, so the first fit is the cheapest. 160 x 120 takes 1/8
    // (500 x 375), 640 x 480 takes 2/8 (1000 x 750) and 1600 x 1200 takes 4/8 (2000 x 1500).
    for (unsigned m : { 1u, 2u, 4u }) {
        if (kWidth * static_cast<int>(m) / 8 >= t.width && kHeight * static_cast<int>(m) / 8 >= t.height) {
            scaleNum = m;
            break;
        }
    }
    const Picture p = decodeWithLibjpeg(jpeg, scaleNum, false);
    bilinear(p.pixels.get(), p.width, p.height, p.pitch, out.data(), t.width, t.height, t.width * 4);
}

// Counts source pixels, 12 million an iteration, and not target pixels, so the rates of different
// target sizes share one base.
void setRate(benchmark::State& state)
{
    state.counters["source MP/s"] = benchmark::Counter(kSourceMegapixels * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}

void BM_Vuzo(benchmark::State& state, Target t)
{
    const auto& src = photo();
    std::vector<std::uint8_t> out(static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4);
    for (auto _ : state) {
        bool ok = zoomImage(src.data(), kWidth, kHeight, kPitch, 4, out.data(), t.width, t.height, t.width * 4, 4);
        // Keeps the result in use, so the compiler cannot discard the call that produced it.
        benchmark::DoNotOptimize(ok);
        benchmark::ClobberMemory();
    }
    setRate(state);
}

void BM_VuzoPlain(benchmark::State& state, Target t)
{
    const auto& src = photo();
    std::vector<std::uint8_t> out(static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4);
    for (auto _ : state) {
        // The last four arguments span the whole target, from 0, 0 to its last column and row.
        bool ok = zoomImageIntoReference(src.data(), kWidth, kHeight, kPitch, 4, out.data(), t.width, t.height,
            t.width * 4, 4, 0, 0, t.width - 1, t.height - 1);
        benchmark::DoNotOptimize(ok);
        benchmark::ClobberMemory();
    }
    setRate(state);
}

// The system's whole road from JPEG bytes: full decode, then the resampler.
void BM_VuzoDecode(benchmark::State& state, Target t)
{
    const auto& jpeg = photoJpeg();
    std::vector<std::uint8_t> out(static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4);
    for (auto _ : state) {
        int w = 0, h = 0, pitch = 0;
        PixelBuffer px = decodeJpegMemory(jpeg.data(), jpeg.size(), &w, &h, &pitch, kDecodePow2Pitch,
            allocDecodedRows, convertDecodedRow, nullptr);
        // A failed decode skips the resampler. The size and pitch come from the decoder, since its
        // rows may be wider than the packed kPitch. The buffer lives inside the loop, so its
        // allocation and release are timed, as they are in libjpegScaled.
        bool ok = px && zoomImage(px.get(), w, h, pitch, 4, out.data(), t.width, t.height, t.width * 4, 4);
        benchmark::DoNotOptimize(ok);
        benchmark::ClobberMemory();
    }
    setRate(state);
}

// Times decoding and scaling together, because the DCT reduction happens inside the decode. Its
// fair counterpart is therefore BM_VuzoDecode.
void BM_Libjpeg(benchmark::State& state, Target t)
{
    const auto& jpeg = photoJpeg();
    std::vector<std::uint8_t> out(static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4);
    for (auto _ : state) {
        libjpegScaled(jpeg, t, out);
        benchmark::ClobberMemory();
    }
    setRate(state);
}

// pixman scaling the photo into out (t.width * t.height pixels).
class PixmanScaler {
public:
    // Sets up both images, the scale and the filter, so that run() is left with the compositing.
    // pixman does not copy the pixels: out must outlive this object.
    PixmanScaler(Target t, bool convolution, std::uint32_t* out)
        : target_(t)
    {
        auto* bits = reinterpret_cast<std::uint32_t*>(const_cast<std::uint8_t*>(photo().data()));
        // a8r8g8b8 names a 32-bit word; on a little-endian machine its bytes lie as blue, green,
        // red, alpha, which is the photo's order.
        source_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, bits, kPitch);
        destination_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, t.width, t.height, out, t.width * 4);
        // pixman's transform maps target positions back to the source, so the factors are source
        // over target: 4000 / 1600 = 2.5, not 0.4.
        double sx = double(kWidth) / t.width, sy = double(kHeight) / t.height;
        pixman_transform_t transform;
        pixman_transform_init_scale(&transform, pixman_double_to_fixed(sx), pixman_double_to_fixed(sy));
        pixman_image_set_transform(source_, &transform);
        // Repeats the edge pixels for samples that fall outside the photo; without it they would
        // be transparent and darken the border.
        pixman_image_set_repeat(source_, PIXMAN_REPEAT_PAD);
        if (convolution) {
            // A cubic sampled over the reduced footprint, the counterpart of our catrom.
            int n = 0;
            // The impulse kernels take source pixels as points, and the cubic is stretched by the
            // scale factors. The final 4, 4 are subsample bits, giving 16 filter phases on each
            // axis.
            pixman_fixed_t* params = pixman_filter_create_separable_convolution(&n, pixman_double_to_fixed(sx),
                pixman_double_to_fixed(sy), PIXMAN_KERNEL_IMPULSE, PIXMAN_KERNEL_IMPULSE, PIXMAN_KERNEL_CUBIC,
                PIXMAN_KERNEL_CUBIC, 4, 4);
            pixman_image_set_filter(source_, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, params, n);
            // pixman_image_set_filter has copied the table, so it can go at once; the caller owns
            // it.
            std::free(params);
        } else {
            // pixman's own "good" filter: bilinear, whatever the reduction.
            pixman_image_set_filter(source_, PIXMAN_FILTER_GOOD, nullptr, 0);
        }
    }
    ~PixmanScaler()
    {
        // Drops the image objects alone; the pixels belong to photo() and to the caller.
        pixman_image_unref(destination_);
        pixman_image_unref(source_);
    }
    PixmanScaler(const PixmanScaler&) = delete;
    PixmanScaler& operator=(const PixmanScaler&) = delete;

    // PIXMAN_OP_SRC overwrites the target instead of blending, so repeated runs do the same work
    // and give the same result.
    void run()
    {
        pixman_image_composite32(PIXMAN_OP_SRC, source_, nullptr, destination_, 0, 0, 0, 0, 0, 0, target_.width,
            target_.height);
    }

private:
    Target target_;
    pixman_image_t* source_;
    pixman_image_t* destination_;
};

void BM_Pixman(benchmark::State& state, Target t, bool convolution)
{
    std::vector<std::uint32_t> out(static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height));
    // Built outside the loop, so creating the filter table is not timed. Being declared after out,
    // it is also destroyed before it.
    PixmanScaler scaler(t, convolution, out.data());
    for (auto _ : state) {
        scaler.run();
        benchmark::ClobberMemory();
    }
    setRate(state);
}

// Mean absolute difference per channel between two results of one size: the
// references must do the same work as ours for the ratios to mean anything.
double meanDifference(const std::uint8_t* a, const std::uint8_t* b, std::size_t bytes)
{
    // The bytes promote to int, so negative differences are handled. Alpha is averaged in too:
    // pixels 10, 20, 30, 255 and 12, 20, 27, 255 differ by 5 / 4 = 1.25.
    double sum = 0;
    for (std::size_t i = 0; i < bytes; ++i)
        sum += std::abs(a[i] - b[i]);
    return sum / static_cast<double>(bytes);
}

// Scales the photo once per method and size, untimed, and compares each result with ours.
void printAgreement()
{
    std::printf("mean absolute difference per channel from vuzo's result:\n");
    for (const auto& t : kTargets) {
        std::size_t bytes = static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4;
        std::vector<std::uint8_t> ours(bytes), jpeg(bytes);
        std::vector<std::uint32_t> cubic(bytes / 4), good(bytes / 4);
        zoomImage(photo().data(), kWidth, kHeight, kPitch, 4, ours.data(), t.width, t.height, t.width * 4, 4);
        libjpegScaled(photoJpeg(), t, jpeg);
        PixmanScaler(t, true, cubic.data()).run();
        PixmanScaler(t, false, good.data()).run();
        std::printf("%5dx%-5d pixman-cubic %5.2f  pixman-good %5.2f  libjpeg-dct+bilinear %5.2f\n", t.width, t.height,
            meanDifference(ours.data(), reinterpret_cast<const std::uint8_t*>(cubic.data()), bytes),
            meanDifference(ours.data(), reinterpret_cast<const std::uint8_t*>(good.data()), bytes),
            meanDifference(ours.data(), jpeg.data(), bytes));
    }
}

// Forms the size part of the benchmark names, for registration and for the lookup of the ratios,
// so the two cannot drift apart.
std::string sizeName(const Target& t)
{
    return std::to_string(t.width) + "x" + std::to_string(t.height);
}

// Console output plus, at the end, each reference's time over ours.
class ResampleRatios : public RatioReporter {
protected:
    // Divides times of one unit, so 30 ms against our 10 ms prints 3. The libjpeg time appears
    // twice: over our resampling alone, where it carries the extra cost of a decode, and over our
    // decode plus resampling, which is like for like. A benchmark that did not run gives nan.
    void printRatios() override
    {
        std::printf("\nratio = reference time / vuzo time (above 1: vuzo is faster)\n");
        for (const auto& t : kTargets) {
            std::string size = sizeName(t);
            double ours = find("vuzo/" + size);
            double oursDecode = find("vuzo+decode/" + size);
            std::printf("%-9s  vs plain %.3g  vs pixman-cubic %.3g  vs pixman-good %.3g  vs libjpeg-dct+bilinear: "
                        "resample only %.3g, with our full decode %.3g\n",
                size.c_str(), find("plain/" + size) / ours, find("pixman-cubic/" + size) / ours,
                find("pixman-good/" + size) / ours,
                find("libjpeg-dct+bilinear/" + size) / ours, find("libjpeg-dct+bilinear/" + size) / oursDecode);
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    // Builds the photo as well, since photoJpeg() encodes it, so both are ready before the first
    // benchmark.
    photoJpeg();
    for (const auto& t : kTargets) {
        std::string size = sizeName(t);
        benchmark::RegisterBenchmark(("vuzo/" + size).c_str(), BM_Vuzo, t)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("plain/" + size).c_str(), BM_VuzoPlain, t)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("pixman-cubic/" + size).c_str(), BM_Pixman, t, true)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("pixman-good/" + size).c_str(), BM_Pixman, t, false)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("vuzo+decode/" + size).c_str(), BM_VuzoDecode, t)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("libjpeg-dct+bilinear/" + size).c_str(), BM_Libjpeg, t)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    // Runs whatever filter was given on the command line, and ahead of the timings.
    printAgreement();
    ResampleRatios reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
