#include "platform/base/Clock.h"

#include <gtest/gtest.h>

TEST(Clock, PerformanceCounterCountsMicroseconds)
{
    LARGE_INTEGER f {}, a {}, b {};
    ASSERT_TRUE(QueryPerformanceFrequency(&f));
    EXPECT_EQ(f.QuadPart, 1000000);
    ASSERT_TRUE(QueryPerformanceCounter(&a));
    const DWORD t0 = GetTickCount();
    Sleep(20);
    ASSERT_TRUE(QueryPerformanceCounter(&b));
    EXPECT_GE(b.QuadPart - a.QuadPart, 20 * 1000);
    EXPECT_GE(GetTickCount() - t0, 20u);
    EXPECT_FALSE(QueryPerformanceCounter(nullptr));
    EXPECT_FALSE(QueryPerformanceFrequency(nullptr));
}

// A counter in other units (nanoseconds) would not fall between the two ticks.
TEST(Clock, TickCountAndCounterShowTheSameClock)
{
    LARGE_INTEGER c {};
    const DWORD before = GetTickCount();
    QueryPerformanceCounter(&c);
    const DWORD after = GetTickCount();
    const auto counterMs = static_cast<DWORD>(static_cast<std::uint64_t>(c.QuadPart / 1000));
    EXPECT_LE(before, counterMs);
    EXPECT_LE(counterMs, after);
}
