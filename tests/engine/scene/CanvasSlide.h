#pragma once

// A slide for tests and fuzz targets: a framebuffer window and a render
// interface over its back buffer, through which the items placed on it draw.

#include "engine/graphics/render/RenderInterface.h"
#include "platform/gdi/FramebufferWindow.h"
#include "tests/engine/scene/SceneItem.h"

class CanvasSlide : public SceneItem {
public:
    CanvasSlide(int width, int height)
        : SceneItem(nullptr)
        , window(createFramebufferWindow(width, height))
    {
        ready = window && ri.init(window, 0, -1, width, height, 1);
    }
    ~CanvasSlide() override
    {
        ri.release();
        destroyFramebufferWindow(window);
    }
    HWND getWindow() override { return window; }
    RenderInterfaceEx* getRenderInterface() override { return ready ? &ri : nullptr; }

    // What reached the window at (x, y).
    COLORREF pixel(int x, int y)
    {
        HDC dc = GetDC(window);
        COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(window, dc);
        return c;
    }

    HWND window;
    RenderInterfaceEx ri;
    bool ready = false; // the window and the render interface exist
};
