#pragma once

// How the process set-up reaches the plug-in registries, which live in a
// layer above it: that layer installs one loader before the first set-up.

enum class PluginModule { Func, Effect, Motion, Item };

class PluginModuleLoader {
public:
    virtual ~PluginModuleLoader() = default;
    // Loads the module at path (CP949) into its registry; false when it
    // cannot be loaded or fails its registry's checks.
    virtual bool load(PluginModule module, const char* path) = 0;
    // Unloads every module and deletes the registries.
    virtual void unloadAll() = 0;
};

// The installed loader (not owned; it lives as long as the process), or null.
void setPluginModuleLoader(PluginModuleLoader* loader);
PluginModuleLoader* pluginModuleLoader();
