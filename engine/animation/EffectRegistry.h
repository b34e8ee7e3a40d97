#pragma once

// The process-wide registry of the effect modules: image effects (kind 0)
// and transitions (kind 1), grouped by category, and the effects that
// packages bring. Created on first use, filled by the process set-up and
// deleted at the teardown on the thread that creates the controls, and
// read-only in between; package effects are added and read from any
// thread, locked inside.
//
// Names compare without regard to case. An effect has a flat index in its
// kind: plug-in effect i is i, package effect j follows them all.

#include "engine/animation/PackageEffect.h"
#include "engine/animation/PluginModule.h"
#include "engine/animation/RegistrySingleton.h"
#include "plugins/PluginExports.h"

#include <cstdint>
#include <deque>
#include <mutex>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

// The pre tasks of both kinds take the same arguments: the scene picture or
// the target, and the parameter text.
using EffectPreTaskFn = ImageEffectPreTaskFn;
static_assert(std::is_same_v<ImageEffectPreTaskFn, TransitionPreTaskFn>);

// An effect's main task, resolved with its kind's signature: an image
// effect's in image, a transition's in transition, the other one null.
struct EffectMainTask {
    ImageEffectMainTaskFn image = nullptr;
    TransitionMainTaskFn transition = nullptr;

    explicit operator bool() const { return image || transition; }
    bool operator==(const EffectMainTask&) const = default;
};

// One plug-in effect; the strings and tasks belong to its module.
struct EffectEntry {
    const char* name;
    const char* desc;
    EffectPreTaskFn preTask;
    EffectMainTask mainTask;
    EffectPostTaskFn postTask;
    const char* param;
    int option;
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
    // Frees every module; no entry may be used afterwards. Package effects
    // stay, without tasks or options until a module gives their bases again.
    void unloadAll();

    // The catalogue of the effect dialogs: the categories of a kind in the
    // order first named, then "package" when the kind has package effects.
    // Null and 0 outside them. Names belong to the registry or its modules.
    int getCategoryCount(int kind) const;
    const char* getCategoryName(int kind, int i) const;
    int getCategoryEffectCount(int kind, int i) const;
    const char* getCategoryEffectName(int kind, int i, int j) const;

    // By name: package effects first, then plug-in effects. -1, null or 0
    // when no effect has the name. A package effect has its own description
    // and parameter text, and the tasks and option of its base effect, which
    // is looked up among the plug-in effects only.
    int findEffectIndex(int kind, const char* name) const;
    const char* getEffectDesc(int kind, const char* name) const;
    const char* getEffectParam(int kind, const char* name) const;
    EffectPreTaskFn getPreTask(int kind, const char* name) const;
    EffectMainTask getMainTask(int kind, const char* name) const;
    EffectPostTaskFn getPostTask(int kind, const char* name) const;
    // The effect's option word AND mask.
    std::uint32_t getEffectOption(int kind, const char* name, std::uint32_t mask) const;

    // By flat index, as the scene player holds them; null or 0 for an index
    // of no effect.
    EffectPreTaskFn getPreTaskAt(int index, int kind) const;
    EffectMainTask getMainTaskAt(int index, int kind) const;
    const char* getParamAt(int kind, int index) const;
    std::uint32_t getOptionAt(int index, int kind, std::uint32_t mask) const;

    // Adds the effect of a package effect record (readPackageEffect) that
    // arrived in the item key, its strings copied; false when the record is
    // refused, the kind is none, or a package effect of that kind already has
    // the name.
    bool addPackageEffect(int kind, std::span<const std::uint8_t> definition, const char* key);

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

    const EffectEntry* pluginEffect(int kind, const char* name) const;
    const PackageEffect* packageEffect(int kind, const char* name) const;
    // The plug-in effect that gives a named effect its tasks and option: its
    // own, or a package effect's base.
    const EffectEntry* taskEntry(int kind, const char* name) const;
    // The flat index's effect, a plug-in or a package one; null for the other.
    const EffectEntry* pluginAt(int kind, int index) const;
    const PackageEffect* packageAt(int kind, int index) const;
    // taskEntry by flat index.
    const EffectEntry* taskEntryAt(int kind, int index) const;

    // The entry points of the last module loaded.
    Exports m_exports;
    std::vector<PluginModulePtr> m_modules;
    std::vector<EffectEntry> m_effects[kKinds];
    std::vector<EffectCategory> m_categories[kKinds];
    mutable std::mutex m_packageLock; // guards m_packageEffects
    std::deque<PackageEffect> m_packageEffects[kKinds]; // never shrinks: its strings stay where they are
};

template<>
std::unique_ptr<EffectRegistry> RegistrySingleton<EffectRegistry>::s_owner;
