#pragma once

// The Qt widget that shows a top-level window of the window layer, for the
// host program and tests that talk to Qt themselves. Back end thread only.

#include "platform/base/WinTypes.h"

class QWidget;

// Null when the window is no shown top-level window of the running back end.
QWidget* windowWidget(HWND window);
// The widget of the top-level window that window lies in (or is); null as above.
QWidget* topLevelWidgetOf(HWND window);
