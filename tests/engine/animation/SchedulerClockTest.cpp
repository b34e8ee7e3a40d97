/*
 * Checks the scheduler's clock against a counter whose counts are set by hand, so every expected
 * time can be worked out from them. The clock takes its frequency and first count when it is made,
 * which is why a case with its own first count sets the counter before making the clock. Each call
 * to now is judged against the reading before it, so the order and number of calls matter.
 */
#include "tests/engine/animation/SchedulerClient.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

TEST(SchedulerClock, CalibrationScalesTheFrequencyToAtMostTwoMegahertz)
{
    const struct {
        std::int64_t frequency;
        int shift;
    } cases[] = {
        { 1000000, 0 }, // the system's counter
        { 2000000, 0 },
        { 2000001, 1 },
        { 10000000, 3 }, // 1.25 MHz
        { 1000000000, 9 }, // nanoseconds: 1.95 MHz
        { std::int64_t(1) << 40, 20 }, // high 32 bits set: 1,048,576
        { 3579545, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frequency);
        ManualCounter counter(c.frequency);
        SchedulerClock clock(counter);
        EXPECT_EQ(clock.shift(), c.shift);
        // The shift drops fractions: 3579545 >> 1 is 1789772, and the length of a count follows
        // from that whole number.
        EXPECT_DOUBLE_EQ(clock.secondsPerCount(), 1.0 / static_cast<double>(c.frequency >> c.shift));
    }
    SchedulerClock system(systemPerformanceCounter());
    EXPECT_EQ(system.shift(), 0);
    EXPECT_DOUBLE_EQ(system.secondsPerCount(), 1e-6);
}

TEST(SchedulerClock, ReadingsOfTheCounter)
{
    constexpr std::int64_t k2to32 = std::int64_t(1) << 32;
    struct Reading {
        std::int64_t count;
        double seconds; // what now gives
    };
    const struct {
        const char* name;
        std::int64_t frequency; // 1 MHz unless a case needs a shift
        std::int64_t first; // the count when the clock is made
        std::vector<Reading> readings;
    } cases[] = {
        { "advances by the counts", 1000000, 5, { { 5, 0.0 }, { 1000005, 1.0 }, { 1500005, 1.5 } } },
        { "a wrap of the 32-bit reading", 1000000, k2to32 - 100, { { k2to32 + 50, 150e-6 }, { k2to32 + 1050, 1150e-6 } } },
        { "a small step back keeps the time", 1000000, 0,
            { { 1000, 1000e-6 }, { 900, 1000e-6 }, { 1900, 2000e-6 }, { 1900, 2000e-6 } } },
        { "a step back just under 2^28", 1000000, 0, { { 300000000, 300.0 }, { 300000000 - 268435455, 300.0 } } },
        { "a step back of 2^28 counts as a wrap", 1000000, 0,
            { { 300000000, 300.0 }, { 300000000 - 268435456, 300.0 + (k2to32 - 268435456) * 1e-6 } } },
        // The scaled count wraps, not the raw one: with a shift of 1 the
        // reading goes from 2^32 - 100 to 50.
        { "a wrap with a shift", 4000000, 2 * k2to32 - 200, { { 2 * k2to32 + 100, 150 / 2e6 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ManualCounter counter(c.frequency);
        counter.set(c.first);
        SchedulerClock clock(counter);
        // One clock serves all readings of a case. After the step back from 1000 to 900 the time
        // stays, but counting goes on from 900, so 1900 adds 1000 counts and gives 2000
        // microseconds.
        for (const Reading& r : c.readings) {
            counter.set(r.count);
            EXPECT_NEAR(clock.now(), r.seconds, 1e-9) << r.count;
        }
    }
}

TEST(SchedulerClock, AStalledCounterAddsASecondEveryHundredThousandReadings)
{
    ManualCounter counter(1000000);
    SchedulerClock clock(counter);
    counter.set(250000);
    EXPECT_EQ(clock.now(), 0.25);
    for (int i = 0; i < 100000; ++i)
        ASSERT_EQ(clock.now(), 0.25) << i;
    // The 100000 equal readings of the loop leave the time alone; this one more adds the second.
    EXPECT_EQ(clock.now(), 1.25);
    // A moving counter starts the count again.
    for (int i = 0; i < 99999; ++i)
        clock.now();
    // One reading short of another added second, a single count moves the time by a microsecond
    // and the full 100000 are needed again.
    counter.advance(1);
    const double moved = clock.now();
    EXPECT_DOUBLE_EQ(moved, 1.250001);
    for (int i = 0; i < 100000; ++i)
        ASSERT_EQ(clock.now(), moved) << i;
    EXPECT_EQ(clock.now(), moved + 1.0);
}

TEST(SchedulerClock, ResetStartsTheTimeAgainAtTheCurrentCount)
{
    ManualCounter counter(1000000);
    SchedulerClock clock(counter);
    counter.set(3000000);
    EXPECT_EQ(clock.now(), 3.0);
    // The count of 3000000 becomes the new zero, so 500000 more give 0.5 and not 3.5.
    clock.resetTime();
    EXPECT_EQ(clock.now(), 0.0);
    counter.advance(500000);
    EXPECT_EQ(clock.now(), 0.5);
}
