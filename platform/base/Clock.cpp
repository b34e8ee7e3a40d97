#include "platform/base/Clock.h"

#include <time.h>

namespace {

// <chrono> is not included: under a CP949 execution charset its C++20 unit
// suffixes (the micro sign) do not compile.
std::int64_t monotonicNanoseconds()
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

} // namespace

DWORD GetTickCount()
{
    return static_cast<DWORD>(static_cast<std::uint64_t>(monotonicNanoseconds() / 1000000));
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count)
{
    if (!count)
        return FALSE;
    count->QuadPart = monotonicNanoseconds();
    return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency)
{
    if (!frequency)
        return FALSE;
    frequency->QuadPart = 1000000000;
    return TRUE;
}
