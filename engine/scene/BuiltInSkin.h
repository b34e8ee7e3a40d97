#pragma once

// The program's own skin "std.skn": drawn by the skin generator
// (tools/skin-generator) at build time and compiled in by BuiltInSkin.cmake.
// Immutable.

#include <cstdint>
#include <span>

std::span<const std::uint8_t> builtInSkin();
