#include "platform/gdi/EmfPlayer.h"

#include "platform/base/ByteReader.h"
#include "platform/base/CheckedMath.h"
#include "platform/gdi/PathRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>
#include <variant>
#include <vector>

namespace {

// Record types of the enhanced-metafile format that the player draws.
enum : std::uint32_t {
    kEmrHeader = 1,
    kEmrPolyBezier = 2,
    kEmrPolygon = 3,
    kEmrPolyline = 4,
    kEmrPolyBezierTo = 5,
    kEmrPolylineTo = 6,
    kEmrPolyPolyline = 7,
    kEmrPolyPolygon = 8,
    kEmrSetWindowExtEx = 9,
    kEmrSetWindowOrgEx = 10,
    kEmrSetViewportExtEx = 11,
    kEmrSetViewportOrgEx = 12,
    kEmrEof = 14,
    kEmrSetMapMode = 17,
    kEmrSetPolyFillMode = 19,
    kEmrMoveToEx = 27,
    kEmrSaveDc = 33,
    kEmrRestoreDc = 34,
    kEmrSetWorldTransform = 35,
    kEmrModifyWorldTransform = 36,
    kEmrSelectObject = 37,
    kEmrCreatePen = 38,
    kEmrCreateBrushIndirect = 39,
    kEmrDeleteObject = 40,
    kEmrAngleArc = 41,
    kEmrEllipse = 42,
    kEmrRectangle = 43,
    kEmrRoundRect = 44,
    kEmrArc = 45,
    kEmrChord = 46,
    kEmrPie = 47,
    kEmrLineTo = 54,
    kEmrArcTo = 55,
    kEmrSetMiterLimit = 58,
    kEmrBeginPath = 59,
    kEmrEndPath = 60,
    kEmrCloseFigure = 61,
    kEmrFillPath = 62,
    kEmrStrokeAndFillPath = 63,
    kEmrStrokePath = 64,
    kEmrAbortPath = 68,
    kEmrStretchDiBits = 81,
    kEmrPolyBezier16 = 85,
    kEmrPolygon16 = 86,
    kEmrPolyline16 = 87,
    kEmrPolyBezierTo16 = 88,
    kEmrPolylineTo16 = 89,
    kEmrPolyPolyline16 = 90,
    kEmrPolyPolygon16 = 91,
    kEmrExtCreatePen = 95,
};

enum MapMode { kMmText = 1, kMmLoMetric, kMmHiMetric, kMmLoEnglish, kMmHiEnglish, kMmTwips, kMmIsotropic, kMmAnisotropic };

constexpr int kFillAlternate = 1;
constexpr int kFillWinding = 2;
constexpr std::uint32_t kStockObjectFlag = 0x80000000u;
constexpr std::uint32_t kBrushSolid = 0;
constexpr std::uint32_t kBrushNull = 1;
constexpr std::uint32_t kBrushHatched = 2;

// Nesting of saved states that a metafile may build up.
constexpr std::size_t kMaxSavedStates = 256;
// Bitmaps embedded in a metafile are held to these sides.
constexpr int kMaxEmbeddedSide = 16384;

struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0; // x' = a x + c y + e, y' = b x + d y + f

    PathPoint apply(double x, double y, bool control = false) const
    {
        return { a * x + c * y + e, b * x + d * y + f, control };
    }
    double determinant() const { return a * d - b * c; }
};

// first, then second.
Affine compose(const Affine& first, const Affine& second)
{
    Affine r;
    r.a = first.a * second.a + first.b * second.c;
    r.b = first.a * second.b + first.b * second.d;
    r.c = first.c * second.a + first.d * second.c;
    r.d = first.c * second.b + first.d * second.d;
    r.e = first.e * second.a + first.f * second.c + second.e;
    r.f = first.e * second.b + first.f * second.d + second.f;
    return r;
}

bool finite(const Affine& m)
{
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) && std::isfinite(m.e)
        && std::isfinite(m.f);
}

struct Pen {
    int style = 0;
    double width = 0; // logical units; 0 is one device pixel
    COLORREF color = 0;
    bool cosmetic = true;
    bool hollow() const { return (style & kPenStyleMask) == kPenNull; }
};

struct Brush {
    bool hollow = false;
    COLORREF color = RGB(255, 255, 255);
};

using EmfObject = std::variant<std::monostate, Pen, Brush>;

struct State {
    int mapMode = kMmText;
    double windowOrgX = 0, windowOrgY = 0, viewportOrgX = 0, viewportOrgY = 0;
    double windowExtX = 1, windowExtY = 1, viewportExtX = 1, viewportExtY = 1;
    Affine world;
    bool winding = false;
    double miterLimit = 10;
    Pen pen;
    Brush brush;
    double currentX = 0, currentY = 0; // logical
};

struct Point {
    double x;
    double y;
};

class Player {
public:
    Player(const PixelTarget& target, const ENHMETAHEADER& header, const Affine& toDestination, PathRaster& raster)
        : m_target(target)
        , m_header(header)
        , m_toDestination(toDestination)
        , m_raster(raster)
        , m_objects(header.nHandles)
    {
    }

    // False when the record list is broken.
    bool play(std::span<const std::uint8_t> bytes);

private:
    void record(std::uint32_t type, ByteReader& r, std::span<const std::uint8_t> whole);

    Affine pageToDevice() const;
    Affine transform() const { return compose(compose(m_state.world, pageToDevice()), m_toDestination); }
    PathPoint toDevice(Point p, bool control = false) const { return m_device.apply(p.x, p.y, control); }
    void updateTransform() { m_device = transform(); }

    bool readPoints(ByteReader& r, std::size_t count, bool small, std::vector<Point>& out);
    bool polyRecord(std::uint32_t type, ByteReader& r);
    bool polyPolyRecord(bool small, bool closed, ByteReader& r);
    bool boxRecord(std::uint32_t type, ByteReader& r);
    bool stretchDiBits(ByteReader& r, std::span<const std::uint8_t> whole);

    // Figures in logical coordinates go through the transform into the path or onto the target.
    void addFigure(const std::vector<Point>& points, const std::vector<bool>& controls, bool closed, bool continues);
    void lineTo(Point p);
    void strokeShape(DevicePath& figures);
    void fillShape(const DevicePath& figures);
    StrokeStyle strokeStyle() const;

    const PixelTarget& m_target;
    const ENHMETAHEADER& m_header;
    Affine m_toDestination;
    Affine m_device;
    PathRaster& m_raster;
    std::vector<EmfObject> m_objects;
    State m_state;
    std::vector<State> m_saved;
    bool m_inPath = false;
    bool m_figureOpen = false; // the path's last figure takes further lines
    DevicePath m_path;
    DevicePath m_scratch;
};

Affine Player::pageToDevice() const
{
    const State& s = m_state;
    double sx = 1, sy = 1;
    auto metric = [&](double mmPerUnit) {
        const ENHMETAHEADER& h = m_header;
        sx = mmPerUnit * h.szlDevice.cx / h.szlMillimeters.cx;
        sy = -mmPerUnit * h.szlDevice.cy / h.szlMillimeters.cy;
    };
    switch (s.mapMode) {
    case kMmLoMetric:
        metric(0.1);
        break;
    case kMmHiMetric:
        metric(0.01);
        break;
    case kMmLoEnglish:
        metric(0.254);
        break;
    case kMmHiEnglish:
        metric(0.0254);
        break;
    case kMmTwips:
        metric(25.4 / 1440);
        break;
    case kMmIsotropic:
    case kMmAnisotropic:
        sx = s.viewportExtX / s.windowExtX;
        sy = s.viewportExtY / s.windowExtY;
        if (s.mapMode == kMmIsotropic) {
            double m = std::min(std::fabs(sx), std::fabs(sy));
            sx = std::copysign(m, sx);
            sy = std::copysign(m, sy);
        }
        break;
    default:
        break;
    }
    Affine m;
    m.a = sx;
    m.d = sy;
    m.e = s.viewportOrgX - s.windowOrgX * sx;
    m.f = s.viewportOrgY - s.windowOrgY * sy;
    return m;
}

StrokeStyle Player::strokeStyle() const
{
    StrokeStyle st;
    double scale = std::sqrt(std::fabs(m_device.determinant()));
    st.width = m_state.pen.cosmetic ? 1 : m_state.pen.width * scale;
    if (!std::isfinite(st.width) || st.width < 1)
        st.width = 1;
    st.capAndJoin = m_state.pen.style;
    st.miterLimit = m_state.miterLimit;
    return st;
}

void Player::fillShape(const DevicePath& figures)
{
    if (!m_state.brush.hollow)
        m_raster.fill(m_target, figures, m_state.winding, pixelOf(m_state.brush.color));
}

void Player::strokeShape(DevicePath& figures)
{
    if (!m_state.pen.hollow())
        m_raster.stroke(m_target, figures, strokeStyle(), pixelOf(m_state.pen.color));
}

void Player::addFigure(const std::vector<Point>& points, const std::vector<bool>& controls, bool closed, bool continues)
{
    if (points.empty())
        return;
    auto device = [&](std::size_t i) { return toDevice(points[i], !controls.empty() && controls[i]); };
    if (m_inPath) {
        if (pathPointCount(m_path) + points.size() + 1 > kMaxPathPoints) {
            // A path past its bound is dropped as a whole.
            m_path.clear();
            m_inPath = false;
            m_figureOpen = false;
            return;
        }
        if (!continues || !m_figureOpen || m_path.empty()) {
            m_path.emplace_back();
            if (continues)
                m_path.back().points.push_back(toDevice({ m_state.currentX, m_state.currentY }));
        }
        PathFigure& f = m_path.back();
        for (std::size_t i = 0; i < points.size(); ++i)
            f.points.push_back(device(i));
        f.closed = closed;
        // Only the forms that start at the current position leave a figure that later lines continue.
        m_figureOpen = !closed && continues;
        return;
    }
    if (points.size() + 1 > kMaxPathPoints)
        return;
    m_scratch.assign(1, PathFigure {});
    PathFigure& f = m_scratch.back();
    if (continues)
        f.points.push_back(toDevice({ m_state.currentX, m_state.currentY }));
    for (std::size_t i = 0; i < points.size(); ++i)
        f.points.push_back(device(i));
    f.closed = closed;
    if (closed)
        fillShape(m_scratch);
    strokeShape(m_scratch);
}

void Player::lineTo(Point p)
{
    addFigure({ p }, {}, false, true);
    m_state.currentX = p.x;
    m_state.currentY = p.y;
}

bool Player::readPoints(ByteReader& r, std::size_t count, bool small, std::vector<Point>& out)
{
    auto need = checkedMul(count, small ? 4 : 8);
    if (!need || *need > r.remaining())
        return false;
    out.clear();
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (small) {
            auto x = r.u16le(), y = r.u16le();
            out.push_back({ static_cast<double>(static_cast<std::int16_t>(*x)), static_cast<double>(static_cast<std::int16_t>(*y)) });
        } else {
            auto x = r.i32le(), y = r.i32le();
            out.push_back({ static_cast<double>(*x), static_cast<double>(*y) });
        }
    }
    return true;
}

bool Player::polyRecord(std::uint32_t type, ByteReader& r)
{
    bool small = type >= kEmrPolyBezier16;
    std::uint32_t base = small ? type - kEmrPolyBezier16 + kEmrPolyBezier : type;
    if (!r.skip(16))
        return false;
    auto count = r.u32le();
    std::vector<Point> pts;
    if (!count || !readPoints(r, *count, small, pts))
        return false;
    if (pts.empty() || pts.size() > kMaxPathPoints)
        return false;
    bool bezier = base == kEmrPolyBezier || base == kEmrPolyBezierTo;
    std::vector<bool> controls;
    if (bezier) {
        // A Bezier run is an end point and then control, control, end.
        bool to = base == kEmrPolyBezierTo;
        std::size_t n = pts.size();
        if ((to && n % 3 != 0) || (!to && (n < 4 || (n - 1) % 3 != 0)))
            return false;
        controls.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            controls[i] = to ? i % 3 != 2 : i % 3 != 0;
    }
    switch (base) {
    case kEmrPolygon:
        if (pts.size() < 2)
            return true;
        addFigure(pts, {}, true, false);
        break;
    case kEmrPolyline:
    case kEmrPolyBezier:
        addFigure(pts, controls, false, false);
        break;
    default: // the "to" forms start at the current position and move it
        addFigure(pts, controls, false, true);
        m_state.currentX = pts.back().x;
        m_state.currentY = pts.back().y;
        break;
    }
    return true;
}

bool Player::polyPolyRecord(bool small, bool closed, ByteReader& r)
{
    if (!r.skip(16))
        return false;
    auto polys = r.u32le(), total = r.u32le();
    if (!total)
        return false;
    auto countBytes = checkedMul(*polys, 4);
    if (!countBytes || *countBytes > r.remaining())
        return false;
    std::vector<std::uint32_t> counts(*polys);
    std::size_t sum = 0;
    for (auto& c : counts) {
        c = *r.u32le();
        sum += c;
        if (sum > *total)
            return false;
    }
    std::vector<Point> pts;
    if (!readPoints(r, *total, small, pts) || pts.size() > kMaxPathPoints)
        return false;
    DevicePath figures;
    std::size_t at = 0;
    for (std::uint32_t c : counts) {
        PathFigure f;
        for (std::size_t i = 0; i < c; ++i)
            f.points.push_back(toDevice(pts[at + i]));
        at += c;
        f.closed = closed;
        if (c >= 2)
            figures.push_back(std::move(f));
    }
    if (m_inPath) {
        if (pathPointCount(m_path) + pathPointCount(figures) > kMaxPathPoints) {
            m_path.clear();
            m_inPath = false;
            return false;
        }
        for (auto& f : figures)
            m_path.push_back(std::move(f));
        m_figureOpen = false;
        return true;
    }
    // All polygons of one record fill together, so holes stay holes.
    if (closed)
        fillShape(figures);
    strokeShape(figures);
    return true;
}

// Appends an elliptic arc from angle t0 sweeping by sweep (radians, counter-
// clockwise on a y-down page) as Bezier segments; the start point is added
// when withStart is set.
void appendArc(std::vector<Point>& pts, std::vector<bool>& controls, double cx, double cy, double rx, double ry,
    double t0, double sweep, bool withStart)
{
    auto at = [&](double t) { return Point { cx + rx * std::cos(t), cy - ry * std::sin(t) }; };
    if (withStart) {
        pts.push_back(at(t0));
        controls.push_back(false);
    }
    int segments = std::clamp(static_cast<int>(std::ceil(std::fabs(sweep) / (std::numbers::pi / 2) - 1e-9)), 1, 4);
    double step = sweep / segments;
    double k = 4.0 / 3.0 * std::tan(step / 4);
    for (int i = 0; i < segments; ++i) {
        double a = t0 + step * i, b = a + step;
        Point p0 = at(a), p3 = at(b);
        pts.push_back({ p0.x - k * rx * std::sin(a), p0.y - k * ry * std::cos(a) });
        pts.push_back({ p3.x + k * rx * std::sin(b), p3.y + k * ry * std::cos(b) });
        pts.push_back(p3);
        controls.insert(controls.end(), { true, true, false });
    }
}

bool Player::boxRecord(std::uint32_t type, ByteReader& r)
{
    auto l = r.i32le(), t = r.i32le(), rt = r.i32le(), b = r.i32le();
    if (!b)
        return false;
    double left = std::min(*l, *rt), right = std::max(*l, *rt), top = std::min(*t, *b), bottom = std::max(*t, *b);
    // GDI leaves the right and bottom device pixel out of a box shape: the
    // pen runs along the last pixels inside, and without a pen the fill is one
    // pixel narrower and lower. Under a rotation there is no such edge.
    const Affine& m = m_device;
    if (m.b == 0 && m.c == 0 && m.a != 0 && m.d != 0) {
        (m.a > 0 ? right : left) -= 1 / m.a;
        (m.d > 0 ? bottom : top) -= 1 / m.d;
        if (right < left)
            right = left;
        if (bottom < top)
            bottom = top;
    }
    double cx = (left + right) / 2, cy = (top + bottom) / 2, rx = (right - left) / 2, ry = (bottom - top) / 2;
    std::vector<Point> pts;
    std::vector<bool> controls;
    bool closed = true;
    bool continues = false;
    switch (type) {
    case kEmrRectangle:
        pts = { { left, top }, { right, top }, { right, bottom }, { left, bottom } };
        break;
    case kEmrEllipse:
        appendArc(pts, controls, cx, cy, rx, ry, 0, 2 * std::numbers::pi, true);
        break;
    case kEmrRoundRect: {
        auto w = r.i32le(), h = r.i32le();
        if (!h)
            return false;
        double ex = std::min(std::fabs(*w) / 2.0, rx), ey = std::min(std::fabs(*h) / 2.0, ry);
        const double q = std::numbers::pi / 2;
        appendArc(pts, controls, right - ex, top + ey, ex, ey, 0, q, true);
        appendArc(pts, controls, left + ex, top + ey, ex, ey, q, q, true);
        appendArc(pts, controls, left + ex, bottom - ey, ex, ey, 2 * q, q, true);
        appendArc(pts, controls, right - ex, bottom - ey, ex, ey, 3 * q, q, true);
        break;
    }
    default: { // arc, chord, pie and arc-to: the box and two radials
        auto sx = r.i32le(), sy = r.i32le(), ex = r.i32le(), ey = r.i32le();
        if (!ey || rx <= 0 || ry <= 0)
            return !!ey;
        double t0 = std::atan2(-(*sy - cy) / ry, (*sx - cx) / rx);
        double t1 = std::atan2(-(*ey - cy) / ry, (*ex - cx) / rx);
        double sweep = t1 - t0;
        while (sweep <= 1e-9)
            sweep += 2 * std::numbers::pi;
        if (type == kEmrPie) {
            pts.push_back({ cx, cy });
            controls.push_back(false);
        }
        appendArc(pts, controls, cx, cy, rx, ry, t0, sweep, true);
        closed = type == kEmrChord || type == kEmrPie;
        continues = type == kEmrArcTo;
        break;
    }
    }
    addFigure(pts, controls, closed, continues);
    if (type == kEmrArcTo) {
        m_state.currentX = pts.back().x;
        m_state.currentY = pts.back().y;
    }
    return true;
}

bool Player::stretchDiBits(ByteReader& r, std::span<const std::uint8_t> whole)
{
    if (!r.skip(16))
        return false;
    std::int32_t v[6];
    for (auto& x : v) {
        auto n = r.i32le();
        if (!n)
            return false;
        x = *n;
    }
    auto offBmi = r.u32le(), cbBmi = r.u32le(), offBits = r.u32le(), cbBits = r.u32le();
    r.skip(8); // colour usage and raster operation: the bits are copied as they are
    auto cxDest = r.i32le(), cyDest = r.i32le();
    if (!cyDest)
        return false;
    // The bitmap header, its colours and its bits lie inside the record.
    if (*offBmi > whole.size() || *cbBmi > whole.size() - *offBmi || *offBits > whole.size()
        || *cbBits > whole.size() - *offBits || *cbBmi < 40)
        return false;
    ByteReader bmi(whole.subspan(*offBmi, *cbBmi));
    auto biSize = bmi.u32le();
    auto width = bmi.i32le(), height = bmi.i32le();
    auto planes = bmi.u16le(), bitCount = bmi.u16le();
    auto compression = bmi.u32le();
    bmi.skip(12);
    auto clrUsed = bmi.u32le();
    if (!clrUsed || *biSize < 40 || *biSize > *cbBmi)
        return false;
    (void)planes;
    int bits = *bitCount;
    if (*compression != BI_RGB || (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return true; // formats the player does not draw
    if (*width <= 0 || *height == 0 || *height == INT32_MIN || *width > kMaxEmbeddedSide
        || std::abs(*height) > kMaxEmbeddedSide)
        return false;
    int w = *width, h = std::abs(*height);
    bool bottomUp = *height > 0;
    std::size_t colors = 0;
    if (bits <= 8) {
        colors = *clrUsed ? std::min<std::size_t>(*clrUsed, std::size_t { 1 } << bits) : std::size_t { 1 } << bits;
        if (*biSize + colors * 4 > *cbBmi)
            return false;
    }
    const std::uint8_t* palette = whole.data() + *offBmi + *biSize;
    std::size_t stride = ((static_cast<std::size_t>(w) * static_cast<std::size_t>(bits) + 31) / 32) * 4;
    auto need = checkedMul(stride, static_cast<std::size_t>(h));
    if (!need || *need > *cbBits)
        return false;
    const std::uint8_t* data = whole.data() + *offBits;
    int xSrc = v[2], ySrc = v[3], cxSrc = v[4], cySrc = v[5];
    if (cxSrc == 0 || cySrc == 0 || *cxDest == 0 || *cyDest == 0)
        return true;

    // Device pixels map back to the destination rectangle and from it to the source.
    Affine m = m_device;
    double det = m.determinant();
    if (!std::isfinite(det) || std::fabs(det) < 1e-12)
        return true;
    double x0 = v[0], y0 = v[1], dw = *cxDest, dh = *cyDest;
    PathPoint corners[4] = { m.apply(x0, y0), m.apply(x0 + dw, y0), m.apply(x0, y0 + dh), m.apply(x0 + dw, y0 + dh) };
    double minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const auto& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    int px0 = std::max(0, saturatingToInt(std::floor(minX))), px1 = std::min(m_target.width, saturatingToInt(std::ceil(maxX)));
    int py0 = std::max(0, saturatingToInt(std::floor(minY))), py1 = std::min(m_target.height, saturatingToInt(std::ceil(maxY)));
    if (!m_target.top)
        return true;
    auto sample = [&](int sx, int sy) -> std::optional<std::uint32_t> {
        if (sx < 0 || sy < 0 || sx >= w || sy >= h)
            return std::nullopt;
        // sy counts from the top of the picture.
        std::size_t row = bottomUp ? static_cast<std::size_t>(h - 1 - sy) : static_cast<std::size_t>(sy);
        const std::uint8_t* p = data + row * stride;
        auto ux = static_cast<std::size_t>(sx);
        std::uint32_t index = 0;
        switch (bits) {
        case 32:
        case 24: {
            const std::uint8_t* q = p + ux * static_cast<std::size_t>(bits / 8);
            return pixelFromBgr(q);
        }
        case 16: {
            std::uint32_t c = p[ux * 2] | (static_cast<std::uint32_t>(p[ux * 2 + 1]) << 8);
            return ((c & 0x1F) << 3) | (((c >> 5) & 0x1F) << 11) | (((c >> 10) & 0x1F) << 19);
        }
        case 8:
            index = p[ux];
            break;
        case 4:
            index = (p[ux / 2] >> (ux % 2 ? 0 : 4)) & 0xF;
            break;
        default:
            index = (p[ux / 8] >> (7 - ux % 8)) & 1;
            break;
        }
        if (index >= colors)
            return std::nullopt;
        const std::uint8_t* c = palette + index * 4;
        return pixelFromBgr(c);
    };
    // The source rectangle counts rows from the picture's origin (the bottom row for a bottom-up picture).
    for (int y = py0; y < py1; ++y) {
        std::uint32_t* row = m_target.row(y);
        for (int x = px0; x < px1; ++x) {
            double dx = x + 0.5 - m.e, dy = y + 0.5 - m.f;
            double lx = (m.d * dx - m.c * dy) / det, ly = (-m.b * dx + m.a * dy) / det;
            double fu = (lx - x0) / dw, fv = (ly - y0) / dh;
            if (!(fu >= 0 && fu < 1 && fv >= 0 && fv < 1))
                continue;
            long long sx = xSrc + static_cast<long long>(std::floor(fu * cxSrc));
            long long sy = static_cast<long long>(std::floor(fv * cySrc));
            long long top = bottomUp ? static_cast<long long>(h) - (static_cast<long long>(ySrc) + cySrc) : ySrc;
            sy += top;
            if (sx < 0 || sy < 0 || sx >= w || sy >= h)
                continue;
            if (auto c = sample(static_cast<int>(sx), static_cast<int>(sy)))
                row[x] = *c;
        }
    }
    return true;
}

void Player::record(std::uint32_t type, ByteReader& r, std::span<const std::uint8_t> whole)
{
    State& s = m_state;
    switch (type) {
    case kEmrPolyBezier:
    case kEmrPolygon:
    case kEmrPolyline:
    case kEmrPolyBezierTo:
    case kEmrPolylineTo:
    case kEmrPolyBezier16:
    case kEmrPolygon16:
    case kEmrPolyline16:
    case kEmrPolyBezierTo16:
    case kEmrPolylineTo16:
        polyRecord(type, r);
        break;
    case kEmrPolyPolyline:
    case kEmrPolyPolygon:
    case kEmrPolyPolyline16:
    case kEmrPolyPolygon16:
        polyPolyRecord(type >= kEmrPolyPolyline16, type == kEmrPolyPolygon || type == kEmrPolyPolygon16, r);
        break;
    case kEmrSetWindowExtEx:
    case kEmrSetViewportExtEx:
    case kEmrSetWindowOrgEx:
    case kEmrSetViewportOrgEx: {
        auto x = r.i32le(), y = r.i32le();
        if (!y)
            break;
        if (type == kEmrSetWindowExtEx || type == kEmrSetViewportExtEx) {
            if (*x == 0 || *y == 0)
                break;
            (type == kEmrSetWindowExtEx ? s.windowExtX : s.viewportExtX) = *x;
            (type == kEmrSetWindowExtEx ? s.windowExtY : s.viewportExtY) = *y;
        } else {
            (type == kEmrSetWindowOrgEx ? s.windowOrgX : s.viewportOrgX) = *x;
            (type == kEmrSetWindowOrgEx ? s.windowOrgY : s.viewportOrgY) = *y;
        }
        updateTransform();
        break;
    }
    case kEmrSetMapMode: {
        auto mode = r.u32le();
        if (mode && *mode >= kMmText && *mode <= kMmAnisotropic) {
            s.mapMode = static_cast<int>(*mode);
            updateTransform();
        }
        break;
    }
    case kEmrSetPolyFillMode: {
        auto mode = r.u32le();
        if (mode && (*mode == kFillAlternate || *mode == kFillWinding))
            s.winding = *mode == kFillWinding;
        break;
    }
    case kEmrMoveToEx: {
        auto x = r.i32le(), y = r.i32le();
        if (!y)
            break;
        s.currentX = *x;
        s.currentY = *y;
        if (m_inPath)
            m_figureOpen = false;
        if (m_inPath && pathPointCount(m_path) < kMaxPathPoints) {
            m_path.emplace_back();
            m_path.back().points.push_back(toDevice({ s.currentX, s.currentY }));
            m_figureOpen = true;
        }
        break;
    }
    case kEmrLineTo: {
        auto x = r.i32le(), y = r.i32le();
        if (y)
            lineTo({ static_cast<double>(*x), static_cast<double>(*y) });
        break;
    }
    case kEmrSaveDc:
        if (m_saved.size() < kMaxSavedStates)
            m_saved.push_back(s);
        break;
    case kEmrRestoreDc: {
        auto rel = r.i32le();
        if (!rel || *rel >= 0 || static_cast<std::size_t>(-static_cast<long long>(*rel)) > m_saved.size())
            break;
        std::size_t level = m_saved.size() - static_cast<std::size_t>(-static_cast<long long>(*rel));
        m_state = m_saved[level];
        m_saved.resize(level);
        updateTransform();
        break;
    }
    case kEmrSetWorldTransform:
    case kEmrModifyWorldTransform: {
        float f[6];
        for (float& x : f) {
            auto bits = r.u32le();
            if (!bits)
                return;
            std::memcpy(&x, &*bits, 4);
        }
        Affine x { f[0], f[1], f[2], f[3], f[4], f[5] };
        std::uint32_t mode = 4;
        if (type == kEmrModifyWorldTransform) {
            auto m = r.u32le();
            if (!m)
                return;
            mode = *m;
        }
        Affine next = s.world;
        if (mode == 1)
            next = Affine {};
        else if (mode == 2)
            next = compose(x, s.world);
        else if (mode == 3)
            next = compose(s.world, x);
        else if (mode == 4)
            next = x;
        if (finite(next) && std::fabs(next.determinant()) > 0) {
            s.world = next;
            updateTransform();
        }
        break;
    }
    case kEmrSelectObject: {
        auto index = r.u32le();
        if (!index)
            break;
        if (*index & kStockObjectFlag) {
            std::uint32_t stockIndex = *index & ~kStockObjectFlag;
            if (stockIndex <= NULL_BRUSH) {
                const COLORREF colors[] = { RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128),
                    RGB(64, 64, 64), RGB(0, 0, 0), 0 };
                s.brush = Brush { stockIndex == NULL_BRUSH, colors[stockIndex] };
            } else if (stockIndex >= WHITE_PEN && stockIndex <= NULL_PEN) {
                Pen p;
                p.color = stockIndex == WHITE_PEN ? RGB(255, 255, 255) : 0;
                p.style = stockIndex == NULL_PEN ? kPenNull : 0;
                s.pen = p;
            }
            break;
        }
        if (*index == 0 || *index >= m_objects.size())
            break;
        const EmfObject& o = m_objects[*index];
        if (auto* p = std::get_if<Pen>(&o))
            s.pen = *p;
        else if (auto* b = std::get_if<Brush>(&o))
            s.brush = *b;
        break;
    }
    case kEmrCreatePen: {
        auto index = r.u32le(), style = r.u32le();
        auto width = r.i32le();
        r.skip(4);
        auto color = r.u32le();
        if (!color || *index == 0 || *index >= m_objects.size())
            break;
        Pen p;
        p.style = static_cast<int>(*style & 0xFFFFF);
        p.width = std::abs(static_cast<double>(*width));
        p.cosmetic = *width == 0;
        p.color = *color & 0xFFFFFF;
        m_objects[*index] = p;
        break;
    }
    case kEmrExtCreatePen: {
        auto index = r.u32le();
        r.skip(16);
        auto style = r.u32le(), width = r.u32le(), brushStyle = r.u32le(), color = r.u32le();
        if (!color || *index == 0 || *index >= m_objects.size())
            break;
        Pen p;
        p.style = static_cast<int>(*style & 0xFFFFF);
        if (*brushStyle == kBrushNull)
            p.style = (p.style & ~kPenStyleMask) | kPenNull;
        p.cosmetic = !(*style & kPenGeometric);
        p.width = static_cast<double>(*width);
        p.color = *color & 0xFFFFFF;
        m_objects[*index] = p;
        break;
    }
    case kEmrCreateBrushIndirect: {
        auto index = r.u32le(), style = r.u32le(), color = r.u32le();
        if (!color || *index == 0 || *index >= m_objects.size())
            break;
        Brush b;
        // Hatches are drawn in their colour as a solid fill.
        b.hollow = !(*style == kBrushSolid || *style == kBrushHatched);
        b.color = *color & 0xFFFFFF;
        m_objects[*index] = b;
        break;
    }
    case kEmrDeleteObject: {
        auto index = r.u32le();
        if (index && *index > 0 && *index < m_objects.size())
            m_objects[*index] = std::monostate {};
        break;
    }
    case kEmrSetMiterLimit: {
        auto limit = r.u32le();
        if (limit && *limit >= 1)
            s.miterLimit = *limit;
        break;
    }
    case kEmrAngleArc: {
        auto x = r.i32le(), y = r.i32le();
        auto radius = r.u32le(), start = r.u32le(), sweep = r.u32le();
        if (!sweep)
            break;
        float a = 0, b = 0;
        std::memcpy(&a, &*start, 4);
        std::memcpy(&b, &*sweep, 4);
        if (!std::isfinite(a) || !std::isfinite(b))
            break;
        double t0 = a * std::numbers::pi / 180, sw = std::clamp(static_cast<double>(b), -360.0, 360.0) * std::numbers::pi / 180;
        std::vector<Point> pts;
        std::vector<bool> controls;
        double rad = std::min<double>(*radius, INT32_MAX);
        appendArc(pts, controls, *x, *y, rad, rad, t0, sw, true);
        addFigure(pts, controls, false, true);
        s.currentX = pts.back().x;
        s.currentY = pts.back().y;
        break;
    }
    case kEmrEllipse:
    case kEmrRectangle:
    case kEmrRoundRect:
    case kEmrArc:
    case kEmrChord:
    case kEmrPie:
    case kEmrArcTo:
        boxRecord(type, r);
        break;
    case kEmrBeginPath:
        m_path.clear();
        m_inPath = true;
        m_figureOpen = false;
        break;
    case kEmrEndPath:
        m_inPath = false;
        break;
    case kEmrAbortPath:
        m_path.clear();
        m_inPath = false;
        break;
    case kEmrCloseFigure:
        if (m_inPath && !m_path.empty()) {
            m_path.back().closed = true;
            m_figureOpen = false;
        }
        break;
    case kEmrFillPath:
    case kEmrStrokeAndFillPath:
    case kEmrStrokePath:
        if (!m_inPath) {
            if (type != kEmrStrokePath) {
                for (auto& f : m_path)
                    f.closed = true;
                fillShape(m_path);
            }
            if (type != kEmrFillPath)
                strokeShape(m_path);
            m_path.clear();
        }
        break;
    case kEmrStretchDiBits:
        stretchDiBits(r, whole);
        break;
    default:
        break;
    }
}

bool Player::play(std::span<const std::uint8_t> bytes)
{
    updateTransform();
    ByteReader file(bytes);
    bool first = true;
    while (!file.atEnd()) {
        std::size_t start = file.position();
        auto type = file.u32le(), size = file.u32le();
        // A record shorter than its own frame, not in whole words, or running
        // past the end of the file ends the play.
        if (!size || *size < 8 || *size % 4 != 0 || *size - 8 > file.remaining())
            return false;
        if (first != (*type == kEmrHeader))
            return false;
        first = false;
        std::span<const std::uint8_t> whole = bytes.subspan(start, *size);
        ByteReader r(whole.subspan(8));
        file.skip(*size - 8);
        if (*type == kEmrEof)
            return true;
        record(*type, r, whole);
    }
    return true;
}

} // namespace

bool playEmfRecords(const PixelTarget& target, std::span<const std::uint8_t> bytes, const ENHMETAHEADER& header,
    const RECT& rect)
{
    const ENHMETAHEADER& h = header;
    if (h.szlDevice.cx <= 0 || h.szlDevice.cy <= 0 || h.szlMillimeters.cx <= 0 || h.szlMillimeters.cy <= 0)
        return false;
    // The frame (hundredths of a millimetre) in reference-device pixels, mapped onto the rectangle.
    double pxPerUnitX = h.szlDevice.cx / (h.szlMillimeters.cx * 100.0);
    double pxPerUnitY = h.szlDevice.cy / (h.szlMillimeters.cy * 100.0);
    double fx0 = h.rclFrame.left * pxPerUnitX, fx1 = h.rclFrame.right * pxPerUnitX;
    double fy0 = h.rclFrame.top * pxPerUnitY, fy1 = h.rclFrame.bottom * pxPerUnitY;
    if (fx1 - fx0 <= 0 || fy1 - fy0 <= 0)
        return false;
    Affine toDestination;
    toDestination.a = (static_cast<double>(rect.right) - rect.left) / (fx1 - fx0);
    toDestination.d = (static_cast<double>(rect.bottom) - rect.top) / (fy1 - fy0);
    toDestination.e = rect.left - fx0 * toDestination.a;
    toDestination.f = rect.top - fy0 * toDestination.d;
    auto raster = PathRaster::create();
    if (!raster)
        return false;
    Player player(target, header, toDestination, *raster);
    return player.play(bytes);
}
