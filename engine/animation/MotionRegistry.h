#pragma once

// The process-wide registry of the motion modules: animater texts (kind 0),
// shader texts (1), stagger map texts (2) and source image data (3). Created
// on first use, filled by the process set-up, deleted at the teardown.

#include "engine/animation/CatalogueRegistry.h"

class MotionRegistry : public CatalogueRegistry {
public:
    static constexpr int kKinds = 4;

    static MotionRegistry* instance();
    // The registry when it exists, without creating it.
    static MotionRegistry* existing();
    ~MotionRegistry() override;

private:
    MotionRegistry();
};
