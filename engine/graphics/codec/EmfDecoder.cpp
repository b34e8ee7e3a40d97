/*
 * Turns an enhanced metafile into pixels with an alpha of 0 or 255, worked out by comparing two
 * renderings that differ only in their background. decodeEmf settles the size, fills and plays
 * both renderings, then merges them row by row into the buffer from the allocate callback. Each
 * rendering owns its GDI objects, so every early return releases them. A separate check recognises
 * the format from its header bytes.
 */
#include "engine/graphics/codec/EmfDecoder.h"

#include <cstring>
#include <vector>

namespace {

// A DIB section with its memory DC; releases both.
class Rendering {
public:
    Rendering() = default;
    ~Rendering()
    {
        // The bitmap must leave the DC before it is deleted, so the old object goes back first.
        // The null checks cover a create that stopped halfway.
        if (m_dc) {
            if (m_old)
                SelectObject(m_dc, m_old);
            DeleteDC(m_dc);
        }
        if (m_bitmap)
            DeleteObject(m_bitmap);
    }
    Rendering(const Rendering&) = delete;
    Rendering& operator=(const Rendering&) = delete;

    bool create(HDC screen, int width, int height, std::uint8_t fill)
    {
        m_dc = CreateCompatibleDC(screen);
        if (!m_dc)
            return false;
        BITMAPINFO info {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = height; // bottom-up
        info.bmiHeader.biPlanes = 1;
        // At 32 bits a row needs no padding, so row() can step by width * 4.
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!m_bitmap || !bits)
            return false;
        m_bits = static_cast<std::uint8_t*>(bits);
        std::memset(m_bits, fill, static_cast<std::size_t>(width) * 4 * static_cast<std::size_t>(height));
        m_old = SelectObject(m_dc, m_bitmap);
        return m_old != nullptr;
    }

    bool play(HENHMETAFILE metafile, int width, int height)
    {
        RECT rect { 0, 0, width, height };
        return PlayEnhMetaFile(m_dc, metafile, &rect) != FALSE;
    }

    // Stored row y (0 is the bottom row).
    std::uint8_t* row(int y, int width) const
    {
        return m_bits + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4;
    }

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    std::uint8_t* m_bits = nullptr; // owned by m_bitmap
};

} // namespace

PixelBuffer decodeEmf(HWND window, HENHMETAFILE metafile, int* width, int* height, int* pitch, unsigned flags,
    AllocateRowsFn allocate, ConvertRowFn convertRow)
{
    if (!window || !metafile || !width || !height || !pitch || !allocate || !convertRow)
        return nullptr;
    // One zero replaces both sizes: 200 by 0 also takes its width from the header.
    if (*width == 0 || *height == 0) {
        ENHMETAHEADER header {};
        if (GetEnhMetaFileHeader(metafile, sizeof header, &header) != sizeof header)
            return nullptr;
        // The bounds are inclusive, but the natural size is right - left by bottom - top.
        long long w = static_cast<long long>(header.rclBounds.right) - header.rclBounds.left;
        // Widened before subtracting, since the difference of two 32-bit bounds can overflow an
        // int.
        long long h = static_cast<long long>(header.rclBounds.bottom) - header.rclBounds.top;
        if (!imageSizeAllowed(w, h))
            return nullptr;
        *width = static_cast<int>(w);
        *height = static_cast<int>(h);
    }
    int w = *width, h = *height;
    if (!imageSizeAllowed(w, h))
        return nullptr;
    try {
        HDC screen = GetDC(window);
        if (!screen)
            return nullptr;
        Rendering white, black;
        bool made = white.create(screen, w, h, 255) && black.create(screen, w, h, 0);
        // Released before the result is tested, so a failed create does not leak the window's DC.
        ReleaseDC(window, screen);
        if (!made || !white.play(metafile, w, h) || !black.play(metafile, w, h))
            return nullptr;
        int outPitch = 0;
        PixelBuffer out = allocate(w, h, flags, &outPitch);
        if (!out || outPitch < w * 4)
            return nullptr;
        *pitch = outPitch;
        std::vector<std::uint8_t> row(static_cast<std::size_t>(w) * 4);
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* a = white.row(y, w);
            const std::uint8_t* b = black.row(y, w);
            for (std::size_t x = 0; x < static_cast<std::size_t>(w) * 4; x += 4) {
                // An untouched pixel is 255 in one and 0 in the other, so it gets alpha 0; one
                // painted solid red is 0, 0, 255 in both and gets 255. The fourth byte is left out
                // of the comparison.
                bool same = a[x] == b[x] && a[x + 1] == b[x + 1] && a[x + 2] == b[x + 2];
                std::memcpy(&row[x], &a[x], 3);
                row[x + 3] = same ? 255 : 0;
            }
            // Flips the bottom-up rows: with h = 10, stored row 0 goes to output row 9.
            convertRow(out.get() + static_cast<std::ptrdiff_t>(h - 1 - y) * outPitch, row.data(), kRowBgra32, w, flags,
                nullptr, 0);
        }
        return out;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

bool isEmf(const std::uint8_t* data, std::size_t size, int* subtype, int* error)
{
    // The signature field of an enhanced-metafile header is at offset 40.
    const bool ok = data && size >= 44 && std::memcmp(data + 41, "EMF", 3) == 0;
    // subtype is left untouched when the test fails, while error is set either way.
    if (ok && subtype)
        *subtype = 0;
    if (error)
        *error = ok ? 0 : 1;
    return ok;
}
