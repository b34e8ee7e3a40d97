/*
 * Shows and edits a speech balloon as two parts, a clip-art picture with a text box over it, that
 * behave as one component. Moves, sizes and turns go to both parts and then to the balloon itself;
 * drawing goes to the picture first so that the text lies on top. The text box's view is made the
 * listener for the balloon, and showContextMenu passes the text commands on to the text box. A
 * balloon from create has no parts until readXml succeeds, so methods test the pointers before
 * use.
 */
#include "engine/scene/QV_TextBalloon.h"

#include "engine/scene/ComponentFactory.h"
#include "engine/scene/QV_ClipArt.h"
#include "engine/scene/QV_Paragraph.h"
#include "engine/scene/QV_RCView.h"
#include "engine/scene/QV_RootComponent.h"
#include "engine/scene/QV_TextBox.h"
#include "engine/scene/QV_TextBoxView.h"
#include "engine/scene/TextCaret.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/FramebufferWindow.h"
#include "platform/ui/CursorState.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PopupMenuTracker.h"
#include "platform/xml/ComError.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr WORD kBalloonMenu = 220;

constexpr const char* kDeleteQuestion = "말풍선을 삭제하시겠습니까?";
constexpr const char* kConfirmCaption = "확인";

bool isClipArtName(std::u16string_view name)
{
    return name == u"clipart" || name == u"rasterClipart" || name == u"vectorClipart";
}

[[noreturn]] void refuse()
{
    throw ComError(E_FAIL, "A speech balloon holds a clip-art picture and a text box");
}

// The first two child elements; null handles where there are fewer.
std::array<XmlNode, 2> firstTwoElements(const XmlNode& element)
{
    std::array<XmlNode, 2> found;
    std::size_t count = 0;
    for (const XmlNode& child : element.childNodes())
        if (child.nodeType() == NODE_ELEMENT && count < found.size())
            found[count++] = child;
    return found;
}

// The part that the factory makes of element, as a T; refused when it makes
// none or another kind.
template<class T>
std::unique_ptr<T> makePart(const XmlNode& element, QV_Component* parent)
{
    std::unique_ptr<QV_Component> made = ComponentFactory::instance()->create(element, parent);
    // The cast gives null both for no component and for a wrong kind; made still owns the object
    // when refuse throws, so it is freed.
    T* part = dynamic_cast<T*>(made.get());
    if (!part)
        refuse();
    made.release();
    return std::unique_ptr<T>(part);
}

QV_RootComponent* slideOf(QV_Component& component)
{
    return dynamic_cast<QV_RootComponent*>(component.root());
}

// The pointer's place in the slide window's client area.
// FIXME: map it through ScreenToClient once windows have a place on a
// screen; until then screen and client coordinates are the same.
QV_Point cursorInClient()
{
    POINT p {};
    GetCursorPos(&p);
    return QV_Point { static_cast<float>(p.x), static_cast<float>(p.y) };
}

} // namespace

QV_TextBalloon::QV_TextBalloon(QV_Component* parent)
    : QV_Component(parent)
{
}

// The base is built before m_picture takes the pointer, so picture can still be asked for its
// shape here; without a picture or a shape the balloon starts as an empty rectangle. The shape is
// cloned because the picture keeps its own.
QV_TextBalloon::QV_TextBalloon(std::unique_ptr<QV_ClipArt> picture, QV_Component* parent, int x, int y, int angle)
    : QV_Component(parent, x, y, angle,
          picture && picture->shape() ? picture->shape()->clone() : std::make_unique<QV_Rect>(0, 0, 0, 0))
    , m_picture(std::move(picture))
{
    m_text = std::make_unique<QV_TextBox>(parent, x, y, getWidth(), getHeight());
    m_text->setAlignment(kAlignCenter);
    // One transform for all three, turned as the balloon is.
    m_text->transform() = transform();
    if (m_picture)
        m_picture->transform() = transform();
    listenThroughText();
}

QV_TextBalloon::~QV_TextBalloon()
{
    // The text box goes before the picture, whatever order the members are declared in.
    m_text.reset();
    m_picture.reset();
}

std::unique_ptr<QV_Component> QV_TextBalloon::create(QV_Component* parent)
{
    return std::make_unique<QV_TextBalloon>(parent);
}

std::u16string_view QV_TextBalloon::getTypeName() const
{
    return u"textBalloon";
}

XmlNode QV_TextBalloon::toXml(const XmlDocument& document)
{
    XmlNode element = QV_Component::toXml(document);
    // readXml takes the first two child elements as picture and text box, so the order of these
    // appends is part of the format.
    if (m_picture)
        element.appendChild(m_picture->toXml(document));
    if (m_text)
        element.appendChild(m_text->toXml(document));
    return element;
}

XmlNode QV_TextBalloon::propertiesToXml(const XmlDocument& document)
{
    XmlNode element = QV_Component::propertiesToXml(document);
    if (m_text)
        element.appendChild(m_text->propertiesToXml(document));
    return element;
}

bool QV_TextBalloon::readXml(const XmlNode& element)
{
    // The parts are made, and the geometry read, before anything changes.
    const std::array<XmlNode, 2> parts = firstTwoElements(element);
    if (!parts[0] || !parts[1] || !isClipArtName(parts[0].nodeName()) || parts[1].nodeName() != u"textbox")
        refuse();
    QV_Component* slide = root();
    std::unique_ptr<QV_ClipArt> picture = makePart<QV_ClipArt>(parts[0], slide);
    std::unique_ptr<QV_TextBox> text = makePart<QV_TextBox>(parts[1], slide);
    // Read once both parts exist, so a refused part leaves the position and size as they were.
    QV_Component::readXml(element);
    // Uses the sides just read, each held within plus or minus kMaxClipArtSide, so a negative side
    // stays negative.
    setShape(std::make_unique<QV_Rect>(0, 0, std::clamp(getWidth(), -kMaxClipArtSide, kMaxClipArtSide),
        std::clamp(getHeight(), -kMaxClipArtSide, kMaxClipArtSide)));
    m_text = std::move(text);
    m_picture = std::move(picture);
    // Until this call the listeners still name the view of the text box that was replaced.
    listenThroughText();
    return true;
}

bool QV_TextBalloon::readProperties(const XmlNode& element)
{
    // An element without a textbox child changes nothing and still gives true.
    if (XmlNode text = element.selectSingleNode(u"textbox"); text && m_text)
        m_text->readProperties(text);
    return true;
}

// Nothing is copied at balloon level; the menu's kCut, kCopy and kPaste go to the text box in
// showContextMenu.
void QV_TextBalloon::copy(bool)
{
}

void QV_TextBalloon::cut()
{
}

void QV_TextBalloon::paste(bool)
{
}

// Each part has a transform of its own, so leaving one out would pull picture, text and balloon
// apart.
void QV_TextBalloon::moveBy(int dx, int dy, int after)
{
    if (m_picture)
        m_picture->moveBy(dx, dy, after);
    if (m_text)
        m_text->moveBy(dx, dy, after);
    QV_Component::moveBy(dx, dy, after);
}

void QV_TextBalloon::resizeBy(int dw, int dh)
{
    if (m_picture)
        m_picture->resizeBy(dw, dh);
    if (m_text)
        m_text->resizeBy(dw, dh);
    QV_Component::resizeBy(dw, dh);
}

void QV_TextBalloon::rotateBy(int angle)
{
    if (m_picture)
        m_picture->rotateBy(angle);
    if (m_text)
        m_text->rotateBy(angle);
    QV_Component::rotateBy(angle);
}

bool QV_TextBalloon::setMotion(std::string_view name)
{
    return m_text && m_text->setMotion(name);
}

bool QV_TextBalloon::setCharEffect(std::string_view name)
{
    return m_text && m_text->setCharEffect(name);
}

std::string QV_TextBalloon::getMotion()
{
    return m_text ? m_text->getMotion() : std::string("null");
}

std::string QV_TextBalloon::getCharEffect()
{
    return m_text ? m_text->getCharEffect() : std::string("null");
}

bool QV_TextBalloon::supportsMotion() const
{
    return true;
}

bool QV_TextBalloon::supportsCharEffect() const
{
    return true;
}

void QV_TextBalloon::render(RenderInterface* renderInterface)
{
    if (m_picture)
        m_picture->render(renderInterface);
    if (m_text)
        m_text->render(renderInterface);
}

void QV_TextBalloon::renderAt(RenderInterface* renderInterface, std::uint32_t ms)
{
    if (m_picture)
        m_picture->renderAt(renderInterface, ms);
    if (m_text)
        m_text->renderAt(renderInterface, ms);
}

void QV_TextBalloon::renderOverlayAt(RenderInterface* renderInterface, std::uint32_t ms)
{
    if (m_picture)
        m_picture->renderOverlayAt(renderInterface, ms);
    if (m_text)
        m_text->renderOverlayAt(renderInterface, ms);
}

// Selection reaches the text box alone; neither the picture nor the base class is told.
void QV_TextBalloon::setSelected(bool selected)
{
    if (m_text)
        m_text->setSelected(selected);
}

void QV_TextBalloon::activate()
{
    if (m_text)
        m_text->activate();
}

void QV_TextBalloon::deactivate()
{
    if (m_text)
        m_text->deactivate();
}

// Returns the command passed in when the menu cannot be loaded, and 0 when the user closes the
// menu without a choice.
UINT QV_TextBalloon::chooseCommand(int x, int y, UINT command)
{
    QV_RootComponent* slide = slideOf(*this);
    HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCEA(kBalloonMenu));
    HMENU popup = menu ? GetSubMenu(menu, 0) : nullptr;
    if (!popup) {
        DestroyMenu(menu);
        return command;
    }
    constexpr UINT gray = MF_BYCOMMAND | MF_GRAYED | MF_DISABLED;
    const QV_Component* edited = slide ? slide->getSelected() : nullptr;
    // The balloon counts as edited whether it or its text box is the selected component.
    if (m_text && edited && (edited == this || edited == m_text.get())) {
        // The text is being edited: the menu offers the text box's clipboard.
        if (!m_text->canPaste())
            EnableMenuItem(popup, kPaste, gray);
        if (!m_text->caret() || !m_text->caret()->hasSelection()) {
            EnableMenuItem(popup, kCut, gray);
            EnableMenuItem(popup, kCopy, gray);
        }
    } else if (!slide || !slide->canPaste()) {
        // Otherwise paste depends on what the slide can take, and cut and copy stay enabled.
        EnableMenuItem(popup, kPaste, gray);
    }
    // TPM_RETURNCMD hands the chosen id back as the result, and TPM_NONOTIFY keeps the owner
    // window from getting messages for it.
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenuEx(popup, TPM_NONOTIFY | TPM_RETURNCMD, x, y, slide ? slide->getWindow() : nullptr, nullptr));
    // Destroys popup too, as it is a submenu of menu.
    DestroyMenu(menu);
    return chosen;
}

// With show false no menu opens and command runs as given, which is how the balloon itself drives
// its text box.
void QV_TextBalloon::showContextMenu(bool show, int x, int y, UINT command)
{
    if (show)
        command = chooseCommand(x, y, command);
    QV_RootComponent* slide = slideOf(*this);
    // Only the low 16 bits name the command: 0x10005 acts as 5.
    const UINT id = command & 0xFFFF;
    switch (id) {
    case kCut:
    case kCopy:
    case kPaste:
    case kDefaultShape:
    case kAnimation:
    case kCharBackground:
        if (m_text)
            m_text->showContextMenu(false, -1, -1, id);
        break;
    case kProperties:
        if (m_text) {
            m_text->showContextMenu(false, -1, -1, id);
            // The command may have changed this setting in the text box, so the balloon copies it
            // to stay in step.
            setFixToImage(m_text->fixToImage());
        }
        if (slide)
            slide->setSelected(this);
        break;
    case kDelete:
        // The balloon is gone when this returns.
        deleteBalloon();
        return;
    case kFreeRotation:
        if (slide && slide->view())
            slide->view()->beginFreeRotation();
        if (slide)
            InvalidateRect(slide->getWindow(), nullptr, FALSE);
        break;
    case kBringToFront:
    case kSendToBack:
    case kBringForward:
    case kSendBackward:
        if (!slide)
            break;
        if (id == kBringToFront)
            slide->bringToFront(this);
        else if (id == kSendToBack)
            slide->sendToBack(this);
        else if (id == kBringForward)
            slide->bringForward(this);
        else
            slide->sendBackward(this);
        InvalidateRect(slide->getWindow(), nullptr, TRUE);
        break;
    default:
        break;
    }
}

// Without a slide, or with any answer but yes, the balloon stays.
void QV_TextBalloon::deleteBalloon()
{
    QV_RootComponent* slide = slideOf(*this);
    if (!slide
        || MessageBoxA(slide->getWindow(), kDeleteQuestion, kConfirmCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // FIXME: give the text box's window the keyboard focus once platform/ui has windows.
    slide->setSelected(static_cast<QV_Component*>(nullptr));
    // Comes after the selection is cleared, so the slide does not keep a removed balloon selected;
    // nothing of this object may be used from here on.
    slide->removeItem(this);
}

bool QV_TextBalloon::updateCursor()
{
    HitResult hit;
    // Off the text the picture sets the cursor, on the text box's body the text box does, and on
    // any other kind of hit the cursor is left as it is.
    if (!m_text || !m_text->hitTest(cursorInClient(), hit)) {
        if (m_picture)
            m_picture->updateCursor();
    } else if (hit.kind == kHitBody) {
        m_text->updateCursor();
    }
    return true;
}

void QV_TextBalloon::start()
{
    if (m_picture)
        m_picture->start();
    if (m_text)
        m_text->start();
}

void QV_TextBalloon::stop()
{
    if (m_picture)
        m_picture->stop();
    if (m_text)
        m_text->stop();
}

// Has to run after every change of m_text, as the listeners are plain pointers to its view; with
// no text box both setters get null.
void QV_TextBalloon::listenThroughText()
{
    QV_TextBoxView* view = m_text ? m_text->view() : nullptr;
    setMouseListener(view);
    setListener(view);
}
