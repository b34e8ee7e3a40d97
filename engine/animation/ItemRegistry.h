#pragma once

// The process-wide registry of the item module (editor only): shape masks
// (kind 0), kind 1 and backdrop patterns (kind 2). Created on first use,
// filled by the process set-up, deleted at the teardown.

#include "engine/animation/CatalogueRegistry.h"
#include "engine/animation/RegistrySingleton.h"

class ItemRegistry : public CatalogueRegistry, public RegistrySingleton<ItemRegistry> {
public:
    static constexpr int kKinds = 3;

    explicit ItemRegistry(Key);

    // The item's data of kind 0 (a mask record) or 2 (a backdrop pattern's
    // byte count and file bytes) for the first item of that kind whose name
    // matches without regard to case, as its module gives it; null when no
    // item matches. The module's data, valid while the module is loaded.
    const char* findItem(int kind, const char* name) const { return findResource(kind, name); }

private:
    friend struct std::default_delete<ItemRegistry>;
    ~ItemRegistry() override = default;
};

template<>
std::unique_ptr<ItemRegistry> RegistrySingleton<ItemRegistry>::s_owner;
