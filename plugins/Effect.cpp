// The effect module: the catalogue of image effects (kind 0) and transitions
// (kind 1) and their tasks (plugins/effect/), which it exports by name.

#include "plugins/PluginExports.h"
#include "plugins/VariantCount.h"
#include "plugins/effect/EffectCatalogue.h"

#ifndef PLUGIN_TYPE
#ifdef PLUGIN_TYPE_SUFFIX
#define PLUGIN_TYPE "EFFECTS"
#else
#define PLUGIN_TYPE "EFFECT"
#endif
#endif

namespace {

const char* text(int kind, int index, const char* EffectInfo::* field)
{
    const EffectInfo* e = effectInfo(kind, index);
    return e ? e->*field : "";
}

} // namespace

extern "C" {

const char* getPluginType()
{
    return PLUGIN_TYPE;
}

int getEffectSize(int kind)
{
    return kind >= 0 && kind < kEffectKinds ? variantCount(effectCount(kind)) : 0;
}

const char* getEffectCategory(int kind, int index)
{
    return text(kind, index, &EffectInfo::category);
}

const char* getEffectName(int kind, int index)
{
    return text(kind, index, &EffectInfo::name);
}

const char* getEffectDesc(int kind, int index)
{
    return text(kind, index, &EffectInfo::desc);
}

const char* getPreTaskName(int kind, int index)
{
    return text(kind, index, &EffectInfo::preTask);
}

const char* getMainTaskName(int kind, int index)
{
    return text(kind, index, &EffectInfo::mainTask);
}

// The state is a value: nothing to release.
const char* getPostTaskName(int, int)
{
    return "";
}

const char* getParam(int kind, int index)
{
    return text(kind, index, &EffectInfo::param);
}

#ifndef PLUGIN_OMIT_EXPORT
int getOption(int kind, int index)
{
    const EffectInfo* e = effectInfo(kind, index);
    return e ? e->option : 0;
}
#endif

} // extern "C"
