#pragma once

// A drawing window's back buffer behind an abstract interface; the render
// interface owns one and uses it under its lock.

#include "engine/graphics/surface/RendererDesc.h"
#include "platform/gdi/Gdi.h"

#include <cstdint>

class Renderer {
public:
    Renderer() = default;
    virtual ~Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    virtual int getKind() = 0;
    virtual RendererDesc* getDesc() = 0;
    virtual bool supports(int feature) = 0;
    virtual bool configure(int value) = 0;
    virtual bool create(HWND window, int width, int height, int options) = 0;
    virtual void destroy() = 0;
    // The back buffer's DC with its state saved; releaseDC restores it.
    virtual HDC getDC() = 0;
    virtual void releaseDC(HDC dc) = 0;
    virtual void* getBits() = 0;
    virtual bool resize(int width, int height) = 0;
    // The description's bits are the pixels from beginDraw to endDraw, null otherwise.
    virtual void beginDraw() = 0;
    virtual void endDraw() = 0;
    virtual bool presentRect(HDC dc, bool option, int x, int y, int width, int height) = 0;
    virtual bool present(HDC dc, bool option) = 0;
    virtual bool isReady() = 0;
    virtual void flush() = 0;
    virtual void drawExtra(int a, int b, int c, int d, int e, int f, int g) = 0;
    virtual void setExtraState(int value) = 0;
    virtual void setExtraState2(int a, int b) = 0;

protected:
    HWND m_window = nullptr;
    RendererDesc m_desc;
    std::int32_t m_reserved = 0;
};
