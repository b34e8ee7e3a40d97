#pragma once

// A skin picture (a panel, a button state, the thumb) keyed by the skin's
// transparent colour: pixels of that colour, and those the picture itself
// leaves transparent, get alpha 0 when the copy is made, and drawing puts
// down only the others (skin pictures are GIFs: a pixel is shown or not).
// Owned by the window that draws it; window thread only.

#include "platform/gdi/Gdi.h"

#include <cstdint>
#include <vector>

class SkinImage {
public:
    // No picture: drawing does nothing.
    SkinImage() = default;
    // A copy of bitmap (the skin's; null gives no picture) keyed by key.
    SkinImage(HBITMAP bitmap, COLORREF key);

    bool empty() const { return m_pixels.empty(); }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // The shown pixels at (x, y) of dc, over what dc holds there.
    void draw(HDC dc, int x, int y) const;
    // 0xAARRGGBB, for tests.
    std::uint32_t pixel(int x, int y) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_pixels; // top row first
};
