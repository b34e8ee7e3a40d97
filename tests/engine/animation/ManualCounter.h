#pragma once

#include "engine/animation/SchedulerClock.h"

#include <atomic>
#include <cstdint>

// A counter that the test moves (and ticks may move); any thread.
class ManualCounter final : public PerformanceCounter {
public:
    explicit ManualCounter(std::int64_t frequency)
        : m_frequency(frequency)
    {
    }
    std::int64_t frequency() override { return m_frequency; }
    std::int64_t count() override { return m_count.load(); }
    void set(std::int64_t count) { m_count.store(count); }
    void advance(std::int64_t counts) { m_count += counts; }

private:
    const std::int64_t m_frequency;
    std::atomic<std::int64_t> m_count { 0 };
};
