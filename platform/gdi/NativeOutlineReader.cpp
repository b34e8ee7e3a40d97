/*
 * Turns native outline bytes into path figures, with a ByteReader bounding the input and a
 * FigureBuilder mapping and storing the points. Each polygon is read inside a reader cut to its
 * stated size, and each curve inside one cut to its point count. The inner functions may leave a
 * half-built figure when they fail, because appendNativeOutline then cuts the path back to its
 * former length.
 */
#include "platform/gdi/NativeOutlineReader.h"

#include "platform/base/ByteReader.h"
#include "platform/gdi/GdiFont.h"

namespace {

constexpr std::size_t kPolygonHeaderBytes = 16;
constexpr std::size_t kPointBytes = 8;

struct Point2 {
    double x, y;
};

// A 16.16 point in pixels.
Point2 readPoint(ByteReader& r)
{
    // Both reads are dereferenced untested, so the caller must have made sure that 8 bytes remain.
    const std::int32_t x = *r.i32le(), y = *r.i32le();
    return { x / 65536.0, y / 65536.0 };
}

class FigureBuilder {
public:
    FigureBuilder(const Affine& map, PathFigure& figure)
        : m_map(map)
        , m_figure(figure)
    {
    }
    void start(Point2 p)
    {
        m_figure.closed = true;
        on(p);
    }
    void on(Point2 p)
    {
        m_figure.points.push_back(m_map.apply(p.x, p.y));
        // Kept unmapped, since quadratic does its arithmetic in outline coordinates and maps the
        // results.
        m_current = p;
    }
    // The quadratic from the current point through control q to end, as its cubic.
    void quadratic(Point2 q, Point2 end)
    {
        const Point2 p = m_current;
        m_figure.points.push_back(m_map.apply(p.x + 2.0 / 3 * (q.x - p.x), p.y + 2.0 / 3 * (q.y - p.y), true));
        m_figure.points.push_back(m_map.apply(end.x + 2.0 / 3 * (q.x - end.x), end.y + 2.0 / 3 * (q.y - end.y), true));
        on(end);
    }

private:
    const Affine& m_map;
    PathFigure& m_figure;
    Point2 m_current {};
};

// A spline of n points: n - 1 controls, with the on-curve point halfway
// between each two of them, and its end.
bool readCurve(ByteReader& in, FigureBuilder& figure)
{
    const auto kind = in.u16le(), count = in.u16le();
    if (!kind || !count || *count == 0 || (*kind == TT_PRIM_QSPLINE && *count < 2))
        return false;
    auto points = in.sub(kPointBytes * *count);
    if (!points)
        return false;
    if (*kind == TT_PRIM_LINE) {
        for (int i = 0; i < *count; ++i)
            figure.on(readPoint(*points));
    } else if (*kind == TT_PRIM_QSPLINE) {
        Point2 control = readPoint(*points);
        for (int i = 1; i < *count; ++i) {
            const Point2 next = readPoint(*points);
            const bool last = i + 1 == *count;
            // Controls A and B with end E give two pieces: A to the midpoint of A and B, then B to
            // E.
            figure.quadratic(control, last ? next : Point2 { (control.x + next.x) / 2, (control.y + next.y) / 2 });
            control = next;
        }
    }
    return true;
}

bool readPolygon(ByteReader& in, const Affine& map, DevicePath& path)
{
    const auto size = in.u32le();
    if (!size || *size < kPolygonHeaderBytes || !in.skip(4)) // the type
        return false;
    // The size counts from the polygon's first byte, and 8 bytes are already read. The least size,
    // 16, leaves 8: just the start point.
    auto body = in.sub(*size - 8);
    if (!body)
        return false;
    const Point2 start = readPoint(*body);
    // The builder holds a reference into path, so path must not grow until this polygon is done.
    FigureBuilder figure(map, path.emplace_back());
    figure.start(start);
    while (!body->atEnd())
        if (!readCurve(*body, figure))
            return false;
    return true;
}

} // namespace

bool appendNativeOutline(std::span<const std::uint8_t> records, const Affine& map, DevicePath& path)
{
    const std::size_t before = path.size();
    ByteReader in(records);
    while (!in.atEnd())
        if (!readPolygon(in, map, path)) {
            path.resize(before);
            return false;
        }
    return true;
}
