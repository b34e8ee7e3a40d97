#pragma once

// Pens, brushes and the shapes drawn with them, with GDI's edges: a box
// shape leaves out its right and bottom edges (the pen runs along the last
// pixels inside them, and without a pen the fill is one pixel narrower and
// lower), a one-pixel line leaves out its end point. Coordinates are device
// pixels. One DC by one thread at a time, as for every DC call.

#include "platform/gdi/Gdi.h"

constexpr int PS_SOLID = 0;
// A one-pixel line of three pixels on and three off; in OPAQUE background
// mode the gaps are drawn in the background colour.
constexpr int PS_DOT = 2;
constexpr int PS_NULL = 5;
// A pen wider than a pixel that draws inside the shape's box instead of
// centred on its edge.
constexpr int PS_INSIDEFRAME = 6;

// PS_SOLID, PS_NULL or PS_INSIDEFRAME, or PS_DOT of width 0 or 1 (other
// styles, and wider dotted pens, are refused: null).
// A width of 0 or 1 draws one-pixel lines; a wider pen is centred on the
// line through the pixels a one-pixel pen would draw, with round ends and
// joins (an even width reaches one pixel further up and left than down and right).
HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);

// Fills left..right-1 by top..bottom-1 with the brush; no pen.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// The box filled with the selected brush and outlined with the selected pen.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
// As Rectangle, its corners cut by quarters of a width x height ellipse.
BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height);

// Moves the current position; the previous one in *previous when given.
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
// A line with the selected pen from the current position to (x, y), which
// becomes the current position.
BOOL LineTo(HDC dc, int x, int y);

// How lines (LineTo, Polyline) put the pen on the pixels: its colour, or its
// colour XORed into what is there, so that the same line drawn twice leaves
// the pixels as they were. Box shapes and fills always copy.
constexpr int R2_XORPEN = 7;
constexpr int R2_COPYPEN = 13;
// Returns the previous mode; 0, changing nothing, for no DC or another mode.
int SetROP2(HDC dc, int mode);
int GetROP2(HDC dc);

// Lines with the selected pen from each point to the next, each leaving out
// its end point (so a closed figure touches every pixel once); a dotted pen's
// pattern runs on across the points. The current position is not moved.
// FALSE for no DC, no points or fewer than two.
BOOL Polyline(HDC dc, const POINT* points, int count);
