#pragma once

// A memory DC with a compatible bitmap of its own selected, freed in reverse.

#include "platform/gdi/Gdi.h"

struct MemoryBitmap {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap;
    HGDIOBJ old;
    MemoryBitmap(int w, int h)
        : bitmap(CreateCompatibleBitmap(dc, w, h))
        , old(SelectObject(dc, bitmap))
    {
    }
    ~MemoryBitmap()
    {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    MemoryBitmap(const MemoryBitmap&) = delete;
    MemoryBitmap& operator=(const MemoryBitmap&) = delete;
};
