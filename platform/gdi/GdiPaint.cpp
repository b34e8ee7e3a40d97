#include "platform/gdi/GdiPaint.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PathRaster.h"
#include "platform/gdi/ShapePath.h"

#include <algorithm>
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

} // namespace

HPEN CreatePen(int style, int width, COLORREF color)
{
    if (style != PS_SOLID && style != PS_NULL && style != PS_INSIDEFRAME)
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
    const POINT from = d->state.position;
    d->state.position = POINT { x, y };
    const GdiPen& pen = *d->state.pen;
    if ((pen.style & kPenStyleMask) == kPenNull)
        return TRUE;
    auto raster = PathRaster::create();
    if (!raster)
        return FALSE;
    {
        DcPixels pixels(d);
        const double o = penOffset(pen);
        DevicePath line(1);
        line[0].points = { { from.x + o, from.y + o, false }, { x + o, y + o, false } };
        raster->stroke(pixels.target(), line, strokeOf(pen), pixelOf(pen.color));
    }
    noteDrawn(d);
    return TRUE;
}
