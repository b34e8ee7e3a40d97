#pragma once

// Image lists: a row of equal images cut from one bitmap resource, drawn by
// index. A list is owned by whoever loaded it until ImageList_Destroy; a
// control given one borrows it. Window thread.

#include "platform/base/Module.h"
#include "platform/gdi/Gdi.h"

struct ImageListData;
using HIMAGELIST = ImageListData*;

constexpr UINT ILD_NORMAL = 0;
constexpr COLORREF CLR_NONE = 0xFFFFFFFF;

// The bitmap resource cut into images width pixels wide (as many as fit
// whole); null when the bitmap does not load or holds no whole image.
// grow and mask are accepted: the list never grows and draws every pixel.
HIMAGELIST ImageList_LoadBitmapA(HINSTANCE module, LPCSTR name, int width, int grow, COLORREF mask);
BOOL ImageList_Destroy(HIMAGELIST list);
int ImageList_GetImageCount(HIMAGELIST list);
// FALSE for an index outside the list.
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
