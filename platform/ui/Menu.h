#pragma once

// Menus: lists of items (commands, separators, popups that hold a submenu),
// made from the menu resources or item by item. Menus are window-thread
// objects: a handle works only on the thread that made it, and nothing here is
// locked. Handles are numbered for the process and never reused, so a
// destroyed or foreign handle is refused. Showing a menu is the popup
// tracker's part (PopupMenuTracker.h).

#include "platform/base/Module.h"
#include "platform/base/WinTypes.h"

#include <string>
#include <vector>

struct HMENU__;
using HMENU = HMENU__*;

constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;

// The menu resource numbered name (MAKEINTRESOURCEA). Every module's menus
// are the ones compiled into the program, so module is not consulted. Null
// for a name that is not a number or a number that has no menu.
HMENU LoadMenuA(HINSTANCE module, LPCSTR name);
HMENU CreatePopupMenu();
// Destroys the menu and every submenu its items hold.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// The submenu of the popup item at position, owned by menu; null when that
// item is no popup.
HMENU GetSubMenu(HMENU menu, int position);

// flags: MF_STRING (item is the command), MF_SEPARATOR, or MF_POPUP (item is
// the submenu, which menu owns from then on: no other menu may hold it and it
// may not hold menu), with MF_GRAYED, MF_DISABLED, MF_CHECKED. text is CP949.
BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR item, LPCSTR text);
// Items are found by position (MF_BYPOSITION, in menu itself) or by command
// (MF_BYCOMMAND, depth first through the submenus too).
//
// Replaces the item with one made as AppendMenuA makes it; a submenu the old
// item held, and the new one does not, is destroyed.
BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR item, LPCSTR text);
// Removes the item; a submenu it held is destroyed.
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
// enable: MF_ENABLED, MF_GRAYED or MF_DISABLED with the MF_BY flag. The
// previous MF_GRAYED and MF_DISABLED bits; -1 when there is no such item.
BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable);
// check: MF_CHECKED or MF_UNCHECKED with the MF_BY flag. The previous check
// bit; 0xFFFFFFFF when there is no such item.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);

// An item as a tracker shows it.
struct MenuItem {
    UINT flags; // MF_STRING, MF_SEPARATOR or MF_POPUP, with MF_GRAYED, MF_DISABLED, MF_CHECKED
    UINT id; // the command; 0 for separators and popups
    std::string text; // CP949
    HMENU submenu; // popups only
};
// The items of menu in order; empty for no menu of this thread.
std::vector<MenuItem> menuItems(HMENU menu);
