/*
 * Turns the motion text's combine words into mode numbers and tells how many values an item
 * carries: one in a blend group, otherwise none.
 */
#include "engine/animation/MotionDescription.h"

#include "engine/animation/Keywords.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 2> kCombineModes = { "order", "blend" };

} // namespace

bool VectorGroup::setCombineMode(int mode)
{
    combineMode = mode;
    return mode < 2;
}

int VectorGroup::combineModeByName(std::string_view word)
{
    return keywordIndex(kCombineModes, word);
}

int VectorGroup::itemValueCount(int mode)
{
    return mode == kBlend ? 1 : 0;
}
