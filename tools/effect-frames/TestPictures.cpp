/*
 * Computes two contrasting pictures pixel by pixel, so that effects can be tried without image
 * files. The maker turns each pixel's centre into fractions of the width and height and asks one
 * of two pattern functions for an opaque colour. Within a pattern the first test that matches
 * wins, so details come before backgrounds.
 */
#include "tools/effect-frames/TestPictures.h"

#include "engine/graphics/surface/ImageSurface.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

std::uint32_t rgb(double r, double g, double b)
{
    // Sums may leave the byte range: the warm gradient's red reaches nearly 315 and is cut to 255.
    auto c = [](double v) { return static_cast<std::uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
    return 0xFF000000u | c(r) << 16 | c(g) << 8 | c(b);
}

// Warm gradient, a grid every 1/12 of the width and rings about the middle.
std::uint32_t first(double u, double v, int x, int y, int cell)
{
    const double d = std::hypot(u - 0.5, (v - 0.5) * 0.75);
    if (x % cell == 0 || y % cell == 0)
        return rgb(250, 250, 250);
    if (std::fmod(d * 12.0, 1.0) < 0.12)
        return rgb(30, 40, 120);
    return rgb(255 * (1 - v) + 60 * u, 120 + 100 * u, 40 + 60 * v);
}

// Cool vertical bands and a bright disc with a dark square in it.
std::uint32_t second(double u, double v)
{
    if (std::fabs(u - 0.62) < 0.08 && std::fabs(v - 0.4) < 0.1)
        return rgb(20, 20, 20);
    if (std::hypot(u - 0.62, (v - 0.4) * 0.75) < 0.22)
        return rgb(250, 220, 60);
    // u stays below 1, so the bands run from 0 to 7.
    const int band = static_cast<int>(u * 8);
    return band % 2 ? rgb(30, 90 + 120 * v, 200) : rgb(40, 170, 130 + 100 * v);
}

} // namespace

std::unique_ptr<ImageSurface> makeTestPicture(int which, int width, int height)
{
    auto picture = std::make_unique<ImageSurface>(width, height);
    std::uint8_t* bits = picture->lock();
    if (!bits)
        return nullptr;
    const int pitch = picture->getDesc()->pitch;
    // At least 1, since first() takes remainders by it.
    const int cell = width / 12 > 0 ? width / 12 : 1;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(bits + static_cast<std::ptrdiff_t>(y) * pitch);
        for (int x = 0; x < width; ++x) {
            const double u = (x + 0.5) / width, v = (y + 0.5) / height;
            row[x] = which == 0 ? first(u, v, x, y, cell) : second(u, v);
        }
    }
    picture->unlock();
    return picture;
}
