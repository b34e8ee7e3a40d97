#pragma once

// The scheduler's clock: seconds from a performance counter read as a 32-bit
// number of counts, scaled to at most 2 MHz so that it wraps no sooner than
// every 35 minutes (the system's 1 MHz counter wraps every 71). A reading
// that stands still or steps back a little lets no time pass; a counter that
// stands still for more than 100,000 readings is taken to have stalled, and
// each such run adds a second. Owned by a QV_Scheduler; used by one thread at
// a time (its worker once it runs).

#include "platform/base/WinTypes.h"

#include <cstdint>

// Where the clock reads its counts; tests give their own.
class PerformanceCounter {
public:
    virtual ~PerformanceCounter() = default;
    virtual std::int64_t frequency() = 0; // counts per second
    virtual std::int64_t count() = 0;
};

// QueryPerformanceCounter and QueryPerformanceFrequency.
PerformanceCounter& systemPerformanceCounter();

class SchedulerClock {
public:
    // Borrows counter, which outlives the clock; calibrates and resets.
    explicit SchedulerClock(PerformanceCounter& counter);

    // Chooses the shift that brings the frequency to at most 2 MHz, then resets.
    void calibrate();
    // Takes a first reading and starts the time at 0.
    void resetTime();
    // The accumulated seconds.
    double now();

    int shift() const { return m_shift; }
    double secondsPerCount() const { return m_secondsPerCount; }

private:
    PerformanceCounter& m_counter;
    int m_stallCount = 0; // consecutive readings that left the time as it was
    std::uint32_t m_lastCount = 0;
    bool m_firstReading = true;
    double m_secondsPerCount = 0.0;
    double m_time = 0.0;
    double m_lastTime = 0.0;
    int m_shift = 0;
};
