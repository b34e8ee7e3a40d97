#include "engine/scene/ComponentFactory.h"

namespace {
ComponentFactory* g_factory = nullptr;
} // namespace

ComponentFactory* ComponentFactory::instance()
{
    if (!g_factory)
        g_factory = new ComponentFactory();
    return g_factory;
}

void ComponentFactory::destroyInstance()
{
    delete g_factory;
    g_factory = nullptr;
}

bool ComponentFactory::exists()
{
    return g_factory != nullptr;
}
