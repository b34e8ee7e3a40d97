#include "engine/animation/ParamControl.h"

#include "engine/animation/Keywords.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 1> kRangeKinds = { "minmax" };
constexpr std::array<int, 1> kRangeValueCounts = { 2 };
constexpr std::array<std::string_view, 3> kControlKinds = { "edit", "slider", "rottery" };
constexpr std::array<int, 3> kControlValueCounts = { 0, 1, 1 };

template<std::size_t N>
int countOf(const std::array<int, N>& counts, int kind)
{
    return kind >= 0 && static_cast<std::size_t>(kind) < N ? counts[static_cast<std::size_t>(kind)] : 0;
}

} // namespace

int rangeKindByName(std::string_view word) { return keywordIndex(kRangeKinds, word); }
int controlKindByName(std::string_view word) { return keywordIndex(kControlKinds, word); }
int rangeValueCount(int rangeKind) { return countOf(kRangeValueCounts, rangeKind); }
int controlValueCount(int controlKind) { return countOf(kControlValueCounts, controlKind); }
