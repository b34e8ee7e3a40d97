#include "engine/scene/PluginModules.h"

namespace {
PluginModuleLoader* g_loader = nullptr;
} // namespace

void setPluginModuleLoader(PluginModuleLoader* loader)
{
    g_loader = loader;
}

PluginModuleLoader* pluginModuleLoader()
{
    return g_loader;
}
