#pragma once

// Device contexts, bitmaps and DIB sections over our own pixel buffers, under
// the names the system's code calls. A DC is a drawing state that draws into
// a pixel target: the bitmap selected into a memory DC (a window framebuffer
// later). Objects and DCs may be used from any thread, but one DC or bitmap by
// one thread at a time; the handle table is locked inside.

#include "platform/base/WinTypes.h"

#include <cstdint>

using COLORREF = DWORD;
using HGDIOBJ = void*;

struct HDC__;
using HDC = HDC__*;
struct HBITMAP__;
using HBITMAP = HBITMAP__*;
struct HPEN__;
using HPEN = HPEN__*;
struct HBRUSH__;
using HBRUSH = HBRUSH__*;

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

struct POINT {
    LONG x;
    LONG y;
};

struct SIZE {
    LONG cx;
    LONG cy;
};

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight; // positive: rows bottom-up
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

constexpr DWORD BI_RGB = 0;
constexpr UINT DIB_RGB_COLORS = 0;
constexpr DWORD SRCCOPY = 0x00CC0020;

// A colour no call gives for a real one.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b)
{
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;

// The desktop: the window whose DC is the screen. GetDC(null) is the screen too.
HWND GetDesktopWindow();
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);

HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);

// 32-bit DIB sections only (BI_RGB); *bits receives the first stored row (the
// bottom one for a positive height). The section pointer stays valid until
// the bitmap is deleted.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, void* section, DWORD offset);
// Every bitmap of this layer is 32 bits per pixel, cleared to black.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// 24- and 32-bit BI_RGB rows in and out (32 bits out); a positive height means
// bottom-up rows, start counted from the bottom. The result is the number of
// lines copied, or 0. GetDIBits with null bits fills in the header only.
int SetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage);
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage);

HGDIOBJ GetStockObject(int index);
// Returns the object it replaced; a bitmap already selected into another DC is refused.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Stock objects are never deleted; an object selected into a DC is refused.
BOOL DeleteObject(HGDIOBJ object);

// Saves the selected objects and the drawing state; RestoreDC takes a level
// (1 the first save) or a negative count back from the latest.
int SaveDC(HDC dc);
BOOL RestoreDC(HDC dc, int saved);

constexpr int LOGPIXELSY = 90;
// LOGPIXELSY answers 96 for every DC; other indices 0.
int GetDeviceCaps(HDC dc, int index);

// number * numerator / denominator in 64 bits, rounded half away from zero;
// -1 when the denominator is 0 or the result leaves the int range.
int MulDiv(int number, int numerator, int denominator);

// SRCCOPY only; clipped to both bitmaps.
BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop);
