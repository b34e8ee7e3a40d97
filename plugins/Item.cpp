// The item module: shape masks (kind 0), kind 1 and backdrop patterns (kind 2).
// It holds one mask and one backdrop pattern that the tests take.

#include "plugins/BitmapBytes.h"
#include "plugins/CatalogueModule.h"
#include "plugins/PluginExports.h"
#include "plugins/VariantCount.h"

#include <array>
#include <cstddef>
#include <cstdint>

#ifndef PLUGIN_TYPE
#ifdef PLUGIN_TYPE_SUFFIX
#define PLUGIN_TYPE "ItemClass1S"
#else
#define PLUGIN_TYPE "ItemClass1"
#endif
#endif

// A test variant renames the items, so that a second module holds items of its own.
#ifndef PLUGIN_ITEM_PREFIX
#define PLUGIN_ITEM_PREFIX ""
#endif

namespace {

// A 4 by 2 mask record: size at offsets 4 and 8, alpha runs from 16. The top
// row shows the photo on its left half and the backdrop on its right half;
// the bottom row holds 128, 64, 0 and 255.
constexpr std::uint8_t kMaskRuns[] = { 0, 2, 255, 2, 128, 64, 0, 1, 255, 1 };

constexpr Bytes<16 + sizeof kMaskRuns> makeMask()
{
    Bytes<16 + sizeof kMaskRuns> out {};
    put32(out, 4, 4);
    put32(out, 8, 2);
    for (std::size_t i = 0; i < sizeof kMaskRuns; ++i)
        out[16 + i] = static_cast<char>(kMaskRuns[i]);
    return out;
}

// A 3 by 2 pattern, 0xRRGGBB, top row first.
constexpr std::uint32_t kPattern[2][3] = { { 0xFF0000, 0x00FF00, 0x0000FF }, { 0xFFFFFF, 0x000000, 0x808080 } };

constexpr auto kMask = makeMask();
constexpr auto kBackdrop = makeBitmapItem<3, 2>([](int x, int y) {
    return kPattern[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
});

constexpr CatalogueEntry kMasks[] = { { "기본", PLUGIN_ITEM_PREFIX "test-mask", "시험용 마스크", kMask.data() } };
constexpr CatalogueEntry kBackdrops[] = { { "기본", PLUGIN_ITEM_PREFIX "test-backdrop", "시험용 배경 무늬",
    kBackdrop.data() } };

constexpr Catalogue<3> kCatalogue = { { { kMasks, 1 }, { nullptr, 0 }, { kBackdrops, 1 } } };

} // namespace

extern "C" {

const char* getPluginType()
{
    return PLUGIN_TYPE;
}

#ifndef PLUGIN_OMIT_EXPORT
const char* getResource(int kind, const char* name)
{
    return kCatalogue.resource(kind, name);
}
#endif

int getItemSize(int kind)
{
    return variantCount(kCatalogue.size(kind));
}

const char* getItemCategory(int kind, int index)
{
    return kCatalogue.text(kind, index, &CatalogueEntry::category);
}

const char* getItemName(int kind, int index)
{
    return kCatalogue.text(kind, index, &CatalogueEntry::name);
}

const char* getItemDesc(int kind, int index)
{
    return kCatalogue.text(kind, index, &CatalogueEntry::desc);
}

} // extern "C"
