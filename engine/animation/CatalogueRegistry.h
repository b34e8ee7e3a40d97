#pragma once

// The part that the motion and item registries share: modules that answer a
// type string, hand out resources by (kind, name) through getResource, and
// list their entries per kind with four exports. Loaded on the thread that
// creates the controls, read-only in between.

#include "engine/animation/PluginModule.h"
#include "plugins/PluginExports.h"

#include <vector>

// The names that one registry looks up.
struct CatalogueExportNames {
    const char* type;
    const char* size;
    const char* category;
    const char* name;
    const char* desc;
    int kinds;
};

// One entry; the strings belong to the module of index plugin.
struct MotionEntry {
    int plugin;
    const char* name;
    const char* desc;
};

class CatalogueRegistry {
public:
    CatalogueRegistry(const CatalogueRegistry&) = delete;
    CatalogueRegistry& operator=(const CatalogueRegistry&) = delete;

    // Loads a module of the registry's type that exports getResource and the
    // four catalogue functions. False with the module freed otherwise; an
    // allocation failure throws std::bad_alloc with the registry as it was.
    bool load(const char* path);
    // Frees every module; no entry may be used afterwards.
    void unloadAll();

protected:
    explicit CatalogueRegistry(const CatalogueExportNames& names);
    virtual ~CatalogueRegistry();

    // The first entry of that kind whose name matches without regard to
    // case; null when none does.
    const MotionEntry* findEntry(int kind, const char* name) const;
    // What the owning module's getResource gives for (kind, name), asked of
    // that entry's own module; null when no entry has the name.
    const char* findResource(int kind, const char* name) const;

    // The categories of a kind in the order first named, and their members'
    // names in the order added; 0 and null outside them.
    int categoryCount(int kind) const;
    const char* categoryName(int kind, int i) const;
    int categoryMemberCount(int kind, int i) const;
    const char* categoryMember(int kind, int i, int j) const;

private:
    const EffectCategory* category(int kind, int i) const;

    struct Exports {
        GetEntrySizeFn size = nullptr;
        GetEntryTextFn category = nullptr;
        GetEntryTextFn name = nullptr;
        GetEntryTextFn desc = nullptr;
    };

    const CatalogueExportNames& m_names;
    Exports m_exports; // those of the last module loaded
    std::vector<PluginModulePtr> m_modules;
    std::vector<GetResourceFn> m_getResource; // by plugin index
    std::vector<std::vector<MotionEntry>> m_entries; // per kind
    std::vector<std::vector<EffectCategory>> m_categories; // per kind
};
