#pragma once

// The file dialog of album packages that the player shows: the debug open
// and the about dialog's save, filtered to ".kvz" files, with "kvz" as the
// default extension. Window thread.

#include "platform/ui/Window.h"

#include <string>

// Asks for a package to open (save false) or to save to (save true, where
// a file that exists is replaced only when the user says so); false when
// the user cancels. path receives the CP949 path chosen.
bool choosePackageFile(HWND owner, bool save, std::string& path);
