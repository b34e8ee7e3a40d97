#pragma once

// Test fixture: a memory DC with a font of its own selected, freed in reverse.

#include "platform/gdi/FontFace.h"
#include "platform/gdi/GdiFont.h"
#include "platform/gdi/GdiObjects.h"

// face is CP949.
inline HFONT makeFont(const char* face, int height, int weight = FW_NORMAL, bool italic = false)
{
    return CreateFontA(height, 0, 0, 0, weight, italic, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
}

struct FontDc {
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font;
    HGDIOBJ old;
    explicit FontDc(HFONT f)
        : font(f)
        , old(SelectObject(dc, f))
    {
    }
    ~FontDc()
    {
        SelectObject(dc, old);
        DeleteObject(font);
        DeleteDC(dc);
    }
    FontDc(const FontDc&) = delete;
    FontDc& operator=(const FontDc&) = delete;

    const FontFace& face() const { return *static_cast<GdiFont*>(static_cast<HGDIOBJ>(font))->face; }
};
