#include "platform/ui/Menu.h"

#include "platform/ui/MenuResource.h"

#include <atomic>
#include <cstdint>
#include <new>
#include <optional>
#include <unordered_map>

namespace {

constexpr UINT kTypeBits = MF_POPUP | MF_SEPARATOR;
constexpr UINT kEnableBits = MF_GRAYED | MF_DISABLED;
constexpr UINT kStateBits = kEnableBits | MF_CHECKED;

struct Item {
    UINT type = MF_STRING; // MF_STRING, MF_POPUP or MF_SEPARATOR
    UINT state = 0; // kStateBits
    UINT id = 0;
    std::string text;
    HMENU submenu = nullptr; // owned: destroyed with the item
};

struct Menu {
    std::vector<Item> items;
    bool held = false; // an item of another menu holds it
};

// Where an item lies: its menu and its index there.
struct Place {
    Menu* menu;
    std::size_t index;
    Item& item() const { return menu->items[index]; }
};

// The menus of one thread by handle. Window thread only (one table a thread).
class MenuTable {
public:
    HMENU add()
    {
        static std::atomic<std::uintptr_t> last { 0 };
        HMENU handle = reinterpret_cast<HMENU>(++last);
        m_menus.emplace(handle, Menu {});
        return handle;
    }

    Menu* find(HMENU handle)
    {
        auto it = m_menus.find(handle);
        return it == m_menus.end() ? nullptr : &it->second;
    }

    void destroy(HMENU handle)
    {
        auto it = m_menus.find(handle);
        if (it == m_menus.end())
            return;
        const std::vector<Item> items = std::move(it->second.items);
        m_menus.erase(it);
        for (const Item& item : items)
            destroy(item.submenu);
    }

    // Whether menu is root or lies in one of root's submenus.
    bool holds(HMENU root, HMENU menu)
    {
        if (root == menu)
            return true;
        Menu* m = find(root);
        if (!m)
            return false;
        for (const Item& item : m->items)
            if (item.submenu && holds(item.submenu, menu))
                return true;
        return false;
    }

    std::optional<Place> byCommand(Menu& menu, UINT id)
    {
        for (std::size_t i = 0; i < menu.items.size(); ++i) {
            Item& item = menu.items[i];
            if (item.type == MF_STRING && item.id == id)
                return Place { &menu, i };
            Menu* sub = item.submenu ? find(item.submenu) : nullptr;
            if (auto found = sub ? byCommand(*sub, id) : std::nullopt)
                return found;
        }
        return std::nullopt;
    }

    std::optional<Place> locate(HMENU handle, UINT position, UINT flags)
    {
        Menu* menu = find(handle);
        if (!menu)
            return std::nullopt;
        if (!(flags & MF_BYPOSITION))
            return byCommand(*menu, position);
        if (position >= menu->items.size())
            return std::nullopt;
        return Place { menu, position };
    }

private:
    std::unordered_map<HMENU, Menu> m_menus;
};

MenuTable& menus()
{
    thread_local MenuTable table;
    return table;
}

// The item that AppendMenuA and ModifyMenuA make for menu, or nothing when the
// arguments do not make one. A popup may take kept, the submenu that the
// replaced item holds already.
std::optional<Item> makeItem(HMENU menu, UINT flags, UINT_PTR what, LPCSTR text, HMENU kept = nullptr)
{
    if ((flags & ~(kTypeBits | kStateBits)) || (flags & kTypeBits) == kTypeBits)
        return std::nullopt;
    Item item;
    item.type = flags & kTypeBits;
    item.state = flags & kStateBits;
    if (item.type == MF_SEPARATOR)
        return item;
    if (!text)
        return std::nullopt;
    item.text = text;
    if (item.type == MF_STRING) {
        if (what > 0xFFFFFFFFu)
            return std::nullopt;
        item.id = static_cast<UINT>(what);
        return item;
    }
    item.submenu = reinterpret_cast<HMENU>(what);
    Menu* sub = menus().find(item.submenu);
    if (!sub || (sub->held && item.submenu != kept) || menus().holds(item.submenu, menu))
        return std::nullopt;
    return item;
}

// Marks the submenu of a new item as held.
void hold(const Item& item)
{
    if (Menu* sub = item.submenu ? menus().find(item.submenu) : nullptr)
        sub->held = true;
}

// Appends the template's items from i on to menu, up to the End of the popup
// that menu stands for (nested) or the end of the template; false when the
// template is malformed.
bool build(HMENU menu, std::span<const MenuTemplateItem> items, std::size_t& i, bool nested)
{
    for (; i < items.size(); ++i) {
        const MenuTemplateItem& t = items[i];
        Item item;
        switch (t.kind) {
        case MenuTemplateItem::End:
            return nested;
        case MenuTemplateItem::Separator:
            item.type = MF_SEPARATOR;
            break;
        case MenuTemplateItem::Command:
            item.id = t.id;
            item.text = t.text;
            break;
        case MenuTemplateItem::Popup:
            item.type = MF_POPUP;
            item.text = t.text;
            item.submenu = menus().add();
            menus().find(item.submenu)->held = true;
            if (!build(item.submenu, items, ++i, true)) {
                menus().destroy(item.submenu);
                return false;
            }
            break;
        }
        menus().find(menu)->items.push_back(std::move(item));
    }
    return !nested;
}

} // namespace

HMENU LoadMenuA(HINSTANCE, LPCSTR name)
{
    if (!IS_INTRESOURCE(name))
        return nullptr;
    const MenuResource* resource = findMenuResource(static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name)));
    if (!resource)
        return nullptr;
    HMENU menu = nullptr;
    try {
        menu = menus().add();
        std::size_t i = 0;
        if (build(menu, resource->items, i, false))
            return menu;
    } catch (const std::bad_alloc&) {
    }
    menus().destroy(menu);
    return nullptr;
}

HMENU CreatePopupMenu()
{
    try {
        return menus().add();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

BOOL DestroyMenu(HMENU menu)
{
    if (!menus().find(menu))
        return FALSE;
    menus().destroy(menu);
    return TRUE;
}

BOOL IsMenu(HMENU menu)
{
    return menus().find(menu) ? TRUE : FALSE;
}

HMENU GetSubMenu(HMENU menu, int position)
{
    Menu* m = menus().find(menu);
    if (!m || position < 0 || static_cast<std::size_t>(position) >= m->items.size())
        return nullptr;
    return m->items[static_cast<std::size_t>(position)].submenu;
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR item, LPCSTR text)
{
    Menu* m = menus().find(menu);
    if (!m)
        return FALSE;
    try {
        std::optional<Item> made = makeItem(menu, flags, item, text);
        if (!made)
            return FALSE;
        m->items.push_back(std::move(*made));
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    hold(m->items.back());
    return TRUE;
}

BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR item, LPCSTR text)
{
    std::optional<Place> place = menus().locate(menu, position, flags);
    if (!place)
        return FALSE;
    Item& old = place->item();
    std::optional<Item> made;
    try {
        made = makeItem(menu, flags & ~MF_BYPOSITION, item, text, old.submenu);
    } catch (const std::bad_alloc&) {
    }
    if (!made)
        return FALSE;
    const HMENU dropped = old.submenu != made->submenu ? old.submenu : nullptr;
    old = std::move(*made);
    hold(old);
    menus().destroy(dropped);
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags)
{
    std::optional<Place> place = menus().locate(menu, position, flags);
    if (!place)
        return FALSE;
    const HMENU dropped = place->item().submenu;
    place->menu->items.erase(place->menu->items.begin() + static_cast<std::ptrdiff_t>(place->index));
    menus().destroy(dropped);
    return TRUE;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable)
{
    std::optional<Place> place = menus().locate(menu, item, enable);
    if (!place)
        return -1;
    Item& found = place->item();
    const UINT previous = found.state & kEnableBits;
    found.state = (found.state & ~kEnableBits) | (enable & kEnableBits);
    return static_cast<BOOL>(previous);
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check)
{
    std::optional<Place> place = menus().locate(menu, item, check);
    if (!place)
        return 0xFFFFFFFF;
    Item& found = place->item();
    const UINT previous = found.state & MF_CHECKED;
    found.state = (found.state & ~MF_CHECKED) | (check & MF_CHECKED);
    return previous;
}

std::vector<MenuItem> menuItems(HMENU menu)
{
    std::vector<MenuItem> result;
    if (Menu* m = menus().find(menu))
        for (const Item& item : m->items)
            result.push_back({ item.type | item.state, item.id, item.text, item.submenu });
    return result;
}
