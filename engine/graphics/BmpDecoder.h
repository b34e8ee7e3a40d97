#pragma once

#include <cstddef>
#include <cstdint>

// The BMP test of type detection: "BM" and a compression (32-bit at offset
// 30) of 0, 1 or 2. Other compressions set the subtype to theirs, error 3, and fail.
bool isBmp(const std::uint8_t* data, std::size_t size, int* subtype, int* error);
