/*
 * Turns shader keywords into numbers, and the unit words' numbers into descriptions. The unit
 * words share one numbering: two words of their own, then the texture-coordinate table, then the
 * layer table. shaderWordIndex adds the offsets and shaderWordDescription takes them off again
 * through operationsAt, so both must keep the same order of tables.
 */
#include "engine/animation/ShaderWords.h"

#include "engine/animation/Keywords.h"
#include "engine/animation/LayerOp.h"
#include "engine/animation/TexCoordOp.h"

#include <array>

namespace {

// A word's position is its code; ShaderUnit's kImage, kCycleImage and kNoImage rely on this order.
constexpr std::array<std::string_view, 3> kSourceKinds = { "image", "cycleimage", "null" };
constexpr std::array<std::string_view, 2> kWrapModes = { "repeat", "clamp" };
constexpr std::array<std::string_view, 9> kChannels = { "one", "gray", "gray_invert", "red", "red_invert", "green",
    "green_invert", "blue", "blue_invert" };

struct UnitWord {
    std::string_view word;
    std::string_view description;
};
constexpr UnitWord kEndUnit { "endunit", "end of unit" };
constexpr UnitWord kSource { "source", "shader image source" };

// The operation tables' words follow the two of their own.
std::span<const OpInfo> operationsAt(int* index)
{
    // Rebases index in place to the table returned: with nine texture-coordinate operations, 3
    // stays as it is, while 12 becomes 3 in the layer table. The upper bound is left to the
    // caller.
    const std::span<const OpInfo> texCoords = TexCoordOp::table();
    if (static_cast<std::size_t>(*index) < texCoords.size())
        return texCoords;
    *index -= static_cast<int>(texCoords.size());
    return LayerOp::table();
}

} // namespace

int sourceKindByName(std::string_view word) { return keywordIndex(kSourceKinds, word); }
int wrapModeByName(std::string_view word) { return keywordIndex(kWrapModes, word); }
int channelByName(std::string_view word) { return keywordIndex(kChannels, word); }

int shaderWordIndex(std::string_view word)
{
    if (word == kEndUnit.word)
        return 0;
    if (word == kSource.word)
        return 1;
    const auto texCoords = TexCoordOp::table();
    // "tcs_rotate" is entry 3 of its table, so its word index is 5.
    if (int i = opIndexByName(texCoords, word); i >= 0)
        return 2 + i;
    if (int i = opIndexByName(LayerOp::table(), word); i >= 0)
        return 2 + static_cast<int>(texCoords.size()) + i;
    return -1;
}

std::string_view shaderWordDescription(int index)
{
    if (index == 0)
        return kEndUnit.description;
    if (index == 1)
        return kSource.description;
    int i = index - 2;
    if (i < 0)
        return {};
    const std::span<const OpInfo> table = operationsAt(&i);
    // operationsAt has rebased i by now; an index past the last layer operation fails this test
    // and gives an empty description.
    return static_cast<std::size_t>(i) < table.size() ? table[static_cast<std::size_t>(i)].description : std::string_view();
}
