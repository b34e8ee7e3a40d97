#include "engine/graphics/codec/DecoderOutput.h"

#include "engine/graphics/codec/PixelWord.h"
#include "engine/graphics/codec/PowerOfTwo.h"
#include "platform/base/CheckedMath.h"
#include "platform/base/TargetClones.h"

#include <immintrin.h>

#include <cstring>
#include <new>

bool imageSizeAllowed(long long width, long long height)
{
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide)
        return false;
    return static_cast<unsigned long long>(width) * static_cast<unsigned long long>(height) <= kMaxImagePixels;
}

PixelBuffer allocDecodedRows(int width, int height, unsigned flags, int* pitch)
{
    if (!pitch || !imageSizeAllowed(width, height))
        return nullptr;
    auto rowBytes = static_cast<std::uint32_t>(width) * 4u;
    std::uint32_t p = rowBytes;
    if (((flags >> 12) & 3u) == 2u)
        p = std::uint32_t { 1 } << ceilLog2(rowBytes);
    auto total = checkedMul(p, static_cast<std::size_t>(height));
    if (!total)
        return nullptr;
    PixelBuffer buffer(new (std::nothrow) std::uint8_t[*total]);
    if (!buffer)
        return nullptr;
    *pitch = static_cast<int>(p);
    return buffer;
}

bool rowConversionUsable(const std::uint8_t* destination, const std::uint8_t* source, int code, int width,
    const std::uint8_t* palette, int transparentIndex)
{
    if (!destination || width <= 0)
        return false;
    const bool needsSource = code != kRowFillPaletteColor;
    const bool needsPalette = code == kRowIndex8Bgrx || code == kRowIndex8Rgb || code == kRowIndex8RgbKeyed
        || code == kRowFillPaletteColor || code == kRowIndex4Bgrx || code == kRowIndex1Bgrx;
    if ((needsSource && !source) || (needsPalette && !palette))
        return false;
    return code != kRowFillPaletteColor || (transparentIndex >= 0 && transparentIndex <= 765);
}

namespace {

// Each routine writes n pixels as 0xAARRGGBB words. The loops have no
// branches and store whole words, so that the compiler vectorizes them;
// they are cloned for AVX2 and the clone is chosen when the program loads.

constexpr std::uint32_t kOpaque = 0xFF000000u;

// A pixel of blue, green and red bytes.
std::uint32_t bgr(std::uint32_t b, std::uint32_t g, std::uint32_t r)
{
    return kOpaque | r << 16 | g << 8 | b;
}

VUZO_TARGET_CLONES void grey8Row(std::uint8_t* d, const std::uint8_t* s, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        storePixel(d + i * 4, kOpaque | s[i] * 0x010101u);
}

// Three-byte pixels to words: byte shuffles put four pixels (SSSE3) or
// eight (AVX2, four in each half) into place at a time; a plain loop takes
// the rest, and the whole row where neither is there (threeByteRow chooses
// once). Each 16-byte load reads four bytes past its four pixels, so the
// shuffles stop two pixels before the end of the row.
void threeByteTail(std::uint8_t* d, const std::uint8_t* s, std::size_t from, std::size_t n, bool rgb)
{
    for (std::size_t i = from; i < n; ++i)
        storePixel(d + i * 4,
            rgb ? bgr(s[i * 3 + 2], s[i * 3 + 1], s[i * 3]) : bgr(s[i * 3], s[i * 3 + 1], s[i * 3 + 2]));
}

// Byte k of the shuffle of four three-byte pixels into blue, green, red and
// a zero (0x80) where alpha goes.
template<bool Rgb>
constexpr char shuffleByte(int k)
{
    const int pixel = k / 4, channel = k % 4;
    if (channel == 3)
        return static_cast<char>(0x80);
    return static_cast<char>(pixel * 3 + (Rgb ? 2 - channel : channel));
}

template<bool Rgb>
__m128i threeByteShuffle()
{
    return _mm_setr_epi8(shuffleByte<Rgb>(0), shuffleByte<Rgb>(1), shuffleByte<Rgb>(2), shuffleByte<Rgb>(3),
        shuffleByte<Rgb>(4), shuffleByte<Rgb>(5), shuffleByte<Rgb>(6), shuffleByte<Rgb>(7), shuffleByte<Rgb>(8),
        shuffleByte<Rgb>(9), shuffleByte<Rgb>(10), shuffleByte<Rgb>(11), shuffleByte<Rgb>(12),
        shuffleByte<Rgb>(13), shuffleByte<Rgb>(14), shuffleByte<Rgb>(15));
}

__m128i threeByteShuffle(bool rgb)
{
    return rgb ? threeByteShuffle<true>() : threeByteShuffle<false>();
}

[[gnu::target("avx2")]] void threeByteRowAvx2(std::uint8_t* d, const std::uint8_t* s, std::size_t n, bool rgb)
{
    const __m256i shuffle = _mm256_broadcastsi128_si256(threeByteShuffle(rgb));
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(kOpaque));
    std::size_t i = 0;
    for (; i + 10 <= n; i += 8) {
        const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i * 3));
        const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i * 3 + 12));
        const __m256i both = _mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i * 4),
            _mm256_or_si256(_mm256_shuffle_epi8(both, shuffle), alpha));
    }
    threeByteTail(d, s, i, n, rgb);
}

[[gnu::target("ssse3")]] void threeByteRowSsse3(std::uint8_t* d, const std::uint8_t* s, std::size_t n, bool rgb)
{
    const __m128i shuffle = threeByteShuffle(rgb);
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(kOpaque));
    std::size_t i = 0;
    for (; i + 6 <= n; i += 4) {
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i * 3));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i * 4), _mm_or_si128(_mm_shuffle_epi8(t, shuffle), alpha));
    }
    threeByteTail(d, s, i, n, rgb);
}

void threeByteRowPlain(std::uint8_t* d, const std::uint8_t* s, std::size_t n, bool rgb)
{
    threeByteTail(d, s, 0, n, rgb);
}

void threeByteRow(std::uint8_t* d, const std::uint8_t* s, std::size_t n, bool rgb)
{
    using RowFn = void (*)(std::uint8_t*, const std::uint8_t*, std::size_t, bool);
    static const RowFn row = __builtin_cpu_supports("avx2") ? threeByteRowAvx2
        : __builtin_cpu_supports("ssse3")                  ? threeByteRowSsse3
                                                           : threeByteRowPlain;
    row(d, s, n, rgb);
}

VUZO_TARGET_CLONES void bgrx32Row(std::uint8_t* d, const std::uint8_t* s, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        storePixel(d + i * 4, kOpaque | loadPixel(s + i * 4));
}

VUZO_TARGET_CLONES void rgb555Row(std::uint8_t* d, const std::uint8_t* s, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t v = s[i * 2] | static_cast<std::uint32_t>(s[i * 2 + 1]) << 8;
        storePixel(d + i * 4, bgr((v & 0x1Fu) << 3, (v >> 2) & 0xF8u, (v >> 7) & 0xF8u));
    }
}

VUZO_TARGET_CLONES void fillRow(std::uint8_t* d, std::uint32_t colour, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        storePixel(d + i * 4, colour);
}

// The palette codes: entry idx of a 4-byte blue, green, red, reserved
// palette, or of a 3-byte red, green, blue one.
std::uint32_t bgrxEntry(const std::uint8_t* palette, unsigned idx)
{
    return kOpaque | loadPixel(palette + idx * 4u);
}

std::uint32_t rgbEntry(const std::uint8_t* palette, unsigned idx)
{
    const std::uint8_t* c = palette + idx * 3u;
    return bgr(c[2], c[1], c[0]);
}

VUZO_TARGET_CLONES void index8BgrxRow(std::uint8_t* d, const std::uint8_t* s, std::size_t n,
    const std::uint8_t* palette)
{
    for (std::size_t i = 0; i < n; ++i)
        storePixel(d + i * 4, bgrxEntry(palette, s[i]));
}

// A row at least this long takes the 3-byte palette as words first: one
// load a pixel instead of three, which repays the 256 words; below it the
// plain loop is the faster (both measured with bench-decode's rows).
constexpr std::size_t kPaletteWordsFrom = 384;

// Index key (-1 for none) keeps its pixel: a select, not a branch.
VUZO_TARGET_CLONES void index8RgbWords(std::uint8_t* d, const std::uint8_t* s, std::size_t n,
    const std::uint8_t* palette, int key)
{
    std::uint32_t words[256];
    for (unsigned i = 0; i < 256; ++i)
        words[i] = rgbEntry(palette, i);
    for (std::size_t i = 0; i < n; ++i)
        storePixel(d + i * 4, s[i] == key ? loadPixel(d + i * 4) : words[s[i]]);
}

VUZO_TARGET_CLONES void index4Row(std::uint8_t* d, const std::uint8_t* s, std::size_t n,
    const std::uint8_t* palette)
{
    const std::size_t pairs = n / 2;
    for (std::size_t j = 0; j < pairs; ++j) {
        storePixel(d + j * 8, bgrxEntry(palette, s[j] >> 4u));
        storePixel(d + j * 8 + 4, bgrxEntry(palette, s[j] & 0x0Fu));
    }
    if (n & 1)
        storePixel(d + pairs * 8, bgrxEntry(palette, s[pairs] >> 4u));
}

// Bit k of a byte picks entry 1 or 0 by a mask; whole bytes first, eight
// pixels each, then the bits of the last byte.
std::uint32_t bitEntry(std::uint32_t zero, std::uint32_t flip, std::uint32_t byte, std::size_t k)
{
    return zero ^ (flip & (0u - ((byte >> (7u - k)) & 1u)));
}

VUZO_TARGET_CLONES void index1Row(std::uint8_t* d, const std::uint8_t* s, std::size_t n,
    const std::uint8_t* palette)
{
    const std::uint32_t zero = bgrxEntry(palette, 0);
    const std::uint32_t flip = zero ^ bgrxEntry(palette, 1);
    const std::size_t bytes = n / 8;
    for (std::size_t j = 0; j < bytes; ++j)
        for (std::size_t k = 0; k < 8; ++k)
            storePixel(d + (j * 8 + k) * 4, bitEntry(zero, flip, s[j], k));
    for (std::size_t k = 0; k < n % 8; ++k)
        storePixel(d + (bytes * 8 + k) * 4, bitEntry(zero, flip, s[bytes], k));
}

} // namespace

void convertDecodedRow(std::uint8_t* d, const std::uint8_t* s, int code, int width, unsigned flags,
    const std::uint8_t* palette, int transparentIndex)
{
    if (!rowConversionUsable(d, s, code, width, palette, transparentIndex))
        return;
    const auto n = static_cast<std::size_t>(width);
    switch (code) {
    case kRowGrey8:
        grey8Row(d, s, n);
        break;
    case kRowRgb24:
        threeByteRow(d, s, n, true);
        break;
    case kRowBgr24:
        threeByteRow(d, s, n, false);
        break;
    case kRowIndex8Bgrx:
        index8BgrxRow(d, s, n, palette);
        break;
    case kRowIndex8Rgb:
    case kRowIndex8RgbKeyed:
        if (n < kPaletteWordsFrom)
            convertDecodedRowReference(d, s, code, width, flags, palette, transparentIndex);
        else
            index8RgbWords(d, s, n, palette, code == kRowIndex8RgbKeyed ? transparentIndex : -1);
        break;
    case kRowFillPaletteColor: {
        const std::uint8_t* c = palette + transparentIndex;
        fillRow(d, static_cast<std::uint32_t>(c[2]) << 16 | static_cast<std::uint32_t>(c[1]) << 8 | c[0], n);
        break;
    }
    case kRowBgrx32:
        bgrx32Row(d, s, n);
        break;
    case kRowRgb555:
        rgb555Row(d, s, n);
        break;
    case kRowIndex4Bgrx:
        index4Row(d, s, n, palette);
        break;
    case kRowIndex1Bgrx:
        index1Row(d, s, n, palette);
        break;
    case kRowBgra32:
        std::memcpy(d, s, n * 4);
        break;
    default:
        break;
    }
}
