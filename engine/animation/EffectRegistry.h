#pragma once

// The process-wide registry of the effect modules: image effects (kind 0)
// and transitions (kind 1), grouped by category. Created on first use,
// filled by the process set-up, deleted at the teardown; thread that creates
// the controls for loading, read-only in between.

#include "engine/animation/PluginModule.h"
#include "engine/animation/RegistrySingleton.h"
#include "plugins/PluginExports.h"

#include <string>
#include <vector>

// An effect's task; its arguments are the players'.
using EffectTaskFn = void (*)();

// One plug-in effect; the strings belong to its module.
struct EffectEntry {
    const char* name;
    const char* desc;
    EffectTaskFn preTask;
    EffectTaskFn mainTask;
    EffectTaskFn postTask;
    const char* param;
    int option;
};

// An effect that arrived in an effect package item, keyed by that item.
struct PackageEffect {
    std::string key;
    const std::uint8_t* definition; // the item cache's record, which outlives the registry
};

class EffectRegistry : public RegistrySingleton<EffectRegistry> {
public:
    static constexpr int kKinds = 2;

    explicit EffectRegistry(Key) { }
    EffectRegistry(const EffectRegistry&) = delete;
    EffectRegistry& operator=(const EffectRegistry&) = delete;

    // Loads an effect module: its type must be "EFFECT" and it must export
    // all nine catalogue functions. False with the module freed otherwise;
    // an allocation failure throws std::bad_alloc with the registry as it was.
    bool load(const char* path);
    // Frees every module; no entry may be used afterwards.
    void unloadAll();

private:
    friend struct std::default_delete<EffectRegistry>;
    ~EffectRegistry();

    struct Exports {
        GetEntrySizeFn getEffectSize = nullptr;
        GetEntryTextFn getEffectCategory = nullptr;
        GetEntryTextFn getEffectName = nullptr;
        GetEntryTextFn getEffectDesc = nullptr;
        GetEntryTextFn getPreTaskName = nullptr;
        GetEntryTextFn getMainTaskName = nullptr;
        GetEntryTextFn getPostTaskName = nullptr;
        GetEntryTextFn getParam = nullptr;
        GetOptionFn getOption = nullptr;
    };
    struct Lists {
        std::vector<EffectEntry> effects[kKinds];
        std::vector<EffectCategory> categories[kKinds];
    };
    static void addEffect(const Exports& e, HMODULE module, int kind, int index, Lists* lists);

    // The entry points of the last module loaded.
    Exports m_exports;
    std::vector<PluginModulePtr> m_modules;
    std::vector<EffectEntry> m_effects[kKinds];
    std::vector<EffectCategory> m_categories[kKinds];
    std::vector<PackageEffect> m_packageEffects[kKinds];
};

template<>
std::unique_ptr<EffectRegistry> RegistrySingleton<EffectRegistry>::s_owner;
