#pragma once

// What the motion block tests share: the motion registry over the test
// module of effects (MotionTestModule.cpp built with MOTION_EFFECTS), with
// the registry loader's motion kit installed, for each test; and contexts
// bound to its effects.

#include "engine/animation/AnimVectorContext.h"
#include "engine/animation/AnimVectorInst.h"
#include "engine/animation/MotionRegistry.h"
#include "engine/animation/RegistryLoader.h"

#include <gtest/gtest.h>

class WithEffects : public testing::Test {
protected:
    void SetUp() override
    {
        installRegistryLoader();
        ASSERT_TRUE(MotionRegistry::instance()->load(VUZO_MOTION_EFFECTS));
    }
    void TearDown() override { MotionRegistry::destroyInstance(); }
};
