#include "platform/base/Clock.h"

#include <cerrno>
#include <time.h>

namespace {

// <chrono> is not included: under a CP949 execution charset its C++20 unit
// suffixes (the micro sign) do not compile.
std::int64_t monotonicMicroseconds()
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

} // namespace

DWORD GetTickCount()
{
    return static_cast<DWORD>(static_cast<std::uint64_t>(monotonicMicroseconds() / 1000));
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count)
{
    if (!count)
        return FALSE;
    count->QuadPart = monotonicMicroseconds();
    return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency)
{
    if (!frequency)
        return FALSE;
    frequency->QuadPart = 1000000;
    return TRUE;
}

void Sleep(DWORD milliseconds)
{
    timespec rest { static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000 };
    while (nanosleep(&rest, &rest) != 0 && errno == EINTR) {
    }
}
