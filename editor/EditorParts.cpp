#include "editor/EditorParts.h"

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
    // FIXME: the tool panel host and the slide strip's add-picture command
    // join the canvas's seams when they exist.
    ControlParts parts;
    parts.canvas = makeEditorCanvas(control, document, CanvasSeams { nullptr, nullptr, &SlideInput::instance() });
    return parts;
}
