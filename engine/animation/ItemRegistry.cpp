#include "engine/animation/ItemRegistry.h"

namespace {

constexpr CatalogueExportNames kExports = { "ItemClass1", "getItemSize", "getItemCategory", "getItemName", "getItemDesc",
    ItemRegistry::kKinds };

} // namespace

template<>
std::unique_ptr<ItemRegistry> RegistrySingleton<ItemRegistry>::s_owner {};

ItemRegistry::ItemRegistry(Key)
    : CatalogueRegistry(kExports)
{
}
