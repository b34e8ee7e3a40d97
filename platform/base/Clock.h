#pragma once

// Tick count and performance counter over the steady clock. Any thread.

#include "platform/base/WinTypes.h"

// Milliseconds since an arbitrary start; wraps after 49.7 days.
DWORD GetTickCount();
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
// Counts per second of QueryPerformanceCounter (nanoseconds here).
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
