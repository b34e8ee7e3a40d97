#pragma once

// An image effect that arrives in an effect package item: a name and
// description of its own, and a parameter text for the tasks of the plug-in
// effect it is based on. Its record is outside input, read here once into
// a value that the effect registry keeps.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// Offsets of the record's fields; the first 4 bytes are not read.
constexpr std::size_t kPackageEffectName = 4;
constexpr std::size_t kPackageEffectDesc = 68;
constexpr std::size_t kPackageEffectBase = 132;
constexpr std::size_t kPackageEffectParam = 196;
constexpr std::size_t kPackageEffectFieldBytes = 64; // name, description and base
// The shortest record: the fixed fields and an empty parameter text.
constexpr std::size_t kMinPackageEffectBytes = kPackageEffectParam + 1;

struct PackageEffect {
    std::string key; // the item it came in
    std::string name;
    std::string desc;
    std::string base; // the plug-in effect whose tasks and option it takes
    std::string param;
};

// The effect that record holds (as the item cache holds it, record.size()
// bytes), arrived in the item key. None unless every fixed field ends with a
// NUL inside its 64 bytes, the parameter text ends with one inside the
// record, and the name is not empty.
std::optional<PackageEffect> readPackageEffect(std::span<const std::uint8_t> record, std::string key);
