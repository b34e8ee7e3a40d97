#pragma once

// Values of the product key that bound outside input: short decimal texts,
// each held to a range, with the caller's default where a value is missing
// or does not parse. Any thread (the settings file is read at each call).

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The texts of the named string values of SOFTWARE\Corvantis\Vuzo, in the
// order asked; an empty text for a value that is missing, is not a string or
// is longer than a number needs.
std::vector<std::string> readProductSettings(std::initializer_list<const char*> names);

// A plain decimal number in [1, max]; 0 for anything else (empty text, a
// sign, other characters, a value past max).
std::uint64_t parseSettingCount(std::string_view text, std::uint64_t max);
