#include "engine/animation/EffectRegistry.h"

namespace {

EffectTaskFn task(HMODULE module, const char* name)
{
    return name && *name ? moduleFunction<EffectTaskFn>(module, name) : nullptr;
}

} // namespace

template<>
std::unique_ptr<EffectRegistry> RegistrySingleton<EffectRegistry>::s_owner {};

EffectRegistry::~EffectRegistry()
{
    unloadAll();
}

bool EffectRegistry::load(const char* path)
{
    PluginModulePtr module(LoadLibraryA(path));
    if (!module)
        return false;
    if (!pluginTypeIs(module.get(), "EFFECT"))
        return false;
    HMODULE m = module.get();
    // Resolved in this order; the first missing one refuses the module.
    Exports e;
    if (!(e.getEffectSize = moduleFunction<GetEntrySizeFn>(m, "getEffectSize"))
        || !(e.getEffectCategory = moduleFunction<GetEntryTextFn>(m, "getEffectCategory"))
        || !(e.getEffectName = moduleFunction<GetEntryTextFn>(m, "getEffectName"))
        || !(e.getEffectDesc = moduleFunction<GetEntryTextFn>(m, "getEffectDesc"))
        || !(e.getPreTaskName = moduleFunction<GetEntryTextFn>(m, "getPreTaskName"))
        || !(e.getMainTaskName = moduleFunction<GetEntryTextFn>(m, "getMainTaskName"))
        || !(e.getPostTaskName = moduleFunction<GetEntryTextFn>(m, "getPostTaskName"))
        || !(e.getParam = moduleFunction<GetEntryTextFn>(m, "getParam"))
        || !(e.getOption = moduleFunction<GetOptionFn>(m, "getOption")))
        return false;
    // Read into copies of the lists, which replace them once the whole
    // module has been read.
    Lists lists;
    for (int kind = 0; kind < kKinds; ++kind) {
        lists.effects[kind] = m_effects[kind];
        lists.categories[kind] = m_categories[kind];
        bool refused = false;
        for (int index = 0; belowPluginCount(index, e.getEffectSize(kind), &refused); ++index)
            addEffect(e, m, kind, index, &lists);
        if (refused)
            return false;
    }
    m_modules.reserve(m_modules.size() + 1);
    for (int kind = 0; kind < kKinds; ++kind) {
        m_effects[kind].swap(lists.effects[kind]);
        m_categories[kind].swap(lists.categories[kind]);
    }
    m_exports = e;
    m_modules.push_back(std::move(module));
    return true;
}

void EffectRegistry::addEffect(const Exports& e, HMODULE module, int kind, int index, Lists* lists)
{
    EffectEntry entry {};
    entry.name = pluginText(e.getEffectName(kind, index));
    entry.desc = pluginText(e.getEffectDesc(kind, index));
    entry.preTask = task(module, e.getPreTaskName(kind, index));
    entry.mainTask = task(module, e.getMainTaskName(kind, index));
    entry.postTask = task(module, e.getPostTaskName(kind, index));
    entry.param = pluginText(e.getParam(kind, index));
    entry.option = e.getOption(kind, index);
    lists->effects[kind].push_back(entry);
    addCategoryMember(&lists->categories[kind], e.getEffectCategory(kind, index), pluginText(e.getEffectName(kind, index)));
}

void EffectRegistry::unloadAll()
{
    for (int kind = 0; kind < kKinds; ++kind) {
        m_effects[kind].clear();
        m_categories[kind].clear();
    }
    m_exports = {};
    freeModules(&m_modules);
}
