#include "engine/scene/QV_ClipArt.h"

#include "engine/graphics/render/RenderInterface.h"
#include "engine/scene/DrawingLock.h"
#include "engine/scene/ItemCache.h"
#include "engine/scene/MessageReporter.h"
#include "engine/scene/QV_ClipArtView.h"
#include "engine/scene/QV_InputEventManager.h"
#include "engine/scene/QV_RootComponent.h"
#include "platform/base/Cp949.h"
#include "platform/xml/TypedText.h"

#include <algorithm>
#include <optional>

namespace {

// What an element gives beside the geometry, read before anything changes.
struct ClipArtValues {
    std::optional<bool> remote;
    std::optional<std::string> itemId;
    std::optional<int> alpha;
    std::unique_ptr<ComponentMotion> motion; // read into a block of its own
};

std::optional<int> readAlpha(const XmlNode& element)
{
    XmlNode property = element.selectSingleNode(u"property");
    if (!property)
        return std::nullopt;
    std::optional<std::u16string> alpha = property.getAttribute(u"alpha");
    if (!alpha)
        return std::nullopt;
    return std::clamp<int>(toInt16(*alpha), 0, 255);
}

std::unique_ptr<ComponentMotion> newMotion()
{
    MotionKit* kit = motionKit();
    return kit ? kit->createComponentMotion() : nullptr;
}

// The "animater" element of element read into a new block; null when there
// is none, when it is empty (as items without a motion were saved) or when
// the block refuses it. A block element without its parts raises ComError.
std::unique_ptr<ComponentMotion> readMotion(const XmlNode& element)
{
    XmlNode motion = element.selectSingleNode(u"animater");
    if (!motion || !motion.firstChild())
        return nullptr;
    std::unique_ptr<ComponentMotion> block = newMotion();
    return block && block->readXml(motion) ? std::move(block) : nullptr;
}

ClipArtValues readValues(const XmlNode& element)
{
    ClipArtValues values;
    if (std::optional<std::u16string> type = element.getAttribute(u"type"))
        values.remote = *type != u"local";
    if (std::optional<std::u16string> iid = element.getAttribute(u"iid"))
        values.itemId = utf16ToCp949(*iid);
    values.alpha = readAlpha(element);
    values.motion = readMotion(element);
    return values;
}

XmlNode motionElement(const ComponentMotion* motion, const XmlDocument& document)
{
    return motion ? motion->writeXml(u"animater", document) : document.createElement(u"animater");
}

XmlNode alphaElement(const XmlDocument& document, int alpha)
{
    XmlNode property = document.createElement(u"property");
    property.setAttribute(u"alpha", alpha);
    return property;
}

} // namespace

QV_ClipArt::QV_ClipArt(QV_Component* parent)
    : QV_Component(parent)
    , m_motion(newMotion())
{
}

QV_ClipArt::QV_ClipArt(QV_Component* parent, bool remote, std::string itemId, int x, int y, int angle)
    : QV_Component(parent, x, y, angle, std::make_unique<QV_Rect>(0, 0, 0, 0))
    , m_remote(remote)
    , m_itemId(std::move(itemId))
    , m_motion(newMotion())
{
    attachEditView(makeClipArtView(*this));
}

// The slide may be gone already (the album's lists outlive it): nothing
// here reaches the root.
QV_ClipArt::~QV_ClipArt() = default;

std::u16string_view QV_ClipArt::getTypeName() const
{
    return u"clipart";
}

XmlNode QV_ClipArt::toXml(const XmlDocument& document)
{
    XmlNode element = QV_Component::toXml(document);
    element.setAttribute(u"type", m_remote ? u"remote" : u"local");
    element.setAttribute(u"iid", cp949ToUtf16(m_itemId));
    element.appendChild(alphaElement(document, m_alpha));
    element.appendChild(motionElement(m_motion.get(), document));
    return element;
}

XmlNode QV_ClipArt::propertiesToXml(const XmlDocument& document)
{
    XmlNode element = QV_Component::propertiesToXml(document);
    element.appendChild(alphaElement(document, m_alpha));
    element.appendChild(motionElement(m_motion.get(), document));
    return element;
}

bool QV_ClipArt::readXml(const XmlNode& element)
{
    ClipArtValues values = readValues(element);
    QV_Component::readXml(element);
    // Sizes beyond any picture's are no sizes a picture may take.
    setShapeSize(clampedSide(getWidth()), clampedSide(getHeight()));
    if (values.remote)
        m_remote = *values.remote;
    if (values.itemId)
        m_itemId = *values.itemId;
    if (values.alpha)
        m_alpha = *values.alpha;
    if (values.motion) {
        auto drawing = lockDrawing(*this);
        m_motion = std::move(values.motion);
    }
    attachEditView(makeClipArtView(*this));
    return true;
}

bool QV_ClipArt::readProperties(const XmlNode& element)
{
    const std::optional<int> alpha = readAlpha(element);
    std::unique_ptr<ComponentMotion> motion = readMotion(element);
    if (alpha)
        m_alpha = *alpha;
    auto drawing = lockDrawing(*this);
    m_motion = motion ? std::move(motion) : newMotion();
    return true;
}

void QV_ClipArt::copy(bool)
{
}

void QV_ClipArt::cut()
{
}

void QV_ClipArt::paste(bool)
{
}

bool QV_ClipArt::setMotion(std::string_view name)
{
    if (m_motion) {
        auto drawing = lockDrawing(*this);
        m_motion->setEffect(name);
    }
    setModified(true);
    return true;
}

bool QV_ClipArt::setCharEffect(std::string_view)
{
    return false;
}

std::string QV_ClipArt::getMotion()
{
    return m_motion ? m_motion->getNameCopy() : std::string("null");
}

std::string QV_ClipArt::getCharEffect()
{
    return "null";
}

bool QV_ClipArt::supportsMotion() const
{
    return true;
}

bool QV_ClipArt::supportsCharEffect() const
{
    return false;
}

void QV_ClipArt::renderAt(RenderInterface* renderInterface, std::uint32_t ms)
{
    if (!renderInterface)
        return;
    // The caller composed the item's transform already; the motion's part
    // is undone with the pop.
    renderInterface->pushMatrix();
    const float seconds = static_cast<float>(ms * 0.001);
    if (!m_motion || m_motion->evaluate(m_parameters, renderInterface, seconds, getWidth(), getHeight())) {
        showFrameAt(seconds);
        render(renderInterface);
    }
    renderInterface->popMatrix();
}

void QV_ClipArt::renderOverlayAt(RenderInterface*, std::uint32_t)
{
}

void QV_ClipArt::setSelected(bool selected)
{
    if (m_editView)
        m_editView->setSelected(selected);
}

void QV_ClipArt::activate()
{
    if (m_editView)
        m_editView->activate();
}

void QV_ClipArt::showContextMenu(bool show, int x, int y, UINT command)
{
    if (m_editView)
        m_editView->showContextMenu(show, x, y, command);
}

void QV_ClipArt::deactivate()
{
}

void QV_ClipArt::start()
{
    auto* rect = dynamic_cast<QV_Rect*>(shape());
    const MotionSizePlace place { rect ? &rect->width : nullptr, rect ? &rect->height : nullptr };
    if (m_motion)
        m_motion->bind(rect ? std::span<const MotionSizePlace>(&place, 1) : std::span<const MotionSizePlace>());
    m_parameters = motionParametersOf(*this);
    QV_Component::start();
}

void QV_ClipArt::stop()
{
    if (m_motion)
        m_motion->unbind();
    QV_Component::stop();
}

void QV_ClipArt::attachEditView(std::unique_ptr<QV_ClipArtView> view)
{
    QV_ClipArtView* attached = view.get();
    setListener(attached);
    setMouseListener(attached);
    // The old view goes once nothing points at it any more.
    m_editView = std::move(view);
}

void QV_ClipArt::setAlpha(int alpha)
{
    m_alpha = std::clamp(alpha, 0, 255);
}

ItemCache* QV_ClipArt::itemCache() const
{
    auto* slide = dynamic_cast<QV_RootComponent*>(root());
    return slide ? slide->itemCache() : nullptr;
}

void QV_ClipArt::reportMissingItem() const
{
    auto* slide = dynamic_cast<QV_RootComponent*>(root());
    if (MessageReporter* reporter = slide ? slide->messageReporter() : nullptr)
        reporter->report(ItemCache::missingMemoryItemMessage(m_itemId));
}

void QV_ClipArt::showFrameAt(float)
{
}

int QV_ClipArt::clampedSide(long long side)
{
    return static_cast<int>(std::clamp<long long>(side, -kMaxClipArtSide, kMaxClipArtSide));
}

void QV_ClipArt::setShapeSize(int width, int height)
{
    setShape(std::make_unique<QV_Rect>(0, 0, width, height));
}
