#pragma once

// Cursor resources: the cursor files that tools/cursor-generator draws,
// compiled into a table by CursorTable.cmake and numbered by their file's
// stem (150.cur), and the image that whoever shows a module's cursor draws.
// Every module's cursors are the ones compiled into the program. Any
// thread; the table is immutable.

#include "platform/base/WinTypes.h"
#include "platform/ui/CursorState.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct CursorResourceData {
    WORD id;
    std::span<const std::uint8_t> bytes; // the cursor file
};

// Every cursor resource, by number; the generated table defines it.
std::span<const CursorResourceData> cursorResources();

struct CursorImage {
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    std::vector<std::uint32_t> pixels; // 0xAARRGGBB, not premultiplied, top row first
};

// The first image of a cursor file of 32 bits a pixel without compression,
// its alpha taken from the AND mask where every colour alpha is 0; none for
// anything else, a short file or a hot spot outside the image.
std::optional<CursorImage> readCursorFile(std::span<const std::uint8_t> bytes);
// The image of a cursor that LoadCursorA gave for a module's resource; none
// for a standard cursor, a number no resource has, or one that does not read.
std::optional<CursorImage> cursorImage(HCURSOR cursor);
