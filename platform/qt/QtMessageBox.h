#pragma once

// Message boxes of a program with a window layer: MessageBoxA
// (platform/base/MessageBox.h) shown as a Qt message box, the handler that
// the Qt back end installs. Back end thread only.

#include "platform/base/WinTypes.h"

#include <string>

// Shows text under caption (both CP949, as plain text) with the buttons and
// icon of style over owner's window, application-modal, and returns the
// button chosen (IDOK, IDCANCEL, IDYES or IDNO). Meanwhile Qt's loop runs,
// and the window layer's messages with it.
int showQtMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT style);
