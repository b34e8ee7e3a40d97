#include "engine/animation/SchedulerClock.h"

#include "platform/base/Clock.h"

namespace {

constexpr std::uint64_t kMaxScaledFrequency = 2000000;
// A reading at most this far below the last is a small step back, not a wrap.
constexpr std::uint32_t kStepBackLimit = 1u << 28;
constexpr int kStallReadings = 100000;

class SystemCounter final : public PerformanceCounter {
public:
    std::int64_t frequency() override
    {
        LARGE_INTEGER f {};
        QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }
    std::int64_t count() override
    {
        LARGE_INTEGER c {};
        QueryPerformanceCounter(&c);
        return c.QuadPart;
    }
};

} // namespace

PerformanceCounter& systemPerformanceCounter()
{
    static SystemCounter counter;
    return counter;
}

SchedulerClock::SchedulerClock(PerformanceCounter& counter)
    : m_counter(counter)
{
    calibrate();
}

void SchedulerClock::calibrate()
{
    auto frequency = static_cast<std::uint64_t>(m_counter.frequency());
    m_shift = 0;
    while ((frequency >> 32) != 0 || (frequency & 0xFFFFFFFFu) > kMaxScaledFrequency) {
        ++m_shift;
        frequency >>= 1;
    }
    m_secondsPerCount = 1.0 / static_cast<double>(frequency ? frequency : 1);
    resetTime();
}

void SchedulerClock::resetTime()
{
    m_firstReading = true;
    now();
    m_time = 0.0;
    m_lastTime = 0.0;
    m_stallCount = 0;
}

double SchedulerClock::now()
{
    // The scaled count's low 32 bits, so that the reading wraps at 2^32 scaled counts.
    const auto v = static_cast<std::uint32_t>(static_cast<std::uint64_t>(m_counter.count()) >> m_shift);
    if (m_firstReading) {
        m_lastCount = v;
        m_firstReading = false;
        return m_time;
    }
    const bool steppedBack = v <= m_lastCount && m_lastCount - v < kStepBackLimit;
    if (!steppedBack)
        m_time += static_cast<double>(static_cast<std::uint32_t>(v - m_lastCount)) * m_secondsPerCount;
    m_lastCount = v;
    // Counted over every reading, a counter that stands still among them:
    // the pacing of the worker would wait for it for ever.
    if (m_time == m_lastTime) {
        if (++m_stallCount > kStallReadings) {
            m_time += 1.0;
            m_stallCount = 0;
        }
    } else {
        m_stallCount = 0;
    }
    m_lastTime = m_time;
    return m_time;
}
