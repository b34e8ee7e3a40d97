#include "engine/animation/CatalogueRegistry.h"

#include <cstddef>
#include <strings.h>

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
        if (refused)
            return false;
    }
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
    for (auto& entries : m_entries)
        entries.clear();
    for (auto& categories : m_categories)
        categories.clear();
    m_getResource.clear();
    m_exports = {};
    freeModules(&m_modules);
}

const char* CatalogueRegistry::findResource(int kind, const char* name) const
{
    if (!name || kind < 0 || kind >= m_names.kinds)
        return nullptr;
    for (const MotionEntry& entry : m_entries[static_cast<std::size_t>(kind)])
        if (strcasecmp(entry.name, name) == 0)
            return m_getResource[static_cast<std::size_t>(entry.plugin)](kind, name);
    return nullptr;
}
