// The parameter-function module: the two functions the system names as defaults.

#include "plugins/PluginExports.h"
#include "plugins/VariantCount.h"

#include <cstddef>

#ifndef PLUGIN_TYPE
#ifdef PLUGIN_TYPE_SUFFIX
#define PLUGIN_TYPE "PARAMETERS"
#else
#define PLUGIN_TYPE "PARAMETER"
#endif
#endif

namespace {

struct Function {
    const char* name;
    int valueSize;
};

constexpr Function kFunctions[] = { { "zero_", 0 }, { "one_", 0 } };
constexpr int kFunctionCount = static_cast<int>(sizeof kFunctions / sizeof kFunctions[0]);

} // namespace

extern "C" {

const char* getPluginType()
{
    return PLUGIN_TYPE;
}

int getFuncSize()
{
    return variantCount(kFunctionCount);
}

const char* getFuncName(int index)
{
    return index >= 0 && index < kFunctionCount ? kFunctions[index].name : "";
}

#ifndef PLUGIN_OMIT_EXPORT
// Test variants: PLUGIN_VALUE_SIZE replaces the value size of every function.
int getFuncValueSize(int index)
{
    if (index < 0 || index >= kFunctionCount)
        return 0;
#ifdef PLUGIN_VALUE_SIZE
    return PLUGIN_VALUE_SIZE;
#else
    return kFunctions[index].valueSize;
#endif
}
#endif

float zero_(float, const float*)
{
    return 0.0f;
}

float one_(float, const float*)
{
    return 1.0f;
}

} // extern "C"
