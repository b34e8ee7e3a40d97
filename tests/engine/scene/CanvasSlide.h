#pragma once

// A slide for tests and fuzz targets: the real slide over a framebuffer
// window, with what it borrows from a document object made here (an album
// document, an item cache over a work folder, none by default, a text
// manager and, when a test gives one, a reporter). What reaches the window
// is read back pixel by pixel.

#include "engine/graphics/render/RenderInterface.h"
#include "engine/graphics/text/QV_TextManager.h"
#include "engine/scene/ContentDoc.h"
#include "engine/scene/ItemCache.h"
#include "engine/scene/QV_RootComponent.h"
#include "engine/scene/SlideDocument.h"
#include "platform/gdi/FramebufferWindow.h"
#include "tests/engine/scene/SceneItem.h"

#include <string>
#include <utility>

// Made before the slide and gone after it.
class CanvasDocument : public SlideDocument {
public:
    CanvasDocument(int width, int height, std::string workFolder)
        : window(createFramebufferWindow(width, height))
        , cache(std::move(workFolder))
    {
    }
    ~CanvasDocument() override { destroyFramebufferWindow(window); }
    ContentDoc& albumDocument() override { return album; }
    ItemCache* itemCache() override { return &cache; }
    QV_TextManager* textManager() override { return &text; }
    MessageReporter* messageReporter() override { return reporter; }

    HWND window;
    ContentDoc album;
    ItemCache cache;
    QV_TextManager text;
    MessageReporter* reporter = nullptr; // the test's
};

class CanvasSlide : public CanvasDocument, public QV_RootComponent {
public:
    CanvasSlide(int width, int height, std::string workFolder = {})
        : CanvasDocument(width, height, std::move(workFolder))
        , QV_RootComponent(window, static_cast<CanvasDocument&>(*this))
        , ri(getRenderInterface())
        , ready(ri != nullptr)
    {
    }

    // What reached the window at (x, y).
    COLORREF pixel(int x, int y)
    {
        HDC dc = GetDC(window);
        COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(window, dc);
        return c;
    }

    RenderInterfaceEx* const ri; // the slide's
    const bool ready; // the window and the render interface exist
};
