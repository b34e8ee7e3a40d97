#include "editor/VuzoDlgBase.h"

#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiPaint.h"
#include "platform/ui/WindowPlacement.h"

#include <utility>

namespace {

constexpr int kFontTenths = 95;
constexpr char kFontFace[] = "돋움";
constexpr COLORREF kBand = RGB(235, 235, 235);
constexpr COLORREF kFrameDark = RGB(151, 138, 129);
constexpr COLORREF kFrameLight = RGB(233, 232, 230);
// A title bitmap whose size cannot be read is taken to be this size.
constexpr int kTitleWidth = 262;
constexpr int kTitleHeight = 26;

// The dialog that is being made on this thread, until its first message binds it.
thread_local VuzoDialogFrame* t_pending = nullptr;

void fillSolid(HDC dc, int left, int top, int right, int bottom, COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    const RECT r { left, top, right, bottom };
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void roundPanel(HDC dc, HGDIOBJ pen, HGDIOBJ brush, RECT r)
{
    HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, brush);
    RoundRect(dc, r.left, r.top, r.right, r.bottom, 8, 8);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
}

void drawTitle(HDC dc, const std::string& name)
{
    if (name.empty())
        return;
    HBITMAP title = LoadBitmapA(nullptr, name.c_str());
    if (!title)
        return;
    BITMAP info {};
    const bool measured = GetObjectA(title, sizeof info, &info) != 0;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, title);
    BitBlt(dc, 20, 20, measured ? info.bmWidth : kTitleWidth, measured ? info.bmHeight : kTitleHeight, source, 0, 0,
        SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(title);
}

} // namespace

VuzoDialogFrame::VuzoDialogFrame(HWND parent, std::string titleBitmap, int buttonSet)
    : m_parent(parent)
    , m_titleBitmap(std::move(titleBitmap))
{
    if (buttonSet == kOkOnly || buttonSet == kOkAndCancel)
        m_okInfo = ButtonBitmapInfo { "B_OK_BTN", 37, IDOK };
    if (buttonSet == kOkAndCancel)
        m_cancelInfo = ButtonBitmapInfo { "B_CANCEL_BTN", 37, IDCANCEL };
}

VuzoDialogFrame::~VuzoDialogFrame()
{
    if (m_font)
        DeleteObject(m_font);
}

INT_PTR VuzoDialogFrame::runModal(HWND owner, LPARAM param, DLGPROC proc)
{
    VuzoDialogFrame* outer = std::exchange(t_pending, this);
    const INT_PTR result = DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kTemplate), owner, proc, param);
    t_pending = outer;
    m_window = nullptr;
    return result;
}

VuzoDialogFrame* VuzoDialogFrame::bound(HWND window)
{
    auto* self = reinterpret_cast<VuzoDialogFrame*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self && self->m_window == window)
        return self;
    if (!t_pending || t_pending->m_window)
        return nullptr;
    self = std::exchange(t_pending, nullptr);
    self->m_window = window;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    return self;
}

void VuzoDialogFrame::setClientSize(int width, int height)
{
    RECT r { 0, 0, width, height };
    AdjustWindowRect(&r, static_cast<DWORD>(GetWindowLongPtrA(m_window, GWL_STYLE)), FALSE);
    MoveWindow(m_window, 0, 0, r.right - r.left, r.bottom - r.top, TRUE);
}

void VuzoDialogFrame::makeFont()
{
    if (m_font)
        DeleteObject(m_font);
    // A point font as the screen's resolution gives it: tenths of a point.
    HDC screen = GetDC(nullptr);
    const int height = -MulDiv(kFontTenths, GetDeviceCaps(screen, LOGPIXELSY), 720);
    ReleaseDC(nullptr, screen);
    m_font = CreateFontA(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, kFontFace);
}

void VuzoDialogFrame::makeButton(BitmapButton& button, const ButtonBitmapInfo& info, int left, int clientHeight)
{
    if (button.loadImages(info.bitmapName, info.imageWidth))
        button.setImages(0);
    button.create(m_window, RECT { left, clientHeight - 38, left + info.imageWidth, clientHeight - 18 }, info.controlId);
}

void VuzoDialogFrame::initFrame()
{
    makeFont();
    centerWindow(m_window);
    RECT client {};
    GetClientRect(m_window, &client);
    const int cw = client.right, ch = client.bottom;
    if (m_okInfo.imageWidth == 0)
        return;
    if (m_cancelInfo.imageWidth == 0) {
        makeButton(m_okButton, m_okInfo, cw / 2 - 18, ch);
        return;
    }
    makeButton(m_okButton, m_okInfo, cw / 2 - 42, ch);
    makeButton(m_cancelButton, m_cancelInfo, cw / 2 + 5, ch);
}

void VuzoDialogFrame::paintFrame(HDC dc)
{
    RECT client {};
    GetClientRect(m_window, &client);
    const int w = client.right, h = client.bottom;
    roundPanel(dc, GetStockObject(WHITE_PEN), GetStockObject(WHITE_BRUSH), RECT { 10, 10, w - 10, h - 10 });
    HBRUSH band = CreateSolidBrush(kBand);
    const RECT strip { 10, h - 45, w - 10, h - 20 };
    FillRect(dc, &strip, band);
    roundPanel(dc, GetStockObject(NULL_PEN), band, RECT { 9, h - 30, w - 9, h - 9 });
    DeleteObject(band);
    drawTitle(dc, m_titleBitmap);
}

void VuzoDialogFrame::destroyButtons()
{
    m_okButton.destroy();
    m_cancelButton.destroy();
}

void VuzoDialogFrame::drawControlFrame(HDC dc, HWND child)
{
    RECT r {};
    GetClientRect(child, &r);
    MapWindowPoints(child, m_window, reinterpret_cast<POINT*>(&r), 2);
    const int x = r.left - 1, y = r.top - 1, cx = r.right - r.left + 2, cy = r.bottom - r.top + 2;
    // As a 3D rectangle: the top and left edges stop a pixel short of the far corners.
    fillSolid(dc, x, y, x + cx - 1, y + 1, kFrameDark);
    fillSolid(dc, x, y, x + 1, y + cy - 1, kFrameDark);
    fillSolid(dc, x + cx - 1, y, x + cx, y + cy, kFrameLight);
    fillSolid(dc, x, y + cy - 1, x + cx, y + cy, kFrameLight);
}

void VuzoDialogFrame::drawBitmapPart(HDC dc, const std::string& bitmapName, int sourceX, int width, int height, int x, int y)
{
    HBITMAP bitmap = LoadBitmapA(nullptr, bitmapName.c_str());
    if (!bitmap)
        return;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, bitmap);
    BitBlt(dc, x, y, width, height, source, sourceX, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(bitmap);
}

bool VuzoDialogFrame::whiteBackground(LPARAM control, std::initializer_list<int> ids, INT_PTR& result) const
{
    const HWND child = reinterpret_cast<HWND>(control);
    for (int id : ids)
        if (child && child == GetDlgItem(m_window, id)) {
            result = reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
            return true;
        }
    return false;
}
