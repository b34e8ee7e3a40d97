#pragma once

// How much of a place in a window on a screenshot holds the pixels it
// should: colours within a few steps of the expected ones count, as the X
// server's picture may differ a little from the window's. Places are in the
// window's coordinates; the window lies at origin on the screen. The
// test's thread.

#include "platform/gdi/Gdi.h"
#include "tests/support/PamImage.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

struct ScreenWindow {
    const PamImage& shot;
    POINT origin;

    // 0xRRGGBB at (x, y) of the window.
    std::uint32_t pixel(int x, int y) const;
};

// Whether two 0xRRGGBB colours are within 6 steps in each channel.
bool nearColour(std::uint32_t a, std::uint32_t b);

// What part of rect the window holds in colour (0xRRGGBB).
double colourMatch(const ScreenWindow& window, const RECT& rect, std::uint32_t colour);

// What part of a width x height picture, put at place, the window holds:
// want(x, y) is the picture's 0xRRGGBB there, or nothing where it shows
// none; pixels inside any of skip are not counted.
using PicturePixel = std::function<std::optional<std::uint32_t>(int x, int y)>;
double pictureMatch(const ScreenWindow& window, int width, int height, const PicturePixel& want, POINT place,
    const std::vector<RECT>& skip = {});

RECT offsetRect(const RECT& r, const RECT& by);
POINT cornerOf(const RECT& r);
