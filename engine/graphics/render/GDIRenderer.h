#pragma once

// The back buffer as a bottom-up 32-bit DIB section selected into a memory
// DC, copied to its window with BitBlt. Owned by its render interface and
// used under its lock.

#include "engine/graphics/render/Renderer.h"

class GDIRenderer : public Renderer {
public:
    GDIRenderer() = default;
    ~GDIRenderer() override;

    int getKind() override { return 0; }
    RendererDesc* getDesc() override { return &m_desc; }
    bool supports(int feature) override { return feature == 1 || feature == 4; }
    bool configure(int) override { return true; }
    bool create(HWND window, int width, int height, int options) override;
    void destroy() override;
    HDC getDC() override;
    void releaseDC(HDC dc) override;
    void* getBits() override { return m_dibBits; }
    bool resize(int width, int height) override;
    void beginDraw() override { m_desc.bits = static_cast<std::uint8_t*>(m_dibBits); }
    void endDraw() override { m_desc.bits = nullptr; }
    // With a dc the whole buffer goes to (0, 0) of it, whatever the rectangle;
    // without one only the rectangle, to the same place in the window.
    bool presentRect(HDC dc, bool option, int x, int y, int width, int height) override;
    bool present(HDC dc, bool option) override;
    bool isReady() override { return true; }
    void flush() override {}
    void drawExtra(int, int, int, int, int, int, int) override {}
    void setExtraState(int) override {}
    void setExtraState2(int, int) override {}

private:
    HDC m_memoryDC = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previousBitmap = nullptr;
    void* m_dibBits = nullptr;
    int m_savedState = 0;
};
