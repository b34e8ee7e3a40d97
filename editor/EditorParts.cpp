#include "editor/EditorParts.h"

#include "editor/AlbumFiles.h"
#include "editor/AlbumUploader.h"
#include "editor/CSlideWnd.h"
#include "editor/CommandHistory.h"
#include "editor/EffectDialogChooser.h"
#include "editor/EditorModule.h"
#include "editor/EditorStrip.h"
#include "editor/EditorToolHost.h"
#include "editor/EditorToolPanels.h"
#include "editor/QV_CAEditView.h"
#include "editor/QV_TBEditView.h"
#include "editor/QV_TBPropertyDlg.h"
#include "editor/SlideBackgroundEditor.h"
#include "editor/SlideInput.h"
#include "editor/WebMallPage.h"
#include "engine/document/Document.h"
#include "engine/scene/QV_ClipArt.h"
#include "engine/scene/QV_TextBox.h"

#include <utility>

namespace {

// The effect dialog behind every property dialog's change buttons; the
// process's, as it borrows no document.
EffectDialogChooser& effectChooser()
{
    static EffectDialogChooser chooser(nullptr);
    return chooser;
}

// The views of the items made from now on: text boxes edited in place and
// clip-art through its menu and dialog. The parts are the process's; the
// host each view reaches is its own slide's.
void installItemViews()
{
    static TextBoxPropertyRunner textBoxProperties(effectChooser().textEffectChooser());
    QV_TBEditView::setParts(TBEditViewParts { [](QV_TextBox& box) -> TextEditHost* { return EditorToolHost::ofItem(box); },
        &CommandHistory::instance(), &textBoxProperties, editorModule() });
    setTextBoxViewMaker(&QV_TBEditView::make);
    CAEditViewParts clipArt;
    clipArt.panels = [](QV_ClipArt& item) -> ClipArtPanels* { return EditorToolHost::ofItem(item); };
    clipArt.effects = &effectChooser();
    clipArt.module = editorModule();
    QV_CAEditView::install(clipArt);
}

// The tool panel host over the canvas's window, which it needs, so made
// after it: the canvas and the slide edit view it makes get the host before
// the document is ready.
std::unique_ptr<EditorToolHost> makeToolHost(HWND control, Document& document, CVimsyWnd* canvas, EditorStrip* strip,
    std::function<std::string()> musicMall)
{
    CSlideWnd* slides = strip ? &strip->strip() : nullptr;
    auto host = std::make_unique<EditorToolHost>(
        document, editorToolPanels(EditorPanelLinks { canvas, slides, std::move(musicMall), webMallPageMaker() }));
    host->create(ToolHostLinks { control, canvas ? canvas->window() : nullptr, slides,
        strip ? &strip->clipboard() : nullptr });
    if (canvas)
        canvas->setHost(host.get(), host.get());
    return host;
}

} // namespace

std::unique_ptr<CVimsyWnd> makeEditorCanvas(HWND control, Document& document, const CanvasSeams& seams)
{
    auto canvas = std::make_unique<CVimsyWnd>();
    if (!canvas->create(control, kEditorCanvasRect, document, seams))
        return nullptr;
    return canvas;
}

ControlParts makeEditorParts(HWND control, Document& document, ControlSite* site, std::function<std::string()> musicMall)
{
    installItemViews();
    ControlParts parts;
    std::unique_ptr<EditorStrip> strip = EditorStrip::make(control, kEditorStripRect, document);
    CSlideWnd* slides = strip ? &strip->strip() : nullptr;
    parts.fileCommands = std::make_unique<AlbumFiles>(AlbumFileLinks { &document, control, slides, site, {} });
    parts.upload = std::make_unique<AlbumUploader>(AlbumUploadLinks { &document, control, slides, site });
    CanvasSeams seams { nullptr, slides, &SlideInput::instance() };
    seams.view.strip = strip ? &strip->viewStrip() : nullptr;
    seams.view.properties = strip ? &strip->propertiesOpener() : nullptr;
    seams.view.module = editorModule();
    parts.background = std::make_unique<SlideBackgroundEditor>([&document] { return document.slide(); });
    seams.view.background = parts.background.get();
    auto canvas = makeEditorCanvas(control, document, seams);
    // The control's own host: its canvas, its strip and its views reach it and no other.
    auto host = makeToolHost(control, document, canvas.get(), strip.get(), std::move(musicMall));
    if (strip) {
        EditorStripLinks links;
        links.fileCommands = parts.fileCommands.get();
        links.canvas = canvas ? canvas->window() : nullptr;
        links.host = host.get();
        links.choosers.effect = &effectChooser();
        if (CVimsyWnd* made = canvas.get())
            links.previewPlaying = [made] { return made->previewPlaying(); };
        strip->attach(links);
    }
    parts.toolPanelHost = std::move(host);
    parts.strip = std::move(strip);
    parts.canvas = std::move(canvas);
    return parts;
}
