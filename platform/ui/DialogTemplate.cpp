/*
 * Finds a template by its numeric resource name with a binary search, which needs the table in
 * ascending id order; a string name gives null.
 */
#include "platform/ui/DialogTemplate.h"

#include <algorithm>
#include <cstdint>

const DialogTemplate* findDialogTemplate(LPCSTR name)
{
    if (!IS_INTRESOURCE(name))
        return nullptr;
    const auto id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
    const auto table = dialogTemplates();
    const auto it = std::lower_bound(
        table.begin(), table.end(), id, [](const DialogTemplate& d, WORD wanted) { return d.id < wanted; });
    return it != table.end() && it->id == id ? &*it : nullptr;
}
