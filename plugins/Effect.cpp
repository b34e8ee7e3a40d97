// The effect module: "null" image effect and "null" transition, which draw nothing.

#include "plugins/PluginExports.h"
#include "plugins/VariantCount.h"

#ifndef PLUGIN_TYPE
#ifdef PLUGIN_TYPE_SUFFIX
#define PLUGIN_TYPE "EFFECTS"
#else
#define PLUGIN_TYPE "EFFECT"
#endif
#endif

namespace {

constexpr int kKinds = 2;

struct Effect {
    const char* category;
    const char* name;
    const char* desc;
};

// One entry per kind: kind 0 image effects, kind 1 transitions.
constexpr Effect kEffects[kKinds] = {
    { "기본", "null", "효과 없음" },
    { "기본", "null", "전환 없음" },
};

const Effect* find(int kind, int index)
{
    return kind >= 0 && kind < kKinds && index == 0 ? &kEffects[kind] : nullptr;
}

} // namespace

extern "C" {

const char* getPluginType()
{
    return PLUGIN_TYPE;
}

int getEffectSize(int kind)
{
    return kind >= 0 && kind < kKinds ? variantCount(1) : 0;
}

const char* getEffectCategory(int kind, int index)
{
    const Effect* e = find(kind, index);
    return e ? e->category : "";
}

const char* getEffectName(int kind, int index)
{
    const Effect* e = find(kind, index);
    return e ? e->name : "";
}

const char* getEffectDesc(int kind, int index)
{
    const Effect* e = find(kind, index);
    return e ? e->desc : "";
}

// "null" has no tasks: names of no export.
const char* getPreTaskName(int, int)
{
    return "";
}

const char* getMainTaskName(int, int)
{
    return "";
}

const char* getPostTaskName(int, int)
{
    return "";
}

const char* getParam(int, int)
{
    return "";
}

#ifndef PLUGIN_OMIT_EXPORT
int getOption(int, int)
{
    return 0;
}
#endif

} // extern "C"
