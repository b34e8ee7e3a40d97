// The motion module: "null" animater and shader, and the four basic stagger maps.

#include "plugins/CatalogueModule.h"
#include "plugins/PluginExports.h"
#include "plugins/VariantCount.h"

#ifndef PLUGIN_TYPE
#ifdef PLUGIN_TYPE_SUFFIX
#define PLUGIN_TYPE "MOTIONS"
#else
#define PLUGIN_TYPE "MOTION"
#endif
#endif

namespace {

// Texts in the motion text format. "null" is both an effect (its first
// line) and the program of that effect's one item: no operations, no units.
constexpr CatalogueEntry kAnimaters[] = { { "기본", "null", "움직임 없음", "animater null null\n0\n" } };
constexpr CatalogueEntry kShaders[] = { { "기본", "null", "효과 없음", "shader null null\n0\n" } };
// A stagger map gives each unit, by its place 0 to 1 along the element, the
// share of a step by which it starts later (or, for the other stagger type,
// earlier).
constexpr CatalogueEntry kStaggerMaps[] = {
    { "기본", "IDENTITY", "차례대로", "mapper stagger IDENTITY\n1\nline 0 1 0 1\n" },
    { "기본", "REVERSE", "거꾸로", "mapper stagger REVERSE\n1\nline 0 1 1 0\n" },
    { "기본", "HIGH_PEAK", "가운데 먼저", "mapper stagger HIGH_PEAK\n2\nline 0 0.5 1 0\nline 0.5 1 0 1\n" },
    { "기본", "LOW_PEAK", "양 끝 먼저", "mapper stagger LOW_PEAK\n2\nline 0 0.5 0 1\nline 0.5 1 1 0\n" },
};

constexpr Catalogue<4> kCatalogue = { { { kAnimaters, 1 }, { kShaders, 1 }, { kStaggerMaps, 4 }, { nullptr, 0 } } };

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

int getMotionSize(int kind)
{
    return variantCount(kCatalogue.size(kind));
}

const char* getMotionCategory(int kind, int index)
{
    return kCatalogue.text(kind, index, &CatalogueEntry::category);
}

const char* getMotionName(int kind, int index)
{
    return kCatalogue.text(kind, index, &CatalogueEntry::name);
}

const char* getMotionDesc(int kind, int index)
{
    return kCatalogue.text(kind, index, &CatalogueEntry::desc);
}

} // extern "C"
