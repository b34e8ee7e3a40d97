#pragma once

// Test fixtures: package effect definition records written byte by byte (4
// unread bytes, then name, description and base effect in 64-byte fields
// and the parameter text to its NUL), independent of the system's reader.

#include <cstdint>
#include <string>
#include <vector>

struct PackageEffectFields {
    std::string name;
    std::string desc;
    std::string base;
    std::string param;
};

// Each fixed field NUL-padded to 64 bytes (a longer text fills it without a
// NUL), the parameter text and its NUL.
std::vector<std::uint8_t> packageEffectRecord(const PackageEffectFields& fields);
