// Random sizes, rectangles and pixels: the resampler must match its plain
// reference and write nothing outside the rectangle clipped to the destination.

#include "engine/graphics/resample/Resampler.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 10)
        return 0;
    // Sizes up to 48, a rectangle from -64 to 63 on each side, then the pixels.
    int sw = data[0] % 48 + 1, sh = data[1] % 48 + 1;
    int dw = data[2] % 48 + 1, dh = data[3] % 48 + 1;
    int left = static_cast<std::int8_t>(data[4]) / 2, top = static_cast<std::int8_t>(data[5]) / 2;
    int right = static_cast<std::int8_t>(data[6]) / 2, bottom = static_cast<std::int8_t>(data[7]) / 2;
    int padding = (data[8] % 3) * 4;
    std::size_t pixels = size - 9;

    int sp = sw * 4 + padding, dp = dw * 4 + padding;
    std::vector<std::uint8_t> src(static_cast<std::size_t>(sp) * static_cast<std::size_t>(sh));
    for (std::size_t i = 0; i < src.size(); ++i)
        src[i] = data[9 + i % pixels];
    std::vector<std::uint8_t> fast(static_cast<std::size_t>(dp) * static_cast<std::size_t>(dh), 0x5A);
    std::vector<std::uint8_t> plain = fast;
    bool a = zoomImageInto(src.data(), sw, sh, sp, 4, fast.data(), dw, dh, dp, 4, left, top, right, bottom);
    bool b = zoomImageIntoReference(src.data(), sw, sh, sp, 4, plain.data(), dw, dh, dp, 4, left, top, right, bottom);
    if (a != b || fast != plain)
        std::abort();
    for (int y = 0; y < dh; ++y) {
        for (int x = 0; x < dp / 4; ++x) {
            bool inside = a && x < dw && x >= left && x <= right && y >= top && y <= bottom;
            const std::uint8_t* p = fast.data() + static_cast<std::size_t>(y * dp + x * 4);
            if (!inside && (p[0] != 0x5A || p[1] != 0x5A || p[2] != 0x5A || p[3] != 0x5A))
                std::abort();
        }
    }
    return 0;
}
