#include "engine/animation/ItemRegistry.h"

namespace {

ItemRegistry* g_instance = nullptr;

constexpr CatalogueExportNames kExports = { "ItemClass1", "getItemSize", "getItemCategory", "getItemName", "getItemDesc",
    ItemRegistry::kKinds };

} // namespace

ItemRegistry::ItemRegistry()
    : CatalogueRegistry(kExports)
{
}

ItemRegistry* ItemRegistry::instance()
{
    if (!g_instance)
        g_instance = new ItemRegistry();
    return g_instance;
}

ItemRegistry* ItemRegistry::existing()
{
    return g_instance;
}

ItemRegistry::~ItemRegistry()
{
    if (g_instance == this)
        g_instance = nullptr;
}
