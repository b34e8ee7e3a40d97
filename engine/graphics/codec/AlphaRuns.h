#pragma once

// The alpha-run format: one alpha value per pixel, row by row from the top.
// A byte 1..254 is one pixel; a byte 0 or 255 is followed by a count n of
// pixels with that alpha. Runs never cross a row's end.

#include <cstddef>
#include <cstdint>

// Decodes length bytes of runs into the alpha bytes (offset 3 of each 4-byte
// pixel) when frameFlag is 0; colour bytes stay. Decoding stops at the end of
// the data or of the image; a run that passes its row's end is cut there.
void applyAlphaRuns(std::uint8_t* pixels, int width, int height, int pitch, const std::uint8_t* data, int frameFlag,
    std::size_t length);

// The same runs written into the byte at offset of every bytesPerPixel-byte
// pixel. Returns true when the data covered the whole image.
bool decodeAlphaRunsInto(std::uint8_t* mask, int width, int height, int pitch, int bytesPerPixel, int offset,
    const std::uint8_t* data, std::size_t length);
