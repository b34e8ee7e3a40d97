#pragma once

// The reference that the frame benchmarks are set against: a plain copy of
// a frame's pixels (memcpy of width * height * 4 bytes), and the pixel rate
// that every one of them reports.

#include <benchmark/benchmark.h>

// Megapixels a second of a frame of width by height, over the run's iterations.
void setPixelRate(benchmark::State& state, int width, int height);

// The timed loop of the reference copy.
void copyFrame(benchmark::State& state, int width, int height);
