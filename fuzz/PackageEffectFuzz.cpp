// Package effect records on outside bytes, as a package or the item mall
// brings them: a record the registry takes is found again by its name with
// its own strings, one it refuses leaves nothing.
//
// Input: the record.

#include "engine/animation/EffectRegistry.h"
#include "engine/animation/PackageEffect.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Its own copy, so that a read past the record's end is seen.
    const std::vector<std::uint8_t> record(data, data + size);
    EffectRegistry* registry = EffectRegistry::instance();
    const auto expected = readPackageEffect(record, "key");
    const bool added = registry->addPackageEffect(0, record, "key");
    if (added != expected.has_value())
        __builtin_trap();
    if (added) {
        const char* name = registry->getCategoryEffectName(0, 0, 0);
        if (!name || expected->name != name || registry->findEffectIndex(0, name) != 0)
            __builtin_trap();
        if (expected->param != registry->getParamAt(0, 0) || expected->desc != registry->getEffectDesc(0, name))
            __builtin_trap();
        // Its base is no plug-in effect here: no tasks, no option.
        if (registry->getMainTaskAt(0, 0) || registry->getOptionAt(0, 0, 0xFFFFFFFF))
            __builtin_trap();
        // A second record of the name is refused.
        if (registry->addPackageEffect(0, record, "again"))
            __builtin_trap();
    } else if (registry->getCategoryCount(0) != 0) {
        __builtin_trap();
    }
    EffectRegistry::destroyInstance();
    return 0;
}
