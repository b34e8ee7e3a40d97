#pragma once

// Test double for popup menus: while alive it answers every TrackPopupMenuEx
// as a user who picks the next command of its script would. A command that the
// menu does not offer enabled (in an enabled popup, if nested), a 0, or an
// empty script dismisses the menu. Each call is recorded with the menu's rows
// as they stood. Used on the window thread that tracks the menus.

#include "platform/ui/PopupMenuTracker.h"

#include <deque>
#include <string>
#include <vector>

// One item of a menu tree, depth 0 for the menu's own items.
struct MenuRow {
    int depth;
    UINT flags;
    UINT id;
    std::string text; // CP949
};

// Every item of menu and its submenus, depth first in item order.
inline void appendMenuRows(HMENU menu, int depth, std::vector<MenuRow>& rows)
{
    for (const MenuItem& item : menuItems(menu)) {
        rows.push_back({ depth, item.flags, item.id, item.text });
        if (item.submenu)
            appendMenuRows(item.submenu, depth + 1, rows);
    }
}

inline std::vector<MenuRow> menuRows(HMENU menu)
{
    std::vector<MenuRow> rows;
    appendMenuRows(menu, 0, rows);
    return rows;
}

class ScriptedMenuTracker {
public:
    struct Call {
        UINT flags;
        int x;
        int y;
        HWND owner;
        std::vector<MenuRow> rows;
        UINT chosen;
    };

    explicit ScriptedMenuTracker(std::vector<UINT> script = {})
        : m_script(script.begin(), script.end())
    {
        m_previous = setPopupMenuTracker(
            [this](HMENU menu, UINT flags, int x, int y, HWND owner) { return track(menu, flags, x, y, owner); });
    }
    ~ScriptedMenuTracker() { setPopupMenuTracker(std::move(m_previous)); }
    ScriptedMenuTracker(const ScriptedMenuTracker&) = delete;
    ScriptedMenuTracker& operator=(const ScriptedMenuTracker&) = delete;

    // The answer to a later menu, after those scripted already.
    void choose(UINT command) { m_script.push_back(command); }
    const std::vector<Call>& calls() const { return m_calls; }

    // Whether a user can pick command in menu.
    static bool offers(HMENU menu, UINT command)
    {
        for (const MenuItem& item : menuItems(menu)) {
            if (item.flags & (MF_GRAYED | MF_DISABLED))
                continue;
            if (item.submenu ? offers(item.submenu, command)
                             : !(item.flags & MF_SEPARATOR) && item.id == command && command != 0)
                return true;
        }
        return false;
    }

private:
    UINT track(HMENU menu, UINT flags, int x, int y, HWND owner)
    {
        UINT wanted = 0;
        if (!m_script.empty()) {
            wanted = m_script.front();
            m_script.pop_front();
        }
        const UINT chosen = offers(menu, wanted) ? wanted : 0;
        m_calls.push_back({ flags, x, y, owner, menuRows(menu), chosen });
        return chosen;
    }

    std::deque<UINT> m_script;
    std::vector<Call> m_calls;
    PopupMenuTracker m_previous;
};
