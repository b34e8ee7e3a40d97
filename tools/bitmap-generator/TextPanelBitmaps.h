#pragma once

// The bitmaps of the text panel: its eight buttons, each a strip of two
// images as large as the button (normal, then pressed or chosen), and the
// palette of 8 x 4 swatches whose pixels the panel's clicks pick.

#include "tools/bitmap-generator/ToolPanelBitmaps.h"

#include <vector>

std::vector<DrawnBitmap> drawTextPanelBitmaps(const CaptionPainter& painter);
