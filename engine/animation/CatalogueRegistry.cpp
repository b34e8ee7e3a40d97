/*
 * Gathers the entries of several plugin modules into lists and categories per kind, and finds
 * entries and resources by name. load reads a module into copies and swaps them in once the whole
 * module is accepted; lookups then work on these lists, and only findResource calls back into a
 * module. Entries hold text pointers into the modules, and m_getResource runs parallel to
 * m_modules, so lists and modules have to be filled and dropped together.
 */
#include "engine/animation/CatalogueRegistry.h"

#include <cstddef>
#include <strings.h>

// m_names is a reference, so names has to outlive the registry; its kinds value fixes the length
// of both outer lists.
CatalogueRegistry::CatalogueRegistry(const CatalogueExportNames& names)
    : m_names(names)
    , m_entries(static_cast<std::size_t>(names.kinds))
    , m_categories(static_cast<std::size_t>(names.kinds))
{
}

CatalogueRegistry::~CatalogueRegistry()
{
    unloadAll();
}

bool CatalogueRegistry::load(const char* path)
{
    PluginModulePtr module(LoadLibraryA(path));
    if (!module)
        return false;
    HMODULE m = module.get();
    if (!pluginTypeIs(m, m_names.type))
        return false;
    auto getResource = moduleFunction<GetResourceFn>(m, "getResource");
    if (!getResource)
        return false;
    Exports e;
    e.size = moduleFunction<GetEntrySizeFn>(m, m_names.size);
    e.category = moduleFunction<GetEntryTextFn>(m, m_names.category);
    e.name = moduleFunction<GetEntryTextFn>(m, m_names.name);
    e.desc = moduleFunction<GetEntryTextFn>(m, m_names.desc);
    if (!e.size || !e.category || !e.name || !e.desc)
        return false;
    // The entries name their module by its place in the list. They are read
    // into copies of the lists, which replace them once the whole module has
    // been read.
    const int plugin = static_cast<int>(m_modules.size());
    auto entries = m_entries;
    auto categories = m_categories;
    for (int kind = 0; kind < m_names.kinds; ++kind) {
        const auto k = static_cast<std::size_t>(kind);
        bool refused = false;
        for (int index = 0; belowPluginCount(index, e.size(kind), &refused); ++index) {
            const char* name = pluginText(e.name(kind, index));
            entries[k].push_back({ plugin, name, pluginText(e.desc(kind, index)) });
            addCategoryMember(&categories[k], e.category(kind, index), name);
        }
        // Returning here drops the copies and frees the module, so the kinds already read leave no
        // trace.
        if (refused)
            return false;
    }
    // The reserves are the last steps that can throw. After them the swaps and push_backs cannot
    // fail, so the lists change together or not at all.
    m_modules.reserve(m_modules.size() + 1);
    m_getResource.reserve(m_getResource.size() + 1);
    m_entries.swap(entries);
    m_categories.swap(categories);
    m_exports = e;
    m_getResource.push_back(getResource);
    m_modules.push_back(std::move(module));
    return true;
}

void CatalogueRegistry::unloadAll()
{
    // The lists go before the modules, because their strings live in module memory.
    for (auto& entries : m_entries)
        entries.clear();
    for (auto& categories : m_categories)
        categories.clear();
    m_getResource.clear();
    m_exports = {};
    freeModules(&m_modules);
}

const MotionEntry* CatalogueRegistry::findEntry(int kind, const char* name) const
{
    if (!name || kind < 0 || kind >= m_names.kinds)
        return nullptr;
    // Entries stand in load order, so when two modules use the same name the one loaded earlier
    // answers.
    for (const MotionEntry& entry : m_entries[static_cast<std::size_t>(kind)]) {
        if (strcasecmp(entry.name, name) == 0)
            return &entry;
    }
    return nullptr;
}

const char* CatalogueRegistry::findResource(int kind, const char* name) const
{
    const MotionEntry* entry = findEntry(kind, name);
    // plugin picks the function of the module that listed the entry: an entry of the third module
    // loaded has plugin 2. That module is handed the caller's spelling of the name, not the
    // entry's.
    return entry ? m_getResource[static_cast<std::size_t>(entry->plugin)](kind, name) : nullptr;
}

const EffectCategory* CatalogueRegistry::category(int kind, int i) const
{
    if (kind < 0 || kind >= m_names.kinds || i < 0)
        return nullptr;
    const auto& categories = m_categories[static_cast<std::size_t>(kind)];
    return static_cast<std::size_t>(i) < categories.size() ? &categories[static_cast<std::size_t>(i)] : nullptr;
}

int CatalogueRegistry::categoryCount(int kind) const
{
    return kind >= 0 && kind < m_names.kinds ? static_cast<int>(m_categories[static_cast<std::size_t>(kind)].size()) : 0;
}

const char* CatalogueRegistry::categoryName(int kind, int i) const
{
    const EffectCategory* c = category(kind, i);
    return c ? c->name : nullptr;
}

int CatalogueRegistry::categoryMemberCount(int kind, int i) const
{
    const EffectCategory* c = category(kind, i);
    return c ? static_cast<int>(c->members.size()) : 0;
}

const char* CatalogueRegistry::categoryMember(int kind, int i, int j) const
{
    const EffectCategory* c = category(kind, i);
    return c && j >= 0 && static_cast<std::size_t>(j) < c->members.size() ? c->members[static_cast<std::size_t>(j)]
                                                                             : nullptr;
}
