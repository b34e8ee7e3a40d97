// The area operations of the rasterizer: rectangles, XOR rectangles,
// textured quadrilaterals and whole surfaces.

#include "engine/graphics/raster/GDIRasterizer.h"

#include "engine/graphics/raster/PixelRules.h"
#include "engine/graphics/surface/Surface.h"
#include "platform/base/CheckedMath.h"
#include "platform/base/TargetClones.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace {

using Span = GDIRasterizer::Span;
using Quad = GDIRasterizer::Quad;

// Locks a surface for one call when it is not locked already.
class SurfaceLock {
public:
    explicit SurfaceLock(Surface* surface)
        : m_surface(surface)
    {
        if (m_surface && !m_surface->getDesc()->bits) {
            m_surface->lock();
            m_locked = true;
        }
    }
    ~SurfaceLock()
    {
        if (m_locked)
            m_surface->unlock();
    }
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;

private:
    Surface* m_surface;
    bool m_locked = false;
};

bool isWhite(const ColorRGBA& c)
{
    return (c.c[0] & 0xFF) == 255 && (c.c[1] & 0xFF) == 255 && (c.c[2] & 0xFF) == 255;
}

int alphaOf(const ColorRGBA& c)
{
    return c.c[3] & 0xFF;
}

// How a texel coordinate is brought into the texture along one axis.
enum class Address { Clamp, WrapMask, WrapModulo };

// The pixels of a texture, mask or image, addressed within its real width,
// height and pitch whatever its power-of-two shifts say.
struct Sampler {
    const std::uint8_t* top = nullptr;
    std::ptrdiff_t rowStep = 0; // bytes
    int width = 0;
    int height = 0;
    std::uint32_t maskU = 0;
    std::uint32_t maskV = 0;

    // A texel coordinate from a 16.16 position with 0x7FFF added.
    template<Address A>
    static int address(std::int64_t position, int size, std::uint32_t mask)
    {
        const std::int64_t t = position >> 16;
        if constexpr (A == Address::Clamp) {
            // A negative position has a negative t: both clamp to 0.
            return static_cast<int>(std::clamp<std::int64_t>(t, 0, size - 1));
        } else if constexpr (A == Address::WrapMask) {
            return static_cast<int>(static_cast<std::uint64_t>(t) & mask);
        } else {
            const std::int64_t r = t % size;
            return static_cast<int>(r < 0 ? r + size : r);
        }
    }

    std::uint32_t texel(int x, int y) const
    {
        return reinterpret_cast<const std::uint32_t*>(top + y * rowStep)[x];
    }
    std::uint8_t coverage(int x, int y) const { return top[y * rowStep + x]; }
};

// A locked surface as a sampler; false when it has no pixels of the wanted depth.
bool makeSampler(Surface* surface, int bitsPerPixel, Sampler* s)
{
    if (!surface)
        return false;
    const RendererDesc* d = surface->getDesc();
    if (!d->bits || d->bitsPerPixel != bitsPerPixel || d->width <= 0 || d->height <= 0 || d->pitch <= 0)
        return false;
    const int bytes = bitsPerPixel / 8;
    if (d->pitch / bytes < d->width)
        return false;
    s->width = d->width;
    s->height = d->height;
    s->rowStep = d->bottomUp ? -static_cast<std::ptrdiff_t>(d->pitch) : d->pitch;
    s->top = d->bits + (d->bottomUp ? static_cast<std::ptrdiff_t>(d->height - 1) * d->pitch : 0);
    const auto shiftMask = [](int shift) { return GDIRasterizer::wrapMasks[std::clamp(shift, 0, 32)]; };
    s->maskU = shiftMask(d->widthShift);
    s->maskV = shiftMask(d->heightShift);
    return true;
}

// Wrapping masks when the size is the power of two that the shift names,
// else takes the remainder, so a padded or plain surface repeats at its
// real size and is never read outside.
Address addressFor(bool clamp, int size, std::uint32_t mask)
{
    if (clamp)
        return Address::Clamp;
    return static_cast<std::uint64_t>(mask) + 1 == static_cast<std::uint64_t>(size) ? Address::WrapMask
                                                                                   : Address::WrapModulo;
}

// The textured pixel rules: white or coloured modulation, opaque or not.
enum class Rule { WhiteOpaque, White, ColourOpaque, Colour };

Rule ruleFor(const ColorRGBA& c)
{
    const bool white = isWhite(c);
    if (alphaOf(c) == 255)
        return white ? Rule::WhiteOpaque : Rule::ColourOpaque;
    return white ? Rule::White : Rule::Colour;
}

template<Rule R>
void applyTexel(std::uint32_t& d, std::uint32_t s, std::uint32_t colour, int alpha)
{
    const int ta = static_cast<int>(s >> 24);
    if constexpr (R == Rule::WhiteOpaque) {
        if (ta == 255)
            d = 0xFF000000u | s;
        else if (ta != 0)
            d = blendPixel(d, s, ta);
    } else if constexpr (R == Rule::White) {
        d = blendPixel2(d, s, ta * alpha);
    } else if constexpr (R == Rule::ColourOpaque) {
        if (ta == 255)
            d = modulatePixel(s, colour);
        else if (ta != 0)
            d = blendModulated<false>(d, s, colour, ta);
    } else {
        d = blendModulated<true>(d, s, colour, ta * alpha);
    }
}

// The white, opaque rule over a run of texels taken one a pixel: weight 255
// counts as 256 so that it stores the texel and weight 0 keeps the pixel,
// with no branches, so that the loop vectorizes.
VUZO_TARGET_CLONES void whiteOpaqueBlendRun(std::uint32_t* d, const std::uint32_t* s, int n)
{
    for (int i = 0; i < n; ++i) {
        const std::uint32_t ta = s[i] >> 24;
        const std::uint32_t ws = ta + (ta == 255 ? 1u : 0u);
        const std::uint32_t wd = 256 - ws;
        const std::uint32_t rb = (((d[i] & 0x00FF00FFu) * wd + (s[i] & 0x00FF00FFu) * ws) >> 8) & 0x00FF00FFu;
        const std::uint32_t g = (((d[i] & 0x0000FF00u) * wd + (s[i] & 0x0000FF00u) * ws) >> 8) & 0x0000FF00u;
        d[i] = ta == 0 ? d[i] : 0xFF000000u | rb | g;
    }
}

// The rule over the few texels at the ends of a run, one by one.
inline void whiteOpaqueTexels(std::uint32_t* d, const std::uint32_t* s, int n)
{
    for (int i = 0; i < n; ++i)
        applyTexel<Rule::WhiteOpaque>(d[i], s[i], 0, 255);
}

// The same rule over a run read straight from a texture row: blocks of
// opaque texels are stored as they are read, so that an opaque picture
// costs one pass like a copy; the blocks between them are blended. Written
// with vector instructions (a block is one vector), for AVX2 and for the
// SSE2 that every x86-64 has; whiteOpaqueRun chooses once.
[[gnu::target("avx2")]] void whiteOpaqueRunAvx2(std::uint32_t* d, const std::uint32_t* s, int n)
{
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    // Long runs store from a whole vector on: a store across two cache lines costs two.
    const int head = n < 256 ? 0 : static_cast<int>((32 - (reinterpret_cast<std::uintptr_t>(d) & 31)) & 31) / 4;
    whiteOpaqueTexels(d, s, head);
    d += head;
    s += head;
    n -= head;
    const auto* from = reinterpret_cast<const __m256i*>(s);
    auto* to = reinterpret_cast<__m256i*>(d);
    int i = 0;
    // Four vectors a step while they are opaque: the common case of a photo.
    for (; i + 32 <= n; i += 32) {
        const __m256i t0 = _mm256_loadu_si256(from + i / 8), t1 = _mm256_loadu_si256(from + i / 8 + 1);
        const __m256i t2 = _mm256_loadu_si256(from + i / 8 + 2), t3 = _mm256_loadu_si256(from + i / 8 + 3);
        if (!_mm256_testc_si256(_mm256_and_si256(_mm256_and_si256(t0, t1), _mm256_and_si256(t2, t3)), alpha))
            break;
        _mm256_storeu_si256(to + i / 8, t0);
        _mm256_storeu_si256(to + i / 8 + 1, t1);
        _mm256_storeu_si256(to + i / 8 + 2, t2);
        _mm256_storeu_si256(to + i / 8 + 3, t3);
    }
    while (i + 8 <= n) {
        const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        if (_mm256_testc_si256(t, alpha)) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), t);
            i += 8;
            continue;
        }
        int j = i + 8;
        while (j + 8 <= n && !_mm256_testc_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + j)), alpha))
            j += 8;
        whiteOpaqueBlendRun(d + i, s + i, j - i);
        i = j;
    }
    whiteOpaqueTexels(d + i, s + i, n - i);
}

void whiteOpaqueRunSse2(std::uint32_t* d, const std::uint32_t* s, int n)
{
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const auto opaque = [&](int at) {
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + at));
        return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(t, alpha), alpha)) == 0xFFFF;
    };
    int i = 0;
    while (i + 4 <= n) {
        if (opaque(i)) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)));
            i += 4;
            continue;
        }
        int j = i + 4;
        while (j + 4 <= n && !opaque(j))
            j += 4;
        whiteOpaqueBlendRun(d + i, s + i, j - i);
        i = j;
    }
    whiteOpaqueTexels(d + i, s + i, n - i);
}

void whiteOpaqueRun(std::uint32_t* d, const std::uint32_t* s, int n)
{
    using RunFn = void (*)(std::uint32_t*, const std::uint32_t*, int);
    static const RunFn run = __builtin_cpu_supports("avx2") ? whiteOpaqueRunAvx2 : whiteOpaqueRunSse2;
    run(d, s, n);
}

// Whether n texels all have alpha 255.
VUZO_TARGET_CLONES bool opaqueTexels(const std::uint32_t* s, int n)
{
    std::uint32_t opaque = 0xFF000000u;
    for (int i = 0; i < n; ++i)
        opaque &= s[i];
    return opaque == 0xFF000000u;
}

// The white rule with a colour alpha below 255 over a run of texels taken
// one a pixel: d + floor(w * (s - d) / 65536) written as
// (d * (65536 - w) + s * w) >> 16, which vectorizes.
VUZO_TARGET_CLONES void whiteRun(std::uint32_t* d, const std::uint32_t* s, int n, int alpha)
{
    const auto a = static_cast<std::uint32_t>(alpha);
    for (int i = 0; i < n; ++i) {
        const std::uint32_t w = (s[i] >> 24) * a;
        const std::uint32_t wd = 65536 - w;
        const std::uint32_t r = (((d[i] >> 16) & 0xFFu) * wd + ((s[i] >> 16) & 0xFFu) * w) >> 16;
        const std::uint32_t g = (((d[i] >> 8) & 0xFFu) * wd + ((s[i] >> 8) & 0xFFu) * w) >> 16;
        const std::uint32_t b = ((d[i] & 0xFFu) * wd + (s[i] & 0xFFu) * w) >> 16;
        d[i] = 0xFF000000u | r << 16 | g << 8 | b;
    }
}

// Everything a span routine needs besides the span.
struct SpanSource {
    std::uint32_t* row = nullptr; // the target row of the span
    const Sampler* texture = nullptr;
    const Sampler* mask = nullptr;
    std::uint32_t colour = 0;
    int alpha = 255;
    // A pattern fill's cells (the context's), anchored at the target's origin.
    const std::uint8_t* pattern = nullptr;
    int patternWidth = 0;
    int patternHeight = 0;
    std::uint32_t backColour = 0;
};

using SpanFn = void (*)(const SpanSource&, const Span&);

// The rule over a run of texels; the white rules through their vectorized loops.
template<Rule R>
void applyRun(std::uint32_t* to, const std::uint32_t* from, int n, const SpanSource& src)
{
    if constexpr (R == Rule::WhiteOpaque)
        whiteOpaqueRun(to, from, n);
    else if constexpr (R == Rule::White)
        whiteRun(to, from, n, src.alpha);
    else
        for (int i = 0; i < n; ++i)
            applyTexel<R>(to[i], from[i], src.colour, src.alpha);
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return q - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

std::int64_t floorMod(std::int64_t a, std::int64_t b)
{
    return a - floorDiv(a, b) * b;
}

// Narrows [*from, *to) to the pixels k of a span whose position
// p + k * dp (16.16, 0x7FFF added) falls on a texel within [0, size).
void keepInside(std::int64_t p, std::int64_t dp, int size, int* from, int* to)
{
    const std::int64_t limit = static_cast<std::int64_t>(size) * 65536;
    std::int64_t lo = *from, hi = *to;
    // Positions are linear: a span whose ends are inside needs no division.
    const std::int64_t first = p + dp * lo, last = p + dp * (hi - 1);
    if (lo >= hi || (first >= 0 && first < limit && last >= 0 && last < limit))
        return;
    if (dp == 0) {
        if (p < 0 || p >= limit)
            hi = lo;
    } else if (dp > 0) {
        lo = std::max(lo, -floorDiv(p, dp)); // the first k with p + k * dp >= 0
        hi = std::min(hi, -floorDiv(p - limit, dp)); // the first k with p + k * dp >= limit
    } else {
        lo = std::max(lo, floorDiv(p - limit, -dp) + 1);
        hi = std::min(hi, floorDiv(p, -dp) + 1);
    }
    lo = std::clamp<std::int64_t>(lo, *from, *to);
    *from = static_cast<int>(lo);
    *to = static_cast<int>(std::clamp<std::int64_t>(hi, lo, *to));
}

// One texel coordinate stepped along a span. A clamped walk is only used
// where the span stays inside the texture (keepInside), so none of its
// steps clamps; a wrap by remainder takes its one division when it starts.
// No step divides or branches.
template<Address A>
struct TexelWalk {
    std::int64_t p; // 16.16 with 0x7FFF added; within [0, period) for WrapModulo
    std::int64_t dp;
    std::int64_t period;
    std::uint32_t mask;

    TexelWalk(std::int64_t position, std::int64_t step, int size, std::uint32_t wrapMask)
        : p(position)
        , dp(step)
        , period(static_cast<std::int64_t>(size) * 65536)
        , mask(wrapMask)
    {
        if constexpr (A == Address::WrapModulo) {
            p = floorMod(p, period);
            dp = floorMod(dp, period);
        }
    }
    int index() const
    {
        if constexpr (A == Address::WrapMask)
            return static_cast<int>(static_cast<std::uint64_t>(p >> 16) & mask);
        else
            return static_cast<int>(p >> 16);
    }
    void step()
    {
        p += dp;
        if constexpr (A == Address::WrapModulo)
            p -= p >= period ? period : 0;
    }
};

// Pixels [from, to) of a textured span, each texel coordinate brought into
// the texture on its own: the ends of a span that leave a clamped texture.
template<Address AU, Address AV, Rule R>
void addressedTexels(const SpanSource& src, const Span& s, int from, int to)
{
    const Sampler& t = *src.texture;
    std::int64_t u = s.u[0] + 0x7FFF + s.du[0] * from, v = s.v[0] + 0x7FFF + s.dv[0] * from;
    for (int k = from; k < to; ++k, u += s.du[0], v += s.dv[0])
        applyTexel<R>(src.row[s.left + k],
            t.texel(Sampler::address<AU>(u, t.width, t.maskU), Sampler::address<AV>(v, t.height, t.maskV)),
            src.colour, src.alpha);
}

// Pixels [from, to) of a textured span that stays inside the texture or
// wraps. A span along one texture row that steps one texel a pixel lays
// runs of that row on directly, each up to the texture's edge; any other
// gathers its texels a chunk at a time and the rule runs over the chunk.
template<Address AU, Address AV, Rule R>
void walkedTexels(const SpanSource& src, const Span& s, int from, int to)
{
    if (from >= to)
        return;
    const Sampler& t = *src.texture;
    TexelWalk<AU> wu(s.u[0] + 0x7FFF + s.du[0] * from, s.du[0], t.width, t.maskU);
    TexelWalk<AV> wv(s.v[0] + 0x7FFF + s.dv[0] * from, s.dv[0], t.height, t.maskV);
    std::uint32_t* row = src.row + s.left;
    const auto* texels = reinterpret_cast<const std::uint32_t*>(t.top + wv.index() * t.rowStep);
    if (s.dv[0] == 0 && s.du[0] == 65536) {
        for (int x = from; x < to;) {
            const int start = wu.index();
            const int k = std::min(to - x, t.width - start);
            applyRun<R>(row + x, texels + start, k, src);
            wu.p += s.du[0] * k;
            if constexpr (AU == Address::WrapModulo)
                wu.p -= wu.p >= wu.period ? wu.period : 0;
            x += k;
        }
        return;
    }
    // Along one row of a clamped texture the texels of the span lie between
    // those of its ends: when all of those are opaque, the white, opaque rule
    // stores them, so they go straight to the target.
    if constexpr (R == Rule::WhiteOpaque && AU == Address::Clamp) {
        const int first = wu.index();
        const int last = static_cast<int>((wu.p + wu.dp * (to - 1 - from)) >> 16);
        if (s.dv[0] == 0 && opaqueTexels(texels + std::min(first, last), std::abs(last - first) + 1)) {
#pragma GCC unroll 4
            for (int x = from; x < to; ++x, wu.step())
                row[x] = texels[wu.index()];
            return;
        }
    }
    constexpr int kChunk = 64;
    std::uint32_t gathered[kChunk];
    for (int x = from; x < to;) {
        const int k = std::min(kChunk, to - x);
        if (s.dv[0] == 0) {
#pragma GCC unroll 4
            for (int i = 0; i < k; ++i, wu.step())
                gathered[i] = texels[wu.index()];
        } else {
#pragma GCC unroll 4
            for (int i = 0; i < k; ++i, wu.step(), wv.step())
                gathered[i] = t.texel(wu.index(), wv.index());
        }
        applyRun<R>(row + x, gathered, k, src);
        x += k;
    }
}

// A textured span: coordinate set 0 samples the texture. Where a clamped
// axis leaves the texture (only at the span's ends, positions being
// linear) each pixel is clamped on its own; between them the texels are
// walked. Aligned to a cache line so that the speed of its loops does not
// hang on where the linker puts it (bench-fill's scaled slide moved by 8%
// with the placement alone).
template<Address AU, Address AV, Rule R>
[[gnu::aligned(64)]] void textureSpan(const SpanSource& src, const Span& s)
{
    const Sampler& t = *src.texture;
    const int n = s.right - s.left + 1;
    int from = 0, to = n;
    if constexpr (AU == Address::Clamp)
        keepInside(s.u[0] + 0x7FFF, s.du[0], t.width, &from, &to);
    if constexpr (AV == Address::Clamp)
        keepInside(s.v[0] + 0x7FFF, s.dv[0], t.height, &from, &to);
    addressedTexels<AU, AV, R>(src, s, 0, from);
    walkedTexels<AU, AV, R>(src, s, from, to);
    addressedTexels<AU, AV, R>(src, s, to, n);
}

// A textured span through a mask: set 0 samples the texture, set 1 the
// coverage; the weight is texel alpha times coverage (times alpha / 256).
template<Address AU, Address AV, bool White>
void maskedTextureSpan(const SpanSource& src, const Span& s)
{
    const Sampler& t = *src.texture;
    const Sampler& m = *src.mask;
    std::int64_t u = s.u[0] + 0x7FFF, v = s.v[0] + 0x7FFF;
    std::int64_t mu = s.u[1] + 0x7FFF, mv = s.v[1] + 0x7FFF;
    for (int x = s.left; x <= s.right; ++x, u += s.du[0], v += s.dv[0], mu += s.du[1], mv += s.dv[1]) {
        const std::uint32_t texel = t.texel(Sampler::address<AU>(u, t.width, t.maskU),
            Sampler::address<AV>(v, t.height, t.maskV));
        const int coverage = m.coverage(Sampler::address<Address::Clamp>(mu, m.width, 0),
            Sampler::address<Address::Clamp>(mv, m.height, 0));
        int w = static_cast<int>(texel >> 24) * coverage;
        if (src.alpha != 255)
            w = (w * src.alpha) >> 8;
        std::uint32_t& d = src.row[x];
        d = White ? blendPixel2(d, texel, w) : blendModulated<true>(d, texel, src.colour, w);
    }
}

// A colour through a mask sampled with set 0.
template<bool Opaque>
void maskColourSpan(const SpanSource& src, const Span& s)
{
    const Sampler& m = *src.mask;
    std::int64_t u = s.u[0] + 0x7FFF, v = s.v[0] + 0x7FFF;
    for (int x = s.left; x <= s.right; ++x, u += s.du[0], v += s.dv[0]) {
        const int coverage = m.coverage(Sampler::address<Address::Clamp>(u, m.width, 0),
            Sampler::address<Address::Clamp>(v, m.height, 0));
        if (coverage == 0)
            continue;
        std::uint32_t& d = src.row[x];
        if (Opaque)
            d = blendPixel(d, src.colour, coverage);
        else
            d = blendPixel2(d, src.colour, coverage * src.alpha);
    }
}

// The colour alone over a span: stored when opaque, else blended.
template<bool Opaque>
void colourSpan(const SpanSource& src, const Span& s)
{
    std::uint32_t* p = src.row;
    if (Opaque)
        std::fill(p + s.left, p + s.right + 1, src.colour);
    else
        for (int x = s.left; x <= s.right; ++x)
            p[x] = blendPixel(p[x], src.colour, src.alpha);
}

// The pattern's cells over a span, stored as patternPixel gives them.
void patternSpan(const SpanSource& src, const Span& s)
{
    const std::uint8_t* cells = src.pattern + static_cast<std::ptrdiff_t>(s.y % src.patternHeight) * src.patternWidth;
    for (int x = s.left; x <= s.right; ++x)
        src.row[x] = patternPixel(cells[x % src.patternWidth], src.colour, src.backColour);
}

// What a fill draws: the routine families above.
enum class Fill { Texture, MaskedTexture, MaskColour, Colour, Pattern };

constexpr std::size_t kFills = 5, kAddresses = 3, kRules = 4;

constexpr bool isWhiteRule(Rule r)
{
    return r == Rule::WhiteOpaque || r == Rule::White;
}

constexpr bool isOpaqueRule(Rule r)
{
    return r == Rule::WhiteOpaque || r == Rule::ColourOpaque;
}

// Entry i of the routine table: i counts fill, then u and v addressing, then rule.
template<std::size_t I>
constexpr SpanFn spanEntry()
{
    constexpr auto fill = static_cast<Fill>(I / (kAddresses * kAddresses * kRules));
    constexpr auto au = static_cast<Address>(I / (kAddresses * kRules) % kAddresses);
    constexpr auto av = static_cast<Address>(I / kRules % kAddresses);
    constexpr auto rule = static_cast<Rule>(I % kRules);
    if constexpr (fill == Fill::Texture)
        return textureSpan<au, av, rule>;
    else if constexpr (fill == Fill::MaskedTexture)
        return maskedTextureSpan<au, av, isWhiteRule(rule)>;
    else if constexpr (fill == Fill::MaskColour)
        return maskColourSpan<isOpaqueRule(rule)>;
    else if constexpr (fill == Fill::Colour)
        return colourSpan<isOpaqueRule(rule)>;
    else
        return patternSpan;
}

template<std::size_t... I>
constexpr std::array<SpanFn, sizeof...(I)> spanTable(std::index_sequence<I...>)
{
    return { spanEntry<I>()... };
}

constexpr std::array<SpanFn, kFills * kAddresses * kAddresses * kRules> kSpanRoutines
    = spanTable(std::make_index_sequence<kFills * kAddresses * kAddresses * kRules>());

// The one choice of a fill's span routine, made once per call. Addressing
// matters only where a texture is sampled, and the rule only where a colour
// is laid on (masked textures take its whiteness, colours their opacity).
SpanFn spanFor(Fill fill, Address au, Address av, Rule rule)
{
    const auto index = ((static_cast<std::size_t>(fill) * kAddresses + static_cast<std::size_t>(au)) * kAddresses
                           + static_cast<std::size_t>(av))
            * kRules
        + static_cast<std::size_t>(rule);
    return kSpanRoutines[index];
}

// The stage's colour, modulated by the context colour when the context combines them.
ColorRGBA stageColor(const RenderContext& c, const TextureStage& s)
{
    ColorRGBA out = s.color;
    if (c.stageCombine == 1 && c.modulateStageColors)
        for (int i = 0; i < 4; ++i)
            out.c[i] = ((c.color.c[i] * s.color.c[i]) >> 8) & 0xFF;
    return out;
}

// A corner texel coordinate in 16.16: trunc(f * (size - 1)), held to what
// 16.16 interpolation can carry.
std::int32_t texelCorner(float f, int size)
{
    const int t = std::clamp(saturatingToInt(static_cast<double>(f) * (size - 1)), -32768, 32767);
    return t * 65536;
}

// Coordinate set `set` of q spans a whole surface of width x height texels,
// its last texels held as texelCorner holds them.
void wholeSurfaceTexels(GDIRasterizer::Quad* q, int set, int width, int height)
{
    const std::int32_t u = texelCorner(1.0f, width), v = texelCorner(1.0f, height);
    const std::int32_t us[4] = { 0, u, u, 0 }, vs[4] = { 0, 0, v, v };
    std::copy(us, us + 4, q->u[set]);
    std::copy(vs, vs + 4, q->v[set]);
}

int clampToInt(long long v)
{
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// The transform test: the corners still form the same kind of rectangle.
bool staysRectangle(const std::int64_t* x, const std::int64_t* y)
{
    return x[0] == x[3] && x[1] == x[2] && y[0] == y[1] && y[2] == y[3] && x[1] >= x[0] && y[3] >= y[0];
}

// Whether coordinate set 0 of a quadrilateral maps an unturned, unscaled
// rectangle onto the whole of a width x height texture, texel for pixel:
// then scan conversion gives every row of it the steps of a row blit.
bool coversOwnTexels(const Quad& q, int width, int height)
{
    const std::int32_t u = texelCorner(1.0f, width), v = texelCorner(1.0f, height);
    return q.fixed && staysRectangle(q.x, q.y) && q.x[1] - q.x[0] == static_cast<std::int64_t>(width - 1) * 65536
        && q.y[3] - q.y[0] == static_cast<std::int64_t>(height - 1) * 65536 && u == (width - 1) * 65536
        && v == (height - 1) * 65536 && q.u[0][0] == 0 && q.u[0][1] == u && q.u[0][2] == u && q.u[0][3] == 0
        && q.v[0][0] == 0 && q.v[0][1] == 0 && q.v[0][2] == v && q.v[0][3] == v;
}

// A rectangle clipped with inclusive bounds; false when nothing is left.
bool clipRect(const BoundsRect& clip, long long left, long long top, long long right, long long bottom,
    BoundsRect* out)
{
    left = std::max<long long>(left, clip.left);
    top = std::max<long long>(top, clip.top);
    right = std::min<long long>(right, clip.right);
    bottom = std::min<long long>(bottom, clip.bottom);
    if (left > right || top > bottom)
        return false;
    *out = { static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom) };
    return true;
}

// A span's step per pixel, difference / length. The rows of an unturned
// quadrilateral all have the same, so the last quotient is kept: the
// division otherwise costs as much as a few dozen pixels of a copy.
struct StepPerPixel {
    std::int64_t difference = 0;
    int length = 1;
    std::int64_t quotient = 0;

    std::int64_t step(std::int64_t d, int l)
    {
        if (d != difference || l != length) {
            difference = d;
            length = l;
            quotient = d / l;
        }
        return quotient;
    }
};

using RunFn = void (*)(std::uint32_t*, const std::uint32_t*, int, const SpanSource&);

RunFn runFor(Rule rule)
{
    switch (rule) {
    case Rule::WhiteOpaque:
        return applyRun<Rule::WhiteOpaque>;
    case Rule::White:
        return applyRun<Rule::White>;
    case Rule::ColourOpaque:
        return applyRun<Rule::ColourOpaque>;
    default:
        return applyRun<Rule::Colour>;
    }
}

constexpr int kPrefetchedLines = 8;

// The texture of src laid at (x, y), texel for pixel, each clipped row by run.
void ownTexelRows(const RasterTarget& t, const BoundsRect& clip, long long x, long long y, const SpanSource& src,
    RunFn run)
{
    const Sampler& texture = *src.texture;
    BoundsRect r;
    if (!clipRect(clip, x, y, x + texture.width - 1, y + texture.height - 1, &r))
        return;
    const int n = r.right - r.left + 1;
    // The start of the next row is asked for before this one is laid on: a
    // row is a stream of its own, which the processor otherwise finds late
    // (bench-fill's 640 x 480 copy went from about 0.87 to 0.93 of pixman's
    // speed).
    const int lines = std::min(kPrefetchedLines, n * 4 / 64);
    for (int row = r.top; row <= r.bottom; ++row) {
        const std::uint8_t* texels = texture.top + (row - y) * texture.rowStep + (r.left - x) * 4;
        if (row < r.bottom)
            for (int line = 0; line < lines; ++line)
                _mm_prefetch(reinterpret_cast<const char*>(texels + texture.rowStep + line * 64), _MM_HINT_T0);
        run(t.row(row) + r.left, reinterpret_cast<const std::uint32_t*>(texels), n, src);
    }
}

// Row blits of a source (x, y, width, height) at its position: each clipped
// row is a span whose coordinate set 0 walks the source one texel a pixel.
void blitRows(const RasterTarget& t, const BoundsRect& clip, long long x, long long y, int width, int height,
    SpanSource src, SpanFn fn)
{
    BoundsRect r;
    if (!clipRect(clip, x, y, x + width - 1, y + height - 1, &r))
        return;
    for (int row = r.top; row <= r.bottom; ++row) {
        Span s {};
        s.y = row;
        s.left = r.left;
        s.right = r.right;
        s.u[0] = (r.left - x) * 65536;
        s.v[0] = (row - y) * 65536;
        s.du[0] = 65536;
        src.row = t.row(row);
        fn(src, s);
    }
}

} // namespace

template<class SpanFn2>
void GDIRasterizer::scanQuad(const BoundsRect& clip, const Quad& q, SpanFn2&& span)
{
    const int lastRow = std::min(clip.bottom, m_scanlineRows - 1);
    if (lastRow < clip.top)
        return;
    std::int32_t* edge[2] = { m_scanlines[kEdgeX0].data(), m_scanlines[kEdgeX1].data() };
    // Per crossing (a, b) and set: u then v.
    std::int32_t* tex[2][2][2] = {
        { { m_scanlines[kTexU0a].data(), m_scanlines[kTexV0a].data() },
            { m_scanlines[kTexU1a].data(), m_scanlines[kTexV1a].data() } },
        { { m_scanlines[kTexU0b].data(), m_scanlines[kTexV0b].data() },
            { m_scanlines[kTexU1b].data(), m_scanlines[kTexV1b].data() } },
    };
    int first = INT_MAX, last = INT_MIN;
    // A row keeps its leftmost and rightmost crossing: edges share their end
    // rows, so a corner's row meets both of its edges and the far side.
    auto cross = [&](std::int64_t r, std::int32_t x, const std::int64_t (&t)[2][2]) {
        int slot = 0;
        if (edge[0][r] != kEmptyMark) {
            if (edge[1][r] == kEmptyMark)
                slot = 1;
            else {
                const int low = edge[1][r] < edge[0][r] ? 1 : 0;
                if (x < edge[low][r])
                    slot = low;
                else if (x > edge[1 - low][r])
                    slot = 1 - low;
                else
                    return;
            }
        }
        edge[slot][r] = x;
        for (int set = 0; set < q.sets; ++set)
            for (int c = 0; c < 2; ++c)
                tex[slot][set][c][r] = static_cast<std::int32_t>(t[set][c]);
    };
    // Kept well inside int and away from the empty mark.
    auto column = [](std::int64_t x16) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>((x16 + 0x7FFF) >> 16, -(1 << 29), 1 << 29));
    };
    for (int k = 0; k < 4; ++k) {
        int a = k, b = (k + 1) & 3;
        std::int64_t ya = q.fixed ? (q.y[a] + 0x7FFF) >> 16 : q.y[a];
        std::int64_t yb = q.fixed ? (q.y[b] + 0x7FFF) >> 16 : q.y[b];
        if (ya > yb) {
            std::swap(a, b);
            std::swap(ya, yb);
        }
        const std::int64_t xa = q.fixed ? q.x[a] : q.x[a] * 65536;
        const std::int64_t xb = q.fixed ? q.x[b] : q.x[b] * 65536;
        std::int64_t t[2][2], dt[2][2];
        for (int set = 0; set < q.sets; ++set) {
            t[set][0] = q.u[set][a];
            t[set][1] = q.v[set][a];
        }
        if (ya == yb) {
            // An edge along one row gives both its ends, so that a
            // quadrilateral of one row is drawn too.
            if (ya < clip.top || ya > lastRow)
                continue;
            std::int64_t tb[2][2];
            for (int set = 0; set < q.sets; ++set) {
                tb[set][0] = q.u[set][b];
                tb[set][1] = q.v[set][b];
            }
            cross(ya, column(xa), t);
            cross(ya, column(xb), tb);
            first = std::min(first, static_cast<int>(ya));
            last = std::max(last, static_cast<int>(ya));
            continue;
        }
        const std::int64_t rows = yb - ya;
        std::int64_t x = xa;
        const std::int64_t dx = (xb - xa) / rows;
        for (int set = 0; set < q.sets; ++set) {
            dt[set][0] = (q.u[set][b] - static_cast<std::int64_t>(q.u[set][a])) / rows;
            dt[set][1] = (q.v[set][b] - static_cast<std::int64_t>(q.v[set][a])) / rows;
        }
        std::int64_t start = ya;
        const std::int64_t end = std::min<std::int64_t>(yb, lastRow);
        if (start < clip.top) {
            const std::int64_t skip = clip.top - start;
            x = static_cast<std::int64_t>(std::clamp<__int128>(x + static_cast<__int128>(dx) * skip,
                -(__int128 { 1 } << 62), __int128 { 1 } << 62));
            for (int set = 0; set < q.sets; ++set)
                for (int c = 0; c < 2; ++c)
                    t[set][c] += dt[set][c] * skip; // stays between the corner values
            start = clip.top;
        }
        if (start > end)
            continue;
        first = std::min(first, static_cast<int>(start));
        last = std::max(last, static_cast<int>(end));
        for (std::int64_t r = start; r <= end; ++r) {
            cross(r, column(x), t);
            for (int set = 0; set < q.sets; ++set)
                for (int c = 0; c < 2; ++c)
                    t[set][c] += dt[set][c];
            x += dx;
        }
    }
    StepPerPixel steps[2][2];
    for (int r = first; r <= last; ++r) {
        if (edge[0][r] == kEmptyMark)
            continue;
        int near = 0, far = edge[1][r] == kEmptyMark ? 0 : 1;
        if (edge[far][r] < edge[near][r])
            std::swap(near, far);
        Span s {};
        s.y = r;
        s.left = edge[near][r];
        s.right = edge[far][r];
        if (s.right < clip.left || s.left > clip.right)
            continue;
        const int length = s.right - s.left;
        for (int set = 0; set < q.sets; ++set) {
            s.u[set] = tex[near][set][0][r];
            s.v[set] = tex[near][set][1][r];
            if (length > 0) {
                s.du[set] = steps[set][0].step(tex[far][set][0][r] - s.u[set], length);
                s.dv[set] = steps[set][1].step(tex[far][set][1][r] - s.v[set], length);
            }
        }
        if (s.left < clip.left) {
            const int skip = clip.left - s.left;
            for (int set = 0; set < q.sets; ++set) {
                s.u[set] += s.du[set] * skip;
                s.v[set] += s.dv[set] * skip;
            }
            s.left = clip.left;
        }
        s.right = std::min(s.right, clip.right);
        span(s);
    }
    for (int r = first; r <= last; ++r) {
        edge[0][r] = kEmptyMark;
        edge[1][r] = kEmptyMark;
    }
}

void GDIRasterizer::fixedCorners(Quad* q, int x, int y, int width, int height) const
{
    const int right = BoundsRect::inclusiveEnd(x, width);
    const int bottom = BoundsRect::inclusiveEnd(y, height);
    const int cx[4] = { x, right, right, x };
    const int cy[4] = { y, y, bottom, bottom };
    q->fixed = true;
    for (int k = 0; k < 4; ++k) {
        if (context->useTransform && matrix) {
            std::int32_t fx = 0, fy = 0;
            Matrix4::transformToFixed(matrix, &fx, &fy, cx[k], cy[k]);
            q->x[k] = fx;
            q->y[k] = fy;
        } else {
            q->x[k] = static_cast<std::int64_t>(cx[k]) * 65536;
            q->y[k] = static_cast<std::int64_t>(cy[k]) * 65536;
        }
    }
}

void GDIRasterizer::drawRect(int x0, int y0, int x1, int y1, int mode)
{
    if (!context || mode < 0 || mode > 2)
        return;
    std::int64_t qx[4] = { x0, x1, x1, x0 };
    std::int64_t qy[4] = { y0, y0, y1, y1 };
    const bool transformed = context->useTransform && matrix;
    if (transformed)
        for (int k = 0; k < 4; ++k) {
            int tx = 0, ty = 0;
            Matrix4::transformPointTo(matrix, &tx, &ty, static_cast<int>(qx[k]), static_cast<int>(qy[k]));
            qx[k] = tx;
            qy[k] = ty;
        }
    if (dirtyTracking) {
        if (transformed)
            for (int k = 0; k < 4; ++k)
                growDirty(static_cast<int>(qx[k]), static_cast<int>(qy[k]));
        else {
            growDirty(x0, y0);
            growDirty(x1, y1);
        }
    }
    // An empty rectangle fills nothing, turned by the matrix or not.
    if (mode != 1 && (x1 < x0 || y1 < y0))
        return;
    const RasterTarget t = rasterTarget(target);
    BoundsRect clip;
    if (!rasterClip(t, context->effectiveClip, &clip))
        return;
    if (mode == 1) {
        for (int k = 0; k < 4; ++k) {
            int ax = static_cast<int>(qx[k]), ay = static_cast<int>(qy[k]);
            int bx = static_cast<int>(qx[(k + 1) & 3]), by = static_cast<int>(qy[(k + 1) & 3]);
            if (clipLine(clip, &ax, &ay, &bx, &by))
                rasterLine(t, clip, context->color, false, ax, ay, bx, by);
        }
        return;
    }

    // The pattern is anchored at the target's origin; an empty one draws nothing.
    SpanSource src;
    src.colour = packColor(context->color);
    src.alpha = alphaOf(context->color);
    src.pattern = mode == 2 ? context->pattern() : nullptr;
    src.patternWidth = context->patternWidth();
    src.patternHeight = context->patternHeight();
    src.backColour = packColor(context->backColor);
    if (src.pattern && (src.patternWidth <= 0 || src.patternHeight <= 0))
        return;
    const SpanFn fn = spanFor(src.pattern ? Fill::Pattern : Fill::Colour, Address::Clamp, Address::Clamp,
        ruleFor(context->color));
    auto fill = [&](const Span& s) {
        src.row = t.row(s.y);
        fn(src, s);
    };
    if (!transformed || staysRectangle(qx, qy)) {
        BoundsRect r;
        if (!clipRect(clip, qx[0], qy[0], qx[2], qy[2], &r))
            return;
        Span s {};
        s.left = r.left;
        s.right = r.right;
        for (s.y = r.top; s.y <= r.bottom; ++s.y)
            fill(s);
        return;
    }
    Quad q;
    std::copy(qx, qx + 4, q.x);
    std::copy(qy, qy + 4, q.y);
    scanQuad(clip, q, fill);
}

void GDIRasterizer::drawXorRect(int x, int y, int width, int height, int mode)
{
    if (!context || width < 0 || height < 0 || (mode != 0 && mode != 1))
        return;
    const int right = BoundsRect::inclusiveEnd(x, width);
    const int bottom = BoundsRect::inclusiveEnd(y, height);
    std::int64_t qx[4] = { x, right, right, x };
    std::int64_t qy[4] = { y, y, bottom, bottom };
    const bool transformed = context->useTransform && matrix;
    if (transformed)
        for (int k = 0; k < 4; ++k) {
            int tx = 0, ty = 0;
            Matrix4::transformPointTo(matrix, &tx, &ty, static_cast<int>(qx[k]), static_cast<int>(qy[k]));
            qx[k] = tx;
            qy[k] = ty;
        }
    if (dirtyTracking)
        for (int k = 0; k < 4; ++k)
            growDirty(static_cast<int>(qx[k]), static_cast<int>(qy[k]));
    if (mode == 0 && (width == 0 || height == 0))
        return;
    const RasterTarget t = rasterTarget(target);
    BoundsRect clip;
    if (!rasterClip(t, context->effectiveClip, &clip))
        return;
    if (mode == 1) {
        for (int k = 0; k < 4; ++k) {
            int ax = static_cast<int>(qx[k]), ay = static_cast<int>(qy[k]);
            int bx = static_cast<int>(qx[(k + 1) & 3]), by = static_cast<int>(qy[(k + 1) & 3]);
            if (clipLine(clip, &ax, &ay, &bx, &by))
                rasterXorLine(t, ax, ay, bx, by);
        }
        return;
    }
    auto invert = [&](int row, int from, int to) {
        std::uint32_t* p = t.row(row);
        for (int px = from; px <= to; ++px)
            p[px] ^= 0x00FFFFFFu;
    };
    if (!transformed || staysRectangle(qx, qy)) {
        BoundsRect r;
        if (clipRect(clip, qx[0], qy[0], qx[2], qy[2], &r))
            for (int row = r.top; row <= r.bottom; ++row)
                invert(row, r.left, r.right);
        return;
    }
    Quad q;
    std::copy(qx, qx + 4, q.x);
    std::copy(qy, qy + 4, q.y);
    scanQuad(clip, q, [&](const Span& s) { invert(s.y, s.left, s.right); });
}

void GDIRasterizer::textureQuad(const RasterTarget& t, const BoundsRect& clip, int x, int y, int width,
    int height, Surface* texture, int clampU, int clampV, const float* u, const float* v, const ColorRGBA& color)
{
    if (width <= 0 || height <= 0)
        return;
    SurfaceLock locked(texture);
    Sampler sampler;
    if (!makeSampler(texture, 32, &sampler))
        return;
    Quad q;
    fixedCorners(&q, x, y, width, height);
    q.sets = 1;
    for (int k = 0; k < 4; ++k) {
        q.u[0][k] = texelCorner(u[k], sampler.width);
        q.v[0][k] = texelCorner(v[k], sampler.height);
    }
    if (dirtyTracking)
        for (int k = 0; k < 4; ++k)
            growDirty(clampToInt((q.x[k] + 0x7FFF) >> 16), clampToInt((q.y[k] + 0x7FFF) >> 16));
    SpanSource src;
    src.texture = &sampler;
    src.colour = packColor(color);
    src.alpha = alphaOf(color);
    const SpanFn fn = spanFor(Fill::Texture, addressFor(clampU != 0, sampler.width, sampler.maskU),
        addressFor(clampV != 0, sampler.height, sampler.maskV), ruleFor(color));
    // The rows that scan conversion would reach, without the scan: each is
    // the run of its texture row that a span would lay on.
    if (coversOwnTexels(q, sampler.width, sampler.height) && clip.bottom < m_scanlineRows) {
        ownTexelRows(t, clip, (q.x[0] + 0x7FFF) >> 16, (q.y[0] + 0x7FFF) >> 16, src, runFor(ruleFor(color)));
        return;
    }
    scanQuad(clip, q, [&](const Span& s) {
        src.row = t.row(s.y);
        fn(src, s);
    });
}

void GDIRasterizer::drawTexturedRect(int x, int y, int width, int height, Surface* texture)
{
    if (!context || !texture)
        return;
    const RasterTarget t = rasterTarget(target);
    BoundsRect clip;
    if (!rasterClip(t, context->effectiveClip, &clip))
        return;
    static constexpr float kU[4] = { 0, 1, 1, 0 };
    static constexpr float kV[4] = { 0, 0, 1, 1 };
    textureQuad(t, clip, x, y, width, height, texture, 1, 1, kU, kV, context->color);
}

void GDIRasterizer::drawStagedRect(int x, int y, int width, int height)
{
    if (!context)
        return;
    const RasterTarget t = rasterTarget(target);
    BoundsRect clip;
    if (!rasterClip(t, context->effectiveClip, &clip))
        return;
    for (int i = 0; i < std::min(context->stageCount, 2); ++i) {
        const TextureStage& s = context->stages[i];
        if (s.texture)
            textureQuad(t, clip, x, y, width, height, s.texture, s.clampU, s.clampV, s.u, s.v,
                stageColor(*context, s));
    }
}

void GDIRasterizer::drawSurface(Surface* surface, int x, int y)
{
    if (!context || !surface)
        return;
    SurfaceLock locked(surface);
    const RasterTarget t = rasterTarget(target);
    BoundsRect clip;
    if (!rasterClip(t, context->effectiveClip, &clip))
        return;
    switch (surface->getDesc()->mode) {
    case kSurfaceTexture:
        drawTexturedRect(x, y, surface->getDesc()->width, surface->getDesc()->height, surface);
        break;
    case kSurfaceMask:
        drawMask(t, clip, surface, x, y);
        break;
    case kSurfacePow2Rows:
        drawAlphaImage(t, clip, surface, x, y);
        break;
    default:
        break;
    }
}

void GDIRasterizer::drawMask(const RasterTarget& t, const BoundsRect& clip, Surface* mask, int x, int y)
{
    Sampler coverage;
    if (!makeSampler(mask, 8, &coverage))
        return;
    Quad q;
    fixedCorners(&q, x, y, coverage.width, coverage.height);
    if (dirtyTracking)
        for (int k = 0; k < 4; ++k)
            growDirty(clampToInt((q.x[k] + 0x7FFF) >> 16), clampToInt((q.y[k] + 0x7FFF) >> 16));
    const bool rows = !(context->useTransform && matrix)
        || (staysRectangle(q.x, q.y) && q.x[1] - q.x[0] + 65536 == static_cast<std::int64_t>(coverage.width) * 65536
            && q.y[3] - q.y[0] + 65536 == static_cast<std::int64_t>(coverage.height) * 65536);

    auto colourFill = [&](const ColorRGBA& color) {
        SpanSource src;
        src.mask = &coverage;
        src.colour = packColor(color);
        src.alpha = alphaOf(color);
        const SpanFn fn = spanFor(Fill::MaskColour, Address::Clamp, Address::Clamp, ruleFor(color));
        if (rows) {
            blitRows(t, clip, q.x[0] >> 16, q.y[0] >> 16, coverage.width, coverage.height, src, fn);
            return;
        }
        Quad mq = q;
        mq.sets = 1;
        wholeSurfaceTexels(&mq, 0, coverage.width, coverage.height);
        scanQuad(clip, mq, [&](const Span& s) {
            src.row = t.row(s.y);
            fn(src, s);
        });
    };

    if (context->stageCount <= 0) {
        colourFill(context->color);
        return;
    }
    for (int i = 0; i < std::min(context->stageCount, 2); ++i) {
        const TextureStage& stage = context->stages[i];
        const ColorRGBA color = stageColor(*context, stage);
        if (!stage.texture) {
            colourFill(color);
            continue;
        }
        SurfaceLock locked(stage.texture);
        Sampler texture;
        if (!makeSampler(stage.texture, 32, &texture))
            continue;
        Quad tq = q;
        tq.sets = 2;
        for (int k = 0; k < 4; ++k) {
            tq.u[0][k] = texelCorner(stage.u[k], texture.width);
            tq.v[0][k] = texelCorner(stage.v[k], texture.height);
        }
        wholeSurfaceTexels(&tq, 1, coverage.width, coverage.height);
        SpanSource src;
        src.texture = &texture;
        src.mask = &coverage;
        src.colour = packColor(color);
        src.alpha = alphaOf(color);
        const SpanFn fn = spanFor(Fill::MaskedTexture, addressFor(stage.clampU != 0, texture.width, texture.maskU),
            addressFor(stage.clampV != 0, texture.height, texture.maskV), ruleFor(color));
        scanQuad(clip, tq, [&](const Span& s) {
            src.row = t.row(s.y);
            fn(src, s);
        });
    }
}

void GDIRasterizer::drawAlphaImage(const RasterTarget& t, const BoundsRect& clip, Surface* image, int x, int y)
{
    Sampler pixels;
    if (!makeSampler(image, 32, &pixels))
        return;
    Quad q;
    fixedCorners(&q, x, y, pixels.width, pixels.height);
    if (dirtyTracking)
        for (int k = 0; k < 4; ++k)
            growDirty(clampToInt((q.x[k] + 0x7FFF) >> 16), clampToInt((q.y[k] + 0x7FFF) >> 16));
    SpanSource src;
    src.texture = &pixels;
    src.colour = packColor(context->color);
    src.alpha = alphaOf(context->color);
    const SpanFn fn = spanFor(Fill::Texture, Address::Clamp, Address::Clamp, ruleFor(context->color));
    const bool rows = !(context->useTransform && matrix)
        || (staysRectangle(q.x, q.y) && q.x[1] - q.x[0] + 65536 == static_cast<std::int64_t>(pixels.width) * 65536
            && q.y[3] - q.y[0] + 65536 == static_cast<std::int64_t>(pixels.height) * 65536);
    if (rows) {
        blitRows(t, clip, q.x[0] >> 16, q.y[0] >> 16, pixels.width, pixels.height, src, fn);
        return;
    }
    q.sets = 1;
    wholeSurfaceTexels(&q, 0, pixels.width, pixels.height);
    scanQuad(clip, q, [&](const Span& s) {
        src.row = t.row(s.y);
        fn(src, s);
    });
}

namespace {

// Each clipped row of a 32-bit surface placed at (x, y), unturned:
// row(source pixels, target pixels, count).
template<class RowFn>
void surfaceRows(const RasterTarget& t, const RenderContext& context, Surface* surface, int x, int y, RowFn row)
{
    SurfaceLock locked(surface);
    Sampler source;
    BoundsRect clip, r;
    if (!makeSampler(surface, 32, &source) || !rasterClip(t, context.effectiveClip, &clip)
        || !clipRect(clip, x, y, static_cast<long long>(x) + source.width - 1,
            static_cast<long long>(y) + source.height - 1, &r))
        return;
    for (int ty = r.top; ty <= r.bottom; ++ty) {
        const auto* s = reinterpret_cast<const std::uint32_t*>(source.top + (ty - y) * source.rowStep) + (r.left - x);
        row(s, t.row(ty) + r.left, r.right - r.left + 1);
    }
}

} // namespace

void GDIRasterizer::growDirty(int x, int y, int width, int height)
{
    growDirty(x, y);
    growDirty(BoundsRect::inclusiveEnd(x, width), BoundsRect::inclusiveEnd(y, height));
}

void GDIRasterizer::copySurface(Surface* surface, int x, int y)
{
    if (!context || !surface)
        return;
    if (dirtyTracking)
        growDirty(x, y, surface->getDesc()->width, surface->getDesc()->height);
    surfaceRows(rasterTarget(target), *context, surface, x, y,
        [](const std::uint32_t* s, std::uint32_t* d, int n) { std::copy(s, s + n, d); });
}

void GDIRasterizer::blendSurface(Surface* surface, int x, int y)
{
    if (!context || !surface)
        return;
    if (dirtyTracking)
        growDirty(x, y, surface->getDesc()->width, surface->getDesc()->height);
    surfaceRows(rasterTarget(target), *context, surface, x, y, [](const std::uint32_t* s, std::uint32_t* d, int n) {
        for (int i = 0; i < n; ++i) {
            const std::uint32_t a = s[i] >> 24;
            d[i] = a == 255 ? s[i] : blendPixel(d[i], s[i], static_cast<int>(a));
        }
    });
}

void rasterTextureSpan(const RasterTarget& target, const GDIRasterizer::Span& span, Surface* texture, int clampU,
    int clampV, const ColorRGBA& color)
{
    Sampler sampler;
    if (!makeSampler(texture, 32, &sampler) || span.right < span.left)
        return;
    SpanSource src;
    src.texture = &sampler;
    src.colour = packColor(color);
    src.alpha = alphaOf(color);
    src.row = target.row(span.y);
    spanFor(Fill::Texture, addressFor(clampU != 0, sampler.width, sampler.maskU),
        addressFor(clampV != 0, sampler.height, sampler.maskV), ruleFor(color))(src, span);
}
