#pragma once

// Fonts, text metrics and native glyph outlines under the names the system's
// code calls. A face name is matched to an installed font file through
// fontconfig and the font's glyphs come from FreeType at the font's pixel
// size. Fonts are GDI objects (SelectObject, DeleteObject); any thread,
// FreeType is used under one lock inside.

#include "platform/gdi/Gdi.h"

#include <cstdint>
#include <string>

struct HFONT__;
using HFONT = HFONT__*;

constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr DWORD DEFAULT_CHARSET = 1;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE HANGUL_CHARSET = 129;

// tmPitchAndFamily: the low bits tell the kind of font (the "fixed pitch" bit
// is set for a proportional font), the high nibble the family.
constexpr BYTE TMPF_FIXED_PITCH = 0x01;
constexpr BYTE TMPF_VECTOR = 0x02;
constexpr BYTE TMPF_TRUETYPE = 0x04;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;

// A height below 0 asks for a character (em) height of -height pixels, above
// 0 for a cell height (ascent plus descent) of height pixels, 0 for the
// default of 16 pixels. A weight of 600 or more is bold. The width,
// escapement, orientation, character set, precisions, quality and pitch are
// accepted and not used. A face that no installed font carries is drawn in
// the installed Korean font; null only when no font can be opened at all.
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
    DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outputPrecision, DWORD clipPrecision, DWORD quality,
    DWORD pitchAndFamily, LPCSTR faceName);

// 56 bytes, laid out as the font file stores it.
struct TEXTMETRICA {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
static_assert(sizeof(TEXTMETRICA) == 56);

// The metrics of the font selected into the DC (the default font when none is).
BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics);

// What a font draws with, for a toolkit that shows text in the same font:
// the installed family it was matched to (UTF-8) and its em height in pixels.
struct FontDescription {
    std::string family;
    int pixelSize = 0;
    bool bold = false;
    bool italic = false;
};
// Null is the default font; false for a handle that is no live font.
bool describeFont(HFONT font, FontDescription* description);

// 16.16 fixed point as two halves.
struct FIXED {
    WORD fract;
    short value;
};

// x' = eM11 x + eM21 y, y' = eM12 x + eM22 y, applied to a glyph in pixels.
struct MAT2 {
    FIXED eM11;
    FIXED eM12;
    FIXED eM21;
    FIXED eM22;
};

// 20 bytes, laid out as the font file stores it. The origin is the black
// box's upper left corner, y pointing up.
struct GLYPHMETRICS {
    UINT gmBlackBoxX;
    UINT gmBlackBoxY;
    POINT gmptGlyphOrigin;
    short gmCellIncX;
    short gmCellIncY;
};
static_assert(sizeof(GLYPHMETRICS) == 20);

constexpr UINT GGO_NATIVE = 2;
constexpr DWORD GDI_ERROR = 0xFFFFFFFF;

// Native outline records: a polygon header of 16 bytes (its byte size with the
// header, its type, the start point as two 16.16 values), then curve records
// of a 16-bit type, a 16-bit point count and the points, each two 16.16
// values. A spline's points are control points but for the last; between two
// control points lies the on-curve point halfway.
constexpr DWORD TT_POLYGON_TYPE = 24;
constexpr WORD TT_PRIM_LINE = 1;
constexpr WORD TT_PRIM_QSPLINE = 2;

// GGO_NATIVE only. The code is a character of the code page: a byte below
// 0x80, or a CP949 double-byte character as lead byte * 256 + trail byte; a
// code that names no character takes the font's missing-glyph shape. The
// outline is hinted at the font's pixel size, then transformed by the matrix
// (the advance too); coordinates are device pixels, y up. Without a buffer, or
// with a size of 0, the size needed is answered; otherwise the records are
// written and their size returned. GDI_ERROR for another format, no matrix,
// no metrics, a buffer too small, or a glyph that cannot be loaded.
DWORD GetGlyphOutlineA(HDC dc, UINT code, UINT format, GLYPHMETRICS* metrics, DWORD bufferSize, void* buffer,
    const MAT2* matrix);
