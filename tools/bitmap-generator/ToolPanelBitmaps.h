#pragma once

// The bitmaps of the editor's tool panels and the text-box dialog: the four
// tool buttons, the photo panel's eight buttons, and the dialog's title and
// caption strip. Rows of 0xRRGGBB pixels, top row first.

#include "tools/bitmap-generator/CaptionPainter.h"

#include <cstdint>
#include <string>
#include <vector>

struct DrawnBitmap {
    std::string name;
    std::vector<std::vector<std::uint32_t>> rows;
};

std::vector<DrawnBitmap> drawToolPanelBitmaps(const CaptionPainter& painter);
