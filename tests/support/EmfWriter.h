#pragma once

// Test fixtures: enhanced metafiles written record by record. The reference
// device is 10 pixels to the millimetre, so a picture of W by H pixels has
// the frame (0, 0, 10 W, 10 H) in hundredths of a millimetre and plays 1:1
// at its natural size.

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

class EmfWriter {
public:
    // Bounds (0, 0, width, height) in pixels; handles counts index 0, as the header does.
    EmfWriter(int width, int height, int handles = 8);

    // A record of 32-bit words after its type and size.
    EmfWriter& record(std::uint32_t type, std::initializer_list<std::uint32_t> words);
    EmfWriter& record(std::uint32_t type, const std::vector<std::uint32_t>& words);
    // A record with a size field that does not match its contents.
    EmfWriter& rawRecord(std::uint32_t type, std::uint32_t size, const std::vector<std::uint32_t>& words);

    EmfWriter& solidBrush(std::uint32_t index, std::uint32_t colorRef);
    EmfWriter& pen(std::uint32_t index, std::uint32_t style, std::uint32_t width, std::uint32_t colorRef);
    EmfWriter& select(std::uint32_t index);
    EmfWriter& fillMode(bool winding);
    // Points of 32 bits each (type: polygon, polyline, Bezier and their "to" forms).
    EmfWriter& poly(std::uint32_t type, const std::vector<std::pair<int, int>>& points);
    EmfWriter& polyPolygon(const std::vector<std::vector<std::pair<int, int>>>& polygons);
    EmfWriter& rectangle(int left, int top, int right, int bottom);
    EmfWriter& worldTransform(float m11, float m12, float m21, float m22, float dx, float dy);
    // A 32-bit top-down bitmap of width by height (0x00RRGGBB) stretched onto the rectangle.
    EmfWriter& stretchBits(int x, int y, int cx, int cy, int width, int height, const std::vector<std::uint32_t>& pixels);

    // The metafile with its header and end record.
    std::vector<std::uint8_t> finish() const;
    // The bytes so far without an end record or a header count fix.
    std::vector<std::uint8_t> withoutEnd() const;

private:
    int m_width;
    int m_height;
    int m_handles;
    int m_records = 0;
    std::vector<std::uint32_t> m_body; // records after the header
};

std::uint32_t floatBits(float f);

// Record types used by the tests.
enum EmfRecord : std::uint32_t {
    kEmfPolyBezier = 2,
    kEmfPolygon = 3,
    kEmfPolyline = 4,
    kEmfPolyBezierTo = 5,
    kEmfSetWindowExtEx = 9,
    kEmfSetWindowOrgEx = 10,
    kEmfSetViewportExtEx = 11,
    kEmfSetViewportOrgEx = 12,
    kEmfEof = 14,
    kEmfSetMapMode = 17,
    kEmfSetPolyFillMode = 19,
    kEmfMoveToEx = 27,
    kEmfSaveDc = 33,
    kEmfRestoreDc = 34,
    kEmfSetWorldTransform = 35,
    kEmfSelectObject = 37,
    kEmfCreatePen = 38,
    kEmfCreateBrushIndirect = 39,
    kEmfDeleteObject = 40,
    kEmfEllipse = 42,
    kEmfRectangle = 43,
    kEmfRoundRect = 44,
    kEmfChord = 46,
    kEmfPie = 47,
    kEmfLineTo = 54,
    kEmfBeginPath = 59,
    kEmfEndPath = 60,
    kEmfCloseFigure = 61,
    kEmfFillPath = 62,
    kEmfStrokePath = 64,
    kEmfStretchDiBits = 81,
    kEmfPolygon16 = 86,
    kEmfPolyPolygon16 = 91,
    kEmfExtCreatePen = 95,
};
