/*
 * Shows one clip-art item's attachment, motion timing and transparency as fields and writes them
 * back on OK. WM_INITDIALOG builds the controls from a table and then fills them from the item;
 * clicks arrive as WM_COMMAND and go to the handlers. Creation, reading, enabling and painting
 * share m_fields, indexed by Field, so the table and the enum must keep the same order. Typed text
 * stays in the controls until onOK parses it, while a newly chosen motion is set on the item
 * straight away.
 */
#include "editor/QV_CAPropertyDlg.h"

#include "engine/animation/MotionRegistry.h"
#include "engine/animation/QV_MotionBlock.h"
#include "engine/scene/ItemCache.h"
#include "engine/scene/QV_ClipArt.h"
#include "engine/scene/QV_RootComponent.h"
#include "platform/base/NumberText.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/GdiPaint.h"
#include "platform/gdi/GdiText.h"
#include "platform/ui/ButtonControl.h"
#include "platform/ui/EditControl.h"
#include "platform/ui/WindowPaint.h"
#include "platform/ui/WindowPlacement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kClientWidth = 360;
constexpr int kClientHeight = 396;
constexpr COLORREF kPanel = RGB(238, 247, 246);
constexpr COLORREF kHint = RGB(226, 117, 74);

struct ControlSpec {
    const char* className;
    DWORD style;
    DWORD exStyle;
    const char* text;
    int id;
    RECT rect;
};

// Entry k becomes m_fields[k], so the rows must follow the Field enum: row 2, the first edit, is
// kStart, and row 6 is kEndless. The statics and edits have id 0; the two boxes need real ids for
// WM_COMMAND. BS_CHECKBOX does not toggle itself, so the click handlers set the check.
constexpr std::array<ControlSpec, QV_CAPropertyDlg::kFieldCount> kControls { {
    { "BUTTON", BS_CHECKBOX, WS_EX_CONTROLPARENT | WS_EX_TRANSPARENT, "아이템을 배경이미지에 붙임", QV_CAPropertyDlg::kAttachBox,
        { 24, 60, 224, 74 } },
    { "STATIC", 0, 0, "", 0, { 118, 86, 318, 102 } },
    { "EDIT", 0, 0, "", 0, { 118, 110, 147, 126 } },
    { "STATIC", 0, 0, "", 0, { 118, 164, 285, 180 } },
    { "EDIT", 0, 0, "", 0, { 118, 190, 225, 206 } },
    { "EDIT", 0, 0, "", 0, { 118, 216, 225, 232 } },
    { "BUTTON", BS_CHECKBOX, WS_EX_TRANSPARENT, "무한 반복", QV_CAPropertyDlg::kEndlessBox, { 251, 217, 331, 231 } },
    { "EDIT", 0, 0, "", 0, { 118, 241, 225, 257 } },
    { "EDIT", 0, 0, "", 0, { 118, 308, 170, 324 } },
} };

// Right of the animation field; the effect dialog's button image.
constexpr RECT kChangeRect { 290, 164, 319, 180 };

// The labels of B_CLIPART_ITEM: source x, width and where they go.
struct Label {
    int sourceX, width, x, y;
};
// The pieces lie side by side in the bitmap, so a sourceX is the sum of the widths before it: 0 +
// 44 = 44, 44 + 53 = 97. paint copies them 13 pixels high.
constexpr std::array<Label, 9> kLabels { {
    { 0, 44, 22, 85 },
    { 44, 53, 22, 110 },
    { 97, 84, 22, 136 },
    { 181, 49, 35, 163 },
    { 230, 39, 35, 190 },
    { 269, 39, 35, 215 },
    { 308, 39, 35, 241 },
    { 347, 55, 22, 280 },
    { 402, 31, 35, 307 },
} };

// Null when the item has no motion block or one of another class, so callers must test the result.
QV_MotionBlock* motionOf(const QV_ClipArt& item)
{
    return dynamic_cast<QV_MotionBlock*>(item.motionBlock());
}

std::string fixed(float seconds)
{
    return writeFixed(static_cast<double>(seconds), 1);
}

// A typed time, the old value when the text holds none a float can.
float seconds(const std::string& text, float old)
{
    return readFloatNumber(text).value_or(old);
}

} // namespace

QV_CAPropertyDlg::QV_CAPropertyDlg(QV_ClipArt& item, MotionEffectChooser* chooser)
    : QV_VuzoDlgBase(item.root() ? GetParent(item.root()->getWindow()) : nullptr, "B_CLIPART_TITLE", kOkAndCancel)
    , m_item(item)
    , m_chooser(chooser)
{
}

QV_CAPropertyDlg::~QV_CAPropertyDlg()
{
    // Deleted here and not at WM_DESTROY: Windows does not free a brush returned for
    // WM_CTLCOLORSTATIC, and the boxes may ask for it as long as they exist.
    if (m_panelBrush)
        DeleteObject(m_panelBrush);
}

// Alpha 255 is opaque and shows 0, alpha 0 shows 100. The fraction is cut off: 128 gives 100 -
// 50.196 = 49.80, shown as 49.
int QV_CAPropertyDlg::transparencyOf(int alpha)
{
    return static_cast<int>(std::trunc(100.0 - alpha * 100.0 / 255.0));
}

// Clamping first keeps the result within 0..255 whatever was typed: 150 counts as 100 and gives 0,
// -5 counts as 0 and gives 255. For 50 it is 255 - 127.5 = 127.5, cut to 127.
int QV_CAPropertyDlg::alphaOf(int transparency)
{
    return static_cast<int>(std::trunc(255.0 - std::clamp(transparency, 0, 100) * 2.55));
}

bool QV_CAPropertyDlg::handleMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result)
{
    switch (message) {
    case WM_INITDIALOG:
        setClientSize(kClientWidth, kClientHeight);
        initFrame();
        createControls();
        m_panelBrush = CreateSolidBrush(kPanel);
        fillFields();
        // Must follow fillFields, which enables the timing fields. The box starts unchecked, so
        // one simulated click checks it and locks them.
        if (m_item.fixToImage())
            onAttachClicked();
        return false;
    case WM_COMMAND:
        // Edit notices such as EN_CHANGE carry a nonzero code and end here; BN_CLICKED is 0.
        if (HIWORD(wParam) != BN_CLICKED)
            return false;
        switch (LOWORD(wParam)) {
        case kAttachBox:
            onAttachClicked();
            return true;
        case kEndlessBox:
            onEndlessClicked();
            return true;
        case kChangeButton:
            onChangeClicked();
            return true;
        case IDOK:
            onOK();
            return true;
        case IDCANCEL:
            EndDialog(window(), 2);
            return true;
        default:
            return false;
        }
    case WM_PAINT:
        paint();
        return true;
    case WM_CTLCOLORSTATIC: {
        const auto control = reinterpret_cast<HWND>(lParam);
        // Check boxes ask for their colours through WM_CTLCOLORSTATIC as well. They stand on the
        // bands paint fills with the same brush, so their background blends in.
        if (control == m_fields[kAttach] || control == m_fields[kEndless]) {
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            result = reinterpret_cast<INT_PTR>(m_panelBrush);
            return true;
        }
        if (control == m_fields[kName] || control == m_fields[kAnimation]) {
            result = reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
            return true;
        }
        return false;
    }
    case WM_DESTROY:
        m_changeButton.destroy();
        destroyButtons();
        return true;
    default:
        return false;
    }
}

void QV_CAPropertyDlg::createControls()
{
    for (std::size_t k = 0; k < kControls.size(); ++k) {
        const ControlSpec& c = kControls[k];
        m_fields[k] = CreateWindowExA(c.exStyle, c.className, c.text, WS_CHILD | WS_VISIBLE | c.style, c.rect.left,
            c.rect.top, c.rect.right - c.rect.left, c.rect.bottom - c.rect.top, window(),
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), nullptr, nullptr);
        SendMessageA(m_fields[k], WM_SETFONT, reinterpret_cast<WPARAM>(font()), TRUE);
    }
    // Without a chooser, or when the images fail to load, the button is not created and the motion
    // is just displayed.
    if (m_chooser && m_changeButton.loadImages("B_CHANGE_BTN", 29)) {
        m_changeButton.setImages(0, 0, 0, 0);
        m_changeButton.create(window(), kChangeRect, kChangeButton);
    }
}

bool QV_CAPropertyDlg::checked(Field which) const
{
    return SendMessageA(m_fields[which], BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void QV_CAPropertyDlg::setText(Field which, const std::string& text) const
{
    SetWindowTextA(m_fields[which], text.c_str());
}

std::string QV_CAPropertyDlg::text(Field which) const
{
    // GetWindowTextA needs room for the terminating zero, hence the + 1; its return value leaves
    // the zero out, so the resize trims the buffer to the text. An empty field gives an empty
    // string.
    std::string buffer(static_cast<std::size_t>(std::max(GetWindowTextLengthA(m_fields[which]), 0)) + 1, '\0');
    buffer.resize(static_cast<std::size_t>(GetWindowTextA(m_fields[which], buffer.data(), static_cast<int>(buffer.size()))));
    return buffer;
}

void QV_CAPropertyDlg::fillFields()
{
    std::string name = m_item.itemId();
    // A remote item shows the third part of its memory key in place of its id, or nothing when no
    // cache or key is found.
    if (m_item.remote()) {
        const ItemCache* cache = m_item.root() ? dynamic_cast<QV_RootComponent*>(m_item.root())->itemCache() : nullptr;
        const MemoryItemKey* key = cache ? cache->findMemoryItemKey(m_item.itemId()) : nullptr;
        name = key ? key->third : std::string();
    }
    setText(kName, name);
    const MotionRegistry* registry = MotionRegistry::existing();
    const char* motion = registry ? registry->findMotion(MotionRegistry::kAnimaterText, m_item.getMotion().c_str()) : nullptr;
    setText(kAnimation, motion ? motion : "");
    const QV_MotionBlock* block = motionOf(m_item);
    // Items without a motion block show the values of a default-constructed context; onOK then has
    // no block to write them to.
    const AnimVectorContext fallback;
    const AnimVectorContext& context = block ? block->context : fallback;
    setText(kStart, fixed(context.startTime));
    setText(kDuration, fixed(context.duration));
    setText(kRepeat, std::to_string(context.repeatCount));
    setText(kInterval, fixed(context.repeatInterval));
    enableAnimationFields(true);
    // A count of 0 stands for endless. enableAnimationFields ran before the box was checked and so
    // enabled the count, which is why it is disabled here.
    if (context.repeatCount == 0) {
        SendMessageA(m_fields[kEndless], BM_SETCHECK, BST_CHECKED, 0);
        EnableWindow(m_fields[kRepeat], FALSE);
    }
    setText(kTransparency, std::to_string(transparencyOf(m_item.alpha())));
}

void QV_CAPropertyDlg::enableAnimationFields(bool enable) const
{
    for (Field f : { kStart, kDuration, kEndless, kInterval })
        EnableWindow(m_fields[f], enable ? TRUE : FALSE);
    EnableWindow(m_fields[kRepeat], enable && !checked(kEndless) ? TRUE : FALSE);
}

void QV_CAPropertyDlg::onAttachClicked()
{
    // The old state doubles as the new enable flag: a box that was checked is now cleared, and the
    // timing fields open again.
    const bool wasChecked = checked(kAttach);
    SendMessageA(m_fields[kAttach], BM_SETCHECK, wasChecked ? 0 : BST_CHECKED, 0);
    enableAnimationFields(wasChecked);
}

void QV_CAPropertyDlg::onEndlessClicked()
{
    if (checked(kEndless)) {
        SendMessageA(m_fields[kEndless], BM_SETCHECK, 0, 0);
        EnableWindow(m_fields[kRepeat], TRUE);
        // The count may read 0 from an endless item, and 0 would be stored as endless again, so a
        // fresh count of 1 is put in.
        setText(kRepeat, "1");
    } else {
        SendMessageA(m_fields[kEndless], BM_SETCHECK, BST_CHECKED, 0);
        EnableWindow(m_fields[kRepeat], FALSE);
    }
}

void QV_CAPropertyDlg::onChangeClicked()
{
    // The chooser works on a copy of the name, so a cancelled choice leaves the item as it was.
    // After a choice, fillFields reads the item anew and replaces what the fields held.
    std::string name = m_item.getMotion();
    if (!m_chooser || !m_chooser->choose(window(), name))
        return;
    m_item.setMotion(name);
    fillFields();
}

void QV_CAPropertyDlg::onOK()
{
    m_item.setFixToImage(checked(kAttach));
    if (QV_MotionBlock* block = motionOf(m_item)) {
        AnimVectorContext& context = block->context;
        context.startTime = seconds(text(kStart), context.startTime);
        context.duration = seconds(text(kDuration), context.duration);
        context.repeatCount = checked(kEndless) ? 0 : std::atoi(text(kRepeat).c_str());
        context.repeatInterval = seconds(text(kInterval), context.repeatInterval);
    }
    m_item.setAlpha(alphaOf(std::atoi(text(kTransparency).c_str())));
    EndDialog(window(), 1);
}

void QV_CAPropertyDlg::paint()
{
    PAINTSTRUCT ps {};
    HDC dc = BeginPaint(window(), &ps);
    paintFrame(dc);
    HGDIOBJ oldFont = SelectObject(dc, font());
    for (const RECT& band : { RECT { 20, 55, 340, 77 }, RECT { 20, 155, 340, 266 }, RECT { 20, 299, 340, 332 } })
        FillRect(dc, &band, m_panelBrush);
    if (HBITMAP labels = LoadBitmapA(nullptr, "B_CLIPART_ITEM")) {
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, labels);
        for (const Label& l : kLabels)
            BitBlt(dc, l.x, l.y, l.width, 13, memory, l.sourceX, 0, SRCCOPY);
        // The bitmap must leave the memory DC before it can be deleted.
        SelectObject(memory, old);
        DeleteDC(memory);
        DeleteObject(labels);
    }
    for (Field f : { kStart, kAnimation, kDuration, kInterval, kRepeat, kTransparency })
        drawControlFrame(dc, m_fields[f]);
    SetBkMode(dc, TRANSPARENT);
    // TextOutA counts bytes, not characters, so the byte length suits the Korean text.
    auto write = [dc](int x, int y, const char* s) { TextOutA(dc, x, y, s, static_cast<int>(std::char_traits<char>::length(s))); };
    write(152, 110, "초");
    SetTextColor(dc, kHint);
    write(172, 110, "이 시각에 아이템이 나타납니다");
    SetTextColor(dc, RGB(0, 0, 0));
    write(230, 193, "초");
    write(230, 218, "회");
    write(230, 243, "초");
    write(174, 310, "%  (0: 불투명, 100: 완전투명)");
    SelectObject(dc, oldFont);
    EndPaint(window(), &ps);
}
