#pragma once

// What the editor's dialog tests do to a dialog that shows: read a child's
// text and click a child as the user would. Window thread.

#include "platform/ui/ButtonControl.h"
#include "platform/ui/Dialog.h"

#include <string>

inline std::string fieldText(HWND dialog, int id)
{
    char text[256] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

inline void click(HWND dialog, int id)
{
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
