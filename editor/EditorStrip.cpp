#include "editor/EditorStrip.h"

#include "editor/CSlideWnd.h"
#include "editor/RCEditViewParts.h"
#include "engine/document/Document.h"
#include "engine/scene/ContentDoc.h"
#include "engine/scene/QV_RootComponent.h"
#include "platform/ui/StandardControls.h"
#include "platform/ui/WindowPaint.h"
#include "platform/xml/ComError.h"

// The canvas's slide as the strip's slide seam: the document's slide, when
// it has one.
class EditorStrip::CanvasSlide final : public SlideStripSlide {
public:
    explicit CanvasSlide(Document& document) : m_document(document) { }

    void storeScene() override
    {
        QV_RootComponent* s = m_document.slide();
        try {
            if (s)
                s->saveScene();
        } catch (const ComError&) {
            // The scene keeps what it held; the strip goes on to the next one.
        }
    }
    void loadScene() override
    {
        QV_RootComponent* s = m_document.slide();
        if (!s)
            return;
        try {
            if (m_document.albumDocument().currentScene())
                s->loadScene();
            else
                s->clearSlide();
        } catch (const ComError&) {
            // loadScene has removed the picture whose settings do not read.
        }
    }
    void clearSlide() override
    {
        if (QV_RootComponent* s = m_document.slide())
            s->clearSlide();
    }
    void clearItemSelection() override
    {
        if (QV_RootComponent* s = m_document.slide())
            s->setSelected(static_cast<QV_Component*>(nullptr));
    }
    void loadBackground(const std::string& source) override
    {
        QV_RootComponent* s = m_document.slide();
        if (!s)
            return;
        s->setBackground(source, true);
        if (HWND canvas = m_document.canvasWindow())
            InvalidateRect(canvas, nullptr, FALSE);
    }

private:
    Document& m_document; // the control's
};

// The strip's side of the slide's edit view: its keys and its selection.
class EditorStrip::ViewKeys final : public EditViewStrip {
public:
    explicit ViewKeys(CSlideWnd& strip) : m_strip(strip) { }
    void selectCurrentOnly() override { m_strip.selectCurrentOnly(); }
    void onKeyDown(UINT key) override { m_strip.onKeyDown(key); }

private:
    CSlideWnd& m_strip; // the owner's
};

EditorStrip::EditorStrip(Document& document)
    : m_document(document)
    , m_slide(std::make_unique<CanvasSlide>(document))
    , m_strip(std::make_unique<CSlideWnd>())
{
    m_viewKeys = std::make_unique<ViewKeys>(*m_strip);
}

EditorStrip::~EditorStrip() = default;

std::unique_ptr<EditorStrip> EditorStrip::make(HWND control, const RECT& rect, Document& document)
{
    // The strip's edits, up-downs and buttons are standard controls.
    if (!registerStandardControls())
        return nullptr;
    std::unique_ptr<EditorStrip> made(new EditorStrip(document));
    if (!made->m_strip->create(control, rect))
        return nullptr;
    return made;
}

void EditorStrip::attach(FileCommands* fileCommands, HWND canvas, SlideStripHost* host)
{
    // FIXME: the slide clipboard, the slide property dialog and the preview
    // test join the links when they exist.
    m_links = SlideStripLinks {};
    m_links.album = &m_document.albumDocument();
    m_links.slide = m_slide.get();
    m_links.host = host;
    m_links.fileCommands = fileCommands;
    m_links.itemCache = m_document.itemCache();
    m_links.canvas = canvas;
    m_strip->attach(m_links);
}

void EditorStrip::documentReady()
{
    // The document makes its item cache as it is initialised, after its parts.
    m_links.itemCache = m_document.itemCache();
    m_strip->attach(m_links);
}

HWND EditorStrip::window() const
{
    return m_strip->window();
}

EditViewStrip& EditorStrip::viewStrip()
{
    return *m_viewKeys;
}
