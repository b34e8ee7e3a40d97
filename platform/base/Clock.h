#pragma once

// Tick count, performance counter and sleeping over the monotonic clock.
// Any thread.

#include "platform/base/WinTypes.h"

// Milliseconds since an arbitrary start; wraps after 49.7 days.
DWORD GetTickCount();
// Microseconds since an arbitrary start.
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
// Counts per second of QueryPerformanceCounter: 1,000,000.
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
// Suspends the calling thread for at least milliseconds.
void Sleep(DWORD milliseconds);
