#include "editor/EditorParts.h"

#include "editor/EditorModule.h"
#include "editor/EditorStrip.h"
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
    // join the canvas's seams, and the panels, background editing and slide
    // properties its view's, when they exist.
    ControlParts parts;
    std::unique_ptr<EditorStrip> strip = EditorStrip::make(control, kEditorStripRect, document);
    CanvasSeams seams { nullptr, nullptr, &SlideInput::instance() };
    seams.view.strip = strip ? &strip->viewStrip() : nullptr;
    seams.view.module = editorModule();
    auto canvas = makeEditorCanvas(control, document, seams);
    // FIXME: the file commands are made before this, so that the strip's
    // typed open sequence reaches them.
    if (strip)
        strip->attach(parts.fileCommands.get(), canvas ? canvas->window() : nullptr);
    parts.strip = std::move(strip);
    parts.canvas = std::move(canvas);
    return parts;
}
