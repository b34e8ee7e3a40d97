// Mask records, colour sources and region arguments: the image surface must
// stay inside its pixels whatever the sizes, offsets and runs say.

#include "engine/graphics/surface/ColorSource.h"
#include "engine/graphics/surface/ImageSurface.h"
#include "fuzz/FuzzSupport.h"
#include "platform/base/ByteReader.h"

#include <cstdint>
#include <string_view>

namespace {

// Held to 4 million pixels, so that records that promise huge masks do not
// slow every run down; the caps themselves are tested elsewhere.
constexpr unsigned long long kFuzzPixels = 1ULL << 22;

// Reads 16 bits as signed, so 0xFFFF is -1; a missing value counts as 0.
int coordinate(ByteReader& in)
{
    return static_cast<std::int16_t>(in.u16le().value_or(0));
}

void regions(ByteReader& in)
{
    ImageSurface a(in.u8().value_or(1) % 40 + 1, in.u8().value_or(1) % 40 + 1);
    ImageSurface b(in.u8().value_or(1) % 40 + 1, in.u8().value_or(1) % 40 + 1);
    a.fill(0xFF102030u);
    b.fill(0x80405060u);
    // Tests that a byte was there, not its value, so an operation byte of 0 does not end the loop.
    // A full operation takes 13 bytes.
    while (auto op = in.u8()) {
        const int x = coordinate(in), y = coordinate(in), w = coordinate(in), h = coordinate(in);
        const int sx = coordinate(in), sy = coordinate(in);
        // The high bit makes a its own source, so overlapping copies are covered. It counts in the
        // remainder too: 0x87 is 135, operation 0 from a, while 0x09 is operation 0 from b.
        ImageSurface* source = (*op & 0x80) ? &a : &b;
        switch (*op % 9) {
        case 0: a.drawRegionFrom(x, y, w, h, source, sx, sy); break;
        case 1: a.copyAlphaRegionFrom(x, y, w, h, source, sx, sy); break;
        case 2: a.setAlphaRect(x, y, w, h, 7); break;
        case 3: ImageSurface::crop(&b, source, x, y, w, h); break;
        case 4: a.tileFrom(source); break;
        case 5: a.composite(source); break;
        case 6: ImageSurface::rotateQuarter(source, &b, x & 3); break;
        // The remainder keeps the sign, so sizes run from -63 to 63: zero and negative ones are
        // tried, large ones are not.
        case 7: a.resizeKeepAspect(x % 64, y % 64, 0xFF000000u, (w & 1) != 0); break;
        default: a.fitSize(x % 64, y % 64); break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceMessageBoxes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte selects the test and the rest is its data, so an empty input has nothing to
    // run.
    if (size < 1)
        return 0;
    ByteReader in(data + 1, size - 1);
    switch (data[0] % 3) {
    case 0: {
        // A copy of the reader looks ahead at the two sizes. Their product cannot overflow 64
        // bits, and sizes missing from a short record count as 0, so it still reaches the loader.
        ByteReader header = in;
        header.skip(4);
        const unsigned long long w = header.u32le().value_or(0), h = header.u32le().value_or(0);
        if (w * h > kFuzzPixels)
            return 0;
        ImageSurface mask;
        // The selector's high bit doubles as the flag: 0x81 is 129, which is also 0 modulo 3.
        mask.loadMaskRuns(data + 1, size - 1, (data[0] & 0x80) != 0);
        break;
    }
    case 1: {
        const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
        ColorSource color;
        // Parsed here only to learn the size before anything is allocated; the loader below gets
        // the raw bytes and not this result.
        if (parseColorSource(text, &color) && static_cast<unsigned long long>(color.width) * static_cast<unsigned long long>(color.height) <= kFuzzPixels) {
            ImageSurface solid;
            solid.loadFromMemory(data + 1, size - 1, nullptr);
        }
        break;
    }
    default:
        regions(in);
        break;
    }
    return 0;
}
