/*
 * Measures what share of a screenshot's pixels agree with one colour or with a picture, as a
 * number from 0 to 1. Positions are relative to the window, whose origin is added when a pixel is
 * read.
 */
#include "tests/host/ScreenMatch.h"

std::uint32_t ScreenWindow::pixel(int x, int y) const
{
    const std::uint8_t* p = shot.at(origin.x + x, origin.y + y);
    return static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
}

bool nearColour(std::uint32_t a, std::uint32_t b)
{
    // Each channel may differ by up to 6 on its own: 0x28 matches 0x2E but not 0x2F.
    for (int shift : { 0, 8, 16 }) {
        const int d = static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF);
        if (d < -6 || d > 6)
            return false;
    }
    return true;
}

double colourMatch(const ScreenWindow& window, const RECT& rect, std::uint32_t colour)
{
    int all = 0;
    int same = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x, ++all)
            same += nearColour(window.pixel(x, y), colour);
    // An empty rectangle gives 0, so it cannot pass as a match.
    return all ? static_cast<double>(same) / all : 0;
}

double pictureMatch(const ScreenWindow& window, int width, int height, const PicturePixel& want, POINT place,
    const std::vector<RECT>& skip)
{
    int shown = 0;
    int same = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The skip rectangles are compared with this point, so they are in window coordinates,
            // not the picture's.
            const POINT p { place.x + x, place.y + y };
            bool skipped = false;
            for (const RECT& r : skip)
                skipped = skipped || (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom);
            const std::optional<std::uint32_t> colour = skipped ? std::nullopt : want(x, y);
            if (!colour)
                continue;
            ++shown;
            same += nearColour(window.pixel(p.x, p.y), *colour);
        }
    return shown ? static_cast<double>(same) / shown : 0;
}

RECT offsetRect(const RECT& r, const RECT& by)
{
    return { r.left + by.left, r.top + by.top, r.right + by.left, r.bottom + by.top };
}

POINT cornerOf(const RECT& r)
{
    return { r.left, r.top };
}
