/*
 * Turns the bare pointers of the installed lookup into bounded spans. Each record carries its own
 * size in its header, which is read and checked before a span is built on it; without a lookup, a
 * name or an allowed size the result is empty.
 */
#include "engine/scene/ItemLookup.h"

#include "engine/graphics/codec/DecoderOutput.h"
#include "engine/graphics/surface/ImageSurface.h"
#include "platform/base/ByteReader.h"
#include "platform/base/CheckedMath.h"

#include <cstddef>

namespace {

ItemLookup* g_lookup = nullptr;

// Header of a mask record: two unread words around the size.
constexpr std::size_t kMaskHeaderBytes = 16;

const std::uint8_t* find(int kind, const char* name)
{
    return g_lookup && name ? g_lookup->findItem(kind, name) : nullptr;
}

} // namespace

void setItemLookup(ItemLookup* lookup)
{
    g_lookup = lookup;
}

ItemLookup* itemLookup()
{
    return g_lookup;
}

std::span<const std::uint8_t> findItemMask(const char* name)
{
    const std::uint8_t* data = find(kItemMask, name);
    ByteReader header(data, kMaskHeaderBytes);
    if (!data || !header.skip(4))
        return {};
    const auto width = header.u32le();
    const auto height = header.u32le();
    if (!width || !height || !imageSizeAllowed(*width, *height))
        return {};
    // The longest encoding: 100 by 50 pixels give 100 * 50 * 2 + 16 = 10016 bytes. The arithmetic
    // is checked, so an overflow ends in an empty span.
    const auto runs = checkedMul(*width, *height, 2);
    const auto size = runs ? checkedAdd(*runs, kMaskHeaderBytes) : std::nullopt;
    if (!size)
        return {};
    return { data, *size };
}

std::span<const std::uint8_t> findItemBackdrop(const char* name)
{
    const std::uint8_t* data = find(kItemBackdrop, name);
    ByteReader header(data, 4);
    const auto count = header.u32le();
    if (!count || *count == 0 || *count > kMaxImageFileBytes)
        return {};
    // A count of 500 makes a span of 504 bytes, from which subspan drops the count word.
    return std::span<const std::uint8_t>(data, std::size_t { 4 } + *count).subspan(4);
}
