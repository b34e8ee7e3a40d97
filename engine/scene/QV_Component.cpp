/*
 * Places a component on the slide, finds what lies under a point, draws the component and edits
 * the list of items on it. Hit testing brings a slide point through the inverse of m_transform and
 * compares it with the shape in the component's own coordinates; drawing goes the other way,
 * composing m_transform into the render interface's matrix between a push and a pop. Requests for
 * the window, input manager and render interface climb to m_root, which the slide answers. Changes
 * to the item list go through m_items under lockDrawing, since another thread may be drawing it,
 * while moving, resizing and rotating end in edited().
 */
#include "engine/scene/QV_Component.h"

#include "engine/graphics/render/RenderInterface.h"
#include "engine/scene/DrawingLock.h"
#include "engine/scene/QV_InputEventManager.h"
#include "platform/base/CheckedMath.h"
#include "platform/gdi/FramebufferWindow.h"
#include "platform/ui/CursorState.h"
#include "platform/xml/ComError.h"
#include "platform/xml/TypedText.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace {

constexpr double kRadiansPerDegree = 0.01745329252;

float radians(int degrees)
{
    return static_cast<float>(degrees * kRadiansPerDegree);
}

// The frame's handles and margin reach this far beyond the shape.
constexpr int kHandleReach = 7;

// Shapes read from a document may lie at the ends of the int range.
int offset(int value, long long by)
{
    // The sum is formed in 64 bits because by is a long long, so INT_MAX plus 14 does not wrap
    // before it is held to the int range.
    return saturatingToInt(static_cast<double>(value + by));
}

int toInt16Range(int value)
{
    return std::clamp<int>(value, INT16_MIN, INT16_MAX);
}

std::int16_t requireInt16(const XmlNode& element, std::u16string_view name)
{
    return toInt16(element.requireAttribute(name));
}

// The 16 numbers of a "transform" text in storage order; a missing,
// unreadable or seventeenth number raises.
Matrix4 readTransform(std::u16string_view text)
{
    // One slot more than a matrix needs: with 16 slots a text of 17 numbers could not be told from
    // a correct one.
    float values[17] = {};
    if (parseFloatList(text, values) != 16)
        throw ComError(DISP_E_TYPEMISMATCH, "Type mismatch: a transform holds 16 numbers");
    Matrix4 transform;
    std::copy_n(values, 16, transform.m);
    return transform;
}

} // namespace

// Only the root is taken from the parent; m_parent stays null, so parent() answers null for a
// component made this way.
QV_Component::QV_Component(QV_Component* parent)
    : m_root(parent ? parent->root() : this)
{
}

QV_Component::QV_Component(QV_Component* parent, int x, int y, int angle, std::unique_ptr<QV_Shape> shape)
    : m_root(parent ? parent->root() : this)
    , m_parent(parent)
    , m_shape(std::move(shape))
{
    Matrix4::setTranslation(&m_transform, static_cast<float>(x), static_cast<float>(y), 0);
    // The shape is already in place, because member initialisers run before the body, and getWidth
    // can read it. The halves are whole numbers: a width of 101 turns about 50. Without a shape
    // the pivot is the own origin.
    Matrix4::rotateAbout(&m_transform, radians(angle), static_cast<float>(getWidth() / 2),
        static_cast<float>(getHeight() / 2), 0);
}

QV_Component::~QV_Component()
{
    // Members left to themselves would go in reverse order of declaration, the shape before the
    // items. Only the own list is emptied; one borrowed through useItems belongs to its caller and
    // is not touched.
    m_ownItems.clear();
    m_shape.reset();
}

int QV_Component::getHeight() const
{
    return bounds().height;
}

int QV_Component::getWidth() const
{
    return bounds().width;
}

// A root that is no slide would only ask itself again.
HWND QV_Component::getWindow()
{
    return m_root != this ? m_root->getWindow() : nullptr;
}

QV_InputEventManager* QV_Component::getInputEventManager()
{
    return m_root != this ? m_root->getInputEventManager() : nullptr;
}

RenderInterfaceEx* QV_Component::getRenderInterface()
{
    return m_root != this ? m_root->getRenderInterface() : nullptr;
}

std::u16string_view QV_Component::getTypeName() const
{
    return u"component";
}

XmlNode QV_Component::toXml(const XmlDocument& document)
{
    XmlNode element = document.createElement(getTypeName());
    // Elements 12 and 13 hold the translation, which the transform attribute repeats. readXml
    // takes x and y only when there is no transform.
    element.setAttribute(u"x", m_transform.m[12]);
    element.setAttribute(u"y", m_transform.m[13]);
    element.setAttribute(u"transform", formatFloatList(m_transform.m));
    element.setAttribute(u"width", getWidth());
    element.setAttribute(u"height", getHeight());
    element.setAttribute(u"fixToImage", m_fixToImage);
    return element;
}

XmlNode QV_Component::propertiesToXml(const XmlDocument& document)
{
    return document.createElement(getTypeName());
}

bool QV_Component::readXml(const XmlNode& element)
{
    // Everything is read before anything changes: a malformed element
    // raises and leaves the component as it was.
    Matrix4 transform;
    if (std::optional<std::u16string> text = element.getAttribute(u"transform")) {
        transform = readTransform(*text);
    } else {
        const std::int16_t x = requireInt16(element, u"x");
        const std::int16_t y = requireInt16(element, u"y");
        Matrix4::setTranslation(&transform, x, y, 0);
    }
    const std::int16_t width = requireInt16(element, u"width");
    const std::int16_t height = requireInt16(element, u"height");
    // The element holds a size but no kind of shape, so whatever shape was there gives way to a
    // rectangle at the own origin.
    auto shape = std::make_unique<QV_Rect>(0, 0, width, height);
    std::optional<std::u16string> fix = element.getAttribute(u"fixToImage");
    m_transform = transform;
    m_shape = std::move(shape);
    m_fixToImage = fix && toBoolean(*fix);
    return true;
}

bool QV_Component::readProperties(const XmlNode&)
{
    return true;
}

void QV_Component::moveBy(int dx, int dy, int after)
{
    Matrix4::translate(&m_transform, static_cast<float>(dx), static_cast<float>(dy), 0, after);
    edited();
}

void QV_Component::resizeBy(int dw, int dh)
{
    if (m_shape) {
        m_shape->grow(dw, dh);
        // The document holds the size as 16-bit numbers: a larger one could not be read back.
        const QV_Rect size = bounds();
        // The second grow takes back only the excess: a width of 32000 grown by 2000 is 34000, and
        // 32767 - 34000 = -1233 brings it to the limit. A size within the range grows by 0.
        m_shape->grow(toInt16Range(size.width) - size.width, toInt16Range(size.height) - size.height);
    }
    m_needsLayout = true;
    edited();
}

void QV_Component::rotateBy(int angle)
{
    Matrix4::rotateAbout(&m_transform, radians(angle), static_cast<float>(getWidth() / 2),
        static_cast<float>(getHeight() / 2), 0);
    edited();
}

void QV_Component::removeItem(QV_Component* item)
{
    // Takes over the component from the list, so that erase drops an empty pointer and nothing is
    // deleted while the lock is held.
    std::unique_ptr<QV_Component> removed;
    {
        auto drawing = lockDrawing(*this);
        auto it = findItem(item);
        if (it != m_items->end()) {
            removed = std::move(*it);
            m_items->erase(it);
            m_needsLayout = true;
        }
    }
    // Deleted outside the section: its destructor is the subclass's code.
    removed.reset();
    // Runs also when the item was not in the list; m_needsLayout is set only when one was really
    // taken out.
    edited();
}

void QV_Component::setSelected(bool)
{
}

void QV_Component::activate()
{
}

void QV_Component::deactivate()
{
}

void QV_Component::showContextMenu(bool, int, int, UINT)
{
}

bool QV_Component::updateCursor()
{
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    return true;
}

// The areas are tried in order of priority: property button, body, corner handles, frame margin.
// The first match decides the kind, and a miss leaves result untouched. A component without a
// shape cannot be hit.
bool QV_Component::hitTest(const QV_Point& point, HitResult& result)
{
    int x = saturatingToInt(point.x);
    int y = saturatingToInt(point.y);
    // A transform that cannot be inverted has no area on the slide to hit.
    if (!toLocal(x, y) || !m_shape)
        return false;

    HitResult hit { this, kHitBody, 0 };
    const ButtonRect& button = m_propertyButton;
    const QV_Rect bounds = this->bounds();
    const int reach = kHandleReach;
    const int side = 2 * kHandleReach;
    // The button is compared in the component's own coordinates and comes before the body, which
    // it may overlap. It counts only while this component is the selected one.
    if (m_root->selectedItem() == this && x >= button.left && x < button.right && y >= button.top
        && y < button.bottom) {
        hit.kind = kHitPropertyButton;
    } else if (bounds.contains(x, y)) {
        hit.kind = kHitBody;
    } else {
        // Handle 1 sits on the own origin, the others on the corners of the bounds.
        const int rightEdge = offset(bounds.x, static_cast<long long>(bounds.width) - reach);
        const int bottomEdge = offset(bounds.y, static_cast<long long>(bounds.height) - reach);
        const struct {
            QV_Rect square;
            int handle;
        } handles[] = {
            { QV_Rect(-reach, -reach, side, side), 1 },
            { QV_Rect(rightEdge, offset(bounds.y, -reach), side, side), 3 },
            { QV_Rect(offset(bounds.x, -reach), bottomEdge, side, side), 7 },
            { QV_Rect(rightEdge, bottomEdge, side, side), 5 },
        };
        // With bounds (0, 0, 100, 50) the square of handle 5 starts at (93, 43) and is 14 wide, so
        // it is centred on the corner. Points inside the bounds were already answered as body, so
        // just the outer part of a square can be hit. On a tiny shape the squares overlap and the
        // first in the array wins.
        auto corner = std::find_if(std::begin(handles), std::end(handles),
            [&](const auto& h) { return h.square.contains(x, y); });
        if (corner != std::end(handles)) {
            hit.kind = kHitCornerHandle;
            hit.handle = corner->handle;
        } else {
            // Moving the origin back by 7 and growing by 14 leaves 7 on each side: a width of 100
            // at 0 becomes 114 at -7.
            QV_Rect margin = bounds;
            margin.x = offset(bounds.x, -reach);
            margin.y = offset(bounds.y, -reach);
            margin.grow(side, side);
            if (!margin.contains(x, y))
                return false;
            hit.kind = kHitFrameMargin;
        }
    }
    result = hit;
    return true;
}

QV_Component* QV_Component::selectedItem()
{
    return nullptr;
}

void QV_Component::start()
{
    for (const std::unique_ptr<QV_Component>& item : *m_items)
        item->start();
}

void QV_Component::stop()
{
    for (const std::unique_ptr<QV_Component>& item : *m_items)
        item->stop();
}

int QV_Component::tick(int ms)
{
    // One push serves both passes, whereas the Transformed methods below push and pop for a single
    // pass each.
    RenderInterfaceEx* renderInterface = pushTransform();
    if (!renderInterface)
        return 0;
    const auto time = static_cast<std::uint32_t>(ms);
    renderAt(renderInterface, time);
    renderOverlayAt(renderInterface, time);
    renderInterface->popMatrix();
    return 0;
}

RenderInterfaceEx* QV_Component::pushTransform()
{
    RenderInterfaceEx* renderInterface = getRenderInterface();
    if (!renderInterface)
        return nullptr;
    renderInterface->pushMatrix();
    // The product lands in the interface's current matrix, so a component drawn while another's
    // transform is pushed is placed relative to that one.
    Matrix4::multiply(&renderInterface->matrix, &m_transform);
    return renderInterface;
}

namespace {

template<typename Draw>
void drawUnderTransform(QV_Component& component, Draw draw)
{
    if (RenderInterfaceEx* renderInterface = component.pushTransform()) {
        draw(renderInterface);
        renderInterface->popMatrix();
    }
}

} // namespace

void QV_Component::renderTransformed()
{
    drawUnderTransform(*this, [this](RenderInterfaceEx* ri) { render(ri); });
}

void QV_Component::renderAtTransformed(std::uint32_t ms)
{
    drawUnderTransform(*this, [this, ms](RenderInterfaceEx* ri) { renderAt(ri, ms); });
}

void QV_Component::renderOverlayAtTransformed(std::uint32_t ms)
{
    drawUnderTransform(*this, [this, ms](RenderInterfaceEx* ri) { renderOverlayAt(ri, ms); });
}

bool QV_Component::addItem(std::unique_ptr<QV_Component> item)
{
    auto drawing = lockDrawing(*this);
    m_items->push_back(std::move(item));
    // Marks the change without asking for a repaint, unlike removeItem, which goes through
    // edited().
    m_modified = true;
    return true;
}

void QV_Component::bringToFront(QV_Component* item)
{
    auto drawing = lockDrawing(*this);
    auto it = findItem(item);
    if (m_items->size() < 2 || it == m_items->end())
        return;
    // The others keep their order: B in A B C D gives A C D B. For the last item the rotation
    // changes nothing.
    std::rotate(it, it + 1, m_items->end());
}

void QV_Component::sendToBack(QV_Component* item)
{
    auto drawing = lockDrawing(*this);
    auto it = findItem(item);
    if (m_items->size() < 2 || it == m_items->end())
        return;
    // The mirror case: C in A B C D gives C A B D.
    std::rotate(m_items->begin(), it, it + 1);
}

void QV_Component::bringForward(QV_Component* item)
{
    auto drawing = lockDrawing(*this);
    auto it = findItem(item);
    // The test for absence has to come before it + 1, which must not be formed from end().
    if (m_items->size() < 2 || it == m_items->end() || it + 1 == m_items->end())
        return;
    // Only the owning pointers change places; the components stay where they are in memory, so
    // plain pointers to them remain valid.
    std::iter_swap(it, it + 1);
}

void QV_Component::sendBackward(QV_Component* item)
{
    auto drawing = lockDrawing(*this);
    auto it = findItem(item);
    if (m_items->size() < 2 || it == m_items->end() || it == m_items->begin())
        return;
    std::iter_swap(it, it - 1);
}

QV_Component* QV_Component::nextItem(const QV_Component* item) const
{
    if (m_items->empty())
        return nullptr;
    auto it = item ? findItem(item) : m_items->end();
    // In A B C the item after C is A, and a lone item is followed by itself. A null item starts at
    // end() and so takes the same way to the front.
    if (it == m_items->end() || it + 1 == m_items->end())
        return m_items->front().get();
    return (it + 1)->get();
}

bool QV_Component::toLocal(int& x, int& y) const
{
    // invert writes into its argument, so it gets a copy; m_transform must stay the forward map
    // that drawing uses.
    Matrix4 inverse = m_transform;
    if (!Matrix4::invert(&inverse))
        return false;
    Matrix4::transformPoint(&inverse, &x, &y);
    return true;
}

void QV_Component::useItems(ItemList* list)
{
    auto drawing = lockDrawing(*this);
    // The own items stay in m_ownItems while another list is in use, and are shown again once null
    // is passed.
    m_items = list ? list : &m_ownItems;
}

void QV_Component::setListener(QV_KeyListener* listener)
{
    m_listener = listener;
    if (QV_InputEventManager* manager = getInputEventManager())
        manager->setFocusListener(listener);
}

// Compares addresses without looking into the item; end() means the list does not hold it. The
// iterator lasts only until the list changes, so the editing methods take the lock before they
// call this.
ItemList::iterator QV_Component::findItem(const QV_Component* item) const
{
    return std::find_if(m_items->begin(), m_items->end(),
        [item](const std::unique_ptr<QV_Component>& p) { return p.get() == item; });
}

QV_Rect QV_Component::bounds() const
{
    QV_Rect bounds;
    if (m_shape)
        m_shape->getBounds(bounds);
    return bounds;
}

void QV_Component::edited()
{
    m_modified = true;
    // The window repaints later; a component without a slide has no window.
    InvalidateRect(getWindow(), nullptr, TRUE);
}
