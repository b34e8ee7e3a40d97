#pragma once

// The volume curve of the background music and the movie clips: a fraction
// of full volume becomes the control's level in hundredths of a decibel,
// 1000 x log10 of the fraction, floored at silence. Any thread.

#include "platform/base/WinTypes.h"

// The fraction kept to 0..1; NaN counts as 0.
float clampVolumeFraction(float fraction);
// The level of a fraction of full volume; 0 or less, and NaN, are silent.
double volumeLevelOf(double fraction);
// The level as the control takes it: truncated toward zero.
LONG controlVolume(double level);
