#include "editor/EditorParts.h"

#include "editor/AlbumFiles.h"
#include "editor/AlbumUploader.h"
#include "editor/CSlideWnd.h"
#include "editor/EditorModule.h"
#include "editor/EditorStrip.h"
#include "editor/EditorToolHost.h"
#include "editor/QV_TBEditView.h"
#include "editor/SlideBackgroundEditor.h"
#include "editor/SlideInput.h"
#include "engine/document/Document.h"

std::unique_ptr<CVimsyWnd> makeEditorCanvas(HWND control, Document& document, const CanvasSeams& seams)
{
    auto canvas = std::make_unique<CVimsyWnd>();
    if (!canvas->create(control, kEditorCanvasRect, document, seams))
        return nullptr;
    return canvas;
}

ControlParts makeEditorParts(HWND control, Document& document, ControlSite* site)
{
    // FIXME: the slide strip's clipboard joins the host's links, and the host
    // becomes the slide edit view's panels (it is made after the canvas,
    // whose window it needs).
    ControlParts parts;
    // Text boxes made from now on are edited in place.
    // FIXME: the text commands and the text-box dialog join the view's parts.
    QV_TBEditView::setParts(TBEditViewParts { nullptr, nullptr, nullptr, editorModule() });
    setTextBoxViewMaker(&QV_TBEditView::make);
    std::unique_ptr<EditorStrip> strip = EditorStrip::make(control, kEditorStripRect, document);
    CSlideWnd* slides = strip ? &strip->strip() : nullptr;
    parts.fileCommands = std::make_unique<AlbumFiles>(AlbumFileLinks { &document, control, slides, site, {} });
    parts.upload = std::make_unique<AlbumUploader>(AlbumUploadLinks { &document, control, slides, site });
    CanvasSeams seams { nullptr, slides, &SlideInput::instance() };
    seams.view.strip = strip ? &strip->viewStrip() : nullptr;
    seams.view.module = editorModule();
    parts.background = std::make_unique<SlideBackgroundEditor>([&document] { return document.slide(); });
    seams.view.background = parts.background.get();
    auto canvas = makeEditorCanvas(control, document, seams);
    // The tool panel host, the control's own: its canvas, its strip and its
    // views reach it and no other.
    auto host = std::make_unique<EditorToolHost>(document);
    host->create(ToolHostLinks { control, canvas ? canvas->window() : nullptr, slides });
    if (strip)
        strip->attach(parts.fileCommands.get(), canvas ? canvas->window() : nullptr, host.get());
    if (canvas)
        canvas->setHost(host.get());
    parts.toolPanelHost = std::move(host);
    parts.strip = std::move(strip);
    parts.canvas = std::move(canvas);
    return parts;
}
