#pragma once

// The bitmaps of the effect dialog: its four titles (one a kind), its strip
// of two labels and its remove button, and the preview's sample photograph
// (304). Each a name and rows of 0xRRGGBB pixels, top row first.

#include "tools/bitmap-generator/ClipArtBitmaps.h"

std::vector<std::pair<std::string, BitmapRows>> drawEffectDialogBitmaps(const CaptionPainter& painter);
