#pragma once

// Popup menus shown by TrackPopupMenuEx. Who shows them is replaceable, as
// with message boxes: the Qt back end will install its popup, tests install a
// ScriptedMenuTracker, and with none installed a menu is dismissed at once.
// Installing is any thread; a tracker runs on the window thread that owns the
// menu.

#include "platform/ui/Menu.h"

#include <functional>

constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;

struct TPMPARAMS; // accepted and ignored: callers pass null

// Shows menu at the screen point (x, y) for owner. With TPM_RETURNCMD returns
// the command chosen, 0 when the menu was dismissed; without it the command
// chosen is posted to owner as WM_COMMAND (wParam: the command, lParam 0) and
// the result is TRUE. 0, showing nothing, for no menu of this thread, or
// without TPM_RETURNCMD for an owner that is not a live window.
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const TPMPARAMS* params);

// Shows menu and returns the command chosen, 0 when dismissed.
using PopupMenuTracker = std::function<UINT(HMENU menu, UINT flags, int x, int y, HWND owner)>;

// Installs tracker (an empty one restores dismissing); returns the previous one.
PopupMenuTracker setPopupMenuTracker(PopupMenuTracker tracker);
