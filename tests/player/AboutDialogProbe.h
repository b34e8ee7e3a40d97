#pragma once

// Reading and pressing the about dialog as a user would: its items' texts
// and visibility, its tabs, its buttons. Test code only.

#include "player/AboutDialog.h"

#include "platform/ui/ButtonControl.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/TabControl.h"
#include "platform/ui/WindowPlacement.h"

#include <set>
#include <string>

// Narrower than any tab: each is its text and 12 pixels wide.
inline constexpr int kPressStep = 4;

inline std::string itemText(HWND dialog, int id)
{
    char text[8192] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

inline bool shown(HWND dialog, int id)
{
    return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE;
}

// Presses along the tab row until tab index is selected; false when no
// press selects it.
inline bool selectTab(HWND dialog, int index)
{
    HWND tabs = GetDlgItem(dialog, AboutDialog::kTabs);
    RECT r {};
    GetClientRect(tabs, &r);
    for (int x = 0; x < r.right; x += kPressStep) {
        if (SendMessageA(tabs, TCM_GETCURSEL, 0, 0) == index)
            return true;
        SendMessageA(tabs, WM_LBUTTONDOWN, 0, MAKELPARAM(static_cast<WORD>(x), 6));
    }
    return SendMessageA(tabs, TCM_GETCURSEL, 0, 0) == index;
}

// The tabs a press along the row can select.
inline int tabCount(HWND dialog)
{
    HWND tabs = GetDlgItem(dialog, AboutDialog::kTabs);
    RECT r {};
    GetClientRect(tabs, &r);
    std::set<LRESULT> seen { SendMessageA(tabs, TCM_GETCURSEL, 0, 0) };
    for (int x = 0; x < r.right; x += kPressStep) {
        SendMessageA(tabs, WM_LBUTTONDOWN, 0, MAKELPARAM(static_cast<WORD>(x), 6));
        seen.insert(SendMessageA(tabs, TCM_GETCURSEL, 0, 0));
    }
    return static_cast<int>(seen.size());
}

inline void click(HWND dialog, int id)
{
    SendMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
