#pragma once

// Test fixture: a dialog procedure that writes each message of its dialog
// into the script handed to it as WM_INITDIALOG's value, and answers as the
// script says (0, leaving it to the dialog, for the rest); and window classes
// under the control class names that the templates name, logging into the
// current WindowLog. Window thread only.

#include "platform/ui/Dialog.h"
#include "tests/platform/ui/WindowLog.h"

#include <functional>
#include <map>
#include <vector>

struct DialogScript {
    std::vector<LoggedMessage> messages;
    std::map<UINT, std::function<INT_PTR(HWND dialog, WPARAM wParam, LPARAM lParam)>> answers;

    LPARAM param() { return reinterpret_cast<LPARAM>(this); }

    std::vector<LoggedMessage> only(UINT message) const
    {
        std::vector<LoggedMessage> out;
        for (const LoggedMessage& m : messages)
            if (m.message == message)
                out.push_back(m);
        return out;
    }

    static INT_PTR procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_INITDIALOG)
            SetWindowLongPtrA(dialog, GWLP_USERDATA, lParam);
        auto* script = reinterpret_cast<DialogScript*>(GetWindowLongPtrA(dialog, GWLP_USERDATA));
        if (!script)
            return 0;
        script->messages.push_back({ dialog, message, wParam, lParam });
        auto it = script->answers.find(message);
        return it == script->answers.end() ? 0 : it->second(dialog, wParam, lParam);
    }
};

// Registers a class of that name whose windows log into the current
// WindowLog, unless a class of that name is registered already.
inline void registerLoggingClass(const char* name)
{
    WNDCLASSA c {};
    c.lpfnWndProc = WindowLog::procedure;
    c.lpszClassName = name;
    RegisterClassA(&c);
}

// The classes of the controls that the dialog templates name.
inline void registerTemplateControlClasses()
{
    for (const char* name : { "BUTTON", "STATIC", "EDIT", "SysTabControl32" })
        registerLoggingClass(name);
}
