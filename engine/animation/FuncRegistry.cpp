#include "engine/animation/FuncRegistry.h"

#include "engine/animation/PluginModule.h"

#include <vector>

namespace {

struct FuncTables {
    std::vector<PluginModulePtr> modules; // in load order
    std::vector<FuncEntry> entries; // in load order; the first of a name wins
};

FuncTables& tables()
{
    static FuncTables t;
    return t;
}

} // namespace

bool FuncRegistry::load(const char* path)
{
    PluginModulePtr module(LoadLibraryA(path));
    if (!module)
        return false;
    if (!pluginTypeIs(module.get(), "PARAMETER"))
        return false;
    auto getFuncSize = moduleFunction<GetFuncSizeFn>(module.get(), "getFuncSize");
    auto getFuncName = moduleFunction<GetFuncNameFn>(module.get(), "getFuncName");
    auto getFuncValueSize = moduleFunction<GetFuncValueSizeFn>(module.get(), "getFuncValueSize");
    if (!getFuncSize || !getFuncName || !getFuncValueSize)
        return false;
    // The count is asked again after every function.
    for (int index = 0; index < getFuncSize(); ++index) {
        const int size = getFuncValueSize(index);
        addFunction(module.get(), getFuncName(index), size);
    }
    tables().modules.push_back(std::move(module));
    return true;
}

bool FuncRegistry::addFunction(HMODULE module, const char* name, int valueSize)
{
    if (!name)
        return false;
    auto function = moduleFunction<ParamFunctionFn>(module, name);
    if (!function)
        return false;
    const std::string help = std::string("help_") + name;
    tables().entries.push_back({ name, valueSize, function, GetProcAddress(module, help.c_str()) });
    return true;
}

void FuncRegistry::unloadAll()
{
    // Entries point into the modules: forget them before the modules go.
    tables().entries.clear();
    freeModules(&tables().modules);
}
