// Decodes a 12- and a 2-megapixel photo (JPEG, quality 90) through the
// system's decoder and through libjpeg straight into a buffer of the same
// 32-bit format and pitch; loads and fits the 12-megapixel photo to 640 x 480
// through the image surface and with libvips' thumbnail (on one thread, and
// on libvips' default thread pool); converts rows of every decoder row code
// with the system's conversion and its plain reference; prints the
// references' times over ours.

#include "engine/graphics/codec/DecoderOutput.h"
#include "engine/graphics/codec/JpegCodec.h"
#include "engine/graphics/resample/Resampler.h"
#include "engine/graphics/surface/ImageSurface.h"

#include "PhotoFixture.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <vips/vips.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Photo {
    const char* name;
    int width, height;
};
constexpr Photo kPhotos[] = { { "12MP", 4000, 3000 }, { "2MP", 1632, 1224 } };
constexpr Photo kFitSource = kPhotos[0];
constexpr int kFitWidth = 640;
constexpr int kFitHeight = 480;

// The JPEG file of a photo of kPhotos, made once.
const std::vector<std::uint8_t>& jpegOf(const Photo& p)
{
    static std::vector<std::uint8_t> files[std::size(kPhotos)];
    for (std::size_t i = 0; i < std::size(kPhotos); ++i) {
        if (kPhotos[i].width != p.width || kPhotos[i].height != p.height)
            continue;
        if (files[i].empty())
            files[i] = encodePhoto(makePhoto(p.width, p.height), p.width, p.height, 90);
        return files[i];
    }
    std::abort();
}

Picture vuzoDecode(const std::vector<std::uint8_t>& jpeg)
{
    Picture d;
    d.pixels = decodeJpegMemory(jpeg.data(), jpeg.size(), &d.width, &d.height, &d.pitch, kDecodePow2Pitch,
        allocDecodedRows, convertDecodedRow, nullptr);
    return d;
}

// At the pitch of the system's pictures.
Picture libjpegDecode(const std::vector<std::uint8_t>& jpeg)
{
    return decodeWithLibjpeg(jpeg, 8, true);
}

void setRate(benchmark::State& state, const Photo& p)
{
    state.counters["MP/s"] = benchmark::Counter(
        p.width * static_cast<double>(p.height) / 1e6 * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}

void BM_Decode(benchmark::State& state, Photo p, Picture (*decode)(const std::vector<std::uint8_t>&))
{
    const auto& jpeg = jpegOf(p);
    for (auto _ : state) {
        Picture d = decode(jpeg);
        benchmark::DoNotOptimize(d.pixels.get());
        benchmark::ClobberMemory();
    }
    setRate(state, p);
}

// The system's road from the bytes of a photo to a picture fitted to the size.
bool vuzoFit(const std::vector<std::uint8_t>& jpeg, ImageSurface* out)
{
    return out->loadFromMemory(jpeg.data(), jpeg.size(), nullptr) == kImageLoaded && out->fitSize(kFitWidth, kFitHeight);
}

void BM_VuzoFit(benchmark::State& state, Photo p)
{
    const auto& jpeg = jpegOf(p);
    for (auto _ : state) {
        ImageSurface s;
        bool ok = vuzoFit(jpeg, &s);
        benchmark::DoNotOptimize(ok);
        benchmark::ClobberMemory();
    }
    setRate(state, p);
}

// libvips' thumbnail of the bytes, evaluated into memory (red, green, blue);
// the caller frees the result with g_free. Null on failure.
std::uint8_t* vipsThumbnail(const std::vector<std::uint8_t>& jpeg, std::size_t* size)
{
    VipsImage* out = nullptr;
    if (vips_thumbnail_buffer(const_cast<std::uint8_t*>(jpeg.data()), jpeg.size(), &out, kFitWidth, "height",
            kFitHeight, nullptr)
        != 0)
        return nullptr;
    auto* bytes = static_cast<std::uint8_t*>(vips_image_write_to_memory(out, size));
    g_object_unref(out);
    return bytes;
}

void BM_VipsFit(benchmark::State& state, Photo p, int threads)
{
    const auto& jpeg = jpegOf(p);
    vips_concurrency_set(threads);
    for (auto _ : state) {
        std::size_t size = 0;
        std::uint8_t* bytes = vipsThumbnail(jpeg, &size);
        benchmark::DoNotOptimize(bytes);
        g_free(bytes);
    }
    vips_concurrency_set(0);
    setRate(state, p);
}

// A row of 4000 pixels of each row code, from random bytes.
struct RowCode {
    const char* name;
    int code;
};
constexpr RowCode kRowCodes[] = { { "grey8", kRowGrey8 }, { "rgb24", kRowRgb24 }, { "bgr24", kRowBgr24 },
    { "index8-bgrx", kRowIndex8Bgrx }, { "index8-rgb", kRowIndex8Rgb }, { "index8-rgb-keyed", kRowIndex8RgbKeyed },
    { "fill", kRowFillPaletteColor }, { "bgrx32", kRowBgrx32 }, { "rgb555", kRowRgb555 },
    { "index4-bgrx", kRowIndex4Bgrx }, { "index1-bgrx", kRowIndex1Bgrx }, { "bgra32", kRowBgra32 } };
constexpr int kRowWidth = 4000;

void BM_Rows(benchmark::State& state, RowCode c, ConvertRowFn convert)
{
    std::vector<std::uint8_t> source(kRowWidth * 4), palette(256 * 4), row(kRowWidth * 4);
    std::uint32_t noise = 99;
    for (auto* bytes : { &source, &palette })
        for (auto& b : *bytes) {
            noise = noise * 1664525u + 1013904223u;
            b = static_cast<std::uint8_t>(noise >> 24);
        }
    for (auto _ : state) {
        convert(row.data(), source.data(), c.code, kRowWidth, 0, palette.data(), 7);
        benchmark::ClobberMemory();
    }
    state.counters["MP/s"] = benchmark::Counter(kRowWidth / 1e6 * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}

struct Difference {
    int max = 0;
    double mean = 0;
};

// Per colour channel between two pictures of one size: a with blue, green,
// red, alpha bytes at pitch aPitch, b with bStep bytes a pixel in the order
// that bOrder gives for blue, green, red.
Difference difference(const std::uint8_t* a, int aPitch, const std::uint8_t* b, int bPitch, int bStep,
    const int (&bOrder)[3], int width, int height)
{
    Difference d;
    double sum = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* pa = a + static_cast<std::ptrdiff_t>(y) * aPitch + x * 4;
            const std::uint8_t* pb = b + static_cast<std::ptrdiff_t>(y) * bPitch + x * bStep;
            for (int c = 0; c < 3; ++c) {
                const int e = std::abs(pa[c] - pb[bOrder[c]]);
                d.max = std::max(d.max, e);
                sum += e;
            }
        }
    d.mean = sum / (3.0 * width * height);
    return d;
}

constexpr int kBgr[3] = { 0, 1, 2 };
constexpr int kRgb[3] = { 2, 1, 0 };

// The scale (in eighths) that libjpeg's DCT scaling would take to reach at
// least width by height from the photo: the smallest that is large enough.
unsigned dctScaleFor(const Photo& p, int width, int height)
{
    for (unsigned m = 1; m < 8; ++m)
        if (static_cast<long long>(p.width) * m / 8 >= width && static_cast<long long>(p.height) * m / 8 >= height)
            return m;
    return 8;
}

// The road that DCT scaling would take against the full decode: libjpeg's
// decode at the smallest scale that keeps the target size (and at the
// doubled scales above it), then the same resampler, compared with the full
// decode and the resampler.
Difference dctScaledFit(const Photo& p, unsigned m, int width, int height, Picture* reduced)
{
    const auto bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    std::vector<std::uint8_t> full(bytes), scaled(bytes);
    Picture whole = vuzoDecode(jpegOf(p));
    *reduced = decodeWithLibjpeg(jpegOf(p), m, true);
    if (!whole.pixels || !reduced->pixels
        || !zoomImage(whole.pixels.get(), whole.width, whole.height, whole.pitch, 4, full.data(), width, height,
            width * 4, 4)
        || !zoomImage(reduced->pixels.get(), reduced->width, reduced->height, reduced->pitch, 4, scaled.data(), width,
            height, width * 4, 4))
        return { 256, 256 };
    return difference(full.data(), width * 4, scaled.data(), width * 4, 4, kBgr, width, height);
}

void printDctScaling()
{
    struct Fit {
        Photo photo;
        int width, height;
    } fits[] = { { kPhotos[0], 640, 480 }, { kPhotos[0], 160, 120 }, { kPhotos[1], 640, 480 }, { kPhotos[1], 160, 120 } };
    std::printf("DCT scaling then resampling, against the full decode then resampling (per colour channel):\n");
    for (const auto& f : fits)
        for (unsigned m = dctScaleFor(f.photo, f.width, f.height); m < 8; m *= 2) {
            Picture reduced;
            const Difference d = dctScaledFit(f.photo, m, f.width, f.height, &reduced);
            std::printf("  %s to %dx%d through %u/8 (%dx%d): max %d, mean %.2f\n", f.photo.name, f.width, f.height, m,
                reduced.width, reduced.height, d.max, d.mean);
        }
}

// How far the pictures that the references make lie from the system's own:
// the references must do the same work for the ratios to mean anything, and
// a DCT-scaled decode must stay near the full decode it would stand in for.
void printAgreement()
{
    std::printf("JPEG files:");
    for (const auto& p : kPhotos)
        std::printf("  %s %dx%d %zu bytes", p.name, p.width, p.height, jpegOf(p).size());
    std::printf("\n");
    for (const auto& p : kPhotos) {
        Picture ours = vuzoDecode(jpegOf(p));
        Picture theirs = libjpegDecode(jpegOf(p));
        bool same = ours.width == theirs.width && ours.height == theirs.height;
        for (int y = 0; same && y < ours.height; ++y)
            same = std::equal(ours.pixels.get() + static_cast<std::ptrdiff_t>(y) * ours.pitch,
                ours.pixels.get() + static_cast<std::ptrdiff_t>(y) * ours.pitch + ours.width * 4,
                theirs.pixels.get() + static_cast<std::ptrdiff_t>(y) * theirs.pitch);
        std::printf("decode %s: vuzo's pixels %s libjpeg's\n", p.name, same ? "are" : "are NOT");
    }
    const auto& jpeg = jpegOf(kFitSource);
    ImageSurface fitted;
    if (!vuzoFit(jpeg, &fitted) || fitted.getDesc()->width != kFitWidth || fitted.getDesc()->height != kFitHeight) {
        std::printf("the fit failed\n");
        return;
    }
    const std::uint8_t* ours = fitted.lock();
    const int oursPitch = fitted.getDesc()->pitch;
    std::size_t size = 0;
    if (std::uint8_t* vips = vipsThumbnail(jpeg, &size)) {
        if (size == std::size_t { kFitWidth } * kFitHeight * 3) {
            const Difference d = difference(ours, oursPitch, vips, kFitWidth * 3, 3, kRgb, kFitWidth, kFitHeight);
            std::printf("fit %dx%d: libvips' thumbnail lies from vuzo's by max %d, mean %.2f per channel\n", kFitWidth,
                kFitHeight, d.max, d.mean);
        }
        g_free(vips);
    }
    fitted.unlock();
    printDctScaling();
}

class DecodeRatios : public RatioReporter {
protected:
    void printRatios() override
    {
        std::printf("\nratio = reference time / vuzo time (above 1: vuzo is faster)\n");
        for (const auto& p : kPhotos) {
            const std::string size = p.name;
            std::printf("decode %-5s vs libjpeg %.3g\n", p.name,
                find("decode/libjpeg/" + size) / find("decode/vuzo/" + size));
        }
        std::printf("row conversions vs the plain reference:");
        for (const auto& c : kRowCodes)
            std::printf(" %s %.3g", c.name, find(std::string("rows/plain/") + c.name) / find(std::string("rows/vuzo/") + c.name));
        std::printf("\n");
        const double ours = find("fit/vuzo");
        std::printf("fit %s to %dx%d  vs libvips' thumbnail: one thread %.3g, its thread pool %.3g\n", kFitSource.name,
            kFitWidth, kFitHeight, find("fit/vips-thumbnail-1-thread") / ours, find("fit/vips-thumbnail-threads") / ours);
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (VIPS_INIT(argv[0]) != 0)
        return 1;
    // Every call must do its work: no results kept between calls.
    vips_cache_set_max(0);
    for (const auto& p : kPhotos) {
        const std::string size = p.name;
        benchmark::RegisterBenchmark(("decode/vuzo/" + size).c_str(), BM_Decode, p, vuzoDecode)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("decode/libjpeg/" + size).c_str(), BM_Decode, p, libjpegDecode)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("fit/vuzo", BM_VuzoFit, kFitSource)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("fit/vips-thumbnail-1-thread", BM_VipsFit, kFitSource, 1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("fit/vips-thumbnail-threads", BM_VipsFit, kFitSource, 0)
        ->Unit(benchmark::kMillisecond);
    for (const auto& c : kRowCodes) {
        benchmark::RegisterBenchmark((std::string("rows/vuzo/") + c.name).c_str(), BM_Rows, c, convertDecodedRow)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("rows/plain/") + c.name).c_str(), BM_Rows, c,
            convertDecodedRowReference)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    printAgreement();
    DecodeRatios reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    vips_shutdown();
    return 0;
}
