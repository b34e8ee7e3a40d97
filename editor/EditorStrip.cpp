#include "editor/EditorStrip.h"

#include "editor/AddPictureChooser.h"
#include "editor/CSlideWnd.h"
#include "editor/QV_RCPropertyDlg.h"
#include "editor/RCEditViewParts.h"
#include "editor/SlideClipboardStore.h"
#include "editor/StripPropertiesOpener.h"
#include "engine/document/Document.h"
#include "engine/scene/ContentDoc.h"
#include "engine/scene/QV_RootComponent.h"
#include "engine/scene/Session.h"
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

// The slide clipboard of the strip: the store over the strip, made for
// each call with the document's slide of the moment, which is made after
// the strip.
class EditorStrip::Clipboard final : public SlideClipboard {
public:
    Clipboard(Document& document, CanvasSlide& slide, CSlideWnd& strip)
        : m_document(document)
        , m_slide(slide)
        , m_strip(strip)
    {
    }
    void setHost(SlideStripHost* host) { m_host = host; }

    void copySlides() override { store().copySlides(); }
    void cutSlides() override { store().cutSlides(); }
    void pasteSlides() override { store().pasteSlides(); }
    bool canPaste() override { return store().canPaste(); }

private:
    SlideClipboardStore store() const
    {
        SlideClipboardLinks links;
        links.strip = &m_strip;
        links.album = &m_document.albumDocument();
        links.itemCache = m_document.itemCache();
        links.slide = &m_slide;
        links.host = m_host;
        links.itemParent = m_document.slide();
        links.format = clipboardFormat(kSlideFormatId);
        return SlideClipboardStore(links);
    }

    Document& m_document; // the control's
    CanvasSlide& m_slide; // the owner's
    CSlideWnd& m_strip; // the owner's
    SlideStripHost* m_host = nullptr; // the control's
};

EditorStrip::EditorStrip(Document& document)
    : m_document(document)
    , m_slide(std::make_unique<CanvasSlide>(document))
    , m_strip(std::make_unique<CSlideWnd>())
{
    m_viewKeys = std::make_unique<ViewKeys>(*m_strip);
    m_clipboard = std::make_unique<Clipboard>(document, *m_slide, *m_strip);
    m_opener = std::make_unique<StripPropertiesOpener>(*m_strip);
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

void EditorStrip::attach(const EditorStripLinks& links)
{
    m_clipboard->setHost(links.host);
    // The property dialog changes the slide's picture into this document.
    SlidePropertyChoosers choosers = links.choosers;
    if (!choosers.picture) {
        m_pictures = std::make_unique<AddPictureChooser>(m_document);
        choosers.picture = m_pictures.get();
    }
    m_properties = std::make_unique<SlidePropertyRunner>(choosers);
    m_links = SlideStripLinks {};
    m_links.album = &m_document.albumDocument();
    m_links.slide = m_slide.get();
    m_links.host = links.host;
    m_links.clipboard = m_clipboard.get();
    m_links.properties = m_properties.get();
    m_links.fileCommands = links.fileCommands;
    m_links.itemCache = m_document.itemCache();
    m_links.canvas = links.canvas;
    m_links.previewPlaying = links.previewPlaying;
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

SlideClipboard& EditorStrip::clipboard()
{
    return *m_clipboard;
}

SlidePropertiesOpener& EditorStrip::propertiesOpener()
{
    return *m_opener;
}
