#pragma once

// What the plug-in registries share: the owned handle of a loaded module,
// its type check, and the categories of a catalogue.

#include "platform/base/Module.h"

#include <memory>
#include <vector>

struct ModuleFreer {
    void operator()(HMODULE module) const { FreeLibrary(module); }
};
using PluginModulePtr = std::unique_ptr<ModuleHandle, ModuleFreer>;

// True when the module exports getPluginType and it answers exactly type.
bool pluginTypeIs(HMODULE module, const char* type);

// The most entries of one kind that a module may list; a module that counts
// more (or whose count grows past it while it is read) is refused.
constexpr int kMaxPluginEntries = 4096;

// Whether the loop over a module's entries goes on to index, given the count
// just asked; a count past the cap sets *refused and ends the loop.
inline bool belowPluginCount(int index, int count, bool* refused)
{
    if (count > kMaxPluginEntries)
        *refused = true;
    return !*refused && index < count;
}

// Frees the modules in list order and empties the list.
void freeModules(std::vector<PluginModulePtr>* modules);

// A category of a catalogue and the names of its members in the order added.
// The strings belong to the plug-in.
struct EffectCategory {
    const char* name;
    std::vector<const char*> members;
};

// Appends member to the category of that name (compared without regard to
// case), appending the category first when it is new.
void addCategoryMember(std::vector<EffectCategory>* categories, const char* category, const char* member);

// A plug-in's text, with "" for a null pointer.
inline const char* pluginText(const char* s)
{
    return s ? s : "";
}
