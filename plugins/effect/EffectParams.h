#pragma once

// The parameter text of an effect, read into the state value that its pre
// task hands to its main task. The text comes from the module's catalogue or
// from an effect package, so it is read as outside input: "key=value" pairs
// of whole numbers, separated by blanks, commas or semicolons; keys compare
// without regard to case, values are clamped to their range, anything else
// is passed over. Any thread.

#include "plugins/PluginExports.h"

#include <cstddef>
#include <cstdint>

// One number that an effect reads; all values fit 16 bits.
struct ParamSpec {
    const char* key;
    std::uint16_t min;
    std::uint16_t max;
    std::uint16_t fallback;
};

constexpr int kMaxParams = 3;

// The numbers of one effect family.
struct ParamSchema {
    ParamSpec specs[kMaxParams];
    int count;
};

// The longest text that is read; the rest is passed over.
constexpr std::size_t kMaxParamText = 1024;

// The state of the text (null: every number at its fallback).
EffectState readParams(const char* text, const ParamSchema& schema);

// Number i of a state that readParams made with this schema; the fallback
// for a state it did not make (0 included).
int paramOf(EffectState state, const ParamSchema& schema, int i);
