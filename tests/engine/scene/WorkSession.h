#pragma once

// A set-up session for tests that need only what the set-up makes besides
// the plug-in modules: the process's work folder and the clipboard formats.
// The test points the settings at an installation first (InstallationCopy).

#include "engine/scene/PluginModules.h"
#include "engine/scene/Session.h"

#include <string>

// Lets the set-up pass without loading the plug-in modules.
class AcceptingLoader : public PluginModuleLoader {
public:
    bool load(PluginModule, const char*) override { return true; }
    void unloadAll() override { }
};

// Sets the session up through loader; the work folder, or an empty text
// when the set-up failed.
inline std::string startWorkSession(AcceptingLoader& loader)
{
    setPluginModuleLoader(&loader);
    if (!initSession())
        return {};
    char buffer[kPathBufferSize];
    getWorkDir(buffer);
    return buffer;
}

inline void endWorkSession()
{
    releaseSession();
    setPluginModuleLoader(nullptr);
}
