#pragma once

// The order the keyboard walks a window's controls in: its children as they
// were made, split into groups where a control has WS_GROUP (a group runs
// from such a control to the next one), with the tab stops (WS_TABSTOP)
// among them. Window thread.

#include "platform/ui/Window.h"

#include <vector>

constexpr DWORD WS_GROUP = 0x00020000;

// The children of parent in the order they were made.
std::vector<HWND> childrenInMadeOrder(HWND parent);

// The shown, enabled control with WS_TABSTOP after control (before it when
// previous), wrapping round; from the first (last) when control is null or
// not one of dialog's children. Null when there is none.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);

// The controls of control's group in dialog, in the order they were made,
// control among them; empty when control is not one of dialog's children.
std::vector<HWND> dialogGroupOf(HWND dialog, HWND control);
