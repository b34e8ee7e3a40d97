/*
 * Answers the effect dialog's questions by passing each one to the motion registry or the effect
 * registry, depending on the kind. Every lookup first sorts the kind with isMotionKind, renumbers
 * it for the effect registry where needed, and turns the registry's text into a std::string. The
 * catalogue keeps no state of its own, so one shared instance serves all callers.
 */
#include "editor/EffectCatalogue.h"

#include "engine/animation/MotionRegistry.h"

namespace {

// A null text becomes an empty string, since constructing a std::string from a null pointer is
// undefined. This is how describe reports an unknown name.
std::string textOf(const char* text) { return text ? text : ""; }

// Kinds 0 and 1 go through unchanged; the rest are shifted down by 2, so transition, 3, becomes
// kind 1 of the effect registry.
bool isMotionKind(int kind) { return kind == EffectCatalogue::kAnimater || kind == EffectCatalogue::kShader; }

// The registry's own kind of a dialog kind: 0 and 1 in either registry.
int registryKind(int kind) { return isMotionKind(kind) ? kind : kind - EffectCatalogue::kImageEffect; }

class RegistryCatalogue final : public EffectCatalogue {
public:
    int categoryCount(int kind) const override
    {
        return isMotionKind(kind) ? MotionRegistry::instance()->getCategoryCount(kind)
                                  : EffectRegistry::instance()->getCategoryCount(registryKind(kind));
    }
    std::string categoryName(int kind, int category) const override
    {
        return textOf(isMotionKind(kind) ? MotionRegistry::instance()->getCategoryName(kind, category)
                                         : EffectRegistry::instance()->getCategoryName(registryKind(kind), category));
    }
    int memberCount(int kind, int category) const override
    {
        return isMotionKind(kind) ? MotionRegistry::instance()->getCategoryMotionCount(kind, category)
                                  : EffectRegistry::instance()->getCategoryEffectCount(registryKind(kind), category);
    }
    std::string memberName(int kind, int category, int member) const override
    {
        return textOf(isMotionKind(kind)
                ? MotionRegistry::instance()->getCategoryMotion(kind, category, member)
                : EffectRegistry::instance()->getCategoryEffectName(registryKind(kind), category, member));
    }
    std::string describe(int kind, const std::string& name) const override
    {
        return textOf(isMotionKind(kind) ? MotionRegistry::instance()->findMotion(kind, name.c_str())
                                         : EffectRegistry::instance()->getEffectDesc(registryKind(kind), name.c_str()));
    }
    EffectTasks tasks(int kind, const std::string& name) const override
    {
        EffectTasks tasks;
        // Motion kinds have no tasks here: the result keeps its defaults, with an empty main.
        if (isMotionKind(kind))
            return tasks;
        const EffectRegistry* registry = EffectRegistry::instance();
        const int k = registryKind(kind);
        tasks.main = registry->getMainTask(k, name.c_str());
        // Without a main task nothing else is looked up, so callers can test main alone to learn
        // whether the name is known.
        if (!tasks.main)
            return tasks;
        tasks.pre = registry->getPreTask(k, name.c_str());
        tasks.post = registry->getPostTask(k, name.c_str());
        tasks.param = textOf(registry->getEffectParam(k, name.c_str()));
        tasks.option = registry->getEffectOption(k, name.c_str(), 0xFFFFFFFFu);
        return tasks;
    }
};

} // namespace

const EffectCatalogue& EffectCatalogue::registries()
{
    static const RegistryCatalogue catalogue;
    return catalogue;
}
