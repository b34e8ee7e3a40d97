/*
 * Draws the records of an enhanced metafile onto a pixel target. playEmfRecords works out the map
 * from the reference device to the destination rectangle, sets a work limit and runs a Player,
 * whose loop slices out one record at a time and passes it to the handler listed for its type.
 * Handlers change the drawing state or build figures in logical units, which become device pixels
 * and either join the current path or are filled and stroked at once. m_device caches the whole
 * transform, so a change to the mapping or the world transform has to be followed by
 * updateTransform.
 */
#include "platform/gdi/EmfPlayer.h"

#include "platform/base/ByteReader.h"
#include "platform/base/CheckedMath.h"
#include "platform/gdi/Affine.h"
#include "platform/gdi/EmfTextPainter.h"
#include "platform/gdi/EmfTextRecords.h"
#include "platform/gdi/PathRaster.h"
#include "platform/gdi/ShapePath.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <span>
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
    kEmrSetBkMode = 18,
    kEmrSetPolyFillMode = 19,
    kEmrSetTextAlign = 22,
    kEmrSetTextColor = 24,
    kEmrSetBkColor = 25,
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
    kEmrExtCreateFontIndirectW = 82,
    kEmrExtTextOutA = 83,
    kEmrExtTextOutW = 84,
    // Types 85 to 89 run in the same order as 2 to 6; polyRecord relies on this to turn a 16-bit
    // type into its 32-bit form by subtraction.
    kEmrPolyBezier16 = 85,
    kEmrPolygon16 = 86,
    kEmrPolyline16 = 87,
    kEmrPolyBezierTo16 = 88,
    kEmrPolylineTo16 = 89,
    kEmrPolyPolyline16 = 90,
    kEmrPolyPolygon16 = 91,
    kEmrExtCreatePen = 95,
};

// Numbered 1 to 8 without a hole, so mappingRecord can check a mode from the file with two
// comparisons.
enum MapMode { kMmText = 1, kMmLoMetric, kMmHiMetric, kMmLoEnglish, kMmHiEnglish, kMmTwips, kMmIsotropic, kMmAnisotropic };

constexpr int kFillAlternate = 1;
constexpr int kFillWinding = 2;
// The top bit of an object index marks a stock object; without it the index is a slot of the
// metafile's own table.
constexpr std::uint32_t kStockObjectFlag = 0x80000000u;
constexpr std::uint32_t kBrushSolid = 0;
constexpr std::uint32_t kBrushNull = 1;
constexpr std::uint32_t kBrushHatched = 2;
constexpr std::uint32_t kBkTransparent = 1;
constexpr std::uint32_t kBkOpaque = 2;

// Nesting of saved states that a metafile may build up.
constexpr std::size_t kMaxSavedStates = 256;
// Bitmaps embedded in a metafile are held to these sides.
constexpr int kMaxEmbeddedSide = 16384;

// Pen styles beyond solid and null.
constexpr int kPenDash = 1;
constexpr int kPenDashDotDot = 4;
constexpr int kPenUserStyle = 7;
constexpr int kPenAlternate = 8;
// The most dashes and gaps a pen of its own style may have.
constexpr std::uint32_t kMaxUserStyleEntries = 16;
// Stock fonts; the palette's index lies among them.
constexpr std::uint32_t kFirstStockFont = 10;
constexpr std::uint32_t kLastStockFont = 17;
constexpr std::uint32_t kDefaultPalette = 15;

// The defaults make a solid black pen of one pixel, which is also what a play starts with. A
// cosmetic pen ignores its width and stays one pixel at any scale.
struct Pen {
    int style = 0;
    double width = 0; // logical units; 0 is one device pixel
    COLORREF color = 0;
    bool cosmetic = true;
    std::vector<double> userStyle; // dash, gap...: logical units for a geometric pen, else pixels
    bool hollow() const { return (style & kPenStyleMask) == kPenNull; }
};

struct Brush {
    bool hollow = false;
    COLORREF color = RGB(255, 255, 255);
};

using EmfObject = std::variant<std::monostate, Pen, Brush, EmfLogFont>;

// Saved and restored as a whole by stateRecord. The path and the object table are not part of it,
// so a restore leaves them as they are.
struct State {
    int mapMode = kMmText;
    double windowOrgX = 0, windowOrgY = 0, viewportOrgX = 0, viewportOrgY = 0;
    // pageToDevice divides by the window extents; they start at 1 and mappingRecord refuses 0, so
    // the division holds.
    double windowExtX = 1, windowExtY = 1, viewportExtX = 1, viewportExtY = 1;
    Affine world;
    bool winding = false;
    double miterLimit = 10;
    Pen pen;
    Brush brush;
    std::optional<EmfLogFont> font; // none: the stock font
    TextStyle text; // its background also fills the gaps of styled one-pixel lines
    double currentX = 0, currentY = 0; // logical
};

struct Point {
    double x;
    double y;
};

// A shape record's box in logical units, its left and top edges the smaller.
struct ShapeBox {
    double left, top, right, bottom;
};

// The fields of a StretchDIBits record that the player uses; the offsets count from the record's start.
struct StretchFields {
    std::int32_t xDest, yDest, xSrc, ySrc, cxSrc, cySrc;
    std::uint32_t offBmi, cbBmi, offBits, cbBits;
    std::int32_t cxDest, cyDest;
};

// A bitmap inside a record, its sizes proven against the bytes it has. Borrows the metafile's bytes.
struct EmbeddedBitmap {
    int width = 0;
    int height = 0;
    int bits = 0;
    bool bottomUp = false;
    std::size_t stride = 0;
    std::span<const std::uint8_t> rows; // height rows of stride bytes, in storage order
    std::vector<std::uint32_t> palette; // the colour table as pixels
};

// Where a stretched bitmap lands: the device pixels it may cover and the
// transform that maps them back to the destination rectangle.
struct BitmapPlacement {
    Affine device;
    double det = 0;
    int px0 = 0, px1 = 0, py0 = 0, py1 = 0;
};

// Plays the records of one metafile onto a pixel target, keeping the drawing
// state they build up. Lives for one PlayEnhMetaFile call, on its thread.
class Player {
public:
    Player(const PixelTarget& target, const ENHMETAHEADER& header, const Affine& toDestination, PathRaster& raster)
        : m_target(target)
        , m_header(header)
        , m_toDestination(toDestination)
        , m_raster(raster)
        , m_objects(header.nHandles)
        , m_text(target, raster)
    {
    }

    // False when the record list is broken.
    bool play(std::span<const std::uint8_t> bytes);

private:
    // A handler reads one family of records from a reader over the whole
    // record, placed after its type and size; a record it cannot read is passed over.
    using Handler = void (Player::*)(std::uint32_t type, ByteReader& r);
    struct RecordHandler {
        std::uint32_t type;
        Handler handle;
    };
    // Searched in order by record. A new record type needs a line in this table, and its handler
    // must be able to tell the types it serves apart.
    static const RecordHandler kHandlers[];

    void record(std::uint32_t type, ByteReader& r);

    void polyRecord(std::uint32_t type, ByteReader& r);
    void polyPolyRecord(std::uint32_t type, ByteReader& r);
    void boxRecord(std::uint32_t type, ByteReader& r);
    void angleArcRecord(std::uint32_t type, ByteReader& r);
    void positionRecord(std::uint32_t type, ByteReader& r);
    void mappingRecord(std::uint32_t type, ByteReader& r);
    void transformRecord(std::uint32_t type, ByteReader& r);
    void stateRecord(std::uint32_t type, ByteReader& r);
    void objectRecord(std::uint32_t type, ByteReader& r);
    void pathRecord(std::uint32_t type, ByteReader& r);
    void stretchDiBits(std::uint32_t type, ByteReader& r);
    void textStateRecord(std::uint32_t type, ByteReader& r);
    void textRecord(std::uint32_t type, ByteReader& r);

    Affine pageToDevice() const;
    // The left argument of compose applies first: world to page, page to reference device, then on
    // to the destination rectangle.
    Affine transform() const { return compose(compose(m_state.world, pageToDevice()), m_toDestination); }
    PathPoint toDevice(Point p, bool control = false) const { return m_device.apply(p.x, p.y, control); }
    void updateTransform() { m_device = transform(); }

    ShapeBox shapeBox(const std::int32_t (&v)[4]) const;
    void selectObject(std::uint32_t index);
    std::optional<BitmapPlacement> placeBitmap(const StretchFields& f) const;

    // Figures in logical coordinates go through the transform into the path or onto the target.
    void addFigure(const std::vector<Point>& points, const std::vector<bool>& controls, bool closed, bool continues);
    void lineTo(Point p);
    void strokeShape(DevicePath& figures);
    void fillShape(const DevicePath& figures);
    StrokeStyle strokeStyle() const;

    // The target, the header and the raster are borrowed and have to outlive the player;
    // playEmfRecords holds them for the length of the play.
    const PixelTarget& m_target;
    const ENHMETAHEADER& m_header;
    Affine m_toDestination;
    // The result of transform() at the last updateTransform. Points already in m_path were put
    // through the value of their time, so a later change of mapping does not move them.
    Affine m_device;
    PathRaster& m_raster;
    // Slots by the metafile's object index, as many as the header's nHandles. Selecting copies the
    // object into the state, so deleting or replacing a slot does not change what is being drawn
    // with.
    std::vector<EmfObject> m_objects;
    State m_state;
    std::vector<State> m_saved;
    bool m_inPath = false;
    bool m_figureOpen = false; // the path's last figure takes further lines
    DevicePath m_path;
    // Holds the single figure addFigure draws outside a path; a member, so its storage can be
    // reused from figure to figure.
    DevicePath m_scratch;
    EmfTextPainter m_text;
};

// Record types by family; records of other types are passed over.
const Player::RecordHandler Player::kHandlers[] = {
    { kEmrPolyBezier, &Player::polyRecord },
    { kEmrPolygon, &Player::polyRecord },
    { kEmrPolyline, &Player::polyRecord },
    { kEmrPolyBezierTo, &Player::polyRecord },
    { kEmrPolylineTo, &Player::polyRecord },
    { kEmrPolyBezier16, &Player::polyRecord },
    { kEmrPolygon16, &Player::polyRecord },
    { kEmrPolyline16, &Player::polyRecord },
    { kEmrPolyBezierTo16, &Player::polyRecord },
    { kEmrPolylineTo16, &Player::polyRecord },
    { kEmrPolyPolyline, &Player::polyPolyRecord },
    { kEmrPolyPolygon, &Player::polyPolyRecord },
    { kEmrPolyPolyline16, &Player::polyPolyRecord },
    { kEmrPolyPolygon16, &Player::polyPolyRecord },
    { kEmrEllipse, &Player::boxRecord },
    { kEmrRectangle, &Player::boxRecord },
    { kEmrRoundRect, &Player::boxRecord },
    { kEmrArc, &Player::boxRecord },
    { kEmrChord, &Player::boxRecord },
    { kEmrPie, &Player::boxRecord },
    { kEmrArcTo, &Player::boxRecord },
    { kEmrAngleArc, &Player::angleArcRecord },
    { kEmrMoveToEx, &Player::positionRecord },
    { kEmrLineTo, &Player::positionRecord },
    { kEmrSetWindowExtEx, &Player::mappingRecord },
    { kEmrSetWindowOrgEx, &Player::mappingRecord },
    { kEmrSetViewportExtEx, &Player::mappingRecord },
    { kEmrSetViewportOrgEx, &Player::mappingRecord },
    { kEmrSetMapMode, &Player::mappingRecord },
    { kEmrSetWorldTransform, &Player::transformRecord },
    { kEmrModifyWorldTransform, &Player::transformRecord },
    { kEmrSaveDc, &Player::stateRecord },
    { kEmrRestoreDc, &Player::stateRecord },
    { kEmrSetPolyFillMode, &Player::stateRecord },
    { kEmrSetMiterLimit, &Player::stateRecord },
    { kEmrSelectObject, &Player::objectRecord },
    { kEmrCreatePen, &Player::objectRecord },
    { kEmrExtCreatePen, &Player::objectRecord },
    { kEmrCreateBrushIndirect, &Player::objectRecord },
    { kEmrDeleteObject, &Player::objectRecord },
    { kEmrBeginPath, &Player::pathRecord },
    { kEmrEndPath, &Player::pathRecord },
    { kEmrAbortPath, &Player::pathRecord },
    { kEmrCloseFigure, &Player::pathRecord },
    { kEmrFillPath, &Player::pathRecord },
    { kEmrStrokeAndFillPath, &Player::pathRecord },
    { kEmrStrokePath, &Player::pathRecord },
    { kEmrStretchDiBits, &Player::stretchDiBits },
    { kEmrExtCreateFontIndirectW, &Player::objectRecord },
    { kEmrSetTextColor, &Player::textStateRecord },
    { kEmrSetBkColor, &Player::textStateRecord },
    { kEmrSetBkMode, &Player::textStateRecord },
    { kEmrSetTextAlign, &Player::textStateRecord },
    { kEmrExtTextOutA, &Player::textRecord },
    { kEmrExtTextOutW, &Player::textRecord },
};

void Player::record(std::uint32_t type, ByteReader& r)
{
    for (const RecordHandler& h : kHandlers) {
        if (h.type == type) {
            (this->*h.handle)(type, r);
            return;
        }
    }
}

// Maps page units to pixels of the reference device, not of the target; transform() adds the last
// step. kMmText and unknown modes keep a scale of 1 and still apply the origins.
Affine Player::pageToDevice() const
{
    const State& s = m_state;
    double sx = 1, sy = 1;
    auto metric = [&](double mmPerUnit) {
        const ENHMETAHEADER& h = m_header;
        // With a device of 1000 pixels over 250 mm, kMmLoMetric gives 0.1 * 1000 / 250 = 0.4
        // pixels a unit. The y scale is negative because these modes count upwards. playEmfRecords
        // has made sure the millimetres are above zero.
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
            // Both axes take the smaller scale and keep their own direction: 2 and -3 become 2 and
            // -2.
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
    // Makes the window origin land on the viewport origin: with origins 100 and 20 and a scale of
    // 0.5 the offset is -30, and 100 maps to 50 - 30 = 20.
    m.e = s.viewportOrgX - s.windowOrgX * sx;
    m.f = s.viewportOrgY - s.windowOrgY * sy;
    return m;
}

// GDI's dash patterns: in device pixels for one-pixel lines, in pen
// widths for wider pens and geometric ones; a pen of its own style gives
// its dashes in logical units when geometric, else in pixels.
std::vector<double> dashLengths(const Pen& pen, double deviceWidth, double scale)
{
    // The first index picks pixel lengths or multiples of the pen width, the second is the style
    // less kPenDash. Unused places of a row are zero, so kPatternLengths says how many to take. A
    // geometric kPenDash four pixels wide gets 12 and 4.
    static constexpr double kPatterns[2][4][6] = {
        { { 18, 6 }, { 3, 3 }, { 9, 6, 3, 6 }, { 9, 3, 3, 3, 3, 3 } },
        { { 3, 1 }, { 1, 1 }, { 3, 1, 1, 1 }, { 3, 1, 1, 1, 1, 1 } },
    };
    static constexpr std::size_t kPatternLengths[4] = { 2, 2, 4, 6 };
    const int style = pen.style & kPenStyleMask;
    const bool geometric = (pen.style & kPenGeometric) != 0;
    std::vector<double> out;
    if (style >= kPenDash && style <= kPenDashDotDot) {
        const auto i = static_cast<std::size_t>(style - kPenDash);
        // The same bound of 1.5 pixels decides in strokeShape whether gaps are filled with the
        // background; change the two together.
        const bool wide = geometric || deviceWidth > 1.5;
        for (std::size_t k = 0; k < kPatternLengths[i]; ++k)
            out.push_back(kPatterns[wide][i][k] * (wide ? deviceWidth : 1));
    } else if (style == kPenUserStyle) {
        for (double v : pen.userStyle)
            out.push_back(v * (geometric ? scale : 1));
    } else if (style == kPenAlternate) {
        out = { 1, 1 };
    }
    return out;
}

StrokeStyle Player::strokeStyle() const
{
    StrokeStyle st;
    // The square root of the area scale stands for both axes, as a stroke has one width. A
    // transform that scales by 4 and by 9 has a determinant of 36 and a scale of 6, so a pen of
    // width 2 is drawn 12 pixels wide.
    double scale = std::sqrt(std::fabs(m_device.determinant()));
    st.width = m_state.pen.cosmetic ? 1 : m_state.pen.width * scale;
    // A line never gets thinner than one pixel, however small the picture is drawn; a width that
    // overflowed also falls back to one.
    if (!std::isfinite(st.width) || st.width < 1)
        st.width = 1;
    st.capAndJoin = m_state.pen.style;
    st.miterLimit = m_state.miterLimit;
    st.dashes = dashLengths(m_state.pen, st.width, scale);
    return st;
}

// Fills with the fill mode and brush of the moment of drawing, not those in force when a path was
// begun.
void Player::fillShape(const DevicePath& figures)
{
    if (!m_state.brush.hollow)
        m_raster.fill(m_target, figures, m_state.winding, pixelOf(m_state.brush.color));
}

void Player::strokeShape(DevicePath& figures)
{
    const Pen& pen = m_state.pen;
    if (pen.hollow())
        return;
    StrokeStyle st = strokeStyle();
    // In opaque mode the gaps of a thin, non-geometric styled line show the background colour: a
    // solid line in that colour goes down first and the dashes are drawn over it. The other order
    // would cover the dashes.
    if (!st.dashes.empty() && !(pen.style & kPenGeometric) && st.width <= 1.5 && m_state.text.opaque) {
        StrokeStyle gaps = st;
        gaps.dashes.clear();
        m_raster.stroke(m_target, figures, gaps, pixelOf(m_state.text.background));
    }
    m_raster.stroke(m_target, figures, st, pixelOf(pen.color));
}

// Takes points in logical units; empty controls mean that no point is a Bezier control point.
// continues says the figure starts at the current position, which the caller must therefore move
// only after this call.
void Player::addFigure(const std::vector<Point>& points, const std::vector<bool>& controls, bool closed, bool continues)
{
    if (points.empty())
        return;
    auto device = [&](std::size_t i) { return toDevice(points[i], !controls.empty() && controls[i]); };
    if (m_inPath) {
        // The extra 1 is room for the current position, which may be added in front of the points.
        if (pathPointCount(m_path) + points.size() + 1 > kMaxPathPoints) {
            // A path past its bound is dropped as a whole.
            m_path.clear();
            m_inPath = false;
            m_figureOpen = false;
            return;
        }
        // A continuing figure joins the last one only while that is open; otherwise a new figure
        // begins, with the current position as its first point. So three line-to records in a row
        // add three points to one figure.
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
    // The fill comes before the stroke so that the outline lies on top. An open figure is stroked
    // alone.
    if (closed)
        fillShape(m_scratch);
    strokeShape(m_scratch);
}

void Player::lineTo(Point p)
{
    // The old current position is the start of the line, so it is replaced only afterwards.
    addFigure({ p }, {}, false, true);
    m_state.currentX = p.x;
    m_state.currentY = p.y;
}

// A point of two 16- or 32-bit coordinates.
std::optional<Point> readPoint(ByteReader& r, bool small)
{
    if (small) {
        std::int16_t v[2];
        if (!r.i16leArray(v))
            return std::nullopt;
        return Point { static_cast<double>(v[0]), static_cast<double>(v[1]) };
    }
    std::int32_t v[2];
    if (!r.i32leArray(v))
        return std::nullopt;
    return Point { static_cast<double>(v[0]), static_cast<double>(v[1]) };
}

// count points; false when the record holds fewer.
bool readPoints(ByteReader& r, std::size_t count, bool small, std::vector<Point>& out)
{
    // The count comes from the file, so it is held against the bytes left before any memory is
    // reserved. Dividing avoids a product that could overflow: 20 bytes hold 5 small points or 2
    // large ones.
    if (count > r.remaining() / (small ? 4 : 8))
        return false;
    out.clear();
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        auto p = readPoint(r, small);
        if (!p)
            return false;
        out.push_back(*p);
    }
    return true;
}

// Device-space outline points as the player's points and control flags.
void appendOutline(const std::vector<PathPoint>& outline, std::vector<Point>& pts, std::vector<bool>& controls)
{
    for (const PathPoint& p : outline) {
        pts.push_back({ p.x, p.y });
        controls.push_back(p.control);
    }
}

void appendArc(std::vector<Point>& pts, std::vector<bool>& controls, double cx, double cy, double rx, double ry,
    double t0, double sweep, bool withStart)
{
    std::vector<PathPoint> arc;
    appendEllipticArc(arc, cx, cy, rx, ry, t0, sweep, withStart);
    appendOutline(arc, pts, controls);
}

void Player::polyRecord(std::uint32_t type, ByteReader& r)
{
    bool small = type >= kEmrPolyBezier16;
    // For example, kEmrPolyBezierTo16 gives 88 - 85 + 2 = 5, which is kEmrPolyBezierTo; the rest
    // of the method then needs one set of cases.
    std::uint32_t base = small ? type - kEmrPolyBezier16 + kEmrPolyBezier : type;
    if (!r.skip(16)) // bounds
        return;
    auto count = r.u32le();
    std::vector<Point> pts;
    if (!count || *count == 0 || *count > kMaxPathPoints || !readPoints(r, *count, small, pts))
        return;
    bool bezier = base == kEmrPolyBezier || base == kEmrPolyBezierTo;
    std::vector<bool> controls;
    if (bezier) {
        // A Bezier run is an end point and then control, control, end.
        bool to = base == kEmrPolyBezierTo;
        std::size_t n = pts.size();
        if ((to && n % 3 != 0) || (!to && (n < 4 || (n - 1) % 3 != 0)))
            return;
        controls.resize(n);
        // Seven points of a plain run have their ends at 0, 3 and 6; six points of a "to" run have
        // them at 2 and 5, as the current position serves as the first end.
        for (std::size_t i = 0; i < n; ++i)
            controls[i] = to ? i % 3 != 2 : i % 3 != 0;
    }
    switch (base) {
    case kEmrPolygon:
        if (pts.size() >= 2)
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
}

void Player::polyPolyRecord(std::uint32_t type, ByteReader& r)
{
    bool small = type >= kEmrPolyPolyline16;
    bool closed = type == kEmrPolyPolygon || type == kEmrPolyPolygon16;
    if (!r.skip(16)) // bounds
        return;
    auto polys = r.u32le(), total = r.u32le();
    // Fields are read in order, so a total that was read means the count before it was read as
    // well. The division keeps the array of counts within what the record can hold.
    if (!total || *polys > r.remaining() / 4)
        return;
    std::vector<std::uint32_t> counts(*polys);
    if (!r.u32leArray(counts))
        return;
    std::size_t sum = 0;
    for (std::uint32_t c : counts) {
        // The counts may add up to less than the total but not to more, which keeps pts[at + i]
        // below in range. Counts of 3 and 4 need a total of 7 or above; with 6 the record is
        // dropped.
        sum += c;
        if (sum > *total)
            return;
    }
    std::vector<Point> pts;
    if (*total > kMaxPathPoints || !readPoints(r, *total, small, pts))
        return;
    DevicePath figures;
    std::size_t at = 0;
    for (std::uint32_t c : counts) {
        PathFigure f;
        for (std::size_t i = 0; i < c; ++i)
            f.points.push_back(toDevice(pts[at + i]));
        // Advances for a polygon of fewer than two points too, so that the ones after it still
        // find their own points.
        at += c;
        f.closed = closed;
        if (c >= 2)
            figures.push_back(std::move(f));
    }
    if (m_inPath) {
        // Checked for the whole record before anything is added; a path past its bound is dropped
        // as a whole, as in addFigure.
        if (pathPointCount(m_path) + pathPointCount(figures) > kMaxPathPoints) {
            m_path.clear();
            m_inPath = false;
            return;
        }
        for (auto& f : figures)
            m_path.push_back(std::move(f));
        // A line-to after this record must start a figure of its own instead of extending the last
        // polygon.
        m_figureOpen = false;
        return;
    }
    // All polygons of one record fill together, so holes stay holes.
    if (closed)
        fillShape(figures);
    strokeShape(figures);
}

ShapeBox Player::shapeBox(const std::int32_t (&v)[4]) const
{
    ShapeBox box { static_cast<double>(std::min(v[0], v[2])), static_cast<double>(std::min(v[1], v[3])),
        static_cast<double>(std::max(v[0], v[2])), static_cast<double>(std::max(v[1], v[3])) };
    // GDI leaves the right and bottom device pixel out of a box shape: the
    // pen runs along the last pixels inside, and without a pen the fill is one
    // pixel narrower and lower. Under a rotation there is no such edge.
    const Affine& m = m_device;
    // One device pixel is 1 / m.a logical units. With m.a = 2 a right edge of 10 becomes 9.5, so
    // device 19 instead of 20. With m.a = -2 the logical left is the device's right edge, and
    // subtracting -0.5 moves it inwards as well.
    if (m.b == 0 && m.c == 0 && m.a != 0 && m.d != 0) {
        (m.a > 0 ? box.right : box.left) -= 1 / m.a;
        (m.d > 0 ? box.bottom : box.top) -= 1 / m.d;
        // A box narrower than a pixel shrinks to zero width instead of turning inside out.
        if (box.right < box.left)
            box.right = box.left;
        if (box.bottom < box.top)
            box.bottom = box.top;
    }
    return box;
}

void Player::boxRecord(std::uint32_t type, ByteReader& r)
{
    std::int32_t v[4];
    if (!r.i32leArray(v))
        return;
    const ShapeBox b = shapeBox(v);
    // The centre and radii come from the trimmed box, so a curve stays within the same pixels as a
    // rectangle of that box.
    double cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2, rx = (b.right - b.left) / 2,
           ry = (b.bottom - b.top) / 2;
    std::vector<Point> pts;
    std::vector<bool> controls;
    if (type == kEmrRectangle) {
        pts = { { b.left, b.top }, { b.right, b.top }, { b.right, b.bottom }, { b.left, b.bottom } };
    } else if (type == kEmrEllipse) {
        appendArc(pts, controls, cx, cy, rx, ry, 0, 2 * std::numbers::pi, true);
    } else if (type == kEmrRoundRect) {
        std::int32_t corner[2];
        if (!r.i32leArray(corner))
            return;
        std::vector<PathPoint> outline;
        appendRoundRect(outline, b.left, b.top, b.right, b.bottom, corner[0], corner[1]);
        appendOutline(outline, pts, controls);
    } else { // arc, chord, pie and arc-to: the box and two radials
        std::int32_t ends[4];
        if (!r.i32leArray(ends) || rx <= 0 || ry <= 0)
            return;
        // Dividing by the radii gives the ellipse's own parameter angle, and the minus turns y
        // upwards. With centre (50, 25), radii 50 and 25 and a radial through (50, 0), this is
        // atan2(1, 0), a quarter turn.
        double t0 = std::atan2(-(ends[1] - cy) / ry, (ends[0] - cx) / rx);
        double t1 = std::atan2(-(ends[3] - cy) / ry, (ends[2] - cx) / rx);
        double sweep = t1 - t0;
        // The arc runs from the first radial to the second in the direction of growing angle. From
        // a quarter turn to 0 the sweep is -1/4 and becomes 3/4 of a turn; radials that coincide
        // give the full ellipse.
        while (sweep <= 1e-9)
            sweep += 2 * std::numbers::pi;
        // With the centre as first point, closing the figure draws both radii. A chord has no such
        // point, so closing it joins the ends of the arc.
        if (type == kEmrPie) {
            pts.push_back({ cx, cy });
            controls.push_back(false);
        }
        appendArc(pts, controls, cx, cy, rx, ry, t0, sweep, true);
    }
    bool open = type == kEmrArc || type == kEmrArcTo;
    addFigure(pts, controls, !open, type == kEmrArcTo);
    // Done after addFigure, which draws the joining line from the old position. The plain arc
    // leaves the current position alone.
    if (type == kEmrArcTo) {
        m_state.currentX = pts.back().x;
        m_state.currentY = pts.back().y;
    }
}

void Player::angleArcRecord(std::uint32_t, ByteReader& r)
{
    auto x = r.i32le(), y = r.i32le();
    auto radius = r.u32le();
    auto start = r.f32le(), sweep = r.f32le();
    // The sweep is read last, so having it means the fields before it were read too.
    if (!sweep || !std::isfinite(*start) || !std::isfinite(*sweep))
        return;
    double t0 = *start * std::numbers::pi / 180;
    // More than a full turn would trace the same circle again, so the sweep is held to one turn
    // either way; its sign, the direction, is kept.
    double sw = std::clamp(static_cast<double>(*sweep), -360.0, 360.0) * std::numbers::pi / 180;
    std::vector<Point> pts;
    std::vector<bool> controls;
    double rad = std::min<double>(*radius, INT32_MAX);
    appendArc(pts, controls, *x, *y, rad, rad, t0, sw, true);
    // Continues from the current position, so a straight line leads to the start of the arc, and
    // the last point becomes the new position.
    addFigure(pts, controls, false, true);
    m_state.currentX = pts.back().x;
    m_state.currentY = pts.back().y;
}

void Player::positionRecord(std::uint32_t type, ByteReader& r)
{
    std::int32_t v[2];
    if (!r.i32leArray(v))
        return;
    Point p { static_cast<double>(v[0]), static_cast<double>(v[1]) };
    if (type == kEmrLineTo) {
        lineTo(p);
        return;
    }
    m_state.currentX = p.x;
    m_state.currentY = p.y;
    if (m_inPath)
        m_figureOpen = false;
    // Inside a path a move starts a figure right away with this one point and marks it open, so
    // the next line-to adds to it. At the bound no figure is started, but the current position
    // still moves.
    if (m_inPath && pathPointCount(m_path) < kMaxPathPoints) {
        m_path.emplace_back();
        m_path.back().points.push_back(toDevice(p));
        m_figureOpen = true;
    }
}

void Player::mappingRecord(std::uint32_t type, ByteReader& r)
{
    State& s = m_state;
    if (type == kEmrSetMapMode) {
        auto mode = r.u32le();
        // An unknown mode leaves the old one in force.
        if (mode && *mode >= kMmText && *mode <= kMmAnisotropic) {
            s.mapMode = static_cast<int>(*mode);
            updateTransform();
        }
        return;
    }
    std::int32_t v[2];
    if (!r.i32leArray(v))
        return;
    if (type == kEmrSetWindowExtEx || type == kEmrSetViewportExtEx) {
        // A zero extent would divide by zero or flatten the picture to a line, so the record is
        // passed over. Extents are stored in any map mode, though only the isotropic and
        // anisotropic ones use them.
        if (v[0] == 0 || v[1] == 0)
            return;
        (type == kEmrSetWindowExtEx ? s.windowExtX : s.viewportExtX) = v[0];
        (type == kEmrSetWindowExtEx ? s.windowExtY : s.viewportExtY) = v[1];
    } else {
        (type == kEmrSetWindowOrgEx ? s.windowOrgX : s.viewportOrgX) = v[0];
        (type == kEmrSetWindowOrgEx ? s.windowOrgY : s.viewportOrgY) = v[1];
    }
    updateTransform();
}

void Player::transformRecord(std::uint32_t type, ByteReader& r)
{
    float f[6];
    for (float& v : f) {
        auto n = r.f32le();
        if (!n)
            return;
        v = *n;
    }
    // The six floats come in the order of the matrix: the 2 by 2 part first, then the two offsets.
    Affine x { f[0], f[1], f[2], f[3], f[4], f[5] };
    // A set-transform record carries no mode, so it takes the path of mode 4.
    std::uint32_t mode = 4; // set
    if (type == kEmrModifyWorldTransform) {
        auto m = r.u32le();
        if (!m)
            return;
        mode = *m;
    }
    const State& s = m_state;
    Affine next = s.world;
    // Left and right differ in which transform acts first. With x doubling and a world that adds
    // 10, a left multiply sends 3 to 3 * 2 + 10 = 16, a right multiply to (3 + 10) * 2 = 26. A
    // mode outside 1 to 4 keeps the world as it is.
    if (mode == 1) // identity
        next = Affine {};
    else if (mode == 2) // left multiply
        next = compose(x, s.world);
    else if (mode == 3) // right multiply
        next = compose(s.world, x);
    else if (mode == 4)
        next = x;
    // A transform that is not finite or has no inverse is refused and the old one stays;
    // placeBitmap has to map pixels back through it. A NaN determinant fails the comparison too.
    if (finite(next) && std::fabs(next.determinant()) > 0) {
        m_state.world = next;
        updateTransform();
    }
}

void Player::stateRecord(std::uint32_t type, ByteReader& r)
{
    State& s = m_state;
    if (type == kEmrSaveDc) {
        if (m_saved.size() < kMaxSavedStates)
            m_saved.push_back(s);
        return;
    }
    if (type == kEmrRestoreDc) {
        // Negative: that many levels back from the last save.
        auto rel = r.i32le();
        // Widened before negating, because the smallest 32-bit value has no positive counterpart.
        // Going back further than there are saves changes nothing.
        if (!rel || *rel >= 0 || static_cast<std::size_t>(-static_cast<long long>(*rel)) > m_saved.size())
            return;
        // With three saved states, -1 gives level 2, the last save, and -3 gives level 0, the
        // first. The level restored and those above it are then dropped, so a state can be
        // restored once.
        std::size_t level = m_saved.size() - static_cast<std::size_t>(-static_cast<long long>(*rel));
        m_state = m_saved[level];
        m_saved.resize(level);
        // The restored state may hold another mapping or world transform, and m_device is not
        // saved with it.
        updateTransform();
        return;
    }
    auto value = r.u32le();
    if (!value)
        return;
    if (type == kEmrSetPolyFillMode && (*value == kFillAlternate || *value == kFillWinding))
        s.winding = *value == kFillWinding;
    else if (type == kEmrSetMiterLimit && *value >= 1)
        s.miterLimit = *value;
}

std::optional<Pen> readPen(ByteReader& r)
{
    auto style = r.u32le();
    auto width = r.i32le(); // the x of a point; its y is not used
    if (!width || !r.skip(4))
        return std::nullopt;
    auto color = r.u32le();
    if (!color)
        return std::nullopt;
    Pen p;
    p.style = static_cast<int>(*style & 0xFFFFF);
    p.width = std::abs(static_cast<double>(*width));
    // A pen from this record is one pixel at width 0; with any other width it scales with the
    // transform, although its style lacks the geometric bit. The sign of the width is ignored.
    p.cosmetic = *width == 0;
    p.color = *color & 0xFFFFFF;
    return p;
}

std::optional<Pen> readExtPen(ByteReader& r)
{
    if (!r.skip(16)) // the offsets and sizes of a pattern bitmap, not drawn
        return std::nullopt;
    auto style = r.u32le(), width = r.u32le(), brushStyle = r.u32le(), color = r.u32le();
    if (!color)
        return std::nullopt;
    Pen p;
    p.style = static_cast<int>(*style & 0xFFFFF);
    // A null brush makes the pen draw nothing: the style bits are swapped for kPenNull while the
    // cap, join and type bits stay.
    if (*brushStyle == kBrushNull)
        p.style = (p.style & ~kPenStyleMask) | kPenNull;
    // Here the type bit decides, not the width as in readPen, so a cosmetic pen is one pixel wide
    // whatever width it names.
    p.cosmetic = !(*style & kPenGeometric);
    p.width = static_cast<double>(*width);
    p.color = *color & 0xFFFFFF;
    // Tested on the record's own style, as a null brush has already replaced the one in p. Such a
    // pen still needs a valid list of dashes to be made.
    if ((*style & kPenStyleMask) == kPenUserStyle) {
        // A pen of its own style without its dashes, or with more than GDI makes, is not made.
        std::uint32_t entries[kMaxUserStyleEntries];
        auto count = r.skip(4) ? r.u32le() : std::nullopt; // past the hatch
        if (!count || *count == 0 || *count > kMaxUserStyleEntries || !r.u32leArray(std::span(entries, *count)))
            return std::nullopt;
        p.userStyle.assign(entries, entries + *count);
    }
    return p;
}

std::optional<Brush> readBrush(ByteReader& r)
{
    auto style = r.u32le(), color = r.u32le();
    // The colour is read after the style, so having it means both were there.
    if (!color)
        return std::nullopt;
    Brush b;
    // Hatches are drawn in their colour as a solid fill.
    b.hollow = !(*style == kBrushSolid || *style == kBrushHatched);
    b.color = *color & 0xFFFFFF;
    return b;
}

// Stock objects are built on the spot and others copied from the table. An index that names
// nothing known leaves the current selection in place.
void Player::selectObject(std::uint32_t index)
{
    State& s = m_state;
    if (index & kStockObjectFlag) {
        std::uint32_t stockIndex = index & ~kStockObjectFlag;
        // The stock brushes are numbered from 0 to NULL_BRUSH, so the comparison also bounds the
        // index into the six colours. The last entry only fills the place of the null brush, which
        // paints nothing.
        if (stockIndex <= NULL_BRUSH) {
            const COLORREF colors[] = { RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128), RGB(64, 64, 64),
                RGB(0, 0, 0), 0 };
            s.brush = Brush { stockIndex == NULL_BRUSH, colors[stockIndex] };
        } else if (stockIndex >= WHITE_PEN && stockIndex <= NULL_PEN) {
            // A stock pen keeps the defaults of Pen: cosmetic, width 0, one pixel on the target at
            // any scale.
            Pen p;
            p.color = stockIndex == WHITE_PEN ? RGB(255, 255, 255) : 0;
            p.style = stockIndex == NULL_PEN ? kPenNull : 0;
            s.pen = p;
        } else if (stockIndex >= kFirstStockFont && stockIndex <= kLastStockFont && stockIndex != kDefaultPalette) {
            // No stock font is told from another: each of them selects the default font of the
            // text DC.
            s.font.reset();
        }
        return;
    }
    // Slot 0 belongs to the metafile itself, and indexes past the header's handle count have no
    // slot.
    if (index == 0 || index >= m_objects.size())
        return;
    // An empty slot matches none of the cases below, so selecting a deleted object keeps the one
    // in use.
    const EmfObject& o = m_objects[index];
    if (auto* p = std::get_if<Pen>(&o))
        s.pen = *p;
    else if (auto* b = std::get_if<Brush>(&o))
        s.brush = *b;
    else if (auto* f = std::get_if<EmfLogFont>(&o))
        s.font = *f;
}

void Player::objectRecord(std::uint32_t type, ByteReader& r)
{
    auto index = r.u32le();
    if (!index)
        return;
    if (type == kEmrSelectObject) {
        selectObject(*index);
        return;
    }
    // Two kinds of nothing meet here: an empty optional is a record that could not be read and
    // leaves the slot as it was, while a monostate is a deletion and empties the slot.
    std::optional<EmfObject> made;
    if (type == kEmrDeleteObject)
        made = std::monostate {};
    else if (type == kEmrCreatePen)
        made = readPen(r);
    else if (type == kEmrExtCreatePen)
        made = readExtPen(r);
    else if (type == kEmrExtCreateFontIndirectW)
        made = readEmfLogFont(r);
    else
        made = readBrush(r);
    // Index 0 of the object table is the metafile's own and holds no object.
    if (made && *index != 0 && *index < m_objects.size())
        m_objects[*index] = std::move(*made);
}

void Player::pathRecord(std::uint32_t type, ByteReader&)
{
    switch (type) {
    case kEmrBeginPath:
        m_path.clear();
        m_inPath = true;
        m_figureOpen = false;
        break;
    case kEmrEndPath:
        // The figures stay in m_path, ready for the fill or stroke record that follows; only the
        // collecting stops.
        m_inPath = false;
        break;
    case kEmrAbortPath:
        m_path.clear();
        m_inPath = false;
        break;
    case kEmrCloseFigure:
        if (m_inPath && !m_path.empty()) {
            // Closes the last figure alone. A later line-to then opens a new figure at the current
            // position, which this record does not move.
            m_path.back().closed = true;
            m_figureOpen = false;
        }
        break;
    default: // fill, stroke, or both, of a path that has ended
        // A path still being collected is not painted, and the record leaves it untouched.
        if (m_inPath)
            break;
        if (type != kEmrStrokePath) {
            // Filling treats open figures as closed. For the record that also strokes, the closing
            // lines are drawn as well, while a stroke alone leaves open figures open.
            for (auto& f : m_path)
                f.closed = true;
            fillShape(m_path);
        }
        if (type != kEmrFillPath)
            strokeShape(m_path);
        // Painting uses the path up, so a second fill or stroke record finds nothing to draw.
        m_path.clear();
        break;
    }
}

void Player::textStateRecord(std::uint32_t type, ByteReader& r)
{
    auto value = r.u32le();
    if (!value)
        return;
    // The background and the opaque flag set here are also read by strokeShape for the gaps of
    // thin styled lines.
    TextStyle& t = m_state.text;
    if (type == kEmrSetTextColor)
        t.color = *value & 0xFFFFFF;
    else if (type == kEmrSetBkColor)
        t.background = *value & 0xFFFFFF;
    else if (type == kEmrSetTextAlign)
        t.align = *value;
    else if (*value == kBkTransparent || *value == kBkOpaque)
        t.opaque = *value == kBkOpaque;
}

void Player::textRecord(std::uint32_t type, ByteReader& r)
{
    auto text = readEmfText(r, type == kEmrExtTextOutW);
    if (!text)
        return;
    State& s = m_state;
    // With this alignment bit the record's own reference point is ignored: text starts at the
    // current position and moves it along when drawn.
    const bool fromCurrent = (s.text.align & kTaUpdateCp) != 0;
    const double x = fromCurrent ? s.currentX : text->x, y = fromCurrent ? s.currentY : text->y;
    const Affine page = pageToDevice();
    // The signs tell the painter which way the page axes run; in the metric modes, for example, y
    // grows upwards and the second sign is -1.
    const TextSpace space { m_device, page.a < 0 ? -1.0 : 1.0, page.d < 0 ? -1.0 : 1.0 };
    // Inside a path the painter is given the path to add to; outside it gets none and draws on the
    // target.
    const PathPoint moved = m_text.draw(*text, x, y, s.font, s.text, space, m_inPath ? &m_path : nullptr);
    if (m_inPath) {
        // Lines that follow must not run on from whatever figure the text left last.
        m_figureOpen = false;
        // A path past its bound is dropped as a whole.
        if (pathPointCount(m_path) > kMaxPathPoints) {
            m_path.clear();
            m_inPath = false;
        }
    }
    if (fromCurrent) {
        // The distance returned is in logical units, like x and y, so it is added without going
        // through the transform.
        s.currentX = x + moved.x;
        s.currentY = y + moved.y;
    }
}

std::optional<StretchFields> readStretchFields(ByteReader& r)
{
    std::int32_t v[6];
    std::uint32_t at[4];
    std::int32_t dest[2];
    // Past the bounds; the colour usage and raster operation are passed over, as the bits are copied as they are.
    if (!r.skip(16) || !r.i32leArray(v) || !r.u32leArray(at) || !r.skip(8) || !r.i32leArray(dest))
        return std::nullopt;
    return StretchFields { v[0], v[1], v[2], v[3], v[4], v[5], at[0], at[1], at[2], at[3], dest[0], dest[1] };
}

// The bitmap header, its colours and its bits, each where the record's
// offsets put them inside the record; nothing for a broken bitmap or one in
// a format the player does not draw.
std::optional<EmbeddedBitmap> readEmbeddedBitmap(const ByteReader& record, const StretchFields& f)
{
    constexpr std::uint32_t kInfoHeaderBytes = 40;
    // Both slices are bounded by the record, so offsets or sizes that point outside it yield
    // nothing here and the bitmap is refused.
    auto info = record.slice(f.offBmi, f.cbBmi);
    auto bits = record.slice(f.offBits, f.cbBits);
    if (!info || !bits || f.cbBmi < kInfoHeaderBytes)
        return std::nullopt;
    // The 40 bytes hold every field read here.
    auto biSize = info->u32le();
    auto width = info->i32le(), height = info->i32le();
    info->skip(2); // planes
    auto bitCount = info->u16le();
    auto compression = info->u32le();
    info->skip(12); // image size and resolution
    auto clrUsed = info->u32le();
    // The colour table begins biSize bytes into the info block, so the size named there has to
    // cover the fields just read and stay within the block.
    if (!clrUsed || *biSize < kInfoHeaderBytes || *biSize > f.cbBmi)
        return std::nullopt;
    EmbeddedBitmap b;
    b.bits = *bitCount;
    if (*compression != BI_RGB || (b.bits != 1 && b.bits != 4 && b.bits != 8 && b.bits != 16 && b.bits != 24 && b.bits != 32))
        return std::nullopt;
    // INT32_MIN is turned away before std::abs sees it, as its absolute value does not fit an int.
    // The limit on the sides keeps the sizes worked out below small.
    if (*width <= 0 || *height == 0 || *height == INT32_MIN || *width > kMaxEmbeddedSide
        || std::abs(*height) > kMaxEmbeddedSide)
        return std::nullopt;
    b.width = *width;
    b.height = std::abs(*height);
    // A positive height means the rows are stored from the bottom up, a negative one from the top
    // down.
    b.bottomUp = *height > 0;
    if (b.bits <= 8) {
        std::size_t full = std::size_t { 1 } << b.bits;
        // Zero used colours stands for a full table: 16 entries, or 64 bytes, at 4 bits. A count
        // above the full table is cut to it; a smaller one is accepted, and sourcePixel passes
        // over indexes beyond it.
        std::size_t colors = *clrUsed ? std::min<std::size_t>(*clrUsed, full) : full;
        auto quads = info->seek(*biSize) ? info->bytes(colors * 4) : std::nullopt;
        if (!quads)
            return std::nullopt;
        b.palette.resize(colors);
        for (std::size_t i = 0; i < colors; ++i)
            b.palette[i] = pixelFromBgr(&(*quads)[i * 4]);
    }
    // Rows are padded to whole 32-bit words. Five pixels of 24 bits are 120 bits; (120 + 31) / 32
    // is 3 by whole division only below 128, so it is 4 words here, 16 bytes for 15 bytes of
    // colour.
    b.stride = ((static_cast<std::size_t>(b.width) * static_cast<std::size_t>(b.bits) + 31) / 32) * 4;
    auto need = checkedMul(b.stride, static_cast<std::size_t>(b.height));
    auto rows = need ? bits->bytes(*need) : std::nullopt;
    if (!rows)
        return std::nullopt;
    b.rows = *rows;
    return b;
}

// Pixel x of a source row; false for a colour index past the table.
template <int Bits>
bool sourcePixel(std::span<const std::uint8_t> row, std::size_t x, const std::vector<std::uint32_t>& palette,
    std::uint32_t& out)
{
    if constexpr (Bits == 32 || Bits == 24) {
        out = pixelFromBgr(&row[x * (Bits / 8)]);
        return true;
    } else if constexpr (Bits == 16) {
        std::uint32_t c = row[x * 2] | (static_cast<std::uint32_t>(row[x * 2 + 1]) << 8);
        // Five bits a channel, blue lowest, each moved to the top of its byte in the pixel. The
        // low three bits stay zero, so 0x7FFF becomes 0xF8F8F8.
        out = ((c & 0x1F) << 3) | (((c >> 5) & 0x1F) << 11) | (((c >> 10) & 0x1F) << 19);
        return true;
    } else {
        // Pixels are packed from the high bits down: at 4 bits, pixel 0 is the upper half of the
        // first byte and pixel 1 the lower; at 1 bit, pixel 0 is bit 7.
        std::size_t index = 0;
        if constexpr (Bits == 8)
            index = row[x];
        else if constexpr (Bits == 4)
            index = (row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF;
        else
            index = (row[x / 8] >> (7 - x % 8)) & 1;
        if (index >= palette.size())
            return false;
        out = palette[index];
        return true;
    }
}

// Each device pixel maps back to the destination rectangle and from it to
// the source; the source rectangle counts rows from the picture's origin
// (the bottom row for a bottom-up picture).
template <int Bits>
void drawBitmapRows(const PixelTarget& target, const BitmapPlacement& p, const StretchFields& f, const EmbeddedBitmap& b)
{
    const Affine& m = p.device;
    const double x0 = f.xDest, y0 = f.yDest, dw = f.cxDest, dh = f.cyDest;
    // For a bottom-up picture the source rectangle is turned into a count from the top: with
    // height 100, ySrc 10 and cySrc 20 it starts at row 70. The sums are made in 64 bits because
    // the fields can be any 32-bit values.
    const long long top = b.bottomUp ? static_cast<long long>(b.height) - (static_cast<long long>(f.ySrc) + f.cySrc) : f.ySrc;
    for (int y = p.py0; y < p.py1; ++y) {
        std::uint32_t* row = target.row(y);
        for (int x = p.px0; x < p.px1; ++x) {
            // The centre of the pixel is mapped back through the inverse transform. Going from
            // target to source gives each covered pixel one value, with no holes when the picture
            // is enlarged or rotated.
            double dx = x + 0.5 - m.e, dy = y + 0.5 - m.f;
            double lx = (m.d * dx - m.c * dy) / p.det, ly = (-m.b * dx + m.a * dy) / p.det;
            // Position as a fraction of the destination. For xDest 100 and cxDest 50, lx = 127.5
            // gives 0.55; ten source columns then give column 5. A negative destination size still
            // yields fractions from 0 to 1, which mirrors the picture.
            double fu = (lx - x0) / dw, fv = (ly - y0) / dh;
            // The placement is only the box around the destination, so under a rotation its
            // corners fall outside and are left out here. Written as a negation, the test also
            // turns away NaN.
            if (!(fu >= 0 && fu < 1 && fv >= 0 && fv < 1))
                continue;
            long long sx = f.xSrc + static_cast<long long>(std::floor(fu * f.cxSrc));
            long long sy = static_cast<long long>(std::floor(fv * f.cySrc)) + top;
            // A source rectangle may reach beyond the picture; target pixels that fall there keep
            // what they had.
            if (sx < 0 || sy < 0 || sx >= b.width || sy >= b.height)
                continue;
            // sy counts from the top of the picture.
            auto line = static_cast<std::size_t>(b.bottomUp ? b.height - 1 - sy : sy);
            std::uint32_t pixel = 0;
            if (sourcePixel<Bits>(b.rows.subspan(line * b.stride, b.stride), static_cast<std::size_t>(sx), b.palette, pixel))
                row[x] = pixel;
        }
    }
}

// Picks the row routine for the bitmap's depth once for the whole bitmap.
void drawBitmap(const PixelTarget& target, const BitmapPlacement& p, const StretchFields& f, const EmbeddedBitmap& b)
{
    switch (b.bits) {
    case 32:
        drawBitmapRows<32>(target, p, f, b);
        break;
    case 24:
        drawBitmapRows<24>(target, p, f, b);
        break;
    case 16:
        drawBitmapRows<16>(target, p, f, b);
        break;
    case 8:
        drawBitmapRows<8>(target, p, f, b);
        break;
    case 4:
        drawBitmapRows<4>(target, p, f, b);
        break;
    // Only depth 1 arrives here, as readEmbeddedBitmap admits no depths besides 1, 4, 8, 16, 24
    // and 32.
    default:
        drawBitmapRows<1>(target, p, f, b);
        break;
    }
}

std::optional<BitmapPlacement> Player::placeBitmap(const StretchFields& f) const
{
    BitmapPlacement p;
    p.device = m_device;
    const Affine& m = p.device;
    p.det = m.determinant();
    // drawBitmapRows divides by the determinant, so a transform that flattens the picture gives no
    // placement.
    if (!std::isfinite(p.det) || std::fabs(p.det) < 1e-12)
        return std::nullopt;
    double x0 = f.xDest, y0 = f.yDest, dw = f.cxDest, dh = f.cyDest;
    PathPoint corners[4] = { m.apply(x0, y0), m.apply(x0 + dw, y0), m.apply(x0, y0 + dh), m.apply(x0 + dw, y0 + dh) };
    // All four corners count, since a rotation, a mirroring or a negative size can make any of
    // them the outermost.
    double minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const auto& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    // Rounded outwards so that partly covered pixels are looked at, saturated so that far-off
    // coordinates fit an int, then clipped to the target. A bitmap beside the target ends up with
    // an empty range, and the loops do not run.
    p.px0 = std::max(0, saturatingToInt(std::floor(minX)));
    p.px1 = std::min(m_target.width, saturatingToInt(std::ceil(maxX)));
    p.py0 = std::max(0, saturatingToInt(std::floor(minY)));
    p.py1 = std::min(m_target.height, saturatingToInt(std::ceil(maxY)));
    return p;
}

void Player::stretchDiBits(std::uint32_t, ByteReader& r)
{
    auto f = readStretchFields(r);
    if (!f)
        return;
    // slice counts from the start of the reader, not from where it stands, so the record's offsets
    // can be used as they are after the fields were read.
    auto bitmap = readEmbeddedBitmap(r, *f);
    if (!bitmap || f->cxSrc == 0 || f->cySrc == 0 || f->cxDest == 0 || f->cyDest == 0)
        return;
    auto place = placeBitmap(*f);
    if (!place || !m_target.top)
        return;
    const BitmapPlacement& p = *place;
    // The whole box is charged to the work limit before a pixel is drawn. An empty box is not
    // charged, and the order of the tests keeps a negative width out of the unsigned product.
    if (p.px1 > p.px0 && p.py1 > p.py0
        && !m_raster.spend(static_cast<std::uint64_t>(p.px1 - p.px0) * static_cast<std::uint64_t>(p.py1 - p.py0)))
        return;
    drawBitmap(m_target, p, *f, *bitmap);
}

bool Player::play(std::span<const std::uint8_t> bytes)
{
    // The handlers use m_device, which has to be right even when the first drawing record comes
    // before any mapping record.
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
        // The header must be the first record and must not appear again; either breach ends the
        // play.
        if (first != (*type == kEmrHeader))
            return false;
        first = false;
        // Every field is read through this reader, bounded to the record.
        auto r = file.slice(start, *size);
        // The file moves on by the size in the frame, not by what a handler read, so a record that
        // is passed over or read in part does not upset the next.
        file.skip(*size - 8);
        if (*type == kEmrEof)
            return true;
        // The slice starts at the record's type so that offsets inside it count from there; the
        // two fields already known are stepped over.
        r->skip(8);
        record(*type, *r);
        // A metafile that draws more than its work limit is refused, not cut short.
        if (m_raster.exhausted())
            return false;
    }
    // Running out of bytes exactly at a record's end counts as a complete play, even without an
    // end record.
    return true;
}

} // namespace

bool playEmfRecords(const PixelTarget& target, std::span<const std::uint8_t> bytes, const ENHMETAHEADER& header,
    const RECT& rect)
{
    const ENHMETAHEADER& h = header;
    // These sizes are divisors here and in pageToDevice, so the player is not started without
    // them.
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
    // Widened before subtracting, as the difference of two extreme coordinates would overflow. A
    // rectangle whose right lies left of its left gives a negative scale, which mirrors the
    // picture.
    toDestination.a = (static_cast<double>(rect.right) - rect.left) / (fx1 - fx0);
    toDestination.d = (static_cast<double>(rect.bottom) - rect.top) / (fy1 - fy0);
    // Puts the frame's left edge on the rectangle's left edge, also when the frame does not start
    // at 0.
    toDestination.e = rect.left - fx0 * toDestination.a;
    toDestination.f = rect.top - fy0 * toDestination.d;
    auto raster = PathRaster::create();
    if (!raster)
        return false;
    // Room for 64 full-size layers of drawing, or a quarter of a billion pixels on a small target.
    auto area = static_cast<std::uint64_t>(std::max(0, target.width)) * static_cast<std::uint64_t>(std::max(0, target.height));
    // On 800 by 600 the layers make 30,720,000 pixels, so the fixed 268,435,456 holds; on 3840 by
    // 2160 they make 530,841,600 and set the limit.
    raster->setWorkLimit(std::max<std::uint64_t>(64 * area, std::uint64_t { 1 } << 28));
    Player player(target, header, toDestination, *raster);
    return player.play(bytes);
}
