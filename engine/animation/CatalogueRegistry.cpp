#include "engine/animation/CatalogueRegistry.h"

#include <cstddef>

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
    m_exports = e;
    // The entries name their module by its place in the list.
    const int plugin = static_cast<int>(m_modules.size());
    m_getResource.push_back(getResource);
    for (int kind = 0; kind < m_names.kinds; ++kind) {
        const auto k = static_cast<std::size_t>(kind);
        for (int index = 0; index < m_exports.size(kind); ++index) {
            const char* name = pluginText(m_exports.name(kind, index));
            m_entries[k].push_back({ plugin, name, pluginText(m_exports.desc(kind, index)) });
            addCategoryMember(&m_categories[k], m_exports.category(kind, index), name);
        }
    }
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
