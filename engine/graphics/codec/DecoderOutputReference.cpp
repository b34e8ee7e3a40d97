// The plain per-pixel row conversions that convertDecodedRow is held to:
// each pixel's four bytes written one by one, straight from the table of codes.

#include "engine/graphics/codec/DecoderOutput.h"

#include <cstring>

namespace {

inline void put(std::uint8_t* d, std::uint8_t b, std::uint8_t g, std::uint8_t r, std::uint8_t a)
{
    d[0] = b;
    d[1] = g;
    d[2] = r;
    d[3] = a;
}

} // namespace

void convertDecodedRowReference(std::uint8_t* d, const std::uint8_t* s, int code, int width, unsigned,
    const std::uint8_t* palette, int transparentIndex)
{
    // Past this check width is at least 1, so the cast below cannot wrap, and the pointers that
    // the chosen code reads are not null.
    if (!rowConversionUsable(d, s, code, width, palette, transparentIndex))
        return;
    const auto n = static_cast<std::size_t>(width);
    switch (code) {
    case kRowGrey8:
        for (std::size_t i = 0; i < n; ++i, d += 4)
            put(d, s[i], s[i], s[i], 255);
        break;
    case kRowRgb24:
        for (std::size_t i = 0; i < n; ++i, d += 4, s += 3)
            put(d, s[2], s[1], s[0], 255);
        break;
    case kRowBgr24:
        for (std::size_t i = 0; i < n; ++i, d += 4, s += 3)
            put(d, s[0], s[1], s[2], 255);
        break;
    case kRowIndex8Bgrx:
        for (std::size_t i = 0; i < n; ++i, d += 4) {
            // Entries are four bytes apart and the fourth byte is ignored: index 5 reads bytes 20
            // to 22.
            const std::uint8_t* c = palette + s[i] * 4u;
            put(d, c[0], c[1], c[2], 255);
        }
        break;
    case kRowIndex8Rgb:
        for (std::size_t i = 0; i < n; ++i, d += 4) {
            const std::uint8_t* c = palette + s[i] * 3u;
            put(d, c[2], c[1], c[0], 255);
        }
        break;
    case kRowIndex8RgbKeyed:
        for (std::size_t i = 0; i < n; ++i, d += 4) {
            // A keyed pixel keeps what the destination already held, while d still moves on in the
            // loop header. A transparentIndex outside 0 to 255 matches no pixel.
            if (s[i] == transparentIndex)
                continue;
            const std::uint8_t* c = palette + s[i] * 3u;
            put(d, c[2], c[1], c[0], 255);
        }
        break;
    case kRowFillPaletteColor: {
        // The offset is used as it stands, not multiplied by an entry size, and the source row is
        // not read.
        const std::uint8_t* c = palette + transparentIndex;
        for (std::size_t i = 0; i < n; ++i, d += 4)
            put(d, c[0], c[1], c[2], 0);
        break;
    }
    case kRowBgrx32:
        for (std::size_t i = 0; i < n; ++i, d += 4, s += 4)
            put(d, s[0], s[1], s[2], 255);
        break;
    case kRowRgb555:
        for (std::size_t i = 0; i < n; ++i, d += 4, s += 2) {
            unsigned v = s[0] | (static_cast<unsigned>(s[1]) << 8);
            // Each 5-bit channel lands in the top of its byte with the low three bits zero, so
            // full intensity is 248: 0x7C00 gives red 248, green 0, blue 0.
            put(d, static_cast<std::uint8_t>((v & 0x1F) << 3), static_cast<std::uint8_t>((v >> 2) & 0xF8),
                static_cast<std::uint8_t>((v >> 7) & 0xF8), 255);
        }
        break;
    case kRowIndex4Bgrx:
        for (std::size_t i = 0; i < n; ++i, d += 4) {
            // The high nibble comes first: i = 3 takes the low nibble of s[1].
            unsigned idx = (i & 1) ? (s[i / 2] & 0x0Fu) : (s[i / 2] >> 4u);
            const std::uint8_t* c = palette + idx * 4u;
            put(d, c[0], c[1], c[2], 255);
        }
        break;
    case kRowIndex1Bgrx:
        for (std::size_t i = 0; i < n; ++i, d += 4) {
            // The top bit is the leftmost pixel: i = 10 reads bit 5 of s[1].
            unsigned idx = (static_cast<unsigned>(s[i / 8]) >> (7u - (i & 7u))) & 1u;
            const std::uint8_t* c = palette + idx * 4u;
            put(d, c[0], c[1], c[2], 255);
        }
        break;
    case kRowBgra32:
        // Alpha comes from the source here; the two rows must not overlap.
        std::memcpy(d, s, n * 4);
        break;
    default:
        break;
    }
}
