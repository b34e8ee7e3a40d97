/*
 * Parses polygon records into the point, tag and contour arrays that FreeType reads. convert
 * clears the counts and walks the polygons; each one adds its mapped start point, then the points
 * of its curve records, and closes by noting its last point's index. Points stay in 16.16 until
 * add rounds them to 26.6 and widens the control box. allocate must have succeeded before convert,
 * and outline then describes the filled buffers without copying them.
 */
#include "engine/graphics/raster/GlyphOutline.h"

#include "platform/base/ByteReader.h"
#include "platform/gdi/FreeTypeFixed.h"
#include "platform/gdi/GdiFont.h"

#include <algorithm>
#include <new>
#include <optional>

namespace {

// Size, type, x and y, four bytes each; a polygon's size counts this header as well.
constexpr std::size_t kPolygonHeaderBytes = 16;
constexpr std::size_t kPointBytes = 8;

// The sum is taken in 64 bits so that two large coordinates cannot overflow; the shift rounds
// down, so -3 and 0 give -2.
std::int32_t halfway(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>((std::int64_t { a } + b) >> 1);
}

} // namespace

bool GlyphOutline::allocate()
{
    try {
        m_points.resize(kMaxPoints);
        m_tags.resize(kMaxPoints);
        m_contours.resize(kMaxContours);
        m_mapped.resize(2 * static_cast<std::size_t>(kMaxPoints));
    } catch (const std::bad_alloc&) {
        // m_points may already have been resized when a later buffer fails, and allocated() looks
        // at m_points alone, so everything is emptied again.
        release();
        return false;
    }
    m_pointCount = m_contourCount = 0;
    return true;
}

void GlyphOutline::release()
{
    m_points = {};
    m_tags = {};
    m_contours = {};
    m_mapped = {};
    m_pointCount = m_contourCount = 0;
}

GlyphOutline::Point GlyphOutline::map(const Matrix4& M, std::int32_t x, std::int32_t y)
{
    const std::int32_t in[2] = { x, y };
    Point out;
    Matrix4::transformFixed(&M, out.xy, in);
    return out;
}

bool GlyphOutline::add(Point p, bool onCurve)
{
    if (m_pointCount >= kMaxPoints)
        return false;
    const auto i = static_cast<std::size_t>(m_pointCount++);
    const FT_Vector v { fixedTo26Dot6(p.xy[0]), fixedTo26Dot6(p.xy[1]) };
    m_points[i] = v;
    m_tags[i] = onCurve ? FT_CURVE_TAG_ON : FT_CURVE_TAG_CONIC;
    // The box still holds the previous outline's extent, so the first point has to restart it.
    if (i == 0)
        m_box = { v.x, v.y, v.x, v.y };
    m_box = { std::min(m_box.xMin, v.x), std::min(m_box.yMin, v.y), std::max(m_box.xMax, v.x),
        std::max(m_box.yMax, v.y) };
    return true;
}

// A line record: every point on the curve. A spline record of n points:
// points 0 to n - 2 are control points with the on-curve point halfway
// between each two of them (of the mapped points, in 16.16), point n - 1 is
// on the curve. Other kinds add nothing.
bool GlyphOutline::readCurve(ByteReader& in, const Matrix4& M)
{
    const auto kind = in.u16le();
    const auto count = in.u16le();
    if (!kind || !count || *count == 0 || (*kind == TT_PRIM_QSPLINE && *count < 2))
        return false;
    // The points are consumed before the kind is examined, so a record of another kind is stepped
    // over whole.
    const auto bytes = in.bytes(kPointBytes * *count);
    if (!bytes)
        return false;
    if (*kind != TT_PRIM_LINE && *kind != TT_PRIM_QSPLINE)
        return true;
    // Every record adds at least its own points.
    const int n = *count;
    // This also bounds the writes to m_mapped, which holds kMaxPoints pairs. A spline grows beyond
    // n, to 2n - 2 points (4 become 6), and add checks those extra ones.
    if (n > kMaxPoints - m_pointCount)
        return false;
    ByteReader points(*bytes);
    std::int32_t* mapped = m_mapped.data();
    for (int k = 0; k < 2 * n; ++k)
        mapped[k] = *points.i32le();
    // Mapped in place: the same buffer is source and destination.
    Matrix4::transformFixedPoints(&M, mapped, mapped, n);
    const bool spline = *kind == TT_PRIM_QSPLINE;
    for (int j = 0; j < n; ++j) {
        const Point p { { mapped[2 * j], mapped[2 * j + 1] } };
        const bool control = spline && j + 1 < n;
        // The first control point gets no halfway point, because the point before it, the
        // polygon's start or the last record's end, is already on the curve.
        if (control && j > 0) {
            const Point on { { halfway(mapped[2 * j - 2], p.xy[0]), halfway(mapped[2 * j - 1], p.xy[1]) } };
            if (!add(on, true))
                return false;
        }
        if (!add(p, !control))
            return false;
    }
    return true;
}

bool GlyphOutline::readPolygon(ByteReader& in, const Matrix4& M)
{
    const auto size = in.u32le();
    const auto type = in.u32le();
    const auto x = in.i32le();
    const auto y = in.i32le();
    // A size below the header must be refused before the subtraction, which is unsigned and would
    // wrap to a huge length.
    if (!size || !type || !x || !y || *size < kPolygonHeaderBytes || m_contourCount >= kMaxContours)
        return false;
    // Curve records are read from a reader limited to this polygon, so none can run into the next
    // one.
    auto body = in.sub(*size - kPolygonHeaderBytes);
    if (!body || !add(map(M, *x, *y), true))
        return false;
    while (!body->atEnd())
        if (!readCurve(*body, M))
            return false;
    // FreeType wants the index of a contour's last point, not a count: a first polygon of 5 points
    // stores 4.
    m_contours[static_cast<std::size_t>(m_contourCount++)] = static_cast<ContourEnd>(m_pointCount - 1);
    return true;
}

bool GlyphOutline::convert(std::span<const std::uint8_t> records, const Matrix4& M)
{
    // Cleared before the first refusal, so a failed call cannot leave the previous glyph's points
    // in place. Empty records succeed with no points.
    m_pointCount = m_contourCount = 0;
    if (!allocated())
        return false;
    ByteReader in(records);
    while (!in.atEnd())
        if (!readPolygon(in, M)) {
            m_pointCount = m_contourCount = 0;
            return false;
        }
    return true;
}

FT_Outline* GlyphOutline::outline()
{
    m_outline = {};
    m_outline.n_contours = static_cast<decltype(m_outline.n_contours)>(m_contourCount);
    m_outline.n_points = static_cast<decltype(m_outline.n_points)>(m_pointCount);
    m_outline.points = m_points.data();
    m_outline.tags = m_tags.data();
    m_outline.contours = m_contours.data();
    m_outline.flags = 0;
    return &m_outline;
}
