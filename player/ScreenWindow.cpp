/*
 * Paints the preview picture in the player's child window and passes its keys on. The window owns
 * one bitmap at most, which setPreview and dropPreview replace or delete and paint only borrows. A
 * click takes the focus, so that later key messages come here.
 */
#include "player/ScreenWindow.h"

#include "platform/gdi/BitmapResource.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowPaint.h"
#include "player/ControlBar.h"

ScreenWindow::~ScreenWindow()
{
    // Ended here, while this class's handle still answers the window's last messages; in the base
    // destructor the override is already gone.
    destroy();
    dropPreview();
}

bool ScreenWindow::create(HWND parent, const RECT& place, bool visible)
{
    const DWORD style = visible ? kChildStyle : kChildStyle & ~WS_VISIBLE;
    return createChild("VuzoScreenWindow", parent, place, 0, style);
}

void ScreenWindow::setPreview(HBITMAP bitmap)
{
    // The old picture is deleted before the new one is stored, so bitmap must not be the one
    // already held.
    dropPreview();
    m_preview = bitmap;
    if (m_preview && window())
        InvalidateRect(window(), nullptr, FALSE);
}

void ScreenWindow::dropPreview()
{
    if (m_preview)
        DeleteObject(m_preview);
    m_preview = nullptr;
}

// Without a preview the paint leaves the last frame where it is.
void ScreenWindow::paint()
{
    PAINTSTRUCT paint {};
    // Needed even with nothing to draw: it validates the window, and without it WM_PAINT would
    // keep coming.
    HDC dc = BeginPaint(window(), &paint);
    HDC memory = m_preview && dc ? CreateCompatibleDC(dc) : nullptr;
    BITMAP size {};
    if (memory && GetObjectA(m_preview, sizeof(size), &size)) {
        HGDIOBJ old = SelectObject(memory, m_preview);
        BitBlt(dc, 0, 0, size.bmWidth, size.bmHeight, memory, 0, 0, SRCCOPY);
        // A bitmap cannot be deleted while a device context holds it, so dropPreview relies on
        // this step.
        SelectObject(memory, old);
    }
    if (memory)
        DeleteDC(memory);
    EndPaint(window(), &paint);
}

LRESULT ScreenWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
        if (m_bar)
            m_bar->key(wParam);
        m_typed.key(wParam);
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(window());
        return 0;
    case WM_ERASEBKGND:
        // The scene player's frames stay where they are.
        return 1;
    case WM_PAINT:
        paint();
        return 0;
    default:
        return ChildWindow::handle(message, wParam, lParam);
    }
}
