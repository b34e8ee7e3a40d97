#pragma once

// The normalised time axis of animaters and shaders (0 start, 1 end of a
// program): wrap modes, the progress of an operation along it, and degrees.
// Pure functions, any thread.

// Wrap mode 0 repeats t into 0 to 1, where a positive whole number of cycles
// gives 1 (2.25 gives 0.25, -0.5 gives 0.5, 2.0 gives 1.0); mode 1 clamps to
// 0 to 1; any other mode keeps t. A time that is not finite reads as 0.
float wrapNormalisedTime(int mode, float t);

// How far an operation from start lasting duration has come at t, 0 to 1;
// without a duration it jumps from 0 to 1 at start.
float progressFraction(float t, float start, float duration);

// Degrees to radians, with the single-precision constant the motions were
// made with (bit pattern 0x3C8EFA35).
constexpr float kRadiansPerDegree = 0.0174532924f;
