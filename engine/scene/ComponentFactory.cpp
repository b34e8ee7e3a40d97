/*
 * Turns album elements into components in two steps: make picks a creator by element name and
 * constructs the item, then readXml fills it from the same element. The creators sit in
 * process-wide slots indexed by kind, apart from the singleton, so deleting the instance leaves
 * them installed. Elements of a kind with an empty slot are skipped silently, so creators have to
 * be set before an album is built.
 */
#include "engine/scene/ComponentFactory.h"

#include "engine/scene/QV_Component.h"
#include "engine/scene/QV_TextBox.h"
#include "platform/base/MessageBox.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Has to match the number of ComponentKind values, because slotOf indexes the array without a
// range check.
constexpr std::size_t kKindCount = 4;

std::atomic<ComponentFactory::Creator> g_creators[kKindCount];

std::mutex g_instanceLock;
std::unique_ptr<ComponentFactory> g_instance; // guarded by g_instanceLock

std::optional<ComponentKind> kindOf(std::u16string_view name)
{
    // In the order the names are tried; the comparison is case-sensitive.
    static constexpr struct {
        std::u16string_view name;
        ComponentKind kind;
    } kNames[] = {
        { u"textbox", ComponentKind::textBox },
        { u"clipart", ComponentKind::rasterClipArt },
        { u"rasterClipart", ComponentKind::rasterClipArt },
        { u"vectorClipart", ComponentKind::vectorClipArt },
        { u"textBalloon", ComponentKind::textBalloon },
    };
    // Both "clipart" and "rasterClipart" lead to the raster kind, while "TextBox" matches nothing.
    for (const auto& entry : kNames)
        if (entry.name == name)
            return entry.kind;
    return std::nullopt;
}

void reportRefusedTextBox(const ComError& error)
{
    MessageBoxA(nullptr, (std::string("손상된 Vuzo 글상자 입니다(") + error.what() + ")").c_str(), "Error", MB_OK);
}

std::atomic<ComponentFactory::Creator>& slotOf(ComponentKind kind)
{
    return g_creators[static_cast<std::size_t>(kind)];
}

} // namespace

ComponentFactory* ComponentFactory::instance()
{
    // The lock covers creating and deleting only; a pointer already handed out must not be used
    // after destroyInstance.
    std::scoped_lock lock(g_instanceLock);
    if (!g_instance)
        g_instance.reset(new ComponentFactory);
    return g_instance.get();
}

void ComponentFactory::destroyInstance()
{
    std::scoped_lock lock(g_instanceLock);
    g_instance.reset();
}

bool ComponentFactory::exists()
{
    std::scoped_lock lock(g_instanceLock);
    return g_instance != nullptr;
}

void ComponentFactory::setCreator(ComponentKind kind, Creator creator)
{
    slotOf(kind).store(creator);
}

std::unique_ptr<QV_Component> ComponentFactory::create(const XmlNode& element, QV_Component* parent) const
{
    std::unique_ptr<QV_Component> component = make(element, parent);
    // If readXml raises, the unique_ptr deletes the half-read component on the way out.
    if (component)
        component->readXml(element);
    return component;
}

std::unique_ptr<QV_Component> ComponentFactory::make(const XmlNode& element, QV_Component* parent) const
{
    // Text, comments and other nodes between the elements name no component.
    if (!element || element.nodeType() != NODE_ELEMENT)
        return nullptr;
    std::optional<ComponentKind> kind = kindOf(element.nodeName());
    if (!kind)
        return nullptr;
    // The slot is read once into a local, so another thread clearing it cannot turn the tested
    // pointer null before the call.
    Creator creator = slotOf(*kind).load();
    return creator ? creator(parent) : nullptr;
}

std::vector<std::unique_ptr<QV_Component>> ComponentFactory::createAll(const XmlNode& container,
    QV_Component* parent) const
{
    std::vector<std::unique_ptr<QV_Component>> components;
    if (!container)
        return components;
    for (const XmlNode& node : container.childNodes()) {
        std::unique_ptr<QV_Component> component = make(node, parent);
        if (!component)
            continue;
        // Only the reading is guarded. With three text boxes of which the second is malformed, the
        // result holds the first and third, in order.
        try {
            component->readXml(node);
        } catch (const ComError& error) {
            // A text box that does not read is left out alone; it reads
            // everything before it changes, so nothing half-built remains.
            if (!dynamic_cast<QV_TextBox*>(component.get()))
                throw;
            // The message box is modal, so the remaining nodes wait until it is dismissed.
            reportRefusedTextBox(error);
            continue;
        }
        components.push_back(std::move(component));
    }
    return components;
}
