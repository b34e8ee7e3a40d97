#include "platform/gdi/GdiPaint.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiText.h"
#include "platform/gdi/PathRaster.h"
#include "platform/gdi/ShapePath.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>

namespace {

bool wide(const GdiPen& pen) { return pen.width > 1; }

// Where a wide pen's line runs for the pixels at integer coordinates. The
// rasterizer puts a line through the centres of the pixels at its
// coordinates, where a pen of an odd width is centred; an even one cannot be,
// and is moved half a pixel up and left, as GDI does.
double penOffset(const GdiPen& pen)
{
    return wide(pen) && static_cast<int>(pen.width) % 2 == 0 ? -0.5 : 0;
}

StrokeStyle strokeOf(const GdiPen& pen)
{
    StrokeStyle style;
    style.width = wide(pen) ? pen.width : 1;
    style.capAndJoin = pen.style & ~kPenStyleMask;
    return style;
}

// The pen's outline of a closed figure; a pen that draws inside the frame
// runs wide pens half their width inside the box instead.
DevicePath outlineOf(const GdiPen& pen, const std::vector<PathPoint>& figure)
{
    DevicePath path(1);
    path[0].points = figure;
    path[0].closed = true;
    const double o = penOffset(pen);
    for (PathPoint& p : path[0].points) {
        p.x += o;
        p.y += o;
    }
    return path;
}

// Draws a box shape: the figure made over the box whose right and bottom
// edges are left out, filled with the brush, then the pen's outline.
template<typename MakeFigure>
BOOL drawBoxShape(HDC dc, int left, int top, int right, int bottom, MakeFigure makeFigure)
{
    HDC__* d = liveDc(dc);
    if (!d)
        return FALSE;
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    auto raster = PathRaster::create();
    if (!raster)
        return FALSE;
    const GdiPen& pen = *d->state.pen;
    const bool hasPen = (pen.style & kPenStyleMask) != kPenNull;
    {
        DcPixels pixels(d);
        const double l = left, t = top, r = std::max(left, right - 1), b = std::max(top, bottom - 1);
        if (!d->state.brush->hollow) {
            DevicePath fill(1);
            fill[0].points = makeFigure(l, t, r, b);
            fill[0].closed = true;
            raster->fill(pixels.target(), fill, true, pixelOf(d->state.brush->color));
        }
        if (hasPen) {
            const int style = pen.style & kPenStyleMask;
            // Inside the frame, a wide pen's outer edges lie on the box's own
            // edges: its line runs half its width inside them, less the half
            // pixel to the pixel centres, and less the offset outlineOf adds.
            const bool inside = style == PS_INSIDEFRAME && wide(pen);
            const double in = pen.width / 2 - 0.5 - penOffset(pen), out = pen.width / 2 + 0.5 + penOffset(pen);
            const auto figure = inside ? makeFigure(l + in, t + in, r + 1 - out, b + 1 - out) : makeFigure(l, t, r, b);
            raster->stroke(pixels.target(), outlineOf(pen, figure), strokeOf(pen), pixelOf(pen.color));
        }
    }
    noteDrawn(d);
    return TRUE;
}

template<typename Object>
HGDIOBJ adopt(std::unique_ptr<Object> object)
{
    return object ? adoptGdiObject(std::move(object)) : nullptr;
}

constexpr int kDotOn = 3;
constexpr int kDotPeriod = 6;

// Whether a line goes through pixelLine instead of the path stroker: the
// one-pixel lines that the stroker cannot draw, dotted ones and XORed ones.
bool pixelLined(const HDC__& dc, const GdiPen& pen)
{
    return !wide(pen) && ((pen.style & kPenStyleMask) == PS_DOT || dc.state.rop2 == R2_XORPEN);
}

// Puts the pen on the pixels of one device line as the DC's raster
// operation and background mode say; phase counts the pixels of the dotted
// pattern drawn so far.
class PixelLine {
public:
    PixelLine(const HDC__& dc, const GdiPen& pen, const PixelTarget& target)
        : m_target(target)
        , m_pen(pixelOf(pen.color))
        , m_gap(pixelOf(dc.state.bkColor))
        , m_xor(dc.state.rop2 == R2_XORPEN)
        , m_dotted((pen.style & kPenStyleMask) == PS_DOT)
        , m_gapsDrawn(dc.state.bkMode == OPAQUE)
    {
    }

    // From a to b without b, the steps along the longer axis; the other
    // coordinate rounds half up. Only the steps inside the target are walked.
    void segment(POINT a, POINT b)
    {
        const long long dx = static_cast<long long>(b.x) - a.x, dy = static_cast<long long>(b.y) - a.y;
        const bool alongX = std::llabs(dx) >= std::llabs(dy);
        const long long n = std::max(std::llabs(dx), std::llabs(dy));
        const long long major0 = alongX ? a.x : a.y, minor0 = alongX ? a.y : a.x;
        const long long dMinor = alongX ? dy : dx;
        const int step = (alongX ? dx : dy) < 0 ? -1 : 1;
        const long long extent = alongX ? m_target.width : m_target.height;
        // The steps i with 0 <= major0 + step * i < extent.
        long long first = step > 0 ? -major0 : major0 - extent + 1;
        long long last = step > 0 ? extent - 1 - major0 : major0;
        first = std::max(first, 0LL);
        last = std::min(last, n - 1);
        for (long long i = first; i <= last; ++i) {
            const long long minor = minor0 + floorDiv(2 * i * dMinor + n, 2 * n);
            const long long major = major0 + step * i;
            put(alongX ? major : minor, alongX ? minor : major, m_phase + i);
        }
        m_phase += n;
    }

private:
    static long long floorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

    void put(long long x, long long y, long long phase)
    {
        if (x < 0 || y < 0 || x >= m_target.width || y >= m_target.height)
            return;
        const bool on = !m_dotted || phase % kDotPeriod < kDotOn;
        if (!on && !m_gapsDrawn)
            return;
        std::uint32_t& pixel = m_target.row(static_cast<int>(y))[x];
        const std::uint32_t colour = on ? m_pen : m_gap;
        pixel = m_xor ? (pixel ^ colour) : (pixel & 0xFF000000u) | colour;
    }

    const PixelTarget& m_target;
    std::uint32_t m_pen;
    std::uint32_t m_gap;
    bool m_xor;
    bool m_dotted;
    bool m_gapsDrawn;
    long long m_phase = 0;
};

// The lines from each point to the next with the DC's pen.
BOOL drawLines(HDC__* d, const POINT* points, std::size_t count)
{
    const GdiPen& pen = *d->state.pen;
    if ((pen.style & kPenStyleMask) == kPenNull)
        return TRUE;
    if (pixelLined(*d, pen)) {
        {
            DcPixels pixels(d);
            PixelLine line(*d, pen, pixels.target());
            for (std::size_t i = 1; i < count; ++i)
                line.segment(points[i - 1], points[i]);
        }
        noteDrawn(d);
        return TRUE;
    }
    auto raster = PathRaster::create();
    if (!raster)
        return FALSE;
    {
        DcPixels pixels(d);
        const double o = penOffset(pen);
        DevicePath line(1);
        for (std::size_t i = 0; i < count; ++i)
            line[0].points.push_back({ points[i].x + o, points[i].y + o, false });
        raster->stroke(pixels.target(), line, strokeOf(pen), pixelOf(pen.color));
    }
    noteDrawn(d);
    return TRUE;
}

} // namespace

HPEN CreatePen(int style, int width, COLORREF color)
{
    const bool dotted = style == PS_DOT && width <= 1;
    if (style != PS_SOLID && style != PS_NULL && style != PS_INSIDEFRAME && !dotted)
        return nullptr;
    auto pen = std::unique_ptr<GdiPen>(new (std::nothrow) GdiPen);
    if (!pen)
        return nullptr;
    pen->style = style;
    pen->width = std::max(width, 0);
    pen->color = color;
    return static_cast<HPEN>(adopt(std::move(pen)));
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    auto brush = std::unique_ptr<GdiBrush>(new (std::nothrow) GdiBrush);
    if (!brush)
        return nullptr;
    brush->color = color;
    return static_cast<HBRUSH>(adopt(std::move(brush)));
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    HDC__* d = liveDc(dc);
    GdiObject* o = liveGdiObject(brush);
    if (!d || !rect || !o || o->kind != GdiKind::Brush)
        return 0;
    const auto* b = static_cast<const GdiBrush*>(o);
    if (b->hollow)
        return 1;
    {
        DcPixels pixels(d);
        const PixelTarget& t = pixels.target();
        const int x0 = std::max<LONG>(rect->left, 0), x1 = std::min<LONG>(rect->right, t.width);
        const int y0 = std::max<LONG>(rect->top, 0), y1 = std::min<LONG>(rect->bottom, t.height);
        const std::uint32_t value = pixelOf(b->color);
        for (int y = y0; y < y1; ++y)
            std::fill(t.row(y) + x0, t.row(y) + std::max(x0, x1), value);
    }
    noteDrawn(d);
    return 1;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom)
{
    return drawBoxShape(dc, left, top, right, bottom, [](double l, double t, double r, double b) {
        return std::vector<PathPoint> { { l, t, false }, { r, t, false }, { r, b, false }, { l, b, false } };
    });
}

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height)
{
    return drawBoxShape(dc, left, top, right, bottom, [width, height](double l, double t, double r, double b) {
        std::vector<PathPoint> points;
        appendRoundRect(points, l, t, r, b, width, height);
        return points;
    });
}

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous)
{
    HDC__* d = liveDc(dc);
    if (!d)
        return FALSE;
    if (previous)
        *previous = d->state.position;
    d->state.position = POINT { x, y };
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y)
{
    HDC__* d = liveDc(dc);
    if (!d)
        return FALSE;
    const POINT ends[] = { d->state.position, POINT { x, y } };
    d->state.position = ends[1];
    return drawLines(d, ends, 2);
}

BOOL Polyline(HDC dc, const POINT* points, int count)
{
    HDC__* d = liveDc(dc);
    if (!d || !points || count < 2)
        return FALSE;
    return drawLines(d, points, static_cast<std::size_t>(count));
}

int SetROP2(HDC dc, int mode)
{
    HDC__* d = liveDc(dc);
    if (!d || (mode != R2_XORPEN && mode != R2_COPYPEN))
        return 0;
    return std::exchange(d->state.rop2, mode);
}

int GetROP2(HDC dc)
{
    HDC__* d = liveDc(dc);
    return d ? d->state.rop2 : 0;
}
