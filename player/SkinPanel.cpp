/*
 * Paints one keyed skin picture in a child window and changes picture and place together when the
 * skin changes.
 */
#include "player/SkinPanel.h"

#include "platform/ui/WindowPaint.h"

SkinPanel::~SkinPanel()
{
    destroy();
}

bool SkinPanel::create(HWND parent, const RECT& place, HBITMAP bitmap, COLORREF key)
{
    // Copied before the window exists, so its first paint already has the picture.
    m_image = SkinImage(bitmap, key);
    return createChild("VuzoSkinPanel", parent, place, 0);
}

void SkinPanel::setSkin(const RECT& place, HBITMAP bitmap, COLORREF key)
{
    m_image = SkinImage(bitmap, key);
    ChildWindow::place(place);
    InvalidateRect(window(), nullptr, TRUE);
}

LRESULT SkinPanel::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        // Reports the background as erased, so pixels that the picture leaves out show what was
        // there before.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint {};
        HDC dc = BeginPaint(window(), &paint);
        m_image.draw(dc, 0, 0);
        EndPaint(window(), &paint);
        return 0;
    }
    default:
        return ChildWindow::handle(message, wParam, lParam);
    }
}
