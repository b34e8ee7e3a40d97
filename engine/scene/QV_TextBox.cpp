/*
 * Keeps a slide's styled text as a tree of paragraphs and glyphs, and ties caret, view, motion
 * blocks, clipboard and XML form to that tree. init builds the smallest valid content, and reading
 * an element goes through it before the parsed content is applied. Edits change glyphs and typing
 * style, then flag layout or effects as stale; drawing later brings them up to date. Content and
 * blocks are changed under the lock from lockDrawing, because playback draws from another thread.
 * Caret and view are null until init succeeds, so the methods using them test first.
 */
#include "engine/scene/QV_TextBox.h"

#include "engine/graphics/text/CharStyle.h"
#include "engine/graphics/render/RenderInterface.h"
#include "engine/scene/DrawingLock.h"
#include "engine/scene/MotionKit.h"
#include "engine/scene/QV_Glyph.h"
#include "engine/scene/QV_Paragraph.h"
#include "engine/scene/QV_RootComponent.h"
#include "engine/scene/QV_TBLine.h"
#include "engine/scene/QV_TBStyleVisitors.h"
#include "engine/scene/QV_TextBoxView.h"
#include "engine/scene/TextCaret.h"
#include "platform/base/Cp949.h"
#include "platform/gdi/FramebufferWindow.h"
#include "platform/ui/ClipboardGuard.h"
#include "platform/ui/CursorState.h"

#include <algorithm>
#include <mutex>
#include <new>

namespace {

struct DefaultStyle {
    std::string face = "돋움";
    int size = 12;
    std::uint32_t style = 0;
    // Alpha sits in the top byte, so this is opaque white.
    std::uint32_t colour = 0xFFFFFFFF;
};

// The face is a std::string, so reading it while another thread assigns it would be a data race;
// setDefaultStyle and init both take this lock.
std::mutex g_defaultLock;

DefaultStyle& defaultStyle()
{
    static DefaultStyle style; // guarded by g_defaultLock
    return style;
}

// Null when the root is no QV_RootComponent, or when there is no root at all, since dynamic_cast
// passes null through.
QV_TextManager* textManagerOf(QV_Component& component)
{
    auto* slide = dynamic_cast<QV_RootComponent*>(component.root());
    return slide ? slide->textManager() : nullptr;
}

// Replaces the top byte and keeps the other three: 0xFF102030 with alpha 128 gives 0x80102030.
// Only the low eight bits of alpha count, so 256 would give 0.
std::uint32_t withAlpha(std::uint32_t colour, int alpha)
{
    return (colour & 0x00FFFFFFu) | static_cast<std::uint32_t>(alpha & 0xFF) << 24;
}

} // namespace

QV_TextBox::QV_TextBox(QV_Component* parent)
    : QV_Component(parent)
{
}

QV_TextBox::QV_TextBox(QV_Component* parent, int x, int y, int width, int height)
    : QV_Component(parent, x, y, 0, std::make_unique<QV_Rect>(0, 0, width, height))
{
    // The result is dropped: under a root without a text manager the box simply stays empty, with
    // null caret and view.
    init();
}

QV_TextBox::~QV_TextBox()
{
    // The slide may be gone already (the album's lists outlive it): nothing
    // here reaches the root.
    m_lines.clear();
    removeAllChildren(Disposal::destroy);
}

std::unique_ptr<QV_Component> QV_TextBox::create(QV_Component* parent)
{
    return std::make_unique<QV_TextBox>(parent);
}

// Reaches only boxes initialised afterwards, because init copies the style into the caret and the
// first glyph.
void QV_TextBox::setDefaultStyle(std::string_view face, int size, std::uint32_t style, std::uint32_t colour)
{
    std::scoped_lock lock(g_defaultLock);
    defaultStyle() = { std::string(face), size, style, colour };
}

bool QV_TextBox::init()
{
    clearContent();
    m_textManager = textManagerOf(*this);
    // The content is already gone here, so a failed init leaves an empty box, not the former text.
    if (!m_textManager)
        return false;
    // Copied out so that the style lock is released before the drawing lock is taken; the two are
    // never held together here.
    DefaultStyle defaults;
    {
        std::scoped_lock lock(g_defaultLock);
        defaults = defaultStyle();
    }
    auto drawing = lockDrawing(*this);
    m_caret = std::make_unique<TextCaret>(*this, *m_textManager);
    // The typed text starts in the style of the box's end glyph.
    CharStyle& style = m_caret->style();
    style.setFont(defaults.face, defaults.size, defaults.style);
    style.color = defaults.colour;
    auto paragraph = std::make_unique<QV_Paragraph>(this, kAlignLeft);
    auto end = std::make_unique<QV_Glyph>(QV_Glyph::kParagraphEnd, style);
    // The parent takes over the released pointer, and removeAllChildren with Disposal::destroy
    // deletes it later. The end glyph gives even an empty paragraph one glyph with a style.
    paragraph->addChild(end.release());
    addChild(paragraph.release());
    // The caret was made before there was any content, so it is reset once the paragraph is in
    // place and before layout positions it.
    m_caret->reset();
    layout();
    m_view = makeTextBoxView(*this);
    setListener(m_view.get());
    setMouseListener(m_view.get());
    setModified(false);
    return true;
}

void QV_TextBox::clearContent()
{
    // Lines and caret let go of the glyphs before the glyphs are deleted; the other order would
    // leave them pointing at freed memory.
    auto drawing = lockDrawing(*this);
    clearLines();
    if (m_caret)
        m_caret->placeAt(nullptr, nullptr);
    removeAllChildren(Disposal::destroy);
    m_motionBlock.reset();
    m_charEffectBlock.reset();
    m_effectsChanged = true;
}

QV_Paragraph* QV_TextBox::firstParagraph() const
{
    // The cast relies on every direct child being a paragraph. The count is tested first because
    // an empty range has no element to dereference.
    return childCount() == 0 ? nullptr : static_cast<QV_Paragraph*>(*begin());
}

QV_Paragraph* QV_TextBox::lastParagraph() const
{
    return childCount() == 0 ? nullptr : static_cast<QV_Paragraph*>(*std::prev(end()));
}

// End glyphs count too, so a box fresh from init answers 1, not 0.
int QV_TextBox::glyphCount() const
{
    int count = 0;
    for (const Component* paragraph : *this)
        count += paragraph->childCount();
    return count;
}

void QV_TextBox::visitAll(Visitor& visitor)
{
    for (Component* paragraph : *this) {
        paragraph->accept(visitor);
        for (Component* glyph : *paragraph)
            glyph->accept(visitor);
    }
}

// --- The component -----------------------------------------------------------

std::u16string_view QV_TextBox::getTypeName() const
{
    return u"textbox";
}

// The base class makes the element with the common data, and the persistency manager adds to it.
// The last argument chooses between the full form (false) and properties only (true).
XmlNode QV_TextBox::toXml(const XmlDocument& document)
{
    return m_persistency.writeXml(document, QV_Component::toXml(document), false);
}

XmlNode QV_TextBox::propertiesToXml(const XmlDocument& document)
{
    return m_persistency.writeXml(document, QV_Component::propertiesToXml(document), true);
}

bool QV_TextBox::readXml(const XmlNode& element)
{
    // Everything is checked before anything changes.
    QV_TBPersistencyManager::Parsed parsed = QV_TBPersistencyManager::parse(element, false, this);
    if (!textManagerOf(*this))
        throw ComError(E_POINTER, "Invalid pointer: a text box needs a slide with a text manager");
    QV_Component::readXml(element);
    // The text manager was checked above, so the result of init is not looked at. It must run
    // before apply, as it clears the content and makes the caret.
    init();
    m_persistency.apply(parsed);
    setModified(false);
    return true;
}

bool QV_TextBox::readProperties(const XmlNode& element)
{
    QV_Component::readProperties(element);
    return m_persistency.readXml(element, true);
}

void QV_TextBox::setMotionBlock(std::unique_ptr<TextBoxBlock> newBlock)
{
    // The former block is destroyed under the lock, so the worker cannot be drawing with it at
    // that moment. A null argument just removes the block.
    auto drawing = lockDrawing(*this);
    m_motionBlock = std::move(newBlock);
    m_effectsChanged = true;
}

void QV_TextBox::setCharEffectBlock(std::unique_ptr<TextBoxBlock> newBlock)
{
    auto drawing = lockDrawing(*this);
    m_charEffectBlock = std::move(newBlock);
    m_effectsChanged = true;
}

TextBoxBlock* QV_TextBox::block(TextBoxBlockKind kind)
{
    // A reference to the member, so a block made below is stored in the box and found again by the
    // next call.
    std::unique_ptr<TextBoxBlock>& held = kind == TextBoxBlockKind::animation ? m_motionBlock : m_charEffectBlock;
    if (!held) {
        if (MotionKit* kit = motionKit())
            held = kit->createTextBoxBlock(*this, kind);
    }
    return held.get();
}

bool QV_TextBox::setBlockEffect(TextBoxBlockKind kind, std::string_view name)
{
    auto drawing = lockDrawing(*this);
    TextBoxBlock* held = block(kind);
    if (!held)
        return false;
    setModified(true);
    m_effectsChanged = true;
    return held->setEffect(name);
}

bool QV_TextBox::setMotion(std::string_view name)
{
    return setBlockEffect(TextBoxBlockKind::animation, name);
}

bool QV_TextBox::setCharEffect(std::string_view name)
{
    return setBlockEffect(TextBoxBlockKind::charEffect, name);
}

// Asking never creates a block, unlike setMotion.
std::string QV_TextBox::getMotion()
{
    return m_motionBlock ? m_motionBlock->getNameCopy() : std::string("null");
}

std::string QV_TextBox::getCharEffect()
{
    return m_charEffectBlock ? m_charEffectBlock->getNameCopy() : std::string("null");
}

void QV_TextBox::prepareBlocks()
{
    if (!m_motionBlock && !m_charEffectBlock)
        return;
    // Layout comes before the flag test, because a fresh layout makes the prepared blocks stale.
    // renderAt calls this with the drawing lock held.
    layoutIfNeeded();
    if (!m_effectsChanged)
        return;
    if (m_motionBlock)
        m_motionBlock->prepare();
    if (m_charEffectBlock)
        m_charEffectBlock->prepare();
    m_effectsChanged = false;
}

bool QV_TextBox::supportsMotion() const
{
    return true;
}

bool QV_TextBox::supportsCharEffect() const
{
    return true;
}

void QV_TextBox::render(RenderInterface* renderInterface)
{
    if (m_view)
        m_view->draw(renderInterface);
}

void QV_TextBox::renderAt(RenderInterface* renderInterface, std::uint32_t ms)
{
    if (!renderInterface || !m_motionBlock)
        return;
    auto drawing = lockDrawing(*this);
    prepareBlocks();
    m_motionBlock->draw(renderInterface, ms);
    // The stages of the last glyph are no other item's.
    if (m_charEffectBlock)
        renderInterface->context.setStageCount(0);
}

// Complements renderAt: with an animation block the text is drawn there and drawGlyphs draws
// nothing, without one it is drawn here.
void QV_TextBox::renderOverlayAt(RenderInterface* renderInterface, std::uint32_t ms)
{
    drawGlyphs(renderInterface, ms);
}

void QV_TextBox::setSelected(bool selected)
{
    if (m_view)
        m_view->onSelected(selected);
}

void QV_TextBox::activate()
{
    if (m_caret) {
        m_caret->syncDrawn(false, false);
        m_caret->show();
    }
    if (m_view)
        m_view->beginEdit();
}

void QV_TextBox::deactivate()
{
    if (m_caret) {
        m_caret->collapse();
        m_caret->hide();
    }
    if (m_view)
        m_view->endEdit();
}

void QV_TextBox::showContextMenu(bool show, int x, int y, UINT command)
{
    if (m_view)
        m_view->contextMenu(show, x, y, command);
}

bool QV_TextBox::updateCursor()
{
    // A system cursor loaded with a null instance is shared, so it is not destroyed.
    SetCursor(LoadCursorA(nullptr, IDC_IBEAM));
    return true;
}

void QV_TextBox::start()
{
    if (m_caret)
        m_caret->hide();
    {
        auto drawing = lockDrawing(*this);
        // Set under the lock because the drawing thread tests it there; the lock is released
        // before the base class starts the items.
        m_effectsChanged = true;
    }
    QV_Component::start();
}

void QV_TextBox::stop()
{
    {
        auto drawing = lockDrawing(*this);
        if (m_motionBlock)
            m_motionBlock->unbind();
        if (m_charEffectBlock)
            m_charEffectBlock->unbind();
        // Unbound blocks must be prepared again before they can draw, so the flag is raised
        // together with the unbinding.
        m_effectsChanged = true;
    }
    QV_Component::stop();
}

// --- Styles ----------------------------------------------------------------------

template<typename StyleChange>
bool QV_TextBox::applyStyle(Visitor& visitor, StyleChange change)
{
    if (!m_caret)
        return false;
    auto drawing = lockDrawing(*this);
    m_caret->applyToSelectedGlyphs(visitor);
    change(m_caret->style());
    setNeedsLayout(true);
    setModified(true);
    return true;
}

bool QV_TextBox::setFaceName(std::string_view face)
{
    QV_TBSetFaceName visitor(face);
    return applyStyle(visitor, [face](CharStyle& s) { s.setFaceName(face); });
}

bool QV_TextBox::modifyFaceStyle(std::uint32_t set, std::uint32_t clear)
{
    QV_TBModifyFaceStyle visitor(set, clear);
    return applyStyle(visitor, [set, clear](CharStyle& s) { s.modifyStyle(set, clear); });
}

bool QV_TextBox::setCharSize(int size)
{
    // The document holds sizes that the reader takes back.
    size = std::clamp(size, 1, QV_TBPersistencyManager::kMaxSize);
    QV_TBSetCharSize visitor(size);
    return applyStyle(visitor, [size](CharStyle& s) { s.setSize(size); });
}

bool QV_TextBox::setCharColor(std::uint32_t colour)
{
    QV_TBSetCharColor visitor(colour);
    return applyStyle(visitor, [colour](CharStyle& s) { s.color = colour; });
}

bool QV_TextBox::setCharAlpha(int alpha)
{
    QV_TBSetCharAlpha visitor(alpha);
    return applyStyle(visitor, [alpha](CharStyle& s) { s.color = withAlpha(s.color, alpha); });
}

bool QV_TextBox::setAlignment(int alignment)
{
    if (!m_caret)
        return false;
    // Alignment belongs to paragraphs, so the typing style has no part in it and applyStyle is not
    // used.
    QV_TBSetAlignment visitor(alignment);
    auto drawing = lockDrawing(*this);
    m_caret->applyToSelectedParagraphs(visitor);
    setNeedsLayout(true);
    setModified(true);
    return true;
}

void QV_TextBox::setBoxAlpha(int alpha)
{
    alpha = std::clamp(alpha, 0, 255);
    {
        auto drawing = lockDrawing(*this);
        QV_TBSetCharAlpha visitor(alpha);
        // Goes over the whole content, whatever is selected. Alpha moves no glyph, so no layout is
        // requested, only a repaint.
        visitAll(visitor);
        if (m_caret)
            m_caret->style().color = withAlpha(m_caret->style().color, alpha);
        m_alpha = alpha;
    }
    setModified(true);
    InvalidateRect(getWindow(), nullptr, TRUE);
}

// --- Clipboard ---------------------------------------------------------------------

bool QV_TextBox::copySelection()
{
    if (!m_caret || !m_caret->hasSelection())
        return false;
    std::string text;
    try {
        XmlDocument document;
        text = QV_TBPersistencyManager::contentText(m_persistency.makeContent(document));
    } catch (const ComError&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The text is made first: a copy that fails leaves the clipboard as it was.
    ClipboardGuard clipboard(getWindow());
    if (!clipboard.isOpen() || !EmptyClipboard())
        return false;
    return clipboard.setText(CF_TEXT, text);
}

void QV_TextBox::copy(bool properties)
{
    if (!properties)
        copySelection();
}

void QV_TextBox::cut()
{
    // Only text that reached the clipboard is deleted.
    if (!copySelection())
        return;
    // A successful copy implies a caret and a selection, so the pointer needs no test and the
    // selection is what gets deleted.
    m_caret->deleteForward();
    InvalidateRect(getWindow(), nullptr, TRUE);
}

void QV_TextBox::paste(bool properties)
{
    if (properties || !m_caret || !IsClipboardFormatAvailable(CF_TEXT))
        return;
    std::optional<std::string> text;
    {
        // The inner scope closes the clipboard before the text is inserted, so other programs are
        // not kept waiting during the edit.
        ClipboardGuard clipboard(getWindow());
        text = clipboard.text(CF_TEXT);
    }
    if (text)
        m_caret->insertText(text->c_str(), nullptr);
    InvalidateRect(getWindow(), nullptr, TRUE);
}

bool QV_TextBox::canPaste()
{
    if (!IsClipboardFormatAvailable(CF_TEXT))
        return false;
    // The format test above works without opening the clipboard, but GetClipboardData needs it
    // open. While another program holds it the answer is false. The returned handle stays the
    // clipboard's and is not freed.
    ClipboardGuard clipboard(getWindow());
    return clipboard.isOpen() && GetClipboardData(CF_TEXT) != nullptr;
}
