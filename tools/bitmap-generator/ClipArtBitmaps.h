#pragma once

// The bitmaps of the clip-art property dialog and the image-effect panel:
// the dialog's title, its strip of nine labels and its change button, the
// panel's two buttons and its state icon. Each a name and rows of 0xRRGGBB
// pixels, top row first.

#include "tools/bitmap-generator/CaptionPainter.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using BitmapRows = std::vector<std::vector<std::uint32_t>>;

std::vector<std::pair<std::string, BitmapRows>> drawClipArtBitmaps(const CaptionPainter& painter);

// Rows of width x height in one colour, and a filled box in them (right and
// bottom exclusive); for the other dialogs' bitmaps too.
BitmapRows filledRows(int width, int height, std::uint32_t colour);
void box(BitmapRows& rows, int left, int top, int right, int bottom, std::uint32_t colour);
