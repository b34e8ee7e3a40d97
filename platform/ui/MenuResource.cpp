/*
 * Binary-searches the table, which works only while its entries stand in ascending order of id.
 */
#include "platform/ui/MenuResource.h"

#include <algorithm>

const MenuResource* findMenuResource(WORD id)
{
    const auto table = menuResources();
    const auto it = std::lower_bound(
        table.begin(), table.end(), id, [](const MenuResource& m, WORD wanted) { return m.id < wanted; });
    return it != table.end() && it->id == id ? &*it : nullptr;
}
