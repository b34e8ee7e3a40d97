#include "engine/animation/FuncRegistry.h"

#include "engine/animation/PluginModule.h"

#include <iterator>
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

bool valueSizeAllowed(int valueSize)
{
    return valueSize >= 0 && valueSize <= kMaxFuncValueSize;
}

// The entry for the module's export name; false when it has none or the
// value size is out of range.
bool makeEntry(HMODULE module, const char* name, int valueSize, FuncEntry* entry)
{
    if (!name || !valueSizeAllowed(valueSize))
        return false;
    auto function = moduleFunction<ParamFunctionFn>(module, name);
    if (!function)
        return false;
    const std::string help = std::string("help_") + name;
    *entry = { name, valueSize, function, GetProcAddress(module, help.c_str()) };
    return true;
}

const FuncEntry* findEntry(std::string_view name)
{
    for (const FuncEntry& e : tables().entries) {
        if (e.name == name)
            return &e;
    }
    return nullptr;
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
    // The count is asked again after every function. A value size out of
    // range refuses the module, as a count past the cap does. The entries
    // join the registry only once the whole module has been read.
    std::vector<FuncEntry> entries;
    bool refused = false;
    for (int index = 0; belowPluginCount(index, getFuncSize(), &refused); ++index) {
        const int size = getFuncValueSize(index);
        if (!valueSizeAllowed(size))
            return false;
        FuncEntry entry;
        if (makeEntry(module.get(), getFuncName(index), size, &entry))
            entries.push_back(std::move(entry));
    }
    if (refused)
        return false;
    FuncTables& t = tables();
    t.modules.reserve(t.modules.size() + 1);
    t.entries.reserve(t.entries.size() + entries.size());
    t.entries.insert(t.entries.end(), std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end()));
    t.modules.push_back(std::move(module));
    return true;
}

bool FuncRegistry::addFunction(HMODULE module, const char* name, int valueSize)
{
    FuncEntry entry;
    if (!makeEntry(module, name, valueSize, &entry))
        return false;
    tables().entries.push_back(std::move(entry));
    return true;
}

void FuncRegistry::unloadAll()
{
    // Entries point into the modules: forget them before the modules go.
    tables().entries.clear();
    freeModules(&tables().modules);
}

ParamFunctionFn FuncRegistry::findFunction(std::string_view name)
{
    const FuncEntry* e = findEntry(name);
    return e ? e->function : nullptr;
}

int FuncRegistry::findValueSize(std::string_view name)
{
    const FuncEntry* e = findEntry(name);
    return e ? e->valueSize : 0;
}
