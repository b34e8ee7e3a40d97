// The item module: shape masks (kind 0), kind 1 and backdrop patterns (kind 2).
// It holds no entries until the item catalogue is written.

#include "plugins/CatalogueModule.h"
#include "plugins/PluginExports.h"
#include "plugins/VariantCount.h"

#ifndef PLUGIN_TYPE
#ifdef PLUGIN_TYPE_SUFFIX
#define PLUGIN_TYPE "ItemClass1S"
#else
#define PLUGIN_TYPE "ItemClass1"
#endif
#endif

namespace {

constexpr Catalogue<3> kCatalogue = { { { nullptr, 0 }, { nullptr, 0 }, { nullptr, 0 } } };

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
