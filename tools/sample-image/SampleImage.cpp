// sample-image: writes a photo-like test picture (640 x 480) as a JPEG with
// the system's own encoder.

#include "engine/graphics/codec/JpegCodec.h"
#include "platform/base/Cp949.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

// Exits with 2 for a wrong argument count, 1 when the picture cannot be written and 0 on success.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("sample-image: usage: sample-image OUT.jpg\n", stderr);
        return 2;
    }
    const int w = 640, h = 480;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)) * 4];
            // Runs from 0 at the top row to just under 1 at the bottom, so the sky's red climbs
            // from 90 towards 210 on the way down.
            double sky = static_cast<double>(y) / h;
            // The hill's edge waves between y = 260 and y = 340.
            double hill = 300 + 40 * std::sin(x * 0.015);
            bool ground = y > hill;
            double sun = std::hypot(x - 480.0, y - 120.0);
            double r = ground ? 60 + 40 * std::sin(x * 0.2) : 90 + 120 * sky;
            double g = ground ? 140 + 30 * std::cos(y * 0.3) : 150 + 80 * sky;
            double b = ground ? 50 : 230 - 40 * sky;
            if (!ground && sun < 50)
                r = 255, g = 230, b = 120;
            // The bytes go in as blue, green, red, alpha. The clamp keeps the cast defined if a
            // formula is changed to leave 0 to 255.
            p[0] = static_cast<std::uint8_t>(std::clamp(b, 0.0, 255.0));
            p[1] = static_cast<std::uint8_t>(std::clamp(g, 0.0, 255.0));
            p[2] = static_cast<std::uint8_t>(std::clamp(r, 0.0, 255.0));
            p[3] = 255;
        }
    // The encoder gets the converted path, while the error message prints the argument as it was
    // typed.
    std::string path = utf8ToCp949(argv[1]);
    if (!encodeJpegFile(path.c_str(), 90, px.data(), w, h, w * 4)) {
        std::fprintf(stderr, "sample-image: %s: cannot write the file\n", argv[1]);
        return 1;
    }
    return 0;
}
