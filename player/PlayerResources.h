#pragma once

// The player deliverable's data resources by number: resource 209 of type
// "SKIN" is the built-in skin, a whole skin file. Immutable.

#include <cstdint>
#include <span>

constexpr int kBuiltInSkinResource = 209;

// The bytes of the skin resource id; empty for an id that names none.
std::span<const std::uint8_t> findSkinResource(int id);
