/*
 * Turns a key-down message into a WM_COMMAND by searching a table for its key and the modifiers
 * held at that moment.
 */
#include "platform/ui/Accelerator.h"

#include "platform/ui/KeyState.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowMessages.h"

namespace {

BYTE heldModifiers()
{
    BYTE held = 0;
    if (GetAsyncKeyState(VK_SHIFT))
        held |= kAccelShift;
    if (GetAsyncKeyState(VK_CONTROL))
        held |= kAccelControl;
    if (GetAsyncKeyState(VK_MENU))
        held |= kAccelAlt;
    return held;
}

} // namespace

int TranslateAcceleratorA(HWND window, HACCEL table, const MSG* message)
{
    if (!window || !table || !message || (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN))
        return FALSE;
    const BYTE held = heldModifiers();
    for (const Accelerator& row : table->rows) {
        // Modifiers must be equal, not just included: Ctrl+Shift gives 0x08 | 0x04 = 0x0C and
        // misses a row with 0x08.
        if (row.key != message->wParam || row.modifiers != held)
            continue;
        SendMessageA(window, WM_COMMAND, MAKEWPARAM(row.command, 1), 0);
        return TRUE;
    }
    return FALSE;
}
