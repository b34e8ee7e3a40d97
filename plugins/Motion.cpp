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

// Resource texts are empty until the motion catalogue is written.
constexpr CatalogueEntry kAnimaters[] = { { "기본", "null", "움직임 없음", "" } };
constexpr CatalogueEntry kShaders[] = { { "기본", "null", "효과 없음", "" } };
constexpr CatalogueEntry kStaggerMaps[] = {
    { "기본", "IDENTITY", "차례대로", "" },
    { "기본", "REVERSE", "거꾸로", "" },
    { "기본", "HIGH_PEAK", "가운데 먼저", "" },
    { "기본", "LOW_PEAK", "양 끝 먼저", "" },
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
