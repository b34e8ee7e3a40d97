#pragma once

// An effect of the effect registry as the tools, the benchmark and the tests
// run it: its text, option and tasks asked of the registry by name, as the
// players ask for them, and its tasks called with the arguments the scene
// player hands them. The strings and tasks belong to the registry's modules:
// a value is good until they are unloaded. Any thread (tasks keep no state).

#include "engine/animation/EffectRegistry.h"

#include <cstdint>
#include <optional>
#include <vector>

struct RendererDesc;

struct RegistryEffect {
    int kind = 0;
    const char* category = nullptr;
    const char* name = nullptr;
    const char* desc = nullptr;
    const char* param = nullptr;
    std::uint32_t option = 0;
    EffectPreTaskFn pre = nullptr;
    EffectMainTask main;
    EffectPostTaskFn post = nullptr;
};

// Every effect of a kind, category by category as the effect dialog lists them.
std::vector<RegistryEffect> registryEffects(const EffectRegistry& registry, int kind);
// The effect of that kind whose name matches as the registry matches names,
// under its own name; nothing when the registry has none.
std::optional<RegistryEffect> findRegistryEffect(const EffectRegistry& registry, int kind, const char* name);

// The pre task's state of the parameter text, made of the scene picture for
// an image effect and of the target for a transition; 0 without a pre task.
EffectState startEffect(const RegistryEffect& e, const char* param, const RendererDesc* target,
    const RendererDesc* scene);
// The main task on locked pictures: an image effect draws a into the target
// at timeMs, a transition goes from a to b. Nothing without a main task.
void drawEffect(const RegistryEffect& e, EffectState state, float progress, unsigned timeMs,
    const RendererDesc* target, const RendererDesc* a, const RendererDesc* b);
// The post task, when the effect has one.
void finishEffect(const RegistryEffect& e, EffectState state);
