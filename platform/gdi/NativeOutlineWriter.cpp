#include "platform/gdi/NativeOutlineWriter.h"

#include "platform/base/CheckedMath.h"
#include "platform/gdi/FreeTypeFixed.h"
#include "platform/gdi/GdiFont.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

struct Fixed2 {
    std::int32_t x, y;
};

// Halfway between two points, exact: 26.6 values copied to 16.16 are even.
Fixed2 midpoint(Fixed2 a, Fixed2 b)
{
    return { static_cast<std::int32_t>((std::int64_t { a.x } + b.x) / 2),
        static_cast<std::int32_t>((std::int64_t { a.y } + b.y) / 2) };
}

// A cubic is cut into this many quadratic pieces at the most.
constexpr int kMaxCubicPieces = 16;
// How far a quadratic piece may stray from its cubic: 1/16 pixel in 16.16.
constexpr double kCubicTolerance = 4096;

class RecordWriter {
public:
    explicit RecordWriter(std::vector<std::uint8_t>& out)
        : m_out(out)
    {
    }

    void beginPolygon(Fixed2 start)
    {
        m_polygon = m_out.size();
        put32(0);
        put32(TT_POLYGON_TYPE);
        putPoint(start);
        m_current = start;
        m_inLine = false;
    }
    void line(Fixed2 p)
    {
        if (!m_inLine)
            beginCurve(TT_PRIM_LINE);
        m_inLine = true;
        addPoint(p);
    }
    void spline(const std::vector<Fixed2>& controls, Fixed2 end)
    {
        beginCurve(TT_PRIM_QSPLINE);
        m_inLine = false;
        for (Fixed2 c : controls)
            addPoint(c);
        addPoint(end);
    }
    void cubic(Fixed2 c1, Fixed2 c2, Fixed2 end);
    void endPolygon() { patch32(m_polygon, static_cast<std::uint32_t>(m_out.size() - m_polygon)); }
    Fixed2 current() const { return m_current; }

private:
    void put32(std::uint32_t v)
    {
        std::uint8_t b[4] = { static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24) };
        m_out.insert(m_out.end(), b, b + 4);
    }
    void patch32(std::size_t at, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    void putPoint(Fixed2 p)
    {
        put32(static_cast<std::uint32_t>(p.x));
        put32(static_cast<std::uint32_t>(p.y));
    }
    void beginCurve(WORD type)
    {
        m_curve = m_out.size();
        put32(type);
    }
    void addPoint(Fixed2 p)
    {
        putPoint(p);
        const auto count = static_cast<std::uint32_t>((m_out.size() - m_curve - 4) / 8);
        m_out[m_curve + 2] = static_cast<std::uint8_t>(count);
        m_out[m_curve + 3] = static_cast<std::uint8_t>(count >> 8);
        m_current = p;
    }

    std::vector<std::uint8_t>& m_out;
    std::size_t m_polygon = 0;
    std::size_t m_curve = 0;
    bool m_inLine = false;
    Fixed2 m_current {};
};

struct Vec {
    double x, y;
};
Vec operator+(Vec a, Vec b) { return { a.x + b.x, a.y + b.y }; }
Vec operator-(Vec a, Vec b) { return { a.x - b.x, a.y - b.y }; }
Vec operator*(double s, Vec a) { return { s * a.x, s * a.y }; }
Vec vec(Fixed2 p) { return { static_cast<double>(p.x), static_cast<double>(p.y) }; }
Fixed2 fixed(Vec v) { return { saturatingToInt(std::round(v.x)), saturatingToInt(std::round(v.y)) }; }

// Each piece of the cubic between t0 and t1 has the end tangents of the
// cubic there; its quadratic takes the control point (3 (b + c) - (a + d)) / 4
// of the piece's cubic controls a, b, c, d, whose distance from the piece
// is at most sqrt(3) / 36 times the cubic's third difference over pieces^3.
void RecordWriter::cubic(Fixed2 c1, Fixed2 c2, Fixed2 end)
{
    const Vec p0 = vec(m_current), p1 = vec(c1), p2 = vec(c2), p3 = vec(end);
    const Vec third = p3 - 3 * p2 + 3 * p1 - p0;
    const double error = std::sqrt(3.0) / 36 * std::hypot(third.x, third.y);
    const int pieces = std::clamp(static_cast<int>(std::ceil(std::cbrt(error / kCubicTolerance))), 1, kMaxCubicPieces);
    auto at = [&](double t) {
        const double u = 1 - t;
        return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
    };
    auto slope = [&](double t) {
        const double u = 1 - t;
        return 3 * u * u * (p1 - p0) + 6 * u * t * (p2 - p1) + 3 * t * t * (p3 - p2);
    };
    std::vector<Fixed2> control(1);
    for (int i = 0; i < pieces; ++i) {
        const double t0 = static_cast<double>(i) / pieces, t1 = static_cast<double>(i + 1) / pieces;
        const double h = (t1 - t0) / 3;
        const Vec a = at(t0), d = at(t1);
        const Vec b = a + h * slope(t0), c = d - h * slope(t1);
        control[0] = fixed(0.25 * (3 * (b + c) - (a + d)));
        spline(control, i + 1 == pieces ? end : fixed(d));
    }
}

// Walks one contour from its first on-curve point (halfway between its last
// and first point when all are quadratic controls) round to that point.
bool writeContour(const FT_Outline& o, int first, int last, RecordWriter& w, std::vector<Fixed2>& controls)
{
    auto point = [&](int i) {
        return Fixed2 { fixedFrom26Dot6(o.points[i].x), fixedFrom26Dot6(o.points[i].y) };
    };
    auto tag = [&](int i) { return FT_CURVE_TAG(o.tags[i]); };
    const int n = last - first + 1;
    int startAt = -1;
    for (int i = first; i <= last && startAt < 0; ++i)
        if (tag(i) == FT_CURVE_TAG_ON)
            startAt = i;
    if (startAt < 0 && std::any_of(o.tags + first, o.tags + last + 1,
                           [](auto t) { return FT_CURVE_TAG(t) == FT_CURVE_TAG_CUBIC; }))
        return false;
    const Fixed2 start = startAt >= 0 ? point(startAt) : midpoint(point(last), point(first));
    // The points to walk after the start, in order: k counts from there.
    const int walk = startAt >= 0 ? n - 1 : n;
    auto index = [&](int k) { return first + ((startAt >= 0 ? startAt - first + 1 : 0) + k) % n; };
    w.beginPolygon(start);
    for (int k = 0; k < walk;) {
        const int i = index(k);
        if (tag(i) == FT_CURVE_TAG_ON) {
            w.line(point(i));
            ++k;
        } else if (tag(i) == FT_CURVE_TAG_CONIC) {
            controls.clear();
            while (k < walk && tag(index(k)) == FT_CURVE_TAG_CONIC)
                controls.push_back(point(index(k++)));
            // The run ends at the next point, which is on the curve, or at the start.
            w.spline(controls, k < walk ? point(index(k++)) : start);
        } else {
            if (k + 1 >= walk || tag(index(k + 1)) != FT_CURVE_TAG_CUBIC
                || (k + 2 < walk && tag(index(k + 2)) != FT_CURVE_TAG_ON))
                return false;
            const Fixed2 end = k + 2 < walk ? point(index(k + 2)) : start;
            w.cubic(point(i), point(index(k + 1)), end);
            k += 3;
        }
    }
    w.endPolygon();
    return true;
}

} // namespace

bool writeNativeOutline(const FT_Outline& outline, std::vector<std::uint8_t>* records)
{
    const std::size_t before = records->size();
    RecordWriter w(*records);
    std::vector<Fixed2> controls;
    int first = 0;
    for (int c = 0; c < outline.n_contours; ++c) {
        const int last = outline.contours[c];
        if (last < first || last >= outline.n_points
            || !writeContour(outline, first, last, w, controls)) {
            records->resize(before);
            return false;
        }
        first = last + 1;
    }
    return true;
}
