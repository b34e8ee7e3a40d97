/*
 * Each image effect here writes a recoloured copy of the source picture into the target. An effect
 * turns progress or time into a few numbers, then eachRun frames the two pictures and hands the
 * effect's lambda one stretch of a row at a time, which it fills through scratch rows on the
 * stack. Nothing is kept between calls: the random look of the film comes from hashes of the frame
 * number, the seed and a position, so the same time gives the same picture. Old film also builds
 * tables first and draws its scratches over the finished rows.
 */
#include "plugins/effect/ToneImageEffects.h"

#include "plugins/effect/EffectParams.h"
#include "plugins/effect/NoiseHash.h"
#include "plugins/effect/Picture.h"
#include "plugins/effect/PixelBlend.h"
#include "plugins/effect/PixelRows.h"
#include "plugins/effect/Progress.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Pixels handed to a tone at a time, so that its scratch rows fit the stack.
constexpr int kRun = 512;

// Runs tone(out, in, n, x, y, frame) over the framed picture in runs of at
// most kRun pixels; the frame.
template<typename Tone>
Framed eachRun(const RendererDesc* target, const RendererDesc* source, Tone tone)
{
    // The target's size drives the loops. In a row 1300 pixels wide the tone gets x = 0, 512 and
    // 1024 with n = 512, 512 and 276, so a tone must go by n and not count on full runs.
    const Framed f = frameSource(pictureOf(target), pictureOf(source));
    const int w = f.target.width, h = f.target.height;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; x += kRun)
            tone(f.target.row(y) + x, f.source.row(y) + x, std::min(kRun, w - x), x, y, f);
    // imageOldFilm draws over the rows just written and needs the frame for it; the other callers
    // drop it.
    return f;
}

void copyFramed(const RendererDesc* target, const RendererDesc* source)
{
    const Framed f = frameSource(pictureOf(target), pictureOf(source));
    copyPicture(f.target, f.source);
}

// Mixes every pixel with one colour: weight of the picture w.
void fromColour(float progress, const RendererDesc* target, const RendererDesc* source, std::uint32_t colour)
{
    const std::uint32_t w = weightOf(static_cast<float>(within(clampProgress(progress), 0.0, 0.4)));
    // One run of the colour serves the whole picture, since n is at most kRun.
    std::uint32_t plain[kRun];
    std::fill(plain, plain + kRun, colour);
    eachRun(target, source, [w, &plain](std::uint32_t* out, const std::uint32_t* in, int n, int, int, const Framed&) {
        blendRows(out, plain, in, n, w);
    });
}

// An entry's position is the index that paramOf takes in imageOldFilm: 0 for the grain, 1 for the
// seed. Reordering the entries means changing those calls too.
const ParamSchema kFilm = { { { "grain", 0, 96, 24 }, { "seed", 0, 65535, 3 } }, 2 };

// The film's frame rate for its grain, flicker and scratches.
constexpr unsigned kFilmFrameMs = 42;

// Grain values that rows read at offsets of their own, made anew each frame.
constexpr int kGrainRun = 4096;

// Two scratches at most, each in about half of the frames.
void drawScratches(const Framed& f, std::uint32_t frame, std::uint32_t seed)
{
    for (std::uint32_t i = 0; i < 2; ++i) {
        // The hash depends on the frame, the seed and the scratch's number alone, so a scratch
        // keeps its column for as long as the frame lasts.
        const std::uint32_t h = mixBits(frame, seed, i);
        if (h & 1)
            continue;
        const int x = static_cast<int>(unitOf(h) * f.target.width);
        for (int y = 0; y < f.target.height; ++y) {
            std::uint32_t* p = f.target.row(y) + x;
            *p = blendPixel(*p, kOpaqueWhite, 96);
        }
    }
}

// The sepia pixel of each grey level, and the grain of one frame.
struct FilmTables {
    // Indexed by a grey level from 0 to 255. Only the low 24 bits are used, as the alpha comes
    // from the scene.
    std::uint32_t tone[256];
    // Signed steps in grey levels, added before the lookup in tone.
    std::int16_t grain[kGrainRun];
};

void makeFilmTables(FilmTables* t, std::uint32_t grain, std::uint32_t frame, std::uint32_t seed)
{
    for (std::uint32_t g = 0; g < 256; ++g) {
        // Repeats the level in the three colour bytes: 0x80 becomes 0x00808080.
        const std::uint32_t level = g * 0x00010101u;
        sepiaRow(&t->tone[g], &level, 1);
    }
    // The low 16 bits of the hash scale to 0..grain, and taking off half of the grain centres the
    // noise about zero: 24 gives -12 to 12, 25 gives -12 to 13, and 0 gives zeros throughout.
    for (int i = 0; i < kGrainRun; ++i)
        t->grain[i] = static_cast<std::int16_t>(
            static_cast<int>(((mixBits(static_cast<std::uint32_t>(i), frame, seed) & 0xFFFFu) * (grain + 1)) >> 16)
            - static_cast<int>(grain / 2));
}

} // namespace

extern "C" {

void imageNull(EffectState, float, unsigned, const RendererDesc* target, const RendererDesc* source)
{
    copyFramed(target, source);
}

void imageOverExposure(EffectState, float progress, unsigned, const RendererDesc* target, const RendererDesc* source)
{
    // Squaring makes the glare fall quickly at first and settle slowly. In the gain below, 64
    // stands for unchanged brightness: e = 1 gives 64 * 3.5 = 224, and e = 0.25 gives 104.
    const double e = std::pow(1.0 - within(clampProgress(progress), 0.0, 0.7), 2.0);
    if (e <= 0) {
        copyFramed(target, source);
        return;
    }
    // Colours up to 3.5 times as bright (the highlights burn out), lifted
    // towards white.
    const auto gain = static_cast<std::uint32_t>(roundToInt(64.0 * (1.0 + 2.5 * e)));
    const std::uint32_t lift = weightOf(static_cast<float>(0.45 * e));
    std::uint32_t white[kRun];
    std::fill(white, white + kRun, kOpaqueWhite);
    eachRun(target, source, [&](std::uint32_t* out, const std::uint32_t* in, int n, int, int, const Framed&) {
        std::uint32_t bright[kRun];
        gainRow(bright, in, n, gain);
        blendRows(out, bright, white, n, lift);
    });
}

void imageFromBlack(EffectState, float progress, unsigned, const RendererDesc* target, const RendererDesc* source)
{
    fromColour(progress, target, source, kOpaqueBlack);
}

void imageFromWhite(EffectState, float progress, unsigned, const RendererDesc* target, const RendererDesc* source)
{
    fromColour(progress, target, source, kOpaqueWhite);
}

void imageGreyToColour(EffectState, float progress, unsigned, const RendererDesc* target, const RendererDesc* source)
{
    // This is the weight of the coloured row, the second one of the blend, so a weight of zero
    // leaves pure grey.
    const std::uint32_t w = weightOf(static_cast<float>(within(clampProgress(progress), 0.1, 0.7)));
    eachRun(target, source, [w](std::uint32_t* out, const std::uint32_t* in, int n, int, int, const Framed&) {
        std::uint32_t grey[kRun];
        greyRow(grey, in, n);
        blendRows(out, grey, in, n, w);
    });
}

void imageSepia(EffectState, float progress, unsigned, const RendererDesc* target, const RendererDesc* source)
{
    // The scene comes first in this blend and the sepia second, the reverse of the grey effect, so
    // a growing weight moves away from the colours.
    const std::uint32_t w = weightOf(static_cast<float>(within(clampProgress(progress), 0.0, 0.3)));
    eachRun(target, source, [w](std::uint32_t* out, const std::uint32_t* in, int n, int, int, const Framed&) {
        std::uint32_t sepia[kRun];
        sepiaRow(sepia, in, n);
        blendRows(out, in, sepia, n, w);
    });
}

void imageVignette(EffectState, float progress, unsigned, const RendererDesc* target, const RendererDesc* source)
{
    const auto strength = static_cast<float>(easeInOut(within(clampProgress(progress), 0.0, 0.5)));
    eachRun(target, source, [strength](std::uint32_t* out, const std::uint32_t* in, int n, int x0, int y,
                                const Framed& f) {
        // Darkening grows with the square of the squared distance from the
        // middle: 70 % at the corners at full strength.
        const float cx = static_cast<float>(f.target.width) * 0.5f, cy = static_cast<float>(f.target.height) * 0.5f;
        // Scales the squared distance so that it reaches 1 at a corner. In a square picture the
        // middle of an edge has d = 0.5, and at full strength keeps 256 - 179.2 * 0.25, or 211
        // parts of 256; the corner keeps 76.
        const float scale = 1.0f / (cx * cx + cy * cy);
        const float dy = static_cast<float>(y) + 0.5f - cy;
        const float k = strength * 0.7f * 256.0f;
        std::uint32_t* __restrict o = out;
        const std::uint32_t* __restrict p = in;
        for (int i = 0; i < n; ++i) {
            // A run may start in the middle of a row, so the column is x0 + i; the half takes the
            // pixel's centre.
            const float dx = static_cast<float>(x0 + i) + 0.5f - cx;
            const float d = (dx * dx + dy * dy) * scale;
            // The floor at zero matters because converting a negative float to an unsigned integer
            // is undefined.
            const float f256 = std::max(0.0f, 256.0f - k * d * d);
            o[i] = scalePixel(p[i], static_cast<std::uint32_t>(f256));
        }
    });
}

EffectState paramsFilm(const RendererDesc*, const char* param)
{
    return readParams(param, kFilm);
}

void imageOldFilm(EffectState state, float, unsigned timeMs, const RendererDesc* target, const RendererDesc* source)
{
    const auto grain = static_cast<std::uint32_t>(paramOf(state, kFilm, 0));
    const auto seed = static_cast<std::uint32_t>(paramOf(state, kFilm, 1));
    // Times 0 to 41 ms are frame 0, 42 to 83 ms frame 1. Grain, flicker and scratches all hash
    // this number, so they change together.
    const std::uint32_t frame = timeMs / kFilmFrameMs;
    // Brightness between 85 % and 100 %, a new value each frame.
    const auto flicker = static_cast<int>(218 + mixBits(frame, seed) % 39);
    FilmTables tables;
    makeFilmTables(&tables, grain, frame, seed);
    const Framed f = eachRun(target, source, [&](std::uint32_t* out, const std::uint32_t* in, int n, int x0, int y,
                                                 const Framed&) {
        std::uint32_t grey[kRun];
        greyRow(grey, in, n);
        // Each row starts at a place of its own in the grain. Adding x0 lets the next run carry on
        // where the last one stopped, so no seam shows every kRun pixels.
        const auto at = static_cast<int>(mixBits(static_cast<std::uint32_t>(y), frame, seed) % kGrainRun) + x0;
        for (int i = 0; i < n; ++i) {
            // A flicker of 256 keeps the grey level, while 218 turns 200 into 170. The mask wraps
            // the index and works only while kGrainRun is a power of two.
            const int g = ((static_cast<int>(grey[i] & 0xFFu) * flicker) >> 8) + tables.grain[(at + i) & (kGrainRun - 1)];
            // Grain can push the level below 0 or above 255, so it is clamped before it indexes
            // the 256 tones.
            out[i] = (in[i] & 0xFF000000u) | (tables.tone[std::clamp(g, 0, 255)] & 0x00FFFFFFu);
        }
    });
    // The scratches blend with what the target already holds, so they must follow the rows; an
    // empty target has no row to draw on.
    if (f.target)
        drawScratches(f, frame, seed);
}

} // extern "C"
