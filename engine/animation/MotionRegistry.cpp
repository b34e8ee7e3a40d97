#include "engine/animation/MotionRegistry.h"

namespace {

constexpr CatalogueExportNames kExports = { "MOTION", "getMotionSize", "getMotionCategory", "getMotionName", "getMotionDesc",
    MotionRegistry::kKinds };

} // namespace

template<>
std::unique_ptr<MotionRegistry> RegistrySingleton<MotionRegistry>::s_owner {};

MotionRegistry::MotionRegistry(Key)
    : CatalogueRegistry(kExports)
{
}
