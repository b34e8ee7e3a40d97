#include "editor/EditorParts.h"

#include "editor/EditorToolHost.h"
#include "editor/SlideInput.h"

std::unique_ptr<CVimsyWnd> makeEditorCanvas(HWND control, Document& document, const CanvasSeams& seams)
{
    auto canvas = std::make_unique<CVimsyWnd>();
    if (!canvas->create(control, kEditorCanvasRect, document, seams))
        return nullptr;
    return canvas;
}

ControlParts makeEditorParts(HWND control, Document& document)
{
    // FIXME: the slide strip (with its clipboard) and the add-picture command
    // join the canvas's and the host's links, and the host becomes the slide
    // edit view's panels, when they exist.
    ControlParts parts;
    auto canvas = makeEditorCanvas(control, document, CanvasSeams { nullptr, nullptr, &SlideInput::instance() });
    // The tool panel host, the control's own: its canvas, its strip and its
    // views reach it and no other.
    auto host = std::make_unique<EditorToolHost>(document);
    host->create(ToolHostLinks { control, canvas ? canvas->window() : nullptr });
    if (canvas)
        canvas->setHost(host.get());
    parts.toolPanelHost = std::move(host);
    parts.canvas = std::move(canvas);
    return parts;
}
