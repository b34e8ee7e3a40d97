#pragma once

// Where the next new text box goes: from (40, 20) down and right by 10 each
// time, and back to (40, 20) once x passes 240 or y passes 150. One position
// for the process, shared by every editor control; window thread.

#include "platform/gdi/Gdi.h"

class TextBoxCascade {
public:
    static TextBoxCascade& instance();

    // The position for this box; the next one moves on.
    POINT take();

private:
    int m_x = 40;
    int m_y = 20;
};
