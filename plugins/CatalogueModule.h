/*
 * Looks up constant tables by kind and then by index or by name. The bounds checks rest on size(),
 * which gives 0 for an unknown kind, so at() then yields null and text() an empty string.
 */
#pragma once

// A catalogue of named entries per kind, for the motion and item modules.

#include <cstring>
#include <strings.h>

struct CatalogueEntry {
    const char* category;
    const char* name;
    const char* desc;
    const char* resource;
};

struct CatalogueKind {
    const CatalogueEntry* entries;
    int count;
};

template<int Kinds>
struct Catalogue {
    CatalogueKind kinds[Kinds];

    int size(int kind) const { return kind >= 0 && kind < Kinds ? kinds[kind].count : 0; }
    const CatalogueEntry* at(int kind, int index) const
    {
        return index >= 0 && index < size(kind) ? &kinds[kind].entries[index] : nullptr;
    }
    const char* text(int kind, int index, const char* CatalogueEntry::* field) const
    {
        const CatalogueEntry* e = at(kind, index);
        return e ? e->*field : "";
    }
    // Case is ignored and the first match wins, so a later entry with the same name is never
    // reached.
    const char* resource(int kind, const char* name) const
    {
        if (!name)
            return nullptr;
        for (int i = 0; i < size(kind); ++i)
            if (strcasecmp(kinds[kind].entries[i].name, name) == 0)
                return kinds[kind].entries[i].resource;
        return nullptr;
    }
};
