#pragma once

// Notification reflection: a window that leaves its children's
// notifications to them sends each back to the child that sent it, with the
// message number raised by OCM__BASE, so that a subclassed control can
// handle its own notifications. Window thread.

#include "platform/ui/Window.h"

constexpr UINT OCM__BASE = WM_USER + 0x1C00;
constexpr UINT OCM_COMMAND = OCM__BASE + WM_COMMAND;
constexpr UINT OCM_NOTIFY = OCM__BASE + WM_NOTIFY;
constexpr UINT OCM_DRAWITEM = OCM__BASE + WM_DRAWITEM;
constexpr UINT OCM_CTLCOLOREDIT = OCM__BASE + WM_CTLCOLOREDIT;
constexpr UINT OCM_CTLCOLORSTATIC = OCM__BASE + WM_CTLCOLORSTATIC;

// True for a reflected message (OCM__BASE plus a notification number).
bool isReflectedMessage(UINT message);

// Sends a control's notification (WM_COMMAND or WM_CTLCOLOR* from a control,
// WM_NOTIFY, WM_DRAWITEM) back to the control that sent it; true, with the
// control's answer in result, when there was such a control. False for
// other messages and for commands of menus and accelerators.
bool reflectNotification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
