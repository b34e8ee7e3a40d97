#pragma once

// The PAM file (netpbm P7, TUPLTYPE RGB_ALPHA) that the tools write of
// 32-bit pixels. Any thread.

#include <cstdint>
#include <string>

// Rows of 0xAARRGGBB pixels (bytes blue, green, red, alpha), pitch bytes
// apart, top row first, written to the CP949 path; false when the file
// cannot be written whole.
bool writePam(const std::string& path, const std::uint8_t* pixels, int width, int height, int pitch);
