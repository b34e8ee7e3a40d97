#pragma once

// The process-wide registry of parameter functions from the func modules.
// Filled by the process set-up on the thread that creates the first control,
// emptied when the last one goes; only read in between, so it has no lock.

#include "platform/base/Module.h"
#include "plugins/PluginExports.h"

#include <string>
#include <string_view>

// The most values a function may take: a function's line in a motion text
// (255 characters) holds its name and at most 127 values, a digit and a
// blank each.
constexpr int kMaxFuncValueSize = 127;

// One function known to the registry; the pointers belong to its module.
struct FuncEntry {
    std::string name;
    int valueSize = 0;
    ParamFunctionFn function = nullptr;
    // The export "help_" + name, when there is one; kept, never called.
    void* helpFunction = nullptr;
};

class FuncRegistry {
public:
    // Loads a func module: its type must be "PARAMETER", it must export its
    // listing functions and every value size must lie in 0 to
    // kMaxFuncValueSize. False with the module freed otherwise; an allocation
    // failure throws std::bad_alloc with the registry as it was.
    static bool load(const char* path);
    // Adds the module's export name; false (nothing added) when it has none
    // or valueSize lies outside 0 to kMaxFuncValueSize.
    static bool addFunction(HMODULE module, const char* name, int valueSize);
    // Frees every module in load order and forgets every function.
    static void unloadAll();
    // The first function of that name (compared exactly) and its value size;
    // null and 0 when no module gave one.
    static ParamFunctionFn findFunction(std::string_view name);
    static int findValueSize(std::string_view name);
};
