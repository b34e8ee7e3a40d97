#pragma once

// Detection of an image's type from its first bytes.

#include <cstddef>
#include <cstdint>

// Returns "jpg", "bmp", "gif", "emf" or null (error 1). A signature is tested
// only where size holds its bytes.
const char* detectImageType(const std::uint8_t* bytes, std::size_t size, int* subtype, int* error);

// Reads the first 256 bytes of the file (zero-filled where the file is
// shorter) and detects them; a file that cannot be opened gives error 2.
const char* detectImageTypeOfFile(const char* path, int* subtype, int* error);
