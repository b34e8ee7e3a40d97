#pragma once

// Threads behind a HANDLE, where the system starts one with _beginthread:
// the handle is signalled once the thread's function has returned, and
// closing it waits for that, so a thread never outlives whoever closes its
// handle. Any thread; a thread does not close its own handle.

#include "platform/base/Sync.h"

// Runs on the new thread; it must not throw.
using ThreadStart = void (*)(void* argument);

// Starts start(argument) on a new thread; null when no thread can be made.
// CloseHandle joins it.
HANDLE beginThread(ThreadStart start, void* argument);
