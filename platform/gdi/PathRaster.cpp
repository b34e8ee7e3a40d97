#include "platform/gdi/PathRaster.h"

#include "platform/base/CheckedMath.h"
#include "platform/gdi/DashPattern.h"
#include "platform/gdi/LineClip.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// Device coordinates are clamped to this many pixels either way; far beyond
// any target, and small enough for 26.6 values in FreeType's 32-bit cells.
constexpr double kCoordinateLimit = 1 << 20;

double clampCoordinate(double v)
{
    if (std::isnan(v))
        return 0;
    return std::clamp(v, -kCoordinateLimit, kCoordinateLimit);
}

// Device pixels to FreeType's 26.6 fixed point.
FT_Pos to26Dot6(double v) { return saturatingToInt(std::round(clampCoordinate(v) * 64.0)); }

// Pixels to 16.16 fixed point.
FT_Fixed to16Dot16(double v) { return saturatingToInt(std::round(v * 65536.0)); }

// FreeType's coverage is 0 to 255; half covered or more counts as inside,
// which is where the pixel centre lies for straight edges.
constexpr int kInsideCoverage = 128;

// Points of one stroker call; its output for them stays far below 32767 points.
constexpr std::size_t kStrokePiecePoints = 2000;

// The shortest segment handed to the stroker, in pixels.
constexpr double kMinStrokeSegment = 0.25;

// A run of touching spans on one row, followed for drop-out control.
struct PartialRun {
    int y = -1;
    int end = 0; // one past its last pixel
    int covered = 0; // the sum of its coverage
    int best = 0; // its most covered pixel
    int bestCoverage = 0;
    bool lit = false; // a pixel of it reached kInsideCoverage
};

struct SpanSink {
    const PixelTarget* target;
    std::uint32_t pixel;
    bool keepThin = false;
    PartialRun run;
};

void putPixels(const PixelTarget& t, int y, int x0, int x1, std::uint32_t pixel)
{
    if (y < 0 || y >= t.height)
        return;
    x0 = std::max(0, x0);
    x1 = std::min(t.width, x1);
    std::uint32_t* row = t.row(y);
    std::fill(row + x0, row + std::max(x0, x1), pixel);
}

// A run that holds half a pixel of area or more and lit none is a part
// thinner than a pixel between two centres: its most covered pixel is lit.
void endRun(SpanSink& sink)
{
    const PartialRun& r = sink.run;
    if (r.y >= 0 && !r.lit && r.covered >= kInsideCoverage)
        putPixels(*sink.target, r.y, r.best, r.best + 1, sink.pixel);
    sink.run = PartialRun {};
}

void followRun(SpanSink& sink, int y, const FT_Span& span)
{
    PartialRun& r = sink.run;
    if (y != r.y || span.x != r.end) {
        endRun(sink);
        r.y = y;
    }
    r.end = span.x + span.len;
    r.covered += span.coverage * span.len;
    r.lit = r.lit || span.coverage >= kInsideCoverage;
    if (span.coverage > r.bestCoverage) {
        r.bestCoverage = span.coverage;
        r.best = span.x;
    }
}

// A row may come in several calls; the run being followed carries over.
void paintSpans(int y, int count, const FT_Span* spans, void* user)
{
    auto* sink = static_cast<SpanSink*>(user);
    for (int i = 0; i < count; ++i) {
        if (sink->keepThin)
            followRun(*sink, y, spans[i]);
        if (spans[i].coverage >= kInsideCoverage)
            putPixels(*sink->target, y, spans[i].x, spans[i].x + spans[i].len, sink->pixel);
    }
}

FT_Vector vec(double x, double y) { return FT_Vector { to26Dot6(x), to26Dot6(y) }; }

// Flattens a cubic segment into points after p0 (p0 itself not included).
void flattenCubic(PathPoint p0, PathPoint c1, PathPoint c2, PathPoint p3, std::vector<PathPoint>& out)
{
    double len = std::hypot(c1.x - p0.x, c1.y - p0.y) + std::hypot(c2.x - c1.x, c2.y - c1.y)
        + std::hypot(p3.x - c2.x, p3.y - c2.y);
    int n = std::clamp(saturatingToInt(std::ceil(clampCoordinate(len) / 3.0)), 1, 128);
    for (int i = 1; i <= n; ++i) {
        double t = static_cast<double>(i) / n, u = 1 - t;
        double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        out.push_back({ a * p0.x + b * c1.x + c * c2.x + d * p3.x, a * p0.y + b * c1.y + c * c2.y + d * p3.y, false });
    }
}

// The figure as straight segments.
std::vector<PathPoint> flatten(const PathFigure& f)
{
    std::vector<PathPoint> out;
    const auto& p = f.points;
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (p[i].control && i + 2 < p.size() && !out.empty()) {
            flattenCubic(out.back(), p[i], p[i + 1], p[i + 2], out);
            i += 2;
        } else if (!p[i].control) {
            out.push_back(p[i]);
        }
    }
    if (f.closed && !out.empty())
        out.push_back(out.front());
    return out;
}

// Pixels that a drawing sequence may still draw; spent for good once a call asks for more than is left.
struct WorkBudget {
    std::uint64_t left = UINT64_MAX;
    bool exhausted = false;

    bool spend(std::uint64_t pixels)
    {
        if (exhausted || pixels > left) {
            exhausted = true;
            return false;
        }
        left -= pixels;
        return true;
    }
};

// One-pixel line from pixel to pixel, the last pixel left out as GDI does.
void drawThinSegment(const PixelTarget& t, PathPoint a, PathPoint b, std::uint32_t pixel, WorkBudget& budget)
{
    // Clipped a pixel beyond each side, so a cut line still runs through the
    // edge pixels as the whole line would.
    auto c = clipSegment({ a.x, a.y, b.x, b.y }, { -1, -1, static_cast<double>(t.width), static_cast<double>(t.height) });
    if (!c)
        return;
    bool clippedEnd = c->x1 != b.x || c->y1 != b.y;
    int ix0 = saturatingToInt(std::round(c->x0)), iy0 = saturatingToInt(std::round(c->y0));
    int ix1 = saturatingToInt(std::round(c->x1)), iy1 = saturatingToInt(std::round(c->y1));
    int dx = std::abs(ix1 - ix0), dy = -std::abs(iy1 - iy0);
    if (!budget.spend(static_cast<std::uint64_t>(std::max(dx, -dy)) + 1))
        return;
    int sx = ix0 < ix1 ? 1 : -1, sy = iy0 < iy1 ? 1 : -1;
    int err = dx + dy;
    while (true) {
        bool last = ix0 == ix1 && iy0 == iy1;
        if (last && !clippedEnd)
            break;
        if (ix0 >= 0 && iy0 >= 0 && ix0 < t.width && iy0 < t.height)
            t.row(iy0)[ix0] = pixel;
        if (last)
            break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            ix0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            iy0 += sy;
        }
    }
}

} // namespace

struct PathRaster::Impl {
    FT_Library library = nullptr;
    FT_Stroker stroker = nullptr;
    std::vector<FT_Vector> points;
    std::vector<char> tags;
    std::vector<short> contours;
    WorkBudget budget;

    ~Impl()
    {
        if (stroker)
            FT_Stroker_Done(stroker);
        if (library)
            FT_Done_FreeType(library);
    }

    void render(const PixelTarget& target, FT_Outline* outline, std::uint32_t pixel, bool keepThin = false)
    {
        FT_BBox box;
        FT_Outline_Get_CBox(outline, &box);
        long long x0 = std::max<long long>(0, box.xMin / 64 - 1), x1 = std::min<long long>(target.width, box.xMax / 64 + 1);
        long long y0 = std::max<long long>(0, box.yMin / 64 - 1), y1 = std::min<long long>(target.height, box.yMax / 64 + 1);
        std::uint64_t area = x1 > x0 && y1 > y0 ? static_cast<std::uint64_t>((x1 - x0) * (y1 - y0)) : 0;
        if (!budget.spend(area))
            return;
        SpanSink sink { &target, pixel, keepThin, {} };
        FT_Raster_Params params {};
        params.source = outline;
        params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
        params.gray_spans = paintSpans;
        params.user = &sink;
        params.clip_box = { 0, 0, target.width, target.height };
        FT_Outline_Render(library, outline, &params);
        endRun(sink);
    }

    // Strokes points [first, last] of a straight-segment line.
    void strokePiece(const PixelTarget& target, const std::vector<PathPoint>& line, std::size_t first, std::size_t last,
        bool closed, double radius, std::uint32_t pixel)
    {
        // A piece whose stroke cannot reach the target is left out.
        double minX = line[first].x, maxX = minX, minY = line[first].y, maxY = minY;
        for (std::size_t i = first; i <= last; ++i) {
            minX = std::min(minX, line[i].x);
            maxX = std::max(maxX, line[i].x);
            minY = std::min(minY, line[i].y);
            maxY = std::max(maxY, line[i].y);
        }
        double reach = radius * 2 + 2; // the miter can stick out past the radius
        if (!(maxX + reach >= 0 && minX - reach <= target.width && maxY + reach >= 0 && minY - reach <= target.height))
            return;
        // GDI puts a line through pixel centres: pixel x is the line at x + 0.5.
        auto at = [](const PathPoint& p) { return vec(p.x + 0.5, p.y + 0.5); };
        FT_Stroker_Rewind(stroker);
        FT_Vector start = at(line[first]);
        if (FT_Stroker_BeginSubPath(stroker, &start, closed ? 0 : 1) != 0)
            return;
        for (std::size_t i = first + 1; i <= last; ++i) {
            FT_Vector to = at(line[i]);
            FT_Stroker_LineTo(stroker, &to);
        }
        FT_Stroker_EndSubPath(stroker);
        FT_UInt nPoints = 0, nContours = 0;
        if (FT_Stroker_GetCounts(stroker, &nPoints, &nContours) != 0 || nPoints == 0)
            return;
        FT_Outline outline {};
        if (FT_Outline_New(library, nPoints, static_cast<FT_Int>(nContours), &outline) != 0)
            return;
        outline.n_points = 0;
        outline.n_contours = 0;
        FT_Stroker_Export(stroker, &outline);
        render(target, &outline, pixel);
        FT_Outline_Done(library, &outline);
    }

    void setStroker(const StrokeStyle& style, double radius)
    {
        FT_Stroker_LineCap cap = FT_STROKER_LINECAP_ROUND;
        if ((style.capAndJoin & kPenEndCapMask) == kPenEndCapSquare)
            cap = FT_STROKER_LINECAP_SQUARE;
        else if ((style.capAndJoin & kPenEndCapMask) == kPenEndCapFlat)
            cap = FT_STROKER_LINECAP_BUTT;
        FT_Stroker_LineJoin join = FT_STROKER_LINEJOIN_ROUND;
        if ((style.capAndJoin & kPenJoinMask) == kPenJoinBevel)
            join = FT_STROKER_LINEJOIN_BEVEL;
        else if ((style.capAndJoin & kPenJoinMask) == kPenJoinMiter)
            join = FT_STROKER_LINEJOIN_MITER_FIXED;
        FT_Stroker_Set(stroker, to26Dot6(radius), cap, join, to16Dot16(std::clamp(style.miterLimit, 1.0, 100.0)));
    }

    void strokeThin(const PixelTarget& target, const std::vector<PathPoint>& line, std::uint32_t pixel)
    {
        for (std::size_t i = 1; i < line.size(); ++i)
            drawThinSegment(target, line[i - 1], line[i], pixel, budget);
    }

    // A line of straight segments (its closing segment left to closed) under the stroker.
    void strokeWide(const PixelTarget& target, const std::vector<PathPoint>& flat, bool closed, double radius,
        std::uint32_t pixel)
    {
        // The stroker gets straight segments of a quarter pixel or more: it
        // does not survive segments of (almost) no length under a wide pen.
        // Their length is measured where the points are held to the
        // coordinate limit (a pixel inside it, for the half pixel added).
        const double limit = kCoordinateLimit - 1;
        std::vector<PathPoint> line;
        for (const PathPoint& q : flat) {
            const PathPoint p { std::clamp(clampCoordinate(q.x), -limit, limit),
                std::clamp(clampCoordinate(q.y), -limit, limit), false };
            if (!line.empty() && std::hypot(p.x - line.back().x, p.y - line.back().y) < kMinStrokeSegment) {
                if (line.size() > 1)
                    line.back() = p;
                continue;
            }
            line.push_back(p);
        }
        if (closed && line.size() > 1
            && std::hypot(line.back().x - line.front().x, line.back().y - line.front().y) < kMinStrokeSegment)
            line.pop_back();
        if (line.size() < 2)
            return;
        // Long lines go to the stroker in pieces, so that no outline it
        // returns passes FreeType's point limit.
        std::size_t n = line.size();
        for (std::size_t first = 0; first + 1 < n;) {
            std::size_t last = std::min(n - 1, first + kStrokePiecePoints);
            bool whole = first == 0 && last == n - 1;
            strokePiece(target, line, first, last, whole && closed, radius, pixel);
            first = last;
        }
    }
};

std::size_t pathPointCount(const DevicePath& path)
{
    std::size_t n = 0;
    for (const PathFigure& f : path)
        n += f.points.size();
    return n;
}

std::unique_ptr<PathRaster> PathRaster::create()
{
    std::unique_ptr<PathRaster> r(new (std::nothrow) PathRaster);
    if (!r)
        return nullptr;
    r->m_impl.reset(new (std::nothrow) Impl);
    if (!r->m_impl || FT_Init_FreeType(&r->m_impl->library) != 0)
        return nullptr;
    if (FT_Stroker_New(r->m_impl->library, &r->m_impl->stroker) != 0)
        return nullptr;
    return r;
}

PathRaster::~PathRaster() = default;

void PathRaster::fill(const PixelTarget& target, const DevicePath& path, bool winding, std::uint32_t pixel)
{
    fillPath(target, path, winding, pixel, false);
}

void PathRaster::fillGlyph(const PixelTarget& target, const DevicePath& path, std::uint32_t pixel)
{
    fillPath(target, path, true, pixel, true);
}

void PathRaster::fillPath(const PixelTarget& target, const DevicePath& path, bool winding, std::uint32_t pixel,
    bool keepThin)
{
    if (!target.top || pathPointCount(path) > kMaxPathPoints)
        return;
    Impl& m = *m_impl;
    m.points.clear();
    m.tags.clear();
    m.contours.clear();
    for (const PathFigure& f : path) {
        // A figure that ends inside a Bezier segment is cut back to its last end point.
        std::size_t n = f.points.size();
        while (n > 0 && f.points[n - 1].control)
            --n;
        if (n < 3 || f.points[0].control)
            continue;
        for (std::size_t i = 0; i < n; ++i) {
            m.points.push_back(vec(f.points[i].x, f.points[i].y));
            m.tags.push_back(f.points[i].control ? FT_CURVE_TAG_CUBIC : FT_CURVE_TAG_ON);
        }
        m.contours.push_back(static_cast<short>(m.points.size() - 1));
    }
    if (m.contours.empty())
        return;
    FT_Outline outline {};
    outline.n_points = static_cast<short>(m.points.size());
    outline.n_contours = static_cast<short>(m.contours.size());
    outline.points = m.points.data();
    outline.tags = m.tags.data();
    outline.contours = m.contours.data();
    outline.flags = winding ? 0 : FT_OUTLINE_EVEN_ODD_FILL;
    m.render(target, &outline, pixel, keepThin);
}

void PathRaster::stroke(const PixelTarget& target, const DevicePath& path, const StrokeStyle& style, std::uint32_t pixel)
{
    if (!target.top || pathPointCount(path) > kMaxPathPoints)
        return;
    Impl& m = *m_impl;
    const bool thin = !(style.width > 1.5);
    const double radius = thin ? 0.5 : std::min(style.width, kCoordinateLimit) / 2;
    if (!thin)
        m.setStroker(style, radius);
    // Dashes are cut only where they can reach the target, a pen's width
    // around it; so that a wide pen does not cut more dashes than a narrow
    // one, a pattern finer than a sixteenth of its width is drawn solid.
    const auto dashes = style.dashes.empty() ? std::nullopt : DashPattern::make(style.dashes, style.width / 16);
    const double reach = radius * 2 + 2;
    const ClipBox window { -reach, -reach, target.width + reach, target.height + reach };
    std::vector<std::vector<PathPoint>> pieces;
    for (const PathFigure& f : path) {
        if (m.budget.exhausted)
            return;
        if (!dashes) {
            if (thin) {
                m.strokeThin(target, flatten(f), pixel);
            } else {
                PathFigure open = f;
                open.closed = false;
                m.strokeWide(target, flatten(open), f.closed, radius, pixel);
            }
            continue;
        }
        pieces.clear();
        dashes->cut(flatten(f), window, pieces);
        for (const auto& piece : pieces) {
            if (thin)
                m.strokeThin(target, piece, pixel);
            else
                m.strokeWide(target, piece, false, radius, pixel);
        }
    }
}

void PathRaster::setWorkLimit(std::uint64_t pixels) { m_impl->budget = WorkBudget { pixels }; }

bool PathRaster::spend(std::uint64_t pixels) { return m_impl->budget.spend(pixels); }

bool PathRaster::exhausted() const { return m_impl->budget.exhausted; }
