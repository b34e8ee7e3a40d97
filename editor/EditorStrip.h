#pragma once

// The slide strip as the editor control's part: the strip's window at its
// place in the control's window, tied to the document's album and, through
// small adapters, to the canvas's slide and the slide's edit view. Made by
// makeEditorParts and owned by the control's parts; window thread only.

#include "editor/CSlideWnd.h"
#include "editor/ControlParts.h"

#include <memory>

class EditViewStrip;

class EditorStrip final : public SlideStripPart {
public:
    // The strip's window over rect in control; null when it cannot be made.
    // document (borrowed) outlives the strip.
    static std::unique_ptr<EditorStrip> make(HWND control, const RECT& rect, Document& document);
    ~EditorStrip() override;
    EditorStrip(const EditorStrip&) = delete;
    EditorStrip& operator=(const EditorStrip&) = delete;

    // The strip becomes the album's scene observer; the typed open sequence
    // goes to fileCommands (borrowed; null: nowhere), deletes repaint canvas,
    // host (borrowed; null: none) hears of the strip's changes, and, once the
    // document is ready, added pictures go into its work folder.
    void attach(FileCommands* fileCommands, HWND canvas, SlideStripHost* host = nullptr);

    void documentReady() override;
    HWND window() const override;
    CSlideWnd& strip() { return *m_strip; }
    // The strip as the slide's edit view reaches it.
    EditViewStrip& viewStrip();

private:
    class CanvasSlide;
    class ViewKeys;
    explicit EditorStrip(Document& document);

    Document& m_document;
    // Declared before the strip, which borrows them, so that they go after it.
    std::unique_ptr<CanvasSlide> m_slide;
    std::unique_ptr<ViewKeys> m_viewKeys;
    std::unique_ptr<CSlideWnd> m_strip;
    SlideStripLinks m_links;
};
