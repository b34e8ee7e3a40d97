#include "engine/scene/EffectLookup.h"

namespace {

EffectLookup* g_lookup = nullptr;

} // namespace

void setEffectLookup(EffectLookup* lookup)
{
    g_lookup = lookup;
}

EffectLookup* effectLookup()
{
    return g_lookup;
}
