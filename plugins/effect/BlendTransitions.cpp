/*
 * Each task frames its two sources against the target, turns progress into a weight or a
 * threshold, and fills the target row by row. The cut copies one picture, the fades blend by one
 * weight for the whole frame, and the dissolve picks a source for each pixel or square by hashing
 * its position. Nothing is kept between frames, so a frame depends only on its arguments. The
 * dissolve takes its two settings from the state that paramsDissolve packs; the others ignore
 * theirs.
 */
#include "plugins/effect/BlendTransitions.h"

#include "plugins/effect/EffectParams.h"
#include "plugins/effect/NoiseHash.h"
#include "plugins/effect/Picture.h"
#include "plugins/effect/PixelBlend.h"
#include "plugins/effect/PixelRows.h"
#include "plugins/effect/Progress.h"

#include <algorithm>
#include <cstdint>

namespace {

// paramOf reads these by position, 0 for cell and 1 for seed, so a new parameter belongs at the
// end and the closing count must grow with it.
const ParamSchema kDissolve = { { { "cell", 1, 64, 1 }, { "seed", 0, 65535, 11 } }, 2 };

// Rows of a over b with weight w of b; copies at the two ends.
void blendPictures(const FramedPair& f, const Picture& a, const Picture& b, std::uint32_t w)
{
    // The end frames are plain copies, so they match their source exactly and skip the blending.
    if (w == 0 || w >= kWeightOne) {
        copyPicture(f.target, w == 0 ? a : b);
        return;
    }
    const int width = f.target.width;
    for (int y = 0; y < f.target.height; ++y)
        blendRows(f.target.row(y), a.row(y), b.row(y), width, w);
}

// Pixels of one colour to mix with, a row's worth at a time.
constexpr int kRun = 512;

// The picture with every pixel mixed towards colour by w.
void towards(const Picture& target, const Picture& source, std::uint32_t colour, std::uint32_t w)
{
    // A fixed stack buffer stands in for a second picture of one colour, whatever the target's
    // width. A row of 1920 pixels is done in runs of 512, 512, 512 and 384.
    std::uint32_t plain[kRun];
    std::fill(plain, plain + kRun, colour);
    const int width = target.width;
    for (int y = 0; y < target.height; ++y)
        for (int x = 0; x < width; x += kRun)
            blendRows(target.row(y) + x, source.row(y) + x, plain, std::min(kRun, width - x), w);
}

void through(float progress, const RendererDesc* target, const RendererDesc* from, const RendererDesc* to,
    std::uint32_t colour)
{
    const FramedPair f = frameSources(pictureOf(target), pictureOf(from), pictureOf(to));
    const float p = clampProgress(progress);
    // Each half of the run uses the full weight range. Progress 0.25 mixes the outgoing picture
    // half way to the colour, and 0.75 mixes the incoming one by the same amount. Exactly 0.5
    // falls in the second branch, so the pictures swap where the colour is at its strongest.
    if (p < 0.5f)
        towards(f.target, f.from, colour, weightOf(p * 2.0f));
    else
        towards(f.target, f.to, colour, kWeightOne - weightOf(p * 2.0f - 1.0f));
}

// Single pixels: a mask per pixel instead of a branch, so that the row vectorises.
void dissolvePixels(const FramedPair& f, std::uint32_t threshold, std::uint32_t seed)
{
    for (int y = 0; y < f.target.height; ++y) {
        std::uint32_t* out = f.target.row(y);
        const std::uint32_t *a = f.from.row(y), *b = f.to.row(y);
        // The row number is hashed with the seed first, so that rows do not repeat one another's
        // pattern. Progress takes no part in the hash: a pixel that has turned stays turned as the
        // threshold rises.
        const std::uint32_t rowSeed = mixBits(static_cast<std::uint32_t>(y), seed);
        const int width = f.target.width;
        for (int x = 0; x < width; ++x) {
            // A true comparison gives 0u - 1, all bits set, and picks b; a false one gives 0 and
            // keeps a.
            const std::uint32_t turned = 0u - ((mixBits(static_cast<std::uint32_t>(x) ^ rowSeed) & 0xFFFFu) < threshold);
            out[x] = (b[x] & turned) | (a[x] & ~turned);
        }
    }
}

// The same choice as dissolvePixels, made once per square from its column and row number. Needs
// cell to be at least 1, since both loops advance by it.
void dissolveCells(const FramedPair& f, std::uint32_t threshold, std::uint32_t seed, int cell)
{
    for (int y0 = 0, cy = 0; y0 < f.target.height; y0 += cell, ++cy) {
        const int y1 = std::min(y0 + cell, f.target.height);
        const std::uint32_t rowSeed = mixBits(static_cast<std::uint32_t>(cy), seed);
        for (int x0 = 0, cx = 0; x0 < f.target.width; x0 += cell, ++cx) {
            // Squares at the right and bottom edges are cut to fit: with cell 64 and width 100 the
            // second one is 36 wide.
            const int n = std::min(cell, f.target.width - x0);
            const bool turned = (mixBits(static_cast<std::uint32_t>(cx) ^ rowSeed) & 0xFFFFu) < threshold;
            const Picture& s = turned ? f.to : f.from;
            for (int y = y0; y < y1; ++y)
                std::copy(s.row(y) + x0, s.row(y) + x0 + n, f.target.row(y) + x0);
        }
    }
}

} // namespace

extern "C" {

void transitionCut(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to)
{
    const FramedPair f = frameSources(pictureOf(target), pictureOf(from), pictureOf(to));
    copyPicture(f.target, clampProgress(progress) < 0.5f ? f.from : f.to);
}

void transitionFade(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to)
{
    const FramedPair f = frameSources(pictureOf(target), pictureOf(from), pictureOf(to));
    blendPictures(f, f.from, f.to, weightOf(clampProgress(progress)));
}

void transitionThroughBlack(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to)
{
    through(progress, target, from, to, kOpaqueBlack);
}

void transitionThroughWhite(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to)
{
    through(progress, target, from, to, kOpaqueWhite);
}

EffectState paramsDissolve(const RendererDesc*, const char* param)
{
    return readParams(param, kDissolve);
}

void transitionDissolve(EffectState state, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to)
{
    const FramedPair f = frameSources(pictureOf(target), pictureOf(from), pictureOf(to));
    if (!f.target)
        return;
    // Hashes are 16 bits: at 1 every one lies below the threshold, at 0 none.
    const auto threshold = static_cast<std::uint32_t>(clampProgress(progress) * 65536.0f + 0.5f);
    const int cell = paramOf(state, kDissolve, 0);
    const auto seed = static_cast<std::uint32_t>(paramOf(state, kDissolve, 1));
    // Both paths choose alike for a cell of 1; the pixel loop is just the quicker way to do it.
    if (cell == 1)
        dissolvePixels(f, threshold, seed);
    else
        dissolveCells(f, threshold, seed, cell);
}

} // extern "C"
