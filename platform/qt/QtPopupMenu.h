#pragma once

// Popup menus of a program with a window layer: the menu model
// (platform/ui/Menu.h) shown as a Qt popup menu, the tracker that the Qt back
// end installs for TrackPopupMenuEx. Back end thread only.

#include "platform/ui/Menu.h"

// Shows menu (its items, submenus, grey and checked states) at the screen
// point (x, y) over owner's window until the user picks a command or
// dismisses it; returns the command, 0 when dismissed. Meanwhile Qt's loop
// runs, and the window layer's messages with it.
UINT trackQtPopupMenu(HMENU menu, UINT flags, int x, int y, HWND owner);
