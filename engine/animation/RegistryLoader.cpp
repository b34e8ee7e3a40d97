#include "engine/animation/RegistryLoader.h"

#include "engine/animation/EffectRegistry.h"
#include "engine/animation/FuncRegistry.h"
#include "engine/animation/ItemRegistry.h"
#include "engine/animation/MotionRegistry.h"
#include "engine/scene/PluginModules.h"

namespace {

class RegistryLoader : public PluginModuleLoader {
public:
    bool load(PluginModule module, const char* path) override
    {
        switch (module) {
        case PluginModule::Func:
            return FuncRegistry::load(path);
        case PluginModule::Effect:
            return EffectRegistry::instance()->load(path);
        case PluginModule::Motion:
            return MotionRegistry::instance()->load(path);
        case PluginModule::Item:
            return ItemRegistry::instance()->load(path);
        }
        return false;
    }

    // Each registry frees its modules before it is deleted.
    void unloadAll() override
    {
        FuncRegistry::unloadAll();
        if (MotionRegistry* motions = MotionRegistry::existing()) {
            motions->unloadAll();
            delete motions;
        }
        if (EffectRegistry* effects = EffectRegistry::existing()) {
            effects->unloadAll();
            delete effects;
        }
        if (ItemRegistry* items = ItemRegistry::existing()) {
            items->unloadAll();
            delete items;
        }
    }
};

} // namespace

void installRegistryLoader()
{
    static RegistryLoader loader;
    setPluginModuleLoader(&loader);
}
