#include "engine/animation/EffectRegistry.h"

namespace {

EffectRegistry* g_instance = nullptr;

EffectTaskFn task(HMODULE module, const char* name)
{
    return name && *name ? moduleFunction<EffectTaskFn>(module, name) : nullptr;
}

} // namespace

EffectRegistry* EffectRegistry::instance()
{
    if (!g_instance)
        g_instance = new EffectRegistry();
    return g_instance;
}

EffectRegistry* EffectRegistry::existing()
{
    return g_instance;
}

EffectRegistry::~EffectRegistry()
{
    unloadAll();
    if (g_instance == this)
        g_instance = nullptr;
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
    m_exports = e;
    for (int kind = 0; kind < kKinds; ++kind)
        for (int index = 0; index < m_exports.getEffectSize(kind); ++index)
            addEffect(m, kind, index);
    m_modules.push_back(std::move(module));
    return true;
}

void EffectRegistry::addEffect(HMODULE module, int kind, int index)
{
    const auto k = static_cast<std::size_t>(kind);
    EffectEntry entry {};
    entry.name = pluginText(m_exports.getEffectName(kind, index));
    entry.desc = pluginText(m_exports.getEffectDesc(kind, index));
    entry.preTask = task(module, m_exports.getPreTaskName(kind, index));
    entry.mainTask = task(module, m_exports.getMainTaskName(kind, index));
    entry.postTask = task(module, m_exports.getPostTaskName(kind, index));
    entry.param = pluginText(m_exports.getParam(kind, index));
    entry.option = m_exports.getOption(kind, index);
    m_effects[k].push_back(entry);
    addCategoryMember(&m_categories[k], m_exports.getEffectCategory(kind, index), pluginText(m_exports.getEffectName(kind, index)));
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
