/*
 * Ties one playback context to one effect and moves both to and from XML. Loading by name reuses
 * the effect object, while reading XML builds a new one and puts it in place after all three parts
 * have been read. Both paths unbind the context before the effect it may be bound to is reloaded
 * or freed.
 */
#include "engine/animation/EffectBlock.h"

#include "platform/base/Cp949.h"

#include <array>
#include <optional>

namespace {

// The position of a word is its unit kind, so the order has to match kChar to kBlock: "line" at
// index 2 is kLine.
constexpr std::array<std::u16string_view, 4> kUnitWords = { u"char", u"word", u"line", u"block" };

std::u16string_view unitWord(int unitKind)
{
    return unitKind >= 0 && unitKind < static_cast<int>(kUnitWords.size())
        ? kUnitWords[static_cast<std::size_t>(unitKind)]
        : std::u16string_view(u"unknown");
}

// The unit kind of an exact unit word; none for any other.
std::optional<int> unitKindOf(std::u16string_view word)
{
    for (std::size_t i = 0; i < kUnitWords.size(); ++i) {
        if (kUnitWords[i] == word)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

XmlNode requireChild(const XmlNode& element, std::u16string_view name)
{
    XmlNode child = element.selectSingleNode(name);
    if (!child)
        throw ComError(E_POINTER, "Invalid pointer: missing " + utf16ToCp949(name));
    return child;
}

// What an effect that did not load is written as: nothing to play.
bool isEmpty(const MotionDescription* d)
{
    return !d || (d->name.empty() && d->groups.empty());
}

} // namespace

EffectBlock::EffectBlock(int kind)
    : m_kind(kind)
    , m_effect(std::make_unique<AnimVectorInst>())
{
    m_effect->kind = kind;
}

EffectBlock::~EffectBlock()
{
    // m_effect is declared after context and so is destroyed before it; the unbinding has to
    // happen here, while both still exist.
    unbindContext();
}

void EffectBlock::resetContext()
{
    context.startTime = 0.0f;
    context.duration = 3.0f;
    context.repeatCount = 1;
    context.repeatInterval = 0.0f;
    context.setMapper(-1, std::string());
    context.postAction = 1;
    context.preAction = 2;
    context.originX = 0.5f;
    context.originY = 0.5f;
}

bool EffectBlock::loadEffect(std::string_view name)
{
    // The name and the unbinding stay even when the load fails: the block then carries the new
    // name and an unbound context that took no new settings.
    m_name = name;
    unbindContext();
    if (!m_effect->load(m_kind == AnimVectorInst::kShader ? "shader" : "animater", m_name.c_str()))
        return false;
    context.setDefaults();
    // Read after the defaults, so that the effect's own preferences win over them.
    context.readConfiguration(m_effect->preferred);
    return true;
}

void EffectBlock::unbindContext()
{
    m_effect->unbind(context);
}

XmlNode EffectBlock::writeBlockXml(std::u16string_view name, const XmlDocument& document) const
{
    XmlNode element = document.createElement(name);
    XmlNode basis = document.createElement(u"basis");
    basis.setAttribute(u"unit", unitWord(unitKind));
    element.appendChild(basis);
    element.appendChild(context.writeXml(document));
    element.appendChild(m_effect->writeXml(document));
    return element;
}

bool EffectBlock::readBlockXml(const XmlNode& element)
{
    const XmlNode basis = requireChild(element, u"basis");
    int unit = unitKind;
    if (const std::optional<std::u16string> word = basis.getAttribute(u"unit"))
        unit = unitKindOf(*word).value_or(unit);
    AnimVectorContext settings;
    settings.assign(context);
    settings.readXml(requireChild(element, u"animContext"));
    auto effect = std::make_unique<AnimVectorInst>();
    if (!effect->readXml(requireChild(element, u"animVector")))
        return false;
    if (effect->kind != m_kind) {
        if (!isEmpty(effect->description.get()))
            return false;
        effect->kind = m_kind;
        effect->description->kind = m_kind;
    }
    // The checks that refuse the input lie above this line. The old effect is freed by the move
    // below, so the context has to let go of it first.
    unbindContext();
    unitKind = unit;
    context.assign(settings);
    m_effect = std::move(effect);
    m_name = m_effect->getName();
    return true;
}
