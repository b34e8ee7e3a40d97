/*
 * Keeps an off-screen 32-bit picture, a DIB section selected into a memory DC, and copies it to a
 * window or a given DC. create does not free earlier handles, so destroy must run first, as it
 * does in resize.
 */
#include "engine/graphics/render/GDIRenderer.h"

GDIRenderer::~GDIRenderer()
{
    destroy();
}

bool GDIRenderer::create(HWND window, int width, int height, int)
{
    m_window = window;
    m_previousBitmap = nullptr;
    HDC dc = GetDC(window);
    m_memoryDC = CreateCompatibleDC(dc);
    ReleaseDC(window, dc);

    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height; // positive: rows bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    m_bitmap = CreateDIBSection(m_memoryDC, &info, DIB_RGB_COLORS, &m_dibBits, nullptr, 0);
    if (!m_bitmap) {
        m_dibBits = nullptr;
        // The memory DC stays held on this path; destroy frees it through its own test.
        return false;
    }
    m_previousBitmap = SelectObject(m_memoryDC, m_bitmap);
    m_desc = RendererDesc {};
    m_desc.format = 0;
    // The pixel address stays in m_dibBits; while bits is null, rasterTarget gives an empty view.
    m_desc.bits = nullptr;
    m_desc.width = width;
    m_desc.height = height;
    // Rows of 32-bit pixels need no padding: width 100 gives 400 bytes.
    m_desc.pitch = width * 4;
    m_desc.widthShift = 0;
    m_desc.rows = height;
    m_desc.heightShift = 0;
    m_desc.bytesPerPixel = 3;
    m_desc.bitsPerPixel = 32;
    m_desc.bottomUp = 1;
    return true;
}

void GDIRenderer::destroy()
{
    if (m_dibBits) {
        // GDI does not delete a bitmap that is still selected into a DC, so the previous one goes
        // back first.
        SelectObject(m_memoryDC, m_previousBitmap);
        DeleteObject(m_bitmap);
        m_bitmap = nullptr;
        m_dibBits = nullptr;
    }
    if (m_memoryDC) {
        DeleteDC(m_memoryDC);
        m_memoryDC = nullptr;
    }
    // Nothing to draw into until the next create.
    m_desc.bits = nullptr;
}

HDC GDIRenderer::getDC()
{
    // Only one saved state is kept, so each getDC needs its releaseDC before the next getDC.
    m_savedState = SaveDC(m_memoryDC);
    return m_memoryDC;
}

void GDIRenderer::releaseDC(HDC)
{
    RestoreDC(m_memoryDC, m_savedState);
}

bool GDIRenderer::resize(int width, int height)
{
    // The old picture is gone even if create then fails; m_window survives destroy and is used
    // again.
    destroy();
    return create(m_window, width, height, 0);
}

bool GDIRenderer::presentRect(HDC dc, bool, int x, int y, int width, int height)
{
    // A given DC receives the whole picture at its origin, and the rectangle is ignored.
    if (dc) {
        BitBlt(dc, 0, 0, m_desc.width, m_desc.height, m_memoryDC, 0, 0, SRCCOPY);
        return true;
    }
    HDC windowDC = GetDC(m_window);
    BitBlt(windowDC, x, y, width, height, m_memoryDC, x, y, SRCCOPY);
    ReleaseDC(m_window, windowDC);
    return true;
}

bool GDIRenderer::present(HDC dc, bool option)
{
    return presentRect(dc, option, 0, 0, m_desc.width, m_desc.height);
}
