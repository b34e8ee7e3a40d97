#pragma once

// The menu resources compiled into the program: the files of resources/menus,
// turned into a table at build time by MenuTable.cmake. Immutable.

#include "platform/base/WinTypes.h"

#include <span>

struct MenuTemplateItem {
    enum Kind : BYTE { Command, Separator, Popup, End };
    Kind kind;
    WORD id; // commands only
    const char* text; // CP949; commands and popups, "" for the rest
};

// items: the top level in order; a Popup is followed by its own items and an End.
struct MenuResource {
    WORD id;
    std::span<const MenuTemplateItem> items;
};

// Every menu resource by ascending id; the generated table defines it.
std::span<const MenuResource> menuResources();
// Null when no menu resource has the id.
const MenuResource* findMenuResource(WORD id);
