#pragma once

// The keyboard's state as the input reached the windows: which keys are
// down. Written by the input routing on the window thread, read from any
// thread.

#include "platform/base/WinTypes.h"

// Bit 15 set while the key is down, else 0.
SHORT GetAsyncKeyState(int virtualKey);

// The input routing's record of a press or a release.
void setAsyncKeyState(WPARAM virtualKey, bool down);
