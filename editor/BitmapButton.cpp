/*
 * Turns a stock BUTTON window into one that draws its face from a bitmap strip, by replacing its
 * window procedure. The strip has to be loaded before create(), which takes the window's size from
 * it. Messages then enter subclassProc, which finds the object through the window's user data,
 * paints the face itself when a strip is loaded and leaves the rest to the button class. Hover
 * tracking runs after the class procedure, so it works on the state and capture that the class
 * left behind.
 */
#include "editor/BitmapButton.h"

#include "platform/gdi/BitmapResource.h"
#include "platform/ui/ButtonControl.h"
#include "platform/ui/ToolTipControl.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowPaint.h"
#include "platform/ui/WindowPlacement.h"

BitmapButton::~BitmapButton()
{
    destroy();
    if (m_strip)
        DeleteObject(m_strip);
}

bool BitmapButton::loadImages(const std::string& bitmapName, int imageWidth)
{
    HBITMAP strip = LoadBitmapA(nullptr, bitmapName.c_str());
    BITMAP info {};
    // Checked before m_strip is touched, so a failed load leaves the earlier strip and its sizes
    // in use.
    if (!strip || imageWidth <= 0 || !GetObjectA(strip, sizeof info, &info)) {
        if (strip)
            DeleteObject(strip);
        return false;
    }
    if (m_strip)
        DeleteObject(m_strip);
    m_strip = strip;
    m_imageWidth = imageWidth;
    m_imageHeight = info.bmHeight;
    return true;
}

void BitmapButton::setImages(int normal, int pushed, int focused, int disabled)
{
    m_normal = normal;
    m_pushed = pushed;
    m_focused = focused;
    m_disabled = disabled;
    if (m_window)
        InvalidateRect(m_window, nullptr, FALSE);
}

void BitmapButton::setHoverImage(int hover)
{
    m_hover = hover;
    if (m_window)
        InvalidateRect(m_window, nullptr, FALSE);
}

HWND BitmapButton::create(HWND parent, const RECT& rect, int id)
{
    destroy();
    const int width = m_strip ? m_imageWidth : rect.right - rect.left;
    const int height = m_strip ? m_imageHeight : rect.bottom - rect.top;
    m_window = CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, rect.left, rect.top, width,
        height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    if (!m_window)
        return nullptr;
    // Set before the procedure is replaced: subclassProc finds the object here and hands the
    // message to DefWindowProcA when there is none.
    SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_buttonProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BitmapButton::subclassProc)));
    InvalidateRect(m_window, nullptr, FALSE);
    return m_window;
}

bool BitmapButton::setToolTip(const std::string& text)
{
    if (!m_window)
        return false;
    if (!m_toolTip)
        m_toolTip = CreateWindowExA(0, "tooltips_class32", nullptr, WS_POPUP, 0, 0, 0, 0, GetParent(m_window), nullptr,
            nullptr, nullptr);
    std::string copy = text;
    TOOLINFOA tool { TTF_IDISHWND | TTF_SUBCLASS, GetParent(m_window), reinterpret_cast<UINT_PTR>(m_window), copy.data() };
    return m_toolTip && SendMessageA(m_toolTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

void BitmapButton::destroy()
{
    // The tip window is owned by the parent and may already have gone with it, hence the IsWindow
    // test.
    if (m_toolTip && IsWindow(m_toolTip))
        DestroyWindow(m_toolTip);
    m_toolTip = nullptr;
    if (m_window && IsWindow(m_window))
        DestroyWindow(m_window);
    m_window = nullptr;
}

// Disabled wins over pushed, pushed over hover, and hover over focused. A negative index falls
// back to the normal image: after setImages(0, 2) a focused button picks -1 and so shows image 0.
int BitmapButton::imageFor(LRESULT state) const
{
    int image = m_normal;
    if (!IsWindowEnabled(m_window)) {
        image = m_disabled;
    } else if (state & BST_PUSHED) {
        image = m_pushed;
    } else if (m_trackHover && m_hovering && m_hover >= 0) {
        image = m_hover;
    } else if (state & BST_FOCUS) {
        image = m_focused;
    }
    return image < 0 ? m_normal : image;
}

void BitmapButton::paint()
{
    PAINTSTRUCT ps {};
    HDC dc = BeginPaint(m_window, &ps);
    const LRESULT state = CallWindowProcA(m_buttonProc, m_window, BM_GETSTATE, 0, 0);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, m_strip);
    // The index selects a column of the strip: image 2 of a strip with 54-pixel images starts at x
    // 108.
    BitBlt(dc, 0, 0, m_imageWidth, m_imageHeight, source, imageFor(state) * m_imageWidth, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
    EndPaint(m_window, &ps);
}

void BitmapButton::trackHover(LPARAM point)
{
    RECT client {};
    GetClientRect(m_window, &client);
    // Under capture the pointer can be left of or above the button; the signed macros keep those
    // coordinates negative, so the test sees it outside.
    const int x = GET_X_LPARAM(point), y = GET_Y_LPARAM(point);
    const bool over = x >= 0 && y >= 0 && x < client.right && y < client.bottom && IsWindowEnabled(m_window);
    if (over == m_hovering)
        return;
    m_hovering = over;
    // Without a leave message, the capture shows the pointer going; a press
    // holds the capture itself until it ends.
    const bool pressing = (CallWindowProcA(m_buttonProc, m_window, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
    if (over && GetCapture() != m_window)
        SetCapture(m_window);
    else if (!over && !pressing && GetCapture() == m_window)
        ReleaseCapture();
    InvalidateRect(m_window, nullptr, FALSE);
}

LRESULT BitmapButton::subclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<BitmapButton*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // WM_DESTROY clears m_window, so the messages that follow it end here.
    if (!self || self->m_window != window)
        return DefWindowProcA(window, message, wParam, lParam);
    const WNDPROC buttonProc = self->m_buttonProc;
    if (message == WM_PAINT && self->m_strip) {
        self->paint();
        return 0;
    }
    if (message == WM_DESTROY)
        self->m_window = nullptr;
    const LRESULT result = CallWindowProcA(buttonProc, window, message, wParam, lParam);
    // A click makes the class procedure notify the parent, which may destroy the window; m_window
    // is compared again before tracking touches it.
    if (self->m_window == window && self->m_trackHover) {
        if (message == WM_MOUSEMOVE) {
            self->trackHover(lParam);
        } else if (message == WM_LBUTTONUP && self->m_hovering) {
            // The press let the capture go; the pointer may still be over it.
            self->m_hovering = false;
            self->trackHover(lParam);
        }
    }
    return result;
}
