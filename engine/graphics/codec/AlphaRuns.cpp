/*
 * Expands alpha runs into one byte of each pixel and leaves the pixel's other bytes as they are.
 * applyAlphaRuns is the general decoder fixed to byte 3 of 4-byte pixels; it does not pass on
 * whether the data sufficed.
 */
#include "engine/graphics/codec/AlphaRuns.h"

#include "platform/base/ByteReader.h"

#include <algorithm>

bool decodeAlphaRunsInto(std::uint8_t* out, int width, int height, int pitch, int bytesPerPixel, int offset,
    const std::uint8_t* data, std::size_t length)
{
    if (!out || width <= 0 || height <= 0 || bytesPerPixel <= 0)
        return false;
    ByteReader in(data, length);
    const auto step = static_cast<std::size_t>(bytesPerPixel);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = out + static_cast<std::ptrdiff_t>(y) * pitch + offset;
        int x = 0;
        while (x < width) {
            auto v = in.u8();
            if (!v)
                return false;
            int count = 1;
            // With width 4 the bytes 255 3 128 give three pixels of 255 and one of 128. A count of
            // 0 writes nothing, and the next byte is read as a new value.
            if (*v == 0 || *v == 255) {
                auto n = in.u8();
                if (!n)
                    return false;
                count = *n;
            }
            int end = std::min(width, x + count);
            for (; x < end; ++x)
                row[static_cast<std::size_t>(x) * step] = *v;
        }
    }
    return true;
}

void applyAlphaRuns(std::uint8_t* pixels, int width, int height, int pitch, const std::uint8_t* data, int frameFlag,
    std::size_t length)
{
    if (frameFlag != 0)
        return;
    decodeAlphaRunsInto(pixels, width, height, pitch, 4, 3, data, length);
}
