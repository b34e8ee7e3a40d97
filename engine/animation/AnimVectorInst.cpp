#include "engine/animation/AnimVectorInst.h"

#include "engine/animation/AnimVectorContext.h"
#include "engine/animation/Animater.h"
#include "engine/animation/MotionRegistry.h"
#include "engine/animation/MotionStreamKit.h"
#include "engine/animation/Shader.h"
#include "engine/graphics/render/RenderInterface.h"
#include "platform/base/Cp949.h"

#include <string>

namespace {

// The registry's text of that kind and name; null without a registry.
const char* resourceText(int kind, const char* name)
{
    const MotionRegistry* motions = MotionRegistry::existing();
    return motions && name ? motions->getResource(kind, name) : nullptr;
}

} // namespace

AnimVectorInst::AnimVectorInst() = default;

AnimVectorInst::~AnimVectorInst() = default;

bool AnimVectorInst::load(std::string_view section, const char* effectName)
{
    if (useCount > 0)
        return false;
    description = std::make_unique<MotionDescription>();
    preferred = PreferredData();
    kind = section == "shader" ? kShader : kAnimater;
    const char* text = resourceText(kind, effectName);
    if (!text)
        return false;
    MotionStreamKit kit(text);
    MotionDescription read;
    PreferredData settings;
    if (!kit.readDescription(read) || !kit.readPreferred(settings))
        return false;
    *description = std::move(read);
    preferred = std::move(settings);
    return true;
}

const char* AnimVectorInst::getName() const
{
    return description ? description->name.c_str() : nullptr;
}

void AnimVectorInst::build()
{
    m_built.clear();
    if (!description)
        return;
    m_built.resize(description->groups.size());
    for (std::size_t g = 0; g < m_built.size(); ++g) {
        for (const VectorItem& item : description->groups[g].items) {
            BuiltItem& built = m_built[g].emplace_back();
            const char* text = resourceText(kind, item.name.c_str());
            if (kind == kShader) {
                auto shader = std::make_unique<Shader>();
                if (text)
                    MotionStreamKit(text).readShader(*shader, built.configuration);
                built.program = std::move(shader);
            } else {
                auto animater = std::make_unique<Animater>();
                if (text)
                    MotionStreamKit(text).readAnimater(*animater, built.configuration);
                built.program = std::move(animater);
            }
        }
    }
}

void AnimVectorInst::bindCommon(AnimVectorContext& context)
{
    if (context.owner)
        context.owner->unbind(context);
    if (useCount == 0)
        build();
    ++useCount;
    context.mapper.reset();
    if (context.siMapperType != -1) {
        if (const char* text = resourceText(MotionRegistry::kStaggerMapText, context.siMapperName.c_str())) {
            auto map = std::make_unique<TimeMap>();
            if (MotionStreamKit(text).readMapper(*map))
                context.mapper = std::move(map);
        }
    }
    context.owner = this;
    context.setGroupTiming(description ? *description : MotionDescription());
}

void AnimVectorInst::bind(AnimVectorContext& context, std::vector<int> sizes)
{
    bindCommon(context);
    std::vector<std::vector<Animater*>> groups(m_built.size());
    for (std::size_t g = 0; g < m_built.size(); ++g) {
        for (std::size_t i = 0; i < m_built[g].size(); ++i) {
            if (Animater* animater = builtAnimater(static_cast<int>(g), static_cast<int>(i)))
                groups[g].push_back(animater);
        }
    }
    context.setEndMatrices(std::move(sizes), groups);
}

void AnimVectorInst::bindWithSources(AnimVectorContext& context, RenderInterfaceEx* ri)
{
    bindCommon(context);
    const MotionRegistry* motions = MotionRegistry::existing();
    if (!ri || !motions || kind != kShader)
        return;
    context.textures.store = ri->textures;
    context.textures.rendererKind = ri->rendererKind;
    for (const std::vector<BuiltItem>& group : m_built) {
        for (const BuiltItem& item : group) {
            for (const ShaderUnit& unit : static_cast<const Shader&>(*item.program).units) {
                for (const ShaderSource& source : unit.sources) {
                    if (source.name == "null")
                        continue;
                    const std::span<const std::uint8_t> image = motions->getSourceImage(source.name.c_str());
                    // Only what the store took is released again.
                    if (!image.empty()
                        && ri->acquireTexture(source.name.c_str(), image.data(), image.size(), source.channel))
                        context.textures.names.emplace_back(source.name, source.channel);
                }
            }
        }
    }
}

void AnimVectorInst::unbind(AnimVectorContext& context)
{
    if (context.owner != this)
        return;
    context.releaseBinding();
    if (--useCount <= 0) {
        useCount = 0;
        m_built.clear();
    }
}

bool AnimVectorInst::readXml(const XmlNode& element)
{
    if (!element || element.nodeName() != u"animVector" || useCount > 0)
        return false;
    const std::string text = utf16ToCp949(element.text());
    MotionDescription read;
    if (!MotionStreamKit(text).readDescription(read))
        return false;
    kind = read.kind;
    description = std::make_unique<MotionDescription>(std::move(read));
    return true;
}

XmlNode AnimVectorInst::writeXml(const XmlDocument& document) const
{
    XmlNode element = document.createElement(u"animVector");
    std::string text;
    // What cannot be written is written as no description, which reads back as itself.
    const bool written = description && MotionStreamKit::writeDescription(*description, &text);
    element.setAttribute(u"iid", cp949ToUtf16(written ? description->name : std::string()));
    if (written)
        element.appendChild(document.createTextNode(cp949ToUtf16(text)));
    return element;
}

AnimationProgram* AnimVectorInst::builtProgram(int group, int item) const
{
    if (group < 0 || item < 0 || static_cast<std::size_t>(group) >= m_built.size())
        return nullptr;
    const std::vector<BuiltItem>& items = m_built[static_cast<std::size_t>(group)];
    return static_cast<std::size_t>(item) < items.size() ? items[static_cast<std::size_t>(item)].program.get()
                                                         : nullptr;
}

int AnimVectorInst::builtItemCount(int group) const
{
    if (group < 0 || static_cast<std::size_t>(group) >= m_built.size())
        return 0;
    return static_cast<int>(m_built[static_cast<std::size_t>(group)].size());
}

Animater* AnimVectorInst::builtAnimater(int group, int item) const
{
    return kind == kAnimater ? static_cast<Animater*>(builtProgram(group, item)) : nullptr;
}

Shader* AnimVectorInst::builtShader(int group, int item) const
{
    return kind == kShader ? static_cast<Shader*>(builtProgram(group, item)) : nullptr;
}
