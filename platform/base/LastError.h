#pragma once

// The calling thread's last error, which failing calls of the platform
// layers leave for GetLastError. Any thread; each thread has its own.

#include "platform/base/WinTypes.h"

DWORD GetLastError();
void SetLastError(DWORD error);
