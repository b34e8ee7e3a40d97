#pragma once

// What the effect dialog and its preview read of the plug-in registries, by
// the dialog's kinds: 0 animater and 1 shader (the motion registry's kinds 0
// and 1), 2 image effect and 3 transition (the effect registry's kinds 0 and
// 1). Names compare without regard to case. registries() reads the
// process-wide registries; tests give catalogues of their own. The tasks are
// called on the preview's threads, so they must take any thread.

#include "engine/animation/EffectRegistry.h"

#include <cstdint>
#include <string>

struct EffectTasks {
    EffectPreTaskFn pre = nullptr;
    EffectMainTask main; // empty for a name the catalogue does not know
    EffectPostTaskFn post = nullptr;
    std::string param;
    std::uint32_t option = 0;
};

class EffectCatalogue {
public:
    static constexpr int kAnimater = 0;
    static constexpr int kShader = 1;
    static constexpr int kImageEffect = 2;
    static constexpr int kTransition = 3;

    virtual ~EffectCatalogue() = default;
    virtual int categoryCount(int kind) const = 0;
    virtual std::string categoryName(int kind, int category) const = 0;
    virtual int memberCount(int kind, int category) const = 0;
    virtual std::string memberName(int kind, int category, int member) const = 0;
    // Empty for a name the kind's registry does not know.
    virtual std::string describe(int kind, const std::string& name) const = 0;
    // Kinds 2 and 3 only.
    virtual EffectTasks tasks(int kind, const std::string& name) const = 0;

    // The process-wide registries; immutable, any thread.
    static const EffectCatalogue& registries();
};
