#pragma once

// The numbers of an effect that a user may adjust: each control names a
// number of its owner by address, with its range, its kind of control and
// its labels. Owned with the effect's animater or shader; used on the
// thread that builds the effect.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Configurable;

struct ParamControl {
    std::string name;
    std::vector<std::int32_t> target; // the owner's address, zero-based
    int rangeKind = -1; // 0 "minmax", -1 none
    std::vector<float> rangeValues;
    int controlKind = -1; // 0 "edit", 1 "slider", 2 "rottery", -1 an unknown word
    std::vector<float> controlValues;
    std::vector<std::string> labels;
};

struct ParamConfiguration {
    Configurable* owner = nullptr; // the animater or shader beside it
    std::vector<ParamControl> controls;
};

// Keyword lookups, exact and case-sensitive; -1 for any other word.
int rangeKindByName(std::string_view word);
int controlKindByName(std::string_view word);
// How many numbers follow a kind's word; 0 for -1 and any other kind.
int rangeValueCount(int rangeKind);
int controlValueCount(int controlKind);
