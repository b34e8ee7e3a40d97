// The item module: shape masks (kind 0), kind 1 and backdrop patterns (kind 2).
// Besides its catalogue it holds one mask and one backdrop pattern that the
// tests take.

#include "plugins/BitmapBytes.h"
#include "plugins/CatalogueModule.h"
#include "plugins/ItemArt.h"
#include "plugins/PluginExports.h"
#include "plugins/VariantCount.h"

#include <array>
#include <cstddef>
#include <cstdint>

#ifndef PLUGIN_TYPE
#ifdef PLUGIN_TYPE_SUFFIX
// Used only when the build has not defined PLUGIN_TYPE itself.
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

// In the runs an alpha of 0 or 255 is followed by its pixel count, and any other alpha stands for
// one pixel. Ten bytes thus cover the eight pixels: 2 + 2 in the top row, 1 + 1 + 1 + 1 in the
// bottom one.
constexpr Bytes<16 + sizeof kMaskRuns> makeMask()
{
    // Zero-filled first, since bytes 0 to 3 and 12 to 15 are not written below.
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
// A row of 3 pixels takes 9 bytes, padded to 12, so the file is 54 + 2 * 12 = 78 bytes and the
// item 82 with its leading count.
constexpr auto kBackdrop = makeBitmapItem<3, 2>([](int x, int y) {
    return kPattern[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
});

using namespace item_art;

// Masks stretch over the slide: 0 shows the photo, 255 the backdrop.
constexpr std::size_t kMaskWidth = 80;
constexpr std::size_t kMaskHeight = 60;
// shape() gives only 0 or 1, and the smooth edge comes from averaging nine samples per pixel: with
// 3 of 9 outside, alpha is 85.
constexpr auto kEllipse = makeMaskRecord<kMaskWidth, kMaskHeight>(shape(inEllipse));
constexpr auto kRoundedRect = makeMaskRecord<kMaskWidth, kMaskHeight>(shape(inRoundedRect));
constexpr auto kHeart = makeMaskRecord<kMaskWidth, kMaskHeight>(shape(inHeart));
constexpr auto kStarMask = makeMaskRecord<kMaskWidth, kMaskHeight>(shape(inStar));
constexpr auto kCloud = makeMaskRecord<kMaskWidth, kMaskHeight>(shape(inCloud));
// The soft frames return a graded alpha themselves, so they bypass shape(). This one is 0 up to
// 0.7 from the centre along the larger axis and 1 from 0.95 on.
constexpr auto kSoftRect = makeMaskRecord<kMaskWidth, kMaskHeight>([](float u, float v) { return softRect(u, v); });
constexpr auto kSoftOval = makeMaskRecord<kMaskWidth, kMaskHeight>([](float u, float v) { return softOval(u, v); });
constexpr auto kSoftDiamond = makeMaskRecord<kMaskWidth, kMaskHeight>([](float u, float v) { return softDiamond(u, v); });

// The position in the table is the index the getters take. The prefix is joined to the name as
// adjacent literals, so it must be a string literal.
constexpr CatalogueEntry kMasks[] = {
    { "기본", PLUGIN_ITEM_PREFIX "test-mask", "시험용 마스크", kMask.data() },
    { "모양", PLUGIN_ITEM_PREFIX "ellipse", "타원", kEllipse.data() },
    { "모양", PLUGIN_ITEM_PREFIX "rounded_rect", "둥근 사각형", kRoundedRect.data() },
    { "모양", PLUGIN_ITEM_PREFIX "heart", "하트", kHeart.data() },
    { "모양", PLUGIN_ITEM_PREFIX "star", "별", kStarMask.data() },
    { "모양", PLUGIN_ITEM_PREFIX "cloud", "구름", kCloud.data() },
    { "부드러운 테두리", PLUGIN_ITEM_PREFIX "soft_rect", "부드러운 사각 테두리", kSoftRect.data() },
    { "부드러운 테두리", PLUGIN_ITEM_PREFIX "soft_oval", "부드러운 타원 테두리", kSoftOval.data() },
    { "부드러운 테두리", PLUGIN_ITEM_PREFIX "soft_diamond", "부드러운 마름모 테두리", kSoftDiamond.data() },
};

// Backdrop patterns tile the slide.
constexpr std::size_t kTile = 64;
// The division leaves grain between -8 and 7, the same for the three channels, so only the
// brightness varies.
constexpr auto kPaperCream = makeBitmapItem<kTile, kTile>([](int x, int y) {
    const int grain = (noise(x, y) - 128) / 16;
    return rgb(240 + grain, 230 + grain, 205 + grain);
});
// Dividing x by 4 stretches the first noise into streaks four pixels wide; the second adds finer
// grain. Together they stay within -17 to 17.
constexpr auto kPaperKraft = makeBitmapItem<kTile, kTile>([](int x, int y) {
    const int fibre = (noise(x / 4, y) - 128) / 10 + (noise(x, y) - 128) / 24;
    return rgb(190 + fibre, 150 + fibre, 105 + fibre);
});
// A weave of 2 by 2 blocks: a pixel is darkened when just one of its two tests holds, as at (0, 2)
// but not at (2, 2). The period of 4 divides the tile size, so the weave continues across tiles.
constexpr auto kLinen = makeBitmapItem<kTile, kTile>([](int x, int y) {
    const int thread = ((x % 4 < 2) != (y % 4 < 2) ? -14 : 0) + (noise(x, y) - 128) / 32;
    return rgb(225 + thread, 215 + thread, 195 + thread);
});
// Diagonal stripes two pixels wide, following x + y.
constexpr auto kDenim = makeBitmapItem<kTile, kTile>([](int x, int y) {
    const int shade = (x + y) % 4 < 2 ? 0 : -18;
    return rgb(60 + shade, 82 + shade, 130 + shade);
});
// Bands of 8 pixels cross, and the sum picks the shade: 0 where neither falls, 1 for one band, 2
// where both overlap, as at (8, 8).
constexpr auto kGingham = makeBitmapItem<kTile, kTile>([](int x, int y) {
    constexpr std::uint32_t kShades[] = { 0xFFFFFF, 0xF0A0A8, 0xD04050 };
    return kShades[(x / 8) % 2 + (y / 8) % 2];
});
// Dividing by kTile - 1 makes the last row, y = 63, reach the second colour exactly.
constexpr auto kSky = makeBitmapItem<kTile, kTile>(
    [](int, int y) { return mix(rgb(90, 150, 230), rgb(235, 245, 255), static_cast<float>(y) / (kTile - 1)); });
constexpr auto kSunset = makeBitmapItem<kTile, kTile>(
    [](int, int y) { return mix(rgb(250, 120, 60), rgb(120, 60, 140), static_cast<float>(y) / (kTile - 1)); });
// 2 * x - 63 runs from -63 to 63, which centres the gradient between pixels 31 and 32. Halving the
// sum brings the corners, where it is 2, to exactly 1.
constexpr auto kRose = makeBitmapItem<kTile, kTile>([](int x, int y) {
    const float dx = static_cast<float>(2 * x - 63) / 63.0f;
    const float dy = static_cast<float>(2 * y - 63) / 63.0f;
    return mix(rgb(255, 255, 255), rgb(230, 120, 150), (dx * dx + dy * dy) / 2.0f);
});

constexpr CatalogueEntry kBackdrops[] = {
    { "기본", PLUGIN_ITEM_PREFIX "test-backdrop", "시험용 배경 무늬", kBackdrop.data() },
    { "종이", PLUGIN_ITEM_PREFIX "paper_cream", "미색 종이", kPaperCream.data() },
    { "종이", PLUGIN_ITEM_PREFIX "paper_kraft", "갈색 종이", kPaperKraft.data() },
    { "천", PLUGIN_ITEM_PREFIX "linen", "삼베", kLinen.data() },
    { "천", PLUGIN_ITEM_PREFIX "denim", "청바지 천", kDenim.data() },
    { "천", PLUGIN_ITEM_PREFIX "gingham", "체크무늬 천", kGingham.data() },
    { "그라데이션", PLUGIN_ITEM_PREFIX "sky_gradient", "하늘색 그라데이션", kSky.data() },
    { "그라데이션", PLUGIN_ITEM_PREFIX "sunset_gradient", "노을 그라데이션", kSunset.data() },
    { "그라데이션", PLUGIN_ITEM_PREFIX "rose_gradient", "장미빛 그라데이션", kRose.data() },
};

// The count is deduced from the array, so adding an entry needs no other change.
template<int N>
constexpr CatalogueKind kindOf(const CatalogueEntry (&entries)[N])
{
    return { entries, N };
}

// The position here is the kind number. Kind 1 is empty, and its count of 0 keeps the null table
// from being read.
constexpr Catalogue<3> kCatalogue = { { kindOf(kMasks), { nullptr, 0 }, kindOf(kBackdrops) } };

} // namespace

extern "C" {

const char* getPluginType()
{
    return PLUGIN_TYPE;
}

#ifndef PLUGIN_OMIT_EXPORT
// The result points into the module's constant data, so it must not be freed. It is null for an
// unknown kind or name, and the name has to include the prefix.
const char* getResource(int kind, const char* name)
{
    return kCatalogue.resource(kind, name);
}
#endif

// The count passes through variantCount, while the text getters check the index against the table
// itself.
int getItemSize(int kind)
{
    return variantCount(kCatalogue.size(kind));
}

// A kind or index out of range gives an empty string, not null; the two getters below do the same.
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
