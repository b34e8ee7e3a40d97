// The parameter-function module: functions of the normalised time t (0 at
// the start of an operation, 1 at its end) with the values that follow
// their names in a motion text.
//   zero_, one_                      0 and 1, the defaults the system names
//   linear_                          t
//   lerp_ a b                        a + (b - a) t
//   easein_ a b                      a + (b - a) t^2, slow at the start
//   easeout_ a b                     a + (b - a) (1 - (1 - t)^2), slow at the end
//   sine_ amplitude cycles phase offset
//                                    offset + amplitude sin(2 pi (cycles t + phase))
//   step_ at before after            before while t < at, after from then on

#include "plugins/PluginExports.h"
#include "plugins/VariantCount.h"

#include <cmath>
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

// Test variants: PLUGIN_UNEXPORTED lists a name the module does not export,
// PLUGIN_DUPLICATES lists "lerp_" twice (and one_ gives 2), PLUGIN_PROBES
// adds functions that show what they are handed.
constexpr Function kFunctions[] = {
    { "zero_", 0 },
#ifdef PLUGIN_UNEXPORTED
    { "unexported_", 0 },
#endif
    { "one_", 0 },
    { "linear_", 0 },
    { "lerp_", 2 },
    { "easein_", 2 },
    { "easeout_", 2 },
    { "sine_", 4 },
    { "step_", 3 },
#ifdef PLUGIN_DUPLICATES
    { "lerp_", 5 },
#endif
#ifdef PLUGIN_PROBES
    { "probe0_", 0 },
    { "probe3_", 3 },
#endif
};
constexpr int kFunctionCount = static_cast<int>(sizeof kFunctions / sizeof kFunctions[0]);

// Value i, 0 when the caller passed none.
float value(const float* values, int i)
{
    return values ? values[i] : 0.0f;
}

float between(const float* values, float s)
{
    const float a = value(values, 0);
    return a + (value(values, 1) - a) * s;
}

} // namespace

extern "C" {

#ifndef PLUGIN_OMIT_TYPE
const char* getPluginType()
{
    return PLUGIN_TYPE;
}
#endif

#ifndef PLUGIN_OMIT_SIZE
int getFuncSize()
{
    return variantCount(kFunctionCount);
}
#endif

#ifndef PLUGIN_OMIT_NAME
const char* getFuncName(int index)
{
    return index >= 0 && index < kFunctionCount ? kFunctions[index].name : "";
}
#endif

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
#ifdef PLUGIN_DUPLICATES
    return 2.0f;
#else
    return 1.0f;
#endif
}

float linear_(float t, const float*)
{
    return t;
}

float lerp_(float t, const float* values)
{
    return between(values, t);
}

float easein_(float t, const float* values)
{
    return between(values, t * t);
}

float easeout_(float t, const float* values)
{
    const float rest = 1.0f - t;
    return between(values, 1.0f - rest * rest);
}

float sine_(float t, const float* values)
{
    constexpr float kTwoPi = 6.28318531f;
    return value(values, 3) + value(values, 0) * std::sin(kTwoPi * (value(values, 1) * t + value(values, 2)));
}

float step_(float t, const float* values)
{
    return t < value(values, 0) ? value(values, 1) : value(values, 2);
}

#ifdef PLUGIN_PROBES
// t when handed no values, -1 when handed some.
float probe0_(float t, const float* values)
{
    return values ? -1.0f : t;
}

// The three values as the digits of one number, plus t; -1 when handed none.
float probe3_(float t, const float* values)
{
    return values ? values[0] + 10.0f * values[1] + 100.0f * values[2] + t : -1.0f;
}
#endif

} // extern "C"
