/*
 * Turns a GDI bitmap into an array of 32-bit pixels and composes that array over a device context.
 * The constructor does the keying once, so draw has only to test each pixel's top byte. The size
 * and the pixels are set together after the whole read has succeeded; after a failure the picture
 * stays empty, draw does nothing and pixel returns 0.
 */
#include "player/SkinImage.h"

#include <cstddef>
#include <utility>

namespace {

BITMAPINFO topDownInfo(int width, int height)
{
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height asks GDI for the top row first, so y * width + x is the index of pixel (x,
    // y).
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// A COLORREF (0x00BBGGRR) as a pixel's colour bits (0x00RRGGBB).
std::uint32_t rgbOf(COLORREF colour)
{
    // Red and blue change places and green stays: 0x00112233 becomes 0x00332211.
    return ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
}

} // namespace

SkinImage::SkinImage(HBITMAP bitmap, COLORREF key)
{
    if (!bitmap)
        return;
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    HDC screen = GetDC(nullptr);
    if (!screen)
        return;
    // Without a buffer and with a bit count of 0, GetDIBits only fills in the header, which gives
    // the size.
    if (GetDIBits(screen, bitmap, 0, 0, nullptr, &info, DIB_RGB_COLORS) && info.bmiHeader.biWidth > 0) {
        const int width = info.bmiHeader.biWidth;
        const int height = info.bmiHeader.biHeight < 0 ? -info.bmiHeader.biHeight : info.bmiHeader.biHeight;
        // Rows of 32-bit pixels need no padding, so width times height values hold the picture.
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        BITMAPINFO rows = topDownInfo(width, height);
        if (height > 0
            && GetDIBits(screen, bitmap, 0, static_cast<UINT>(height), pixels.data(), &rows, DIB_RGB_COLORS) == height) {
            const std::uint32_t keyed = rgbOf(key);
            // The top byte is left out of the comparison: with key 0x00FF00FF, pixel 0xFFFF00FF
            // becomes 0. Other pixels keep the top byte that GDI gave them.
            for (std::uint32_t& p : pixels)
                if ((p & 0xFFFFFFu) == keyed)
                    p = 0;
            m_width = width;
            m_height = height;
            m_pixels = std::move(pixels);
        }
    }
    ReleaseDC(nullptr, screen);
}

std::uint32_t SkinImage::pixel(int x, int y) const
{
    // An empty picture has both sizes 0, so every coordinate is refused before an index is formed.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)];
}

void SkinImage::draw(HDC dc, int x, int y) const
{
    if (empty() || !dc)
        return;
    // What dc holds under the picture comes up into a scratch bitmap, the
    // shown pixels go over it, and the whole goes back.
    BITMAPINFO info = topDownInfo(m_width, m_height);
    void* bits = nullptr;
    HBITMAP scratch = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = CreateCompatibleDC(dc);
    if (scratch && memory && bits) {
        HGDIOBJ old = SelectObject(memory, scratch);
        BitBlt(memory, 0, 0, m_width, m_height, dc, x, y, SRCCOPY);
        auto* out = static_cast<std::uint32_t*>(bits);
        // A window's pixels carry no alpha, as GDI stores them.
        for (std::size_t i = 0; i < m_pixels.size(); ++i)
            if (m_pixels[i] >> 24)
                out[i] = m_pixels[i] & 0xFFFFFFu;
        BitBlt(dc, x, y, m_width, m_height, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
    }
    // Each is freed on its own, since one may exist where the other failed.
    if (memory)
        DeleteDC(memory);
    if (scratch)
        DeleteObject(scratch);
}
