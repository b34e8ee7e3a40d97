#pragma once

// Test fixture: a top-down 32-bit DIB section selected into a memory DC,
// cleared to black, that metafiles are played onto.

#include "platform/gdi/EnhMetaFile.h"
#include "platform/gdi/Gdi.h"

#include <cstdint>
#include <vector>

struct EmfCanvas {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap;
    HGDIOBJ old;
    std::uint32_t* bits = nullptr;
    int width;
    int height;

    EmfCanvas(int w, int h)
        : width(w)
        , height(h)
    {
        BITMAPINFO info {};
        info.bmiHeader = { sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0 };
        void* p = nullptr;
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &p, nullptr, 0);
        bits = static_cast<std::uint32_t*>(p);
        old = SelectObject(dc, bitmap);
    }
    ~EmfCanvas()
    {
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    EmfCanvas(const EmfCanvas&) = delete;
    EmfCanvas& operator=(const EmfCanvas&) = delete;

    std::uint32_t at(int x, int y) const { return bits[y * width + x]; }
    std::vector<std::uint32_t> pixels() const { return { bits, bits + width * height }; }

    // Plays the metafile over the whole canvas; false when it does not load or play.
    bool play(const std::vector<std::uint8_t>& bytes)
    {
        HENHMETAFILE m = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
        RECT r { 0, 0, width, height };
        const bool played = m && PlayEnhMetaFile(dc, m, &r);
        DeleteEnhMetaFile(m);
        return played;
    }
};
