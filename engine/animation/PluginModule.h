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
