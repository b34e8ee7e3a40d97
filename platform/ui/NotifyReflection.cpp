/*
 * Finds the control behind a notification, in lParam itself or in the structure it points to, and
 * sends the message back to it with a raised number: WM_COMMAND, 0x0111, arrives as 0x2111.
 */
#include "platform/ui/NotifyReflection.h"

#include "platform/ui/ButtonControl.h"

namespace {

HWND senderOf(UINT message, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<HWND>(lParam);
    case WM_NOTIFY:
        return lParam ? reinterpret_cast<const NMHDR*>(lParam)->hwndFrom : nullptr;
    case WM_DRAWITEM:
        return lParam ? reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem : nullptr;
    default:
        return nullptr;
    }
}

} // namespace

bool isReflectedMessage(UINT message)
{
    switch (message) {
    case OCM_COMMAND:
    case OCM_NOTIFY:
    case OCM_DRAWITEM:
    case OCM_CTLCOLOREDIT:
    case OCM__BASE + WM_CTLCOLORLISTBOX:
    case OCM_CTLCOLORSTATIC:
        return true;
    default:
        return false;
    }
}

bool reflectNotification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    HWND sender = senderOf(message, lParam);
    // A menu or accelerator command has lParam 0, hence no sender.
    if (!sender || !IsWindow(sender))
        return false;
    // Sent, not posted: the structure behind lParam need only live for this call, and the answer
    // is there on return.
    const LRESULT answer = SendMessageA(sender, OCM__BASE + message, wParam, lParam);
    if (result)
        *result = answer;
    return true;
}
