/*
 * Runs one slide: it shows a list of items over a background, draws them through its view and
 * tracks the selected and the previewed item. loadScene, enterMasterMode and showImage choose the
 * list through setItems, which drops a selection or preview not found in it; saveScene writes the
 * shown list back to its own scene. The list, both item pointers and the background are swapped
 * under the drawing lock, as a worker may be drawing. start pushes a matrix that stop pops, so the
 * two have to be paired.
 */
#include "engine/scene/QV_RootComponent.h"

#include "engine/graphics/raster/Rasterizer.h"
#include "engine/graphics/render/RenderInterface.h"
#include "engine/graphics/surface/ImageSurface.h"
#include "engine/graphics/text/QV_TextManager.h"
#include "engine/scene/AlbumClock.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/DrawingLock.h"
#include "engine/scene/ItemCache.h"
#include "engine/scene/MasterComponentList.h"
#include "engine/scene/QV_InputEventManager.h"
#include "engine/scene/QV_RCView.h"
#include "engine/scene/Session.h"
#include "engine/scene/SlideBackground.h"
#include "engine/scene/SlideDocument.h"
#include "platform/base/Cp949.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/FramebufferWindow.h"
#include "platform/ui/ClipboardGuard.h"
#include "platform/xml/ComError.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <optional>
#include <utility>

namespace {

const char kLocalPictureRefused[] = "바탕화면 이미지는 복사할 수 없습니다";
const char kCaption[] = "Vuzo";

// Compares addresses and does not look into item, so the pointer may be tested without the item
// being used.
bool holds(const ComponentList& list, const QV_Component* item)
{
    return std::any_of(list.begin(), list.end(), [item](const ComponentPtr& p) { return p.get() == item; });
}

// Window pixels per album pixel; a canvas size that is not positive scales nothing.
float scaleFactor(int windowSize, int canvasSize)
{
    if (canvasSize <= 0)
        return 1.0f;
    // For example, a window 1024 wide over an album 800 wide gives 1.28.
    return static_cast<float>(static_cast<double>(windowSize) / canvasSize);
}

// The slide point that the component's own origin lands on.
std::pair<long long, long long> originOf(const QV_Component& component)
{
    int x = 0;
    int y = 0;
    Matrix4::transformPoint(&component.transform(), &x, &y);
    // Widened so that cascade can add its offset without overflow.
    return { x, y };
}

} // namespace

QV_RootComponent::QV_RootComponent(HWND window, SlideDocument& document)
    : QV_Component(nullptr, 0, 0, 0, std::make_unique<QV_Rect>())
    , m_document(document)
    , m_window(window)
    , m_inputEventManager(std::make_unique<QV_InputEventManager>())
    , m_renderInterface(std::make_unique<RenderInterfaceEx>())
{
    // Stays empty when there is no window or its client area cannot be read, so the slide still
    // gets a shape, of size 0.
    RECT client {};
    if (!window || !GetClientRect(window, &client))
        client = {};
    setShape(std::make_unique<QV_Rect>(client.left, client.top, client.right - client.left, client.bottom - client.top));
    // When this is false getRenderInterface() gives null, and the slide goes on working without
    // drawing.
    m_drawing = window && m_renderInterface->init(window, 0, -1, client.right, client.bottom, 1);
    if (m_drawing) {
        m_renderInterface->rasterizer->targetChanged();
        if (m_renderInterface->lock()) {
            m_renderInterface->rasterizer->clear(0, 0, 0, 255);
            m_renderInterface->unlock();
        }
    }
    m_masterItems = std::make_unique<MasterComponentList>(*this, document.albumDocument());
    setView(std::make_unique<QV_RCView>(*this));
    // Last, once nothing can fail: no one is left holding a half-made slide.
    if (QV_TextManager* text = document.textManager(); text && m_drawing)
        text->setRenderInterface(m_renderInterface.get());
    document.albumDocument().setListBorrower(this);
}

QV_RootComponent::~QV_RootComponent()
{
    // Taken back first, so the album holds no pointer to a slide that is coming apart.
    m_document.albumDocument().setListBorrower(nullptr);
    // The text manager is the document's and may have been given another render interface since;
    // it is cleared just when it still holds this slide's.
    if (QV_TextManager* text = m_document.textManager(); text && text->renderInterface() == m_renderInterface.get())
        text->setRenderInterface(nullptr);
    // Lets go of the borrowed list, so the loop below removes the slide's own items and not those
    // of the album.
    setItems(nullptr);
    // Items placed while no scene was shown are the slide's own; they go
    // while the slide and its render interface are whole, as the master items do.
    while (!items().empty())
        QV_Component::removeItem(items().front().get());
    m_masterItems.reset();
    m_background.reset();
    // The view may hold the key focus, so the manager forgets it before it is deleted.
    m_inputEventManager->removeListener(m_view.get());
    m_view.reset();
    m_renderInterface->release();
}

RenderInterfaceEx* QV_RootComponent::getRenderInterface()
{
    return m_drawing ? m_renderInterface.get() : nullptr;
}

void QV_RootComponent::resize(int width, int height)
{
    if (RenderInterfaceEx* drawing = getRenderInterface())
        drawing->resize(width, height);
    // start works out the scale from this shape, so a new size reaches the scale at the next
    // start.
    setShape(std::make_unique<QV_Rect>(0, 0, width, height));
}

std::u16string_view QV_RootComponent::getTypeName() const
{
    return u"component";
}

XmlNode QV_RootComponent::toXml(const XmlDocument&)
{
    // The slide is written through saveScene and not as an item among others, so it has no element
    // to give.
    return {};
}

bool QV_RootComponent::readXml(const XmlNode&)
{
    return true;
}

bool QV_RootComponent::readProperties(const XmlNode&)
{
    return true;
}

// --- Clipboard -------------------------------------------------------------

void QV_RootComponent::copy(bool properties)
{
    copyItem(properties);
}

bool QV_RootComponent::copyItem(bool properties)
{
    const UINT format = clipboardFormat(kComponentFormatId);
    if (!m_selected || !format)
        return false;
    std::string text;
    // Either exception becomes a failed copy, which also keeps cut from removing an item that was
    // not copied.
    try {
        text = clipboardText(*m_selected, properties);
    } catch (const ComError&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (text.empty())
        return false;
    // The text is made first: a copy that fails leaves the clipboard as it was.
    ClipboardGuard clipboard(m_window);
    // Emptying drops the formats of the previous copy, which would otherwise stay on offer beside
    // this one.
    if (!clipboard.isOpen() || !EmptyClipboard())
        return false;
    return clipboard.setText(format, text);
}

std::string QV_RootComponent::clipboardText(QV_Component& item, bool properties)
{
    XmlDocument document;
    XmlNode element = item.toXml(document);
    // Matches rasterClipart and other type names that contain "Clipart". The check comes before
    // the properties are looked at, so a copy of just the properties is refused too. The empty
    // text makes copyItem stop before it touches the clipboard.
    if (element && item.getTypeName().find(u"Clipart") != std::u16string_view::npos
        && element.getAttribute(u"type") == u"local") {
        MessageBoxA(nullptr, kLocalPictureRefused, kCaption, MB_OK | MB_ICONINFORMATION);
        return {};
    }
    if (properties)
        element = item.propertiesToXml(document);
    return element ? utf16ToCp949(element.xml()) : std::string();
}

void QV_RootComponent::cut()
{
    // Kept in a local, because setSelected(nullptr) clears m_selected before the item is removed.
    QV_Component* item = m_selected;
    if (!item || !copyItem(false))
        return;
    // The item is deselected while it still exists, since this calls its setSelected(false) and,
    // if it was active, deactivate.
    setSelected(nullptr);
    removeItem(item);
}

void QV_RootComponent::paste(bool properties)
{
    const UINT format = clipboardFormat(kComponentFormatId);
    if (!format || !IsClipboardFormatAvailable(format))
        return;
    std::optional<std::string> text;
    {
        // Closed again before the payload is read, whatever the reading does.
        ClipboardGuard clipboard(m_window);
        text = clipboard.text(format);
    }
    XmlDocument document;
    // Text that is missing or does not parse as XML leaves the slide as it is, apart from the
    // repaint.
    if (text && document.loadXML(cp949ToUtf16(*text))) {
        XmlNode element = document.documentElement();
        // With properties the selected item takes them over and nothing is created. Otherwise a
        // new item is made, provided that a list is shown to hold it.
        if (properties) {
            if (m_selected)
                m_selected->readProperties(element);
        } else if (m_shown) {
            if (std::unique_ptr<QV_Component> item = ComponentFactory::instance()->create(element, this)) {
                // Done before addItem: once in the list, the item would find itself standing on
                // its own origin.
                cascade(*item);
                // addItem takes the ownership, so the plain pointer is kept for the selection.
                QV_Component* placed = item.get();
                addItem(std::move(item));
                setSelected(placed);
            }
        }
    }
    InvalidateRect(m_window, nullptr, TRUE);
}

// Moves a new item right and down in steps of 5 until no item has exactly the same origin. With
// items at (10, 10) and (15, 15), one pasted at (10, 10) lands at (20, 20).
void QV_RootComponent::cascade(QV_Component& item) const
{
    const std::pair<long long, long long> origin = originOf(item);
    const auto standsOn = [&](long long k) {
        const std::pair<long long, long long> moved(origin.first + k, origin.second + k);
        return std::any_of(items().begin(), items().end(),
            [&](const ComponentPtr& other) { return originOf(*other) == moved; });
    };
    // Each step passes one item, so this ends after at most one step per item.
    int k = 0;
    while (standsOn(k))
        k += 5;
    // Along the slide's axes, as the origins were compared, also for a turned item.
    if (k != 0)
        item.moveBy(k, k, 1);
}

ItemCache* QV_RootComponent::itemCache() const
{
    return m_document.itemCache();
}

MessageReporter* QV_RootComponent::messageReporter() const
{
    return m_document.messageReporter();
}

bool QV_RootComponent::canPaste() const
{
    const UINT format = clipboardFormat(kComponentFormatId);
    if (!format || !IsClipboardFormatAvailable(format))
        return false;
    ClipboardGuard clipboard(m_window);
    // A format can be announced and still yield no data, so the handle is asked for as well, which
    // needs the clipboard open.
    return clipboard.isOpen() && GetClipboardData(format) != nullptr;
}

QV_TextManager* QV_RootComponent::textManager() const
{
    return m_document.textManager();
}

void QV_RootComponent::removeItem(QV_Component* item)
{
    {
        // Both pointers are cleared before the item goes. A preview pointer left behind would
        // match no item, and renderAt would then draw each of them still.
        auto drawing = lockDrawing(*this);
        if (item == m_selected) {
            m_selected = nullptr;
            m_selectionActive = false;
        }
        if (item == m_previewItem)
            m_previewItem = nullptr;
    }
    QV_Component::removeItem(item);
    m_view->setPointerState(PointerState::none);
}

// --- Effects: the slide has none ---------------------------------------------

bool QV_RootComponent::setMotion(std::string_view)
{
    return false;
}

bool QV_RootComponent::setCharEffect(std::string_view)
{
    return false;
}

std::string QV_RootComponent::getMotion()
{
    // The same word that a motion block gives when it has no motion.
    return "null";
}

std::string QV_RootComponent::getCharEffect()
{
    return "null";
}

bool QV_RootComponent::supportsMotion() const
{
    return false;
}

bool QV_RootComponent::supportsCharEffect() const
{
    return false;
}

// --- Drawing -----------------------------------------------------------------

void QV_RootComponent::render(RenderInterface* renderInterface)
{
    m_view->draw(renderInterface);
}

// Draws one moment of playback. The master items follow the album's clock when there is one, while
// the slide's own items follow the ms passed in.
void QV_RootComponent::renderAt(RenderInterface*, std::uint32_t ms)
{
    // In master mode the master items are the shown ones.
    if (!m_masterMode)
        m_masterItems->renderAtAll(m_clock ? m_clock->albumTime() : ms);
    for (const ComponentPtr& item : items()) {
        // Left out here because renderFixedLayer draws these.
        if (item->fixToImage())
            continue;
        // During a preview the chosen item plays and the others are drawn still.
        if (m_previewItem && item.get() != m_previewItem)
            item->renderTransformed();
        else
            item->renderAtTransformed(ms);
    }
}

void QV_RootComponent::renderOverlayAt(RenderInterface*, std::uint32_t ms)
{
    if (!m_masterMode)
        m_masterItems->renderOverlayAtAll(ms);
    // Matches the choice in renderAt: an item that is drawn still during a preview gets no
    // overlay.
    for (const ComponentPtr& item : items())
        if (!item->fixToImage() && (!m_previewItem || item.get() == m_previewItem))
            item->renderOverlayAtTransformed(ms);
}

void QV_RootComponent::renderFixedItems()
{
    renderFixedLayer(getRenderInterface(), items());
}

// Draws the items that renderAt passes over. The list is a parameter, so it need not be the shown
// one.
void QV_RootComponent::renderFixedLayer(RenderInterface* renderInterface, const ComponentList& list)
{
    if (renderInterface)
        renderInterface->context.setStageCount(0);
    if (!m_masterMode)
        m_masterItems->renderFixed();
    for (const ComponentPtr& item : list)
        if (item->fixToImage())
            item->renderTransformed();
}

void QV_RootComponent::clearCanvas()
{
    // A failed lock must not be unlocked, so the method leaves with the canvas as it was.
    if (!m_drawing || !m_renderInterface->lock())
        return;
    m_renderInterface->rasterizer->clear(0, 0, 0, 255);
    m_renderInterface->unlock();
    m_renderInterface->present(nullptr);
}

void QV_RootComponent::setPreviewItem(QV_Component* item)
{
    auto drawing = lockDrawing(*this);
    m_previewItem = item;
}

void QV_RootComponent::start()
{
    // A factor of 1 stays when the album cannot give its size. An album of 800 by 600 in a slide
    // of 400 by 300 gives 0.5 for both.
    m_scaleX = 1.0f;
    m_scaleY = 1.0f;
    int width = 0;
    int height = 0;
    if (m_document.albumDocument().getSize(width, height)) {
        m_scaleX = scaleFactor(getWidth(), width);
        m_scaleY = scaleFactor(getHeight(), height);
    }
    if (RenderInterfaceEx* renderInterface = getRenderInterface()) {
        std::scoped_lock drawing(renderInterface->section);
        // Pushed on each call, even when the slide is already started, so each start needs a stop
        // of its own to pop it.
        renderInterface->pushMatrix();
        Matrix4::scale(&renderInterface->matrix, m_scaleX, m_scaleY, 1, 0);
    }
    if (!m_started) {
        QV_Component::start();
        m_started = true;
    }
}

void QV_RootComponent::stop()
{
    if (RenderInterfaceEx* renderInterface = getRenderInterface()) {
        std::scoped_lock drawing(renderInterface->section);
        // Pops what start pushed, whatever m_started says; a stop without a start would unbalance
        // the matrix stack.
        renderInterface->popMatrix();
    }
    if (m_started) {
        QV_Component::stop();
        m_started = false;
    }
}

// --- The view and the selection ---------------------------------------------

void QV_RootComponent::setView(std::unique_ptr<QV_RCView> view)
{
    // Ignoring null keeps m_view set for the whole life of the slide, and the other methods call
    // through it without a test.
    if (!view)
        return;
    // The old view's focus ends with it.
    if (m_view)
        m_inputEventManager->removeListener(m_view.get());
    m_view = std::move(view);
    setMouseListener(m_view->mouseListener());
    setListener(m_view.get());
}

void QV_RootComponent::setSelected(bool selected)
{
    m_view->setSelected(selected);
    // Asked for again on each change, so the manager does not keep a mouse listener that the view
    // no longer gives.
    m_inputEventManager->setDefaultMouseListener(m_view->mouseListener());
}

void QV_RootComponent::showContextMenu(bool show, int x, int y, UINT command)
{
    m_view->showContextMenu(show, x, y, command);
}

bool QV_RootComponent::updateCursor()
{
    return m_view->updateCursor();
}

bool QV_RootComponent::hitTest(const QV_Point& point, HitResult& result)
{
    // Cleared first, because the final answer is read from whether a component was filled in.
    result = HitResult {};
    // The selected item is asked ahead of the rest, so it can be hit even where a later item
    // covers it. Items without a mouse listener are not asked at all.
    if (m_selected && m_selected->mouseListener() && m_selected->hitTest(point, result))
        return true;
    // Later items lie above earlier ones: the last hit wins.
    for (const ComponentPtr& item : items())
        if (item.get() != m_selected && item->mouseListener())
            item->hitTest(point, result);
    return result.component != nullptr;
}

// The order matters: the old item hears that its selection and activation end while m_selected
// still names it, then the pointer changes, and then the new item is told. While no item is
// selected the slide takes the item's place, so a change from or to null goes to
// setSelected(bool).
void QV_RootComponent::setSelected(QV_Component* c)
{
    if (c == m_selected)
        return;
    QV_Component* previous = m_selected;
    if (previous)
        previous->setSelected(false);
    else
        setSelected(false);
    if (m_selectionActive && previous)
        previous->deactivate();
    {
        auto drawing = lockDrawing(*this);
        m_selected = c;
        m_selectionActive = false;
    }
    if (c)
        c->setSelected(true);
    else
        setSelected(true);
    m_view->setPointerState(c ? PointerState::selected : PointerState::none);
    // Brings the keys back to the view from an item that had them while it was active.
    focusView();
    InvalidateRect(m_window, nullptr, TRUE);
}

void QV_RootComponent::setActive(QV_Component* c)
{
    // Activating the active item again does nothing while it is editing. Once its editing has
    // ended, the call goes through and starts it anew.
    if (c == m_selected && m_selectionActive && (!c || c->editing()))
        return;
    // Ended here once: the selection below finds nothing active to end again.
    if (m_selectionActive && m_selected) {
        m_selected->deactivate();
        m_selectionActive = false;
    }
    if (c) {
        // Returns at once if c is already selected. Otherwise it clears m_selectionActive and
        // gives the focus to the view, so the flag and the item's focus have to be set after it.
        setSelected(c);
        m_selectionActive = true;
        c->activate();
        m_inputEventManager->setFocusListener(c->listener());
        // FIXME: give the window the keyboard focus once platform/ui has windows.
        c->setEditing(true);
        m_view->setPointerState(PointerState::active);
    } else {
        // The item stays selected; its activation has ended and the keys go to the view again.
        m_selectionActive = false;
        focusView();
    }
    InvalidateRect(m_window, nullptr, TRUE);
}

void QV_RootComponent::focusView()
{
    m_inputEventManager->setFocusListener(m_view.get());
}

// --- What the slide shows -----------------------------------------------------

bool QV_RootComponent::isModified() const
{
    return modified()
        || std::any_of(items().begin(), items().end(), [](const ComponentPtr& item) { return item->modified(); });
}

bool QV_RootComponent::editingLocked() const
{
    // No edits while the slide plays, or while the album has no scene to take them.
    return m_started || albumDocument().sceneCount() == 0;
}

ContentDoc& QV_RootComponent::albumDocument() const
{
    return m_document.albumDocument();
}

void QV_RootComponent::setItems(ComponentList* list)
{
    {
        auto drawing = lockDrawing(*this);
        m_shown = list;
        useItems(list);
        // items() is the new list by now, so setting the same list again keeps the selection and
        // the preview.
        forgetItemsNotIn(items());
        contentChanged();
    }
    // Clears the slide's own flag; an item that carries its own modified flag still makes
    // isModified() true.
    setModified(false);
}

void QV_RootComponent::forgetItemsOf(const ComponentList& list)
{
    auto drawing = lockDrawing(*this);
    if (m_selected && holds(list, m_selected)) {
        m_selected = nullptr;
        m_selectionActive = false;
    }
    if (m_previewItem && holds(list, m_previewItem))
        m_previewItem = nullptr;
}

// Takes no lock itself: setItems calls it inside its drawing section.
void QV_RootComponent::forgetItemsNotIn(const ComponentList& list)
{
    if (m_selected && !holds(list, m_selected)) {
        m_selected = nullptr;
        m_selectionActive = false;
    }
    if (m_previewItem && !holds(list, m_previewItem))
        m_previewItem = nullptr;
}

void QV_RootComponent::onListGoing(const ComponentList& list)
{
    // Held over both steps, so drawing does not see the list half given up. The two calls lock
    // again inside, so the lock must let its holder enter once more.
    auto drawing = lockDrawing(*this);
    forgetItemsOf(list);
    if (m_shown == &list)
        setItems(nullptr);
}

void QV_RootComponent::contentChanged()
{
    if (m_drawing)
        m_renderInterface->contentUnchanged = false;
}

void QV_RootComponent::loadScene()
{
    ContentDoc& album = m_document.albumDocument();
    try {
        // Without a current scene the slide keeps what it shows, and just the focus and the
        // repaint follow.
        if (XmlNode scene = album.currentScene()) {
            setItems(album.componentList(album.currentIndex()));
            m_masterMode = false;
            // A scene without an image element loses the old background. With one, update runs
            // just after setBackground succeeds, since a failure leaves m_background null.
            XmlNode image = scene.selectSingleNode(u"image");
            if (!image)
                deleteBackground();
            else if (setBackground(utf16ToCp949(image.getAttribute(u"path").value_or(u"")), false))
                m_background->update(image, true);
        }
    } catch (const ComError&) {
        // The scene may be half loaded at this point. The background goes and the slide is
        // refreshed before the error passes on to the caller.
        deleteBackground();
        showSceneShown();
        throw;
    }
    showSceneShown();
}

void QV_RootComponent::showSceneShown()
{
    focusView();
    contentChanged();
    InvalidateRect(m_window, nullptr, FALSE);
}

XmlNode QV_RootComponent::shownScene() const
{
    const ContentDoc& album = m_document.albumDocument();
    // Looks the scene up by the address of its list and not by the current index, which can
    // already stand on another scene when this one is saved.
    for (std::size_t i = 0; i < album.componentListCount(); ++i)
        if (album.componentList(static_cast<int>(i)) == m_shown)
            return album.findScene(static_cast<int>(i));
    return {};
}

XmlNode QV_RootComponent::saveScene()
{
    // Master items belong to no single scene, so there is no scene element to return.
    if (m_masterMode) {
        saveMaster();
        return {};
    }
    ContentDoc& album = m_document.albumDocument();
    if (!m_shown)
        return album.currentScene();
    XmlNode scene = shownScene();
    // An unchanged scene is returned as it stands, without writing its items again.
    if (!scene || !isModified())
        return scene;
    XmlNode image = scene.selectSingleNode(u"image");
    if (image && m_background)
        m_background->writeXml(album.document(), image);
    writeComponents(scene, album.document(), *m_shown);
    // The album has taken the items over.
    clearModified(*m_shown);
    // isModified reads the items' flags and the slide's own, so both kinds have to be cleared.
    setModified(false);
    return scene;
}

// An item whose toXml gives a null element is left out, and an empty list gives an empty element.
XmlNode QV_RootComponent::buildComponentsElement(const XmlDocument& document, const ComponentList& list)
{
    XmlNode components = document.createElement(u"components");
    for (const ComponentPtr& item : list)
        if (XmlNode element = item->toXml(document))
            components.appendChild(element);
    return components;
}

void QV_RootComponent::writeComponents(XmlNode holder, const XmlDocument& document, const ComponentList& list)
{
    // A holder that has no such element gets an empty one first, so one replaceChild serves both
    // cases and keeps the element's place among its siblings.
    XmlNode old = holder.selectSingleNode(u"components");
    if (!old)
        old = holder.appendChild(document.createElement(u"components"));
    holder.replaceChild(buildComponentsElement(document, list), old);
}

void QV_RootComponent::clearModified(const ComponentList& list)
{
    for (const ComponentPtr& item : list)
        item->setModified(false);
}

void QV_RootComponent::showImage(const std::string& path)
{
    setItems(nullptr);
    setBackground(path, true);
    contentChanged();
    InvalidateRect(m_window, nullptr, FALSE);
}

void QV_RootComponent::enterMasterMode()
{
    // Set before the list changes, so a draw in between does not show the master items twice, once
    // as their own layer and once as the slide's items.
    m_masterMode = true;
    setItems(&m_masterItems->items());
    char source[64];
    // Even with two numbers of 11 characters the text has 37, so the buffer holds it for every
    // size.
    std::snprintf(source, sizeof source, "color://%d %d 0 0 0", getWidth(), getHeight());
    setBackground(source, true);
    clearCanvas();
    // Neither the view nor an item hears keys through the focus until a selection changes that.
    m_inputEventManager->setFocusListener(nullptr);
    contentChanged();
    InvalidateRect(m_window, nullptr, FALSE);
}

void QV_RootComponent::saveMaster()
{
    if (!m_masterMode || !isModified())
        return;
    m_masterItems->save();
    clearModified(m_masterItems->items());
    setModified(false);
}

void QV_RootComponent::clearSlide()
{
    deleteBackground();
    setItems(nullptr);
}

// --- Background -----------------------------------------------------------------

bool QV_RootComponent::setBackground(const std::string& source, bool build)
{
    // The old background goes even when the new one then fails, so false means that the slide has
    // none. The source name is kept in both cases.
    deleteBackground();
    m_backgroundSource = source;
    std::string path;
    ItemCache* cache = m_document.itemCache();
    if (!cache || !cache->localPath(source.c_str(), &path))
        return false;
    auto background = std::make_unique<SlideBackground>(getWidth(), getHeight());
    // A picture that does not load leaves no background behind.
    if (!background->loadImage(path.c_str(), build))
        return false;
    // The picture was loaded before the lock was taken, so drawing waits just for the pointer to
    // change.
    auto drawing = lockDrawing(*this);
    m_background = std::move(background);
    return true;
}

Surface* QV_RootComponent::backgroundSurface() const
{
    return m_background ? m_background->composite() : nullptr;
}

void QV_RootComponent::deleteBackground()
{
    // Declared outside the section, so the background is freed after the lock has been released.
    std::unique_ptr<SlideBackground> gone;
    {
        auto drawing = lockDrawing(*this);
        gone = std::move(m_background);
    }
}

void QV_RootComponent::setMaskAttribute(XmlNode element, std::string_view name)
{
    element.setAttribute(u"mask", cp949ToUtf16(name));
}
