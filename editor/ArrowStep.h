#pragma once

// The one-pixel step of an arrow key, as the edit views move and size items.

#include "platform/ui/VirtualKeys.h"

// False, with dx and dy untouched, for a key that is no arrow.
inline bool arrowStep(unsigned key, int& dx, int& dy)
{
    switch (key) {
    case VK_LEFT:
        dx = -1;
        return true;
    case VK_UP:
        dy = -1;
        return true;
    case VK_RIGHT:
        dx = 1;
        return true;
    case VK_DOWN:
        dy = 1;
        return true;
    default:
        return false;
    }
}
