#pragma once

// The top-level window of a host page (vuzo-player's, vuzo-editor's), which
// the window system shows: a window of a class of the page's own, with a
// caption. Window thread.

#include "platform/ui/Window.h"

// A hidden window of class className (registered with the default
// procedure on first use) titled title, width x height at the screen's top
// left; closing it destroys it. Null when it cannot be made.
HWND createPageWindow(const char* className, const char* title, int width, int height);
