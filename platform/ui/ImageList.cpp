/*
 * Cuts a bitmap resource into equal images side by side and draws one by copying its part of the
 * strip. Loading ties the bitmap to the list, drawing only borrows it, and ImageList_Destroy frees
 * both.
 */
#include "platform/ui/ImageList.h"

#include "platform/gdi/BitmapResource.h"

#include <new>

struct ImageListData {
    HBITMAP strip = nullptr; // owned
    int width = 0;
    int height = 0;
    int count = 0;
};

HIMAGELIST ImageList_LoadBitmapA(HINSTANCE module, LPCSTR name, int width, int, COLORREF)
{
    if (width <= 0)
        return nullptr;
    HBITMAP strip = LoadBitmapA(module, name);
    BITMAP info {};
    if (!strip || GetObjectA(strip, sizeof info, &info) == 0 || info.bmWidth < width) {
        if (strip)
            DeleteObject(strip);
        return nullptr;
    }
    // Whole images only: a strip 70 pixels wide cut at 16 gives 4, and the last 6 columns are not
    // drawn.
    auto* list = new (std::nothrow) ImageListData { strip, width, static_cast<int>(info.bmHeight),
        static_cast<int>(info.bmWidth) / width };
    if (!list)
        DeleteObject(strip);
    return list;
}

BOOL ImageList_Destroy(HIMAGELIST list)
{
    if (!list)
        return FALSE;
    DeleteObject(list->strip);
    delete list;
    return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST list)
{
    return list ? list->count : 0;
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT)
{
    if (!list || index < 0 || index >= list->count)
        return FALSE;
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, list->strip);
    const BOOL drawn = BitBlt(dc, x, y, list->width, list->height, memory, index * list->width, 0, SRCCOPY);
    // Takes the strip out before the DC goes, as GDI does not delete a bitmap that is still
    // selected.
    SelectObject(memory, old);
    DeleteDC(memory);
    return drawn;
}
