#pragma once

// The fixture of the COM layer's tests: every object made in a test is gone
// at its end, and no server lock is left. Test code only.

#include "platform/com/ComModule.h"

#include <gtest/gtest.h>

class ComTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(comModule().liveObjects(), 0); }
    void TearDown() override
    {
        EXPECT_EQ(comModule().liveObjects(), 0);
        EXPECT_EQ(comModule().locks(), 0);
    }
};
