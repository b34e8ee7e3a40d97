#pragma once

// Test variants of the modules replace their entry counts: PLUGIN_COUNT fixes
// the count, PLUGIN_COUNT_GROWS makes it grow each time it is asked.

#include <climits>

namespace {

// Internal linkage: a static in an inline function would be a unique symbol,
// which keeps the module from ever being unloaded. Unused where a variant
// leaves out the export that counts.
[[maybe_unused]] int variantCount(int count)
{
#if defined(PLUGIN_COUNT_GROWS)
    static int asked = 0;
    return count + ++asked;
#elif defined(PLUGIN_COUNT)
    (void)count;
    return PLUGIN_COUNT;
#else
    return count;
#endif
}

} // namespace
