#pragma once

// An effect module opened by the tools, the benchmark and the tests: its
// catalogue read through its exports in the order the effect registry reads
// them, the task names resolved to the module's functions, and the tasks
// run with their pre task's state. Owned by its caller; any thread once
// opened (the tasks keep no state).

#include "platform/base/Module.h"
#include "plugins/PluginExports.h"

#include <memory>
#include <string>
#include <vector>

struct RendererDesc;

// One catalogue entry; the strings are copies.
struct EffectModuleEntry {
    int kind = 0;
    int index = 0;
    std::string category, name, desc, param;
    std::string preName, mainName, postName;
    int option = 0;
    void* pre = nullptr;
    void* main = nullptr;
    void* post = nullptr;
};

class EffectModule {
public:
    // Null with the reason in *error when the module cannot be loaded or is
    // not an effect module.
    static std::unique_ptr<EffectModule> open(const std::string& path, std::string* error);
    ~EffectModule();
    EffectModule(const EffectModule&) = delete;
    EffectModule& operator=(const EffectModule&) = delete;

    // Kind 0 image effects, 1 transitions.
    const std::vector<EffectModuleEntry>& entries(int kind) const { return m_entries[kind == 1 ? 1 : 0]; }
    // The entry of that kind whose name matches without regard to case, or null.
    const EffectModuleEntry* find(int kind, const std::string& name) const;
    HMODULE handle() const { return m_module; }

private:
    EffectModule() = default;
    HMODULE m_module = nullptr;
    std::vector<EffectModuleEntry> m_entries[2];
};

// Runs an image effect (kind 0) through its pre, main and post tasks; false
// when it has no main task.
bool runImageEffect(const EffectModuleEntry& e, float progress, unsigned timeMs, const RendererDesc* target,
    const RendererDesc* source);
// The same for a transition (kind 1).
bool runTransition(const EffectModuleEntry& e, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to);
