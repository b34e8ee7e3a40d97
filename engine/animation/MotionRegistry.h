#pragma once

// The process-wide registry of the motion modules: animater texts (kind 0),
// shader texts (1), stagger map texts (2) and source image data (3). Created
// on first use, filled by the process set-up, deleted at the teardown.

#include "engine/animation/CatalogueRegistry.h"
#include "engine/animation/RegistrySingleton.h"

class MotionRegistry : public CatalogueRegistry, public RegistrySingleton<MotionRegistry> {
public:
    static constexpr int kKinds = 4;

    explicit MotionRegistry(Key);

private:
    friend struct std::default_delete<MotionRegistry>;
    ~MotionRegistry() override = default;
};

template<>
std::unique_ptr<MotionRegistry> RegistrySingleton<MotionRegistry>::s_owner;
