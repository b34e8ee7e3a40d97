#pragma once

// Text drawn into a DC: the selected font's glyph outlines filled in the text
// colour, on a box of the background colour in the opaque background mode
// (as high as the font's cell, as wide as the text's advances). Text is CP949;
// control characters draw nothing and take no room. One DC by one thread at
// a time, as for every DC call.

#include "platform/gdi/Gdi.h"

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Each returns the previous value; SetBkMode 0 for no DC or another mode.
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF SetBkColor(HDC dc, COLORREF color);
int SetBkMode(HDC dc, int mode);

// The text with its cell's top left corner at (x, y).
BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count);

constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;

// As TextOutA; ETO_OPAQUE first fills rect (right and bottom left out) with
// the background colour, ETO_CLIPPED keeps the text inside rect. text may be
// null with a count of 0. Spacing of its own (dx) is not taken: FALSE.
BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const int* dx);

constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;

// Lays the text out in rect: lines broken at CR, LF and CR LF (not with
// DT_SINGLELINE), each aligned left, centred (halves rounded toward the
// left) or right; only a single line is centred vertically or set on the
// bottom, other text starts at the top. Clipped to rect unless DT_NOCLIP.
// DT_CALCRECT draws nothing and sets rect's right and bottom to the text's
// extent. Returns the text's height, or with DT_VCENTER or DT_BOTTOM on a
// single line its bottom's offset from rect's top; 0 on failure. An "&" is
// drawn as it stands (no prefix marks), with or without DT_NOPREFIX.
int DrawTextA(HDC dc, LPCSTR text, int count, RECT* rect, UINT format);
