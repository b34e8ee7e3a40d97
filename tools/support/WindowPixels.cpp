/*
 * Reads a window back pixel by pixel through its device context, which is released before
 * returning.
 */
#include "tools/support/WindowPixels.h"

#include <cstddef>

std::vector<std::uint8_t> windowPixels(HWND window, int width, int height)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    HDC dc = GetDC(window);
    std::size_t at = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, at += 4) {
            const COLORREF c = GetPixel(dc, x, y);
            // A COLORREF keeps red in its low byte: 0x00112233 gives blue 0x11, green 0x22, red
            // 0x33.
            pixels[at] = static_cast<std::uint8_t>(c >> 16);
            pixels[at + 1] = static_cast<std::uint8_t>(c >> 8);
            pixels[at + 2] = static_cast<std::uint8_t>(c);
            pixels[at + 3] = 255;
        }
    ReleaseDC(window, dc);
    return pixels;
}
