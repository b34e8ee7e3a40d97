/*
 * Appends length-prefixed blocks to a growing byte buffer, for whole skin files and for single
 * mask records. Each length comes from the data unless the recipe overrides it.
 */
#include "tests/support/SkinFileBuilder.h"

#include "tests/support/FontFileBuilder.h"

namespace {

void put32(Bytes& b, std::uint32_t v)
{
    // Lowest byte first: 0x01020304 goes out as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

template<class Range>
void append(Bytes& b, const Range& bytes)
{
    b.insert(b.end(), bytes.begin(), bytes.end());
}

} // namespace

Bytes makeSkinFile(const SkinRecipe& recipe)
{
    Bytes b;
    // An override changes only the number written; the XML still follows in full.
    put32(b, recipe.xmlLength.value_or(static_cast<std::uint32_t>(recipe.xml.size())));
    append(b, recipe.xml);
    for (const SkinPart& part : recipe.parts) {
        put32(b, part.nameLength.value_or(static_cast<std::uint32_t>(part.name.size())));
        append(b, part.name);
        put32(b, part.dataLength.value_or(static_cast<std::uint32_t>(part.data.size())));
        append(b, part.data);
    }
    append(b, recipe.trailing);
    return b;
}

Bytes zrlMask(int width, int height, const Bytes& levels)
{
    // Encoded before the header, which has to state the byte count of the runs.
    const Bytes runs = alphaRuns(levels, width);
    Bytes b;
    put32(b, 0);
    put32(b, static_cast<std::uint32_t>(width));
    put32(b, static_cast<std::uint32_t>(height));
    put32(b, static_cast<std::uint32_t>(runs.size()));
    append(b, runs);
    return b;
}
