#pragma once

// The system's warning sound. Nothing is played here: each beep is kept, in
// order, for whoever plays it or checks it. Any thread, locked inside.

#include "platform/base/WinTypes.h"

#include <vector>

// Keeps a beep of that type (0xFFFFFFFF: the simple beep). TRUE.
BOOL MessageBeep(UINT type);
// The types beeped since the last call, oldest first; the list is emptied.
std::vector<UINT> takeMessageBeeps();
