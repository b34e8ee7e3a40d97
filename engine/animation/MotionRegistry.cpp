#include "engine/animation/MotionRegistry.h"

namespace {

MotionRegistry* g_instance = nullptr;

constexpr CatalogueExportNames kExports = { "MOTION", "getMotionSize", "getMotionCategory", "getMotionName", "getMotionDesc",
    MotionRegistry::kKinds };

} // namespace

MotionRegistry::MotionRegistry()
    : CatalogueRegistry(kExports)
{
}

MotionRegistry* MotionRegistry::instance()
{
    if (!g_instance)
        g_instance = new MotionRegistry();
    return g_instance;
}

MotionRegistry* MotionRegistry::existing()
{
    return g_instance;
}

MotionRegistry::~MotionRegistry()
{
    if (g_instance == this)
        g_instance = nullptr;
}
