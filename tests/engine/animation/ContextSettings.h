#pragma once

// Checks of the animation context's settings that several tests share.

#include "engine/animation/AnimVectorContext.h"

#include <gtest/gtest.h>

// Every setting of a as of b.
inline void expectSameSettings(const AnimContextSettings& a, const AnimContextSettings& b)
{
    EXPECT_EQ(a.originX, b.originX);
    EXPECT_EQ(a.originY, b.originY);
    EXPECT_EQ(a.preAction, b.preAction);
    EXPECT_EQ(a.postAction, b.postAction);
    EXPECT_EQ(a.startTime, b.startTime);
    EXPECT_EQ(a.duration, b.duration);
    EXPECT_EQ(a.repeatCount, b.repeatCount);
    EXPECT_EQ(a.repeatInterval, b.repeatInterval);
    EXPECT_EQ(a.siMapperType, b.siMapperType);
    EXPECT_EQ(a.siMapperName, b.siMapperName);
    EXPECT_EQ(a.mode, b.mode);
}
