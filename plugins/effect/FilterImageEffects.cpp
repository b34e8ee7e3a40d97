#include "plugins/effect/FilterImageEffects.h"

#include "plugins/effect/EffectParams.h"
#include "plugins/effect/MappedDraw.h"
#include "plugins/effect/Picture.h"
#include "plugins/effect/PixelBlend.h"
#include "plugins/effect/PixelRows.h"
#include "plugins/effect/Progress.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

namespace {

const ParamSchema kMosaic = { { { "block", 2, 128, 32 } }, 1 };
constexpr int kMaxBlur = 32;
const ParamSchema kBlur = { { { "radius", 1, kMaxBlur, 10 } }, 1 };
const ParamSchema kWave = { { { "amplitude", 0, 64, 4 }, { "lift", 0, 64, 0 }, { "waves", 1, 16, 3 } }, 3 };

// One block of the mosaic: its pixels' mean over the block. Each row's
// pixels add up in two 16-bit lanes a word (blocks are at most 128 wide).
void mosaicBlock(const Framed& f, int x0, int y0, int x1, int y1)
{
    std::uint32_t sums[4] = {};
    for (int y = y0; y < y1; ++y) {
        const std::uint32_t* in = f.source.row(y);
        std::uint32_t rb = 0, ag = 0;
        for (int x = x0; x < x1; ++x) {
            rb += in[x] & 0x00FF00FFu;
            ag += (in[x] >> 8) & 0x00FF00FFu;
        }
        sums[0] += rb & 0xFFFFu;
        sums[1] += ag & 0xFFFFu;
        sums[2] += rb >> 16;
        sums[3] += ag >> 16;
    }
    const auto count = static_cast<std::uint32_t>((x1 - x0) * (y1 - y0));
    std::uint32_t mean = 0;
    for (int i = 0; i < 4; ++i)
        mean |= (sums[i] / count) << (8 * i);
    for (int y = y0; y < y1; ++y)
        std::fill(f.target.row(y) + x0, f.target.row(y) + x1, mean);
}

// The first block edge at or before 0 of blocks of size b laid out from the middle of a side.
int firstEdge(int side, int b)
{
    const int at = (side / 2) % b;
    return at == 0 ? 0 : at - b;
}

// Pixels per pass of the vertical blur.
constexpr int kBlurStrip = 64;

// The means of the blur: sums of at most 2 * kMaxBlur + 1 bytes fit 16 bits,
// and sum * inverse / 2^16 rounds down to the mean (inverse rounded up
// keeps a run of 255s at 255).
std::uint16_t blurInverse(int r)
{
    const int n = 2 * r + 1;
    return static_cast<std::uint16_t>((65536 + n - 1) / n);
}

std::uint8_t meanOf(std::uint16_t sum, std::uint16_t inverse)
{
    return static_cast<std::uint8_t>((static_cast<std::uint32_t>(sum) * inverse) >> 16);
}

// The vertical pass, source into target: each pixel the mean of the 2r + 1
// pixels about it in its column (edges repeated). The sums run per byte of
// a strip of rows, which vectorises.
void blurColumns(const Framed& f, int r, std::uint16_t inverse)
{
    const int h = f.source.height;
    auto bytesAt = [](const Picture& p, int y, int x) { return reinterpret_cast<std::uint8_t*>(p.row(y) + x); };
    auto clampRow = [h](int y) { return std::clamp(y, 0, h - 1); };
    for (int x0 = 0; x0 < f.target.width; x0 += kBlurStrip) {
        const int bytes = 4 * std::min(kBlurStrip, f.target.width - x0);
        std::uint16_t sums[4 * kBlurStrip] = {};
        for (int k = -r; k <= r; ++k) {
            const std::uint8_t* in = bytesAt(f.source, clampRow(k), x0);
            for (int j = 0; j < bytes; ++j)
                sums[j] = static_cast<std::uint16_t>(sums[j] + in[j]);
        }
        for (int y = 0; y < h; ++y) {
            std::uint8_t* __restrict out = bytesAt(f.target, y, x0);
            const std::uint8_t* leaving = bytesAt(f.source, clampRow(y - r), x0);
            const std::uint8_t* coming = bytesAt(f.source, clampRow(y + r + 1), x0);
            for (int j = 0; j < bytes; ++j) {
                out[j] = meanOf(sums[j], inverse);
                sums[j] = static_cast<std::uint16_t>(sums[j] + coming[j] - leaving[j]);
            }
        }
    }
}

// Pixels of a row that the horizontal pass sums at once.
constexpr int kBlurRun = 2048;

// The horizontal pass in place, a run of a row at a time: the run's pixels
// as they were, with r more at each end (the edge pixels repeated past the
// row's ends), summed up byte by byte, so that each window's sum is the
// difference of two running sums (16-bit arithmetic wraps, the difference
// does not).
void blurRow(std::uint32_t* row, int w, int r, std::uint16_t inverse)
{
    std::uint32_t was[kBlurRun + 2 * kMaxBlur];
    std::uint32_t before[kMaxBlur]; // the r pixels before the run, as they were
    std::uint16_t running[4 * (kBlurRun + 2 * kMaxBlur + 1)];
    for (int x0 = 0; x0 < w; x0 += kBlurRun) {
        const int n = std::min(kBlurRun, w - x0);
        for (int i = 0; i < r; ++i) {
            was[i] = x0 - r + i < 0 ? row[0] : before[i];
            was[r + n + i] = x0 + n + i < w ? row[x0 + n + i] : row[w - 1];
        }
        std::memcpy(was + r, row + x0, static_cast<std::size_t>(n) * 4);
        std::memcpy(before, was + n, static_cast<std::size_t>(r) * 4);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(was);
        const int total = 4 * (n + 2 * r);
        running[0] = running[1] = running[2] = running[3] = 0;
        for (int j = 0; j < total; ++j)
            running[j + 4] = static_cast<std::uint16_t>(running[j] + bytes[j]);
        auto* __restrict out = reinterpret_cast<std::uint8_t*>(row + x0);
        const int window = 4 * (2 * r + 1);
        for (int j = 0; j < 4 * n; ++j)
            out[j] = meanOf(static_cast<std::uint16_t>(running[j + window] - running[j]), inverse);
    }
}

} // namespace

extern "C" {

EffectState paramsMosaic(const RendererDesc*, const char* param)
{
    return readParams(param, kMosaic);
}

void imageMosaic(EffectState state, float progress, unsigned, const RendererDesc* target, const RendererDesc* source)
{
    const Framed f = frameSource(pictureOf(target), pictureOf(source));
    if (!f.target)
        return;
    const double left = 1.0 - within(clampProgress(progress), 0.0, 0.7);
    const int b = std::max(1, roundToInt(paramOf(state, kMosaic, 0) * left * left));
    if (b == 1) {
        copyPicture(f.target, f.source);
        return;
    }
    const int w = f.target.width, h = f.target.height;
    for (int y = firstEdge(h, b); y < h; y += b)
        for (int x = firstEdge(w, b); x < w; x += b)
            mosaicBlock(f, std::max(x, 0), std::max(y, 0), std::min(x + b, w), std::min(y + b, h));
}

EffectState paramsBlur(const RendererDesc*, const char* param)
{
    return readParams(param, kBlur);
}

void imageBlurIn(EffectState state, float progress, unsigned, const RendererDesc* target, const RendererDesc* source)
{
    const Framed f = frameSource(pictureOf(target), pictureOf(source));
    if (!f.target)
        return;
    const double left = 1.0 - within(clampProgress(progress), 0.0, 0.6);
    const int r = roundToInt(paramOf(state, kBlur, 0) * left);
    if (r == 0) {
        copyPicture(f.target, f.source);
        return;
    }
    const std::uint16_t inverse = blurInverse(r);
    blurColumns(f, r, inverse);
    for (int y = 0; y < f.target.height; ++y)
        blurRow(f.target.row(y), f.target.width, r, inverse);
}

EffectState paramsWave(const RendererDesc*, const char* param)
{
    return readParams(param, kWave);
}

void imageWave(EffectState state, float, unsigned timeMs, const RendererDesc* target, const RendererDesc* source)
{
    const Framed f = frameSource(pictureOf(target), pictureOf(source));
    if (!f.target)
        return;
    // Amplitudes are pixels of a picture 480 pixels high.
    const double scale = f.target.height / 480.0;
    const double amplitude = paramOf(state, kWave, 0) * scale, lift = paramOf(state, kWave, 1) * scale;
    const double waves = paramOf(state, kWave, 2);
    // One cycle a second; the time wraps every 1000 s without a jump.
    const double phase = 2.0 * std::numbers::pi * ((timeMs % 1000000u) / 1000.0);
    const double perRow = 2.0 * std::numbers::pi * waves / f.target.height;
    const int w = f.target.width;
    std::uint32_t upper[256], lower[256];
    for (int y = 0; y < f.target.height; ++y) {
        const double shift = amplitude * std::sin(perRow * y + phase);
        const double from = std::clamp(y + lift * std::sin(perRow * 0.7 * y - phase * 1.3), 0.0,
            static_cast<double>(f.source.height - 1));
        const int y0 = floorToInt(from);
        const std::uint32_t wy = weightOf(static_cast<float>(from - y0));
        std::uint32_t* out = f.target.row(y);
        const bool mix = wy && y0 + 1 < f.source.height;
        for (int x = 0; x < w; x += 256) {
            const int n = std::min(256, w - x);
            if (!mix) {
                sampleShiftedRow(out + x, n, f.source.row(y0), f.source.width, x + shift);
                continue;
            }
            sampleShiftedRow(upper, n, f.source.row(y0), f.source.width, x + shift);
            sampleShiftedRow(lower, n, f.source.row(y0 + 1), f.source.width, x + shift);
            blendRows(out + x, upper, lower, n, wy);
        }
    }
}

} // extern "C"
