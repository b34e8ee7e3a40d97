#pragma once

// The Qt font that shows text as a font of the window layer draws it: the
// same installed family at the same pixel size. Back end thread only.

#include "platform/gdi/GdiFont.h"

#include <QFont>

// Null is the window layer's default font.
QFont qtFontOf(HFONT font);
