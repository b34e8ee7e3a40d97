#pragma once

// The objects behind GDI handles and the process-wide handle table. Internal
// to the layer. A handle is the address of its object; the table tells live
// handles from stale or foreign ones.

#include "platform/gdi/Gdi.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

enum class GdiKind { Bitmap, Pen, Brush };

struct GdiObject {
    explicit GdiObject(GdiKind k)
        : kind(k)
    {
    }
    virtual ~GdiObject() = default;
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    GdiKind kind;
    bool stock = false;
    int references = 0; // selections in DC states, current or saved
};

// Rows of 32-bit pixels seen from the top: row y starts at top + y * stride
// (stride is negative for bottom-up storage). Borrows its owner's pixels.
struct PixelTarget {
    std::uint8_t* top = nullptr;
    std::ptrdiff_t stride = 0;
    int width = 0;
    int height = 0;

    std::uint32_t* row(int y) const { return reinterpret_cast<std::uint32_t*>(top + y * stride); }
};

struct GdiBitmap : GdiObject {
    GdiBitmap()
        : GdiObject(GdiKind::Bitmap)
    {
    }
    int width = 0;
    int height = 0;
    bool bottomUp = false;
    std::unique_ptr<std::uint32_t[]> pixels; // width * height, rows in storage order
    HDC selectedInto = nullptr;

    PixelTarget target() const;
};

// Pen styles as the metafile records and CreatePen carry them.
constexpr int kPenStyleMask = 0xF;
constexpr int kPenNull = 5;
constexpr int kPenEndCapMask = 0xF00;
constexpr int kPenEndCapSquare = 0x100;
constexpr int kPenEndCapFlat = 0x200;
constexpr int kPenJoinMask = 0xF000;
constexpr int kPenJoinBevel = 0x1000;
constexpr int kPenJoinMiter = 0x2000;
constexpr int kPenGeometric = 0x10000;

struct GdiPen : GdiObject {
    GdiPen()
        : GdiObject(GdiKind::Pen)
    {
    }
    int style = 0;
    double width = 0; // logical units; 0 is one device pixel
    COLORREF color = 0;
};

struct GdiBrush : GdiObject {
    GdiBrush()
        : GdiObject(GdiKind::Brush)
    {
    }
    bool hollow = false;
    COLORREF color = 0;
};

// Selected objects of a DC; what SaveDC keeps.
struct DcState {
    GdiBitmap* bitmap = nullptr;
    GdiPen* pen = nullptr;
    GdiBrush* brush = nullptr;
};

struct HDC__ {
    HWND window = nullptr; // the screen DC's window; null for a memory DC
    bool memory = false;
    DcState state;
    std::vector<DcState> saved;
};

enum class GdiHandleKind { Object, Dc, Metafile };

// Adds to or removes from the handle table.
void registerGdiHandle(const void* handle, GdiHandleKind kind);
void unregisterGdiHandle(const void* handle);
bool liveGdiHandle(const void* handle, GdiHandleKind kind);
GdiObject* liveGdiObject(HGDIOBJ handle);
HDC__* liveDc(HDC dc);

// Makes an object known to the table and gives it to the caller as a handle.
HGDIOBJ adoptGdiObject(std::unique_ptr<GdiObject> object);

// What the DC draws into; empty for a DC without pixels (the screen here).
PixelTarget dcTarget(HDC__* dc);

// The 0x00RRGGBB pixel of blue, green and red bytes.
inline std::uint32_t pixelFromBgr(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8)
        | (static_cast<std::uint32_t>(p[2]) << 16);
}

// The 0x00RRGGBB pixel that GDI stores for a colour.
inline std::uint32_t pixelOf(COLORREF c)
{
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
