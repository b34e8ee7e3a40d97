#pragma once

// The slide strip as the editor control's part: the strip's window at its
// place in the control's window, tied to the document's album and, through
// small adapters, to the canvas's slide and the slide's edit view. Made by
// makeEditorParts and owned by the control's parts; window thread only.

#include "editor/CSlideWnd.h"
#include "editor/ControlParts.h"
#include "editor/SlidePropertyChoosers.h"

#include <functional>
#include <memory>

class EditViewStrip;
class SlideClipboard;
class SlidePropertiesOpener;
class SlidePropertyRunner;
class SlideStripHost;

// What the strip is attached to; every pointer borrowed, any may be null.
struct EditorStripLinks {
    // The typed open sequence's command.
    FileCommands* fileCommands = nullptr;
    // Repainted by deletes.
    HWND canvas = nullptr;
    SlideStripHost* host = nullptr;
    // Whether a preview plays, which a press stops first.
    std::function<bool()> previewPlaying;
    // What the slide property dialog opens beyond itself.
    SlidePropertyChoosers choosers;
};

class EditorStrip final : public SlideStripPart {
public:
    // The strip's window over rect in control; null when it cannot be made.
    // document (borrowed) outlives the strip.
    static std::unique_ptr<EditorStrip> make(HWND control, const RECT& rect, Document& document);
    ~EditorStrip() override;
    EditorStrip(const EditorStrip&) = delete;
    EditorStrip& operator=(const EditorStrip&) = delete;

    // The strip becomes the album's scene observer over links, with its
    // slide clipboard and its property dialog.
    void attach(const EditorStripLinks& links);

    void documentReady() override;
    HWND window() const override;
    CSlideWnd& strip() { return *m_strip; }
    // The strip as the slide's edit view reaches it.
    EditViewStrip& viewStrip();
    // The slide clipboard over the strip's selection.
    SlideClipboard& clipboard();
    // The slide edit view's way to the property dialog.
    SlidePropertiesOpener& propertiesOpener();

private:
    class CanvasSlide;
    class ViewKeys;
    class Clipboard;
    explicit EditorStrip(Document& document);

    Document& m_document;
    // Declared before the strip, which borrows them, so that they go after it.
    std::unique_ptr<CanvasSlide> m_slide;
    std::unique_ptr<ViewKeys> m_viewKeys;
    std::unique_ptr<Clipboard> m_clipboard;
    std::unique_ptr<SlidePictureChooser> m_pictures;
    std::unique_ptr<SlidePropertyRunner> m_properties;
    std::unique_ptr<CSlideWnd> m_strip;
    std::unique_ptr<SlidePropertiesOpener> m_opener;
    SlideStripLinks m_links;
};
