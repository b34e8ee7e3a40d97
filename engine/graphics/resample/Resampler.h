#pragma once

// The filtered resampler: scales a whole source image of 32-bit pixels
// (0xAARRGGBB, the four channels filtered alike) with the "catrom" kernel on
// both axes, in 14-bit fixed point. Stateless; any thread.
//
// Every function returns false and writes nothing when its arguments are
// refused: null pixels, a width or height of 0 or less or beyond the image
// caps, a pitch shorter than a row, bytes per pixel other than 4, or a
// rectangle that is empty or wider or higher than the caps.

#include <cstdint>

// Scales the source onto the whole destination.
bool zoomImage(const std::uint8_t* source, int sourceWidth, int sourceHeight, int sourcePitch,
    int sourceBytesPerPixel, std::uint8_t* destination, int destinationWidth, int destinationHeight,
    int destinationPitch, int destinationBytesPerPixel);

// Scales the source into the destination rectangle with the inclusive corners
// (left, top) and (right, bottom). Only pixels inside both that rectangle and
// the destination are written; the rectangle may reach outside the destination.
bool zoomImageInto(const std::uint8_t* source, int sourceWidth, int sourceHeight, int sourcePitch,
    int sourceBytesPerPixel, std::uint8_t* destination, int destinationWidth, int destinationHeight,
    int destinationPitch, int destinationBytesPerPixel, int left, int top, int right, int bottom);

// The plain per-pixel version of zoomImageInto, with the same results bit for
// bit; kept as the reference of the tests and the benchmark.
bool zoomImageIntoReference(const std::uint8_t* source, int sourceWidth, int sourceHeight, int sourcePitch,
    int sourceBytesPerPixel, std::uint8_t* destination, int destinationWidth, int destinationHeight,
    int destinationPitch, int destinationBytesPerPixel, int left, int top, int right, int bottom);
