#pragma once

// The text panel's recent colours as the eyedropper fills them: the panel
// arms the canvas with them, and the canvas's next left click pushes the
// colour under the pointer and repaints them. Window thread.

#include "platform/gdi/Gdi.h"

class ColourPick {
public:
    virtual ~ColourPick() = default;
    virtual void pushColour(COLORREF colour) = 0;
    // dc is a DC of the control's window, where the colours are shown.
    virtual void repaint(HDC dc) = 0;
};
