/*
 * Puts four small adapters between the scene layer's interfaces and the plug-in registries, so
 * that the scene code calls the interfaces alone. Loading creates a registry when its first module
 * arrives, while the two lookups work only on a registry that already exists. The motion kit makes
 * a new block for each request and passes its ownership to the caller. The adapters hold no data
 * of their own; what they share is the registries' process-wide state.
 */
#include "engine/animation/RegistryLoader.h"

#include "engine/animation/EffectRegistry.h"
#include "engine/animation/FuncRegistry.h"
#include "engine/animation/ItemRegistry.h"
#include "engine/animation/MotionRegistry.h"
#include "engine/animation/QV_MotionBlock.h"
#include "engine/animation/QV_TBAnimBlock.h"
#include "engine/animation/QV_TBShaderBlock.h"
#include "engine/scene/EffectLookup.h"
#include "engine/scene/ItemLookup.h"
#include "engine/scene/MotionKit.h"
#include "engine/scene/PluginModules.h"

#include <cstdint>
#include <new>

namespace {

class RegistryLoader : public PluginModuleLoader {
public:
    bool load(PluginModule module, const char* path) override
    {
        try {
            return loadInto(module, path);
        } catch (const std::bad_alloc&) {
            // Out of memory: the set-up fails with no registry left behind.
            unloadAll();
            return false;
        }
    }

    // Each registry frees its modules before it is deleted.
    void unloadAll() override
    {
        // Emptying registries that were never created does no harm here: destroyInstance on an
        // absent one resets a null pointer.
        FuncRegistry::unloadAll();
        MotionRegistry::destroyInstance();
        EffectRegistry::destroyInstance();
        ItemRegistry::destroyInstance();
    }

private:
    static bool loadInto(PluginModule module, const char* path)
    {
        // instance() creates the registry on first use, even when the load that follows returns
        // false. The function registry is reached through static functions instead.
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
        // A module value without a case above loads nothing.
        return false;
    }
};

// The item registry's resources for the scene; none while it does not exist
// (the player has none).
class RegistryItemLookup : public ItemLookup {
public:
    const std::uint8_t* findItem(int kind, const char* name) override
    {
        // existing() rather than instance(), so that a mere lookup never creates an empty
        // registry.
        const ItemRegistry* items = ItemRegistry::existing();
        return items ? reinterpret_cast<const std::uint8_t*>(items->findItem(kind, name)) : nullptr;
    }
};

// The effect registry for the package; nothing while it does not exist.
class RegistryEffectLookup : public EffectLookup {
public:
    bool addPackageEffect(int kind, std::span<const std::uint8_t> definition, const char* key) override
    {
        EffectRegistry* effects = EffectRegistry::existing();
        try {
            return effects && effects->addPackageEffect(kind, definition, key);
        } catch (const std::bad_alloc&) {
            // Unlike a failed module load, running out of memory here refuses this one effect and
            // leaves the registries standing.
            return false;
        }
    }
    std::uint32_t effectOption(int kind, const char* name, std::uint32_t mask) override
    {
        const EffectRegistry* effects = EffectRegistry::existing();
        return effects ? effects->getOptionAt(effects->findEffectIndex(kind, name), kind, mask) : 0;
    }
};

// The motion blocks of clip-art items and text boxes, over the motion registry.
class RegistryMotionKit : public MotionKit {
public:
    std::unique_ptr<ComponentMotion> createComponentMotion() override
    {
        return std::make_unique<QV_MotionBlock>(AnimVectorInst::kAnimater);
    }
    std::unique_ptr<TextBoxBlock> createTextBoxBlock(QV_TextBox& owner, TextBoxBlockKind kind) override
    {
        if (kind == TextBoxBlockKind::animation)
            return std::make_unique<QV_TBAnimBlock>(owner);
        // Every kind other than animation gets a shader block.
        return std::make_unique<QV_TBShaderBlock>(owner);
    }
};

} // namespace

void installRegistryLoader()
{
    // The setters receive plain addresses, so the objects are static and outlive this call; a
    // second call hands over the same four.
    static RegistryLoader loader;
    static RegistryItemLookup items;
    static RegistryEffectLookup effects;
    static RegistryMotionKit motions;
    setPluginModuleLoader(&loader);
    setItemLookup(&items);
    setEffectLookup(&effects);
    setMotionKit(&motions);
}
