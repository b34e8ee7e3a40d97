#pragma once

// Registered clipboard formats: a process-wide table that gives each format
// name (compared without regard to case) one number from 0xC000 up, as the
// window layer's clipboard expects. Any thread, locked inside.

#include "platform/base/WinTypes.h"

// 0 for a null or empty name.
UINT RegisterClipboardFormatA(const char* name);
