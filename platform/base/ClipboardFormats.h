#pragma once

// Registered clipboard formats: a process-wide table that gives each format
// name (compared without regard to case) one number from 0xC000 up, as the
// window layer's clipboard expects. Any thread, locked inside.

#include "platform/base/WinTypes.h"

// 0 for a null or empty name.
UINT RegisterClipboardFormatA(const char* name);

// Copies the name of a registered format, at most maxCount - 1 bytes and a
// terminator; returns the bytes copied, 0 for a format that is not registered.
int GetClipboardFormatNameA(UINT format, char* name, int maxCount);

// The number of a registered name without registering it; 0 when it is not.
UINT registeredClipboardFormat(const char* name);
