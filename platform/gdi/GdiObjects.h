#pragma once

// The objects behind GDI handles and the process-wide handle table. Internal
// to the layer. A handle is the address of its object, but for windows (see
// registerWindow); the table tells live handles from stale or foreign ones.

#include "platform/gdi/Gdi.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

enum class GdiKind { Bitmap, Pen, Brush, Font };

class FontFace;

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
    int references = 0; // selections in DC states, current or saved; stock objects stay at 0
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
    bool isSection = false; // made by CreateDIBSection: the caller holds its pixels too
    std::unique_ptr<std::uint32_t[]> pixels; // width * height, rows in storage order
    HDC selectedInto = nullptr;

    PixelTarget target() const;
};

// A cleared bitmap within the layer's size caps, or null.
std::unique_ptr<GdiBitmap> newGdiBitmap(int width, int height, bool bottomUp);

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

// A font at its pixel size; the face is never null.
struct GdiFont : GdiObject {
    GdiFont();
    ~GdiFont() override;
    std::unique_ptr<FontFace> face;
};

// The font of a DC that has none selected: the Korean font at the default
// size, a stock object made on first use; null when no font can be opened.
GdiFont* stockDefaultFont();

// Selected objects and drawing attributes of a DC; what SaveDC keeps.
struct DcState {
    GdiBitmap* bitmap = nullptr;
    GdiPen* pen = nullptr;
    GdiBrush* brush = nullptr;
    GdiFont* font = nullptr; // null: the stock default font
    COLORREF textColor = 0;
    COLORREF bkColor = 0x00FFFFFF;
    int bkMode = 2; // OPAQUE (GdiText.h)
    int rop2 = 13; // R2_COPYPEN (GdiPaint.h)
    POINT position {}; // the current position of MoveToEx and LineTo
};

struct HDC__ {
    HWND window = nullptr; // the screen DC's window; null for a memory DC
    bool memory = false;
    DcState state;
    std::vector<DcState> saved;
};

// A drawing window: its framebuffer, replaced on resize, and its update
// rectangle, both guarded by lock.
struct DrawingWindow {
    std::mutex lock;
    std::unique_ptr<GdiBitmap> framebuffer;
    bool invalid = false;
    bool erase = false; // an invalidation asked for the background to be erased
    bool drawn = false; // pixels changed through a DC since the last look
    RECT update {};
};

// Tells the observer (FramebufferWindow.h) of pixels drawn through dc when
// it is a window's DC. Called after the drawing, with no window lock held.
void noteDrawn(HDC__* dc);

enum class GdiHandleKind { Object, Dc, Metafile };

// Adds to or removes from the handle table; false, with nothing added, when
// the table cannot grow (the caller frees what it made and fails).
bool registerGdiHandle(const void* handle, GdiHandleKind kind);
void unregisterGdiHandle(const void* handle);
bool liveGdiHandle(const void* handle, GdiHandleKind kind);
GdiObject* liveGdiObject(HGDIOBJ handle);
HDC__* liveDc(HDC dc);

// Window handles are numbers never given out twice, so a stale handle reaches
// no later window. A window lives while the table or a caller holds it: take
// it with liveWindow before locking it, never under the table's lock.
HWND registerWindow(std::shared_ptr<DrawingWindow> window);
// Takes the window out of the table; null when the handle is not live.
std::shared_ptr<DrawingWindow> unregisterWindow(HWND window);
// The live drawing window behind a handle, or null.
std::shared_ptr<DrawingWindow> liveWindow(HWND window);

// Makes an object known to the table and gives it to the caller as a handle.
HGDIOBJ adoptGdiObject(std::unique_ptr<GdiObject> object);

// What a memory DC draws into; empty for a DC without pixels (the screen) and
// for a window DC (see DcPixels).
PixelTarget dcTarget(HDC__* dc);

// What a DC draws into for as long as this object lives: a window DC holds
// its window's lock, so the framebuffer cannot be replaced under a copy.
class DcPixels {
public:
    // lockWindow false: the caller holds the window's lock already.
    explicit DcPixels(HDC__* dc, bool lockWindow = true);
    DcPixels(const DcPixels&) = delete;
    DcPixels& operator=(const DcPixels&) = delete;

    const PixelTarget& target() const { return m_target; }

private:
    std::shared_ptr<DrawingWindow> m_window; // outlives m_lock
    std::unique_lock<std::mutex> m_lock;
    PixelTarget m_target;
};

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
