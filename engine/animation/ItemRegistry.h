#pragma once

// The process-wide registry of the item module (editor only): shape masks
// (kind 0), kind 1 and backdrop patterns (kind 2). Created on first use,
// filled by the process set-up, deleted at the teardown.

#include "engine/animation/CatalogueRegistry.h"

class ItemRegistry : public CatalogueRegistry {
public:
    static constexpr int kKinds = 3;

    static ItemRegistry* instance();
    // The registry when it exists, without creating it.
    static ItemRegistry* existing();
    ~ItemRegistry() override;

private:
    ItemRegistry();
};
