#pragma once

// The scene player's clock in album-play's frame mode: a performance counter
// in microseconds that stands still until the tool moves it. Owned by the
// tool, outlives the document; moved on the tool's thread, read on the
// scheduler's worker.

#include "engine/animation/SchedulerClock.h"

#include <atomic>
#include <cstdint>

class StepClock final : public PerformanceCounter {
public:
    static constexpr std::int64_t kFrequency = 1000000;

    std::int64_t frequency() override { return kFrequency; }
    std::int64_t count() override { return m_count.load(); }
    void set(std::int64_t microseconds) { m_count.store(microseconds); }

private:
    std::atomic<std::int64_t> m_count { 0 };
};
