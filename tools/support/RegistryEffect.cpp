/*
 * Gathers what the registry holds on an effect into one value, then runs the effect's tasks from
 * it. Both lookups walk the categories in registry order and build their values the same way. To
 * run an effect, the caller passes the state from startEffect to each drawEffect and at last to
 * finishEffect; nothing here keeps it.
 */
#include "tools/support/RegistryEffect.h"

namespace {

RegistryEffect effectOf(const EffectRegistry& registry, int kind, const char* category, const char* name)
{
    RegistryEffect e;
    e.kind = kind;
    e.category = category;
    e.name = name;
    e.desc = registry.getEffectDesc(kind, name);
    e.param = registry.getEffectParam(kind, name);
    e.option = registry.getEffectOption(kind, name, 0xFFFFFFFFu);
    e.pre = registry.getPreTask(kind, name);
    e.main = registry.getMainTask(kind, name);
    e.post = registry.getPostTask(kind, name);
    return e;
}

} // namespace

std::vector<RegistryEffect> registryEffects(const EffectRegistry& registry, int kind)
{
    std::vector<RegistryEffect> out;
    for (int i = 0; i < registry.getCategoryCount(kind); ++i) {
        const char* category = registry.getCategoryName(kind, i);
        for (int j = 0; j < registry.getCategoryEffectCount(kind, i); ++j)
            out.push_back(effectOf(registry, kind, category, registry.getCategoryEffectName(kind, i, j)));
    }
    return out;
}

std::optional<RegistryEffect> findRegistryEffect(const EffectRegistry& registry, int kind, const char* name)
{
    // The listed name of the effect that the registry finds for name.
    const int index = registry.findEffectIndex(kind, name);
    // A negative index means no match and skips the walk.
    for (int i = 0; index >= 0 && i < registry.getCategoryCount(kind); ++i) {
        for (int j = 0; j < registry.getCategoryEffectCount(kind, i); ++j) {
            const char* listed = registry.getCategoryEffectName(kind, i, j);
            // Comparing indexes rather than text leaves the matching rule to the registry, so the
            // result carries the listed spelling even where name is spelled otherwise.
            if (registry.findEffectIndex(kind, listed) == index)
                return effectOf(registry, kind, registry.getCategoryName(kind, i), listed);
        }
    }
    return std::nullopt;
}

EffectState startEffect(const RegistryEffect& e, const char* param, const RendererDesc* target,
    const RendererDesc* scene)
{
    if (!e.pre)
        return 0;
    // Kind 0 is the image effect, which starts from the scene.
    return e.pre(e.kind == 0 ? scene : target, param);
}

void drawEffect(const RegistryEffect& e, EffectState state, float progress, unsigned timeMs,
    const RendererDesc* target, const RendererDesc* a, const RendererDesc* b)
{
    // At most one task runs, image first; an image effect ignores b, and a transition ignores
    // timeMs.
    if (e.main.image)
        e.main.image(state, progress, timeMs, target, a);
    else if (e.main.transition)
        e.main.transition(state, progress, target, a, b);
}

void finishEffect(const RegistryEffect& e, EffectState state)
{
    // Runs even for a state of 0.
    if (e.post)
        e.post(state);
}
