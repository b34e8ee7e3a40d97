#include "editor/QV_TBPropertyDlg.h"

#include "editor/BitmapButton.h"
#include "engine/animation/EffectBlock.h"
#include "engine/animation/MotionRegistry.h"
#include "engine/scene/QV_TextBox.h"
#include "platform/base/NumberText.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/GdiPaint.h"
#include "platform/gdi/GdiText.h"
#include "platform/ui/ButtonControl.h"
#include "platform/ui/ComboBoxControl.h"
#include "platform/ui/WindowPaint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int kClientWidth = 360;
constexpr int kClientHeight = 472;
constexpr COLORREF kPanel = RGB(238, 247, 246);
constexpr COLORREF kHint = RGB(226, 117, 74);
constexpr const char* kNone = "없음";
constexpr int kAnimationKind = 0;
constexpr int kEffectKind = 1;
constexpr int kMapperKind = 2;
// The mappers the method list offers, in its order; an item's data is its index here.
constexpr const char* kMappers[] = { "IDENTITY", "REVERSE", "HIGH_PEAK", "LOW_PEAK" };
constexpr const char* kUnits[] = { "문자", "단어", "라인", "블럭" };
constexpr const char* kKinds[] = { "기본", "출발시간 다르게", "시작위치 다르게" };
constexpr int kChangeWidth = 29;

struct ControlSpec {
    QV_TBPropertyDlg::Field field;
    const char* className;
    DWORD style;
    DWORD exStyle;
    int id;
    RECT rect;
    const char* text;
};

constexpr DWORD kCheckExStyle = WS_EX_TRANSPARENT | WS_EX_CONTROLPARENT;
constexpr ControlSpec kControls[] = {
    { QV_TBPropertyDlg::kAttach, "BUTTON", BS_CHECKBOX, kCheckExStyle, QV_TBPropertyDlg::kAttachCheck,
        { 24, 60, 224, 74 }, "글상자를 배경이미지에 붙임" },
    { QV_TBPropertyDlg::kStart, "EDIT", WS_TABSTOP, 0, 0, { 118, 86, 147, 102 }, "" },
    { QV_TBPropertyDlg::kAnimationName, "STATIC", 0, 0, 0, { 118, 139, 285, 155 }, "" },
    { QV_TBPropertyDlg::kEffectName, "STATIC", 0, 0, 0, { 118, 165, 285, 181 }, "" },
    { QV_TBPropertyDlg::kDuration, "EDIT", WS_TABSTOP, 0, 0, { 118, 191, 225, 207 }, "" },
    { QV_TBPropertyDlg::kRepeat, "EDIT", WS_TABSTOP, 0, 0, { 118, 217, 225, 233 }, "" },
    { QV_TBPropertyDlg::kInfinite, "BUTTON", BS_CHECKBOX, kCheckExStyle, QV_TBPropertyDlg::kInfiniteCheck,
        { 251, 218, 331, 232 }, "무한 반복" },
    { QV_TBPropertyDlg::kInterval, "EDIT", WS_TABSTOP, 0, 0, { 118, 242, 225, 258 }, "" },
    { QV_TBPropertyDlg::kUnit, "COMBOBOX", CBS_DROPDOWNLIST | WS_TABSTOP, 0, 0, { 118, 269, 225, 369 }, "" },
    { QV_TBPropertyDlg::kKind, "COMBOBOX", CBS_DROPDOWNLIST | WS_TABSTOP, 0, QV_TBPropertyDlg::kKindCombo,
        { 146, 295, 284, 395 }, "" },
    { QV_TBPropertyDlg::kMethod, "COMBOBOX", CBS_DROPDOWNLIST | WS_TABSTOP, 0, 0, { 146, 319, 284, 419 }, "" },
    { QV_TBPropertyDlg::kTransparency, "EDIT", WS_TABSTOP, 0, 0, { 118, 386, 170, 402 }, "" },
};

// The fields that follow the timing block: enabled with it, disabled without.
constexpr QV_TBPropertyDlg::Field kBlockFields[] = { QV_TBPropertyDlg::kStart, QV_TBPropertyDlg::kDuration,
    QV_TBPropertyDlg::kRepeat, QV_TBPropertyDlg::kInfinite, QV_TBPropertyDlg::kInterval, QV_TBPropertyDlg::kUnit,
    QV_TBPropertyDlg::kKind, QV_TBPropertyDlg::kMethod };

std::string textOf(HWND window)
{
    std::string text(static_cast<std::size_t>(std::max(GetWindowTextLengthA(window), 0)) + 1, '\0');
    text.resize(static_cast<std::size_t>(std::max(GetWindowTextA(window, text.data(), static_cast<int>(text.size())), 0)));
    return text;
}

// A whole number as atoi reads the text, held to low .. high.
int readWhole(HWND window, int low, int high)
{
    const double value = readNumber(textOf(window)).value_or(0.0);
    return static_cast<int>(std::clamp(std::trunc(value), static_cast<double>(low), static_cast<double>(high)));
}

void readSeconds(HWND window, float& seconds)
{
    if (const std::optional<float> typed = readFloatNumber(textOf(window)))
        seconds = *typed;
}

const char* describe(int kind, const std::string& name)
{
    const MotionRegistry* registry = MotionRegistry::existing();
    return registry ? registry->findMotion(kind, name.c_str()) : nullptr;
}

int selection(HWND combo) { return static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0)); }

} // namespace

QV_TBPropertyDlg::QV_TBPropertyDlg(QV_TextBox& box, TextEffectChooser chooser)
    : QV_VuzoDlgBase(box.getWindow() ? GetParent(box.getWindow()) : nullptr, "B_TEXTBOX_TITLE", kOkAndCancel)
    , m_box(box)
    , m_chooser(std::move(chooser))
{
}

QV_TBPropertyDlg::~QV_TBPropertyDlg()
{
    if (m_panelBrush)
        DeleteObject(m_panelBrush);
}

EffectBlock* QV_TBPropertyDlg::animationBlock() const { return dynamic_cast<EffectBlock*>(m_box.motionBlock()); }
EffectBlock* QV_TBPropertyDlg::effectBlock() const { return dynamic_cast<EffectBlock*>(m_box.charEffectBlock()); }
EffectBlock* QV_TBPropertyDlg::timingBlock() const
{
    EffectBlock* block = animationBlock();
    return block ? block : effectBlock();
}

bool QV_TBPropertyDlg::checked(Field f) const { return SendMessageA(field(f), BM_GETCHECK, 0, 0) == BST_CHECKED; }
void QV_TBPropertyDlg::check(Field f, bool on) { SendMessageA(field(f), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); }

bool QV_TBPropertyDlg::handleMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result)
{
    switch (message) {
    case WM_INITDIALOG:
        onInit();
        result = TRUE;
        return true;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK: onOk(); return true;
        case IDCANCEL: EndDialog(window(), IDCANCEL); return true;
        case kAttachCheck: toggleAttach(); return true;
        case kInfiniteCheck: toggleInfinite(); return true;
        case kChangeAnimation: chooseEffect(kAnimationKind); return true;
        case kChangeEffect: chooseEffect(kEffectKind); return true;
        case kKindCombo:
            if (HIWORD(wParam) == CBN_SELCHANGE)
                onKindChange();
            return true;
        default: return false;
        }
    case WM_PAINT:
        paint();
        return true;
    case WM_DESTROY:
        destroyButtons();
        return true;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        return colour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), result);
    default:
        return false;
    }
}

// --- Initialisation ------------------------------------------------------------

void QV_TBPropertyDlg::onInit()
{
    setClientSize(kClientWidth, kClientHeight);
    initFrame();
    createControls();
    m_panelBrush = CreateSolidBrush(kPanel);
    fillNames();
    fillFields();
    // The box starts unchecked: the toggle checks it and disables the animation fields.
    if (m_box.fixToImage())
        toggleAttach();
    const double transparency = 100.0 - m_box.boxAlpha() * 100.0 / 255.0;
    SetWindowTextA(field(kTransparency), std::to_string(static_cast<int>(transparency)).c_str());
}

void QV_TBPropertyDlg::createControls()
{
    for (const ControlSpec& spec : kControls) {
        const RECT& r = spec.rect;
        HWND control = CreateWindowExA(spec.exStyle, spec.className, spec.text, WS_CHILD | WS_VISIBLE | spec.style,
            r.left, r.top, r.right - r.left, r.bottom - r.top, window(),
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)), nullptr, nullptr);
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font()), TRUE);
        m_fields[static_cast<std::size_t>(spec.field)] = control;
    }
    // The way to the effect dialog, right of each name.
    m_changeAnimation = std::make_unique<BitmapButton>();
    m_changeEffect = std::make_unique<BitmapButton>();
    const std::pair<BitmapButton*, int> changes[] = { { m_changeAnimation.get(), kChangeAnimation },
        { m_changeEffect.get(), kChangeEffect } };
    int top = 139;
    for (const auto& [button, id] : changes) {
        button->loadImages("B_CHANGE_BTN", kChangeWidth);
        button->setImages(0, 0, 0, 0);
        button->create(window(), RECT { 290, top, 290 + kChangeWidth, top + 16 }, id);
        top += 26;
    }
}

void QV_TBPropertyDlg::fillNames()
{
    const EffectBlock* animation = animationBlock();
    const EffectBlock* effect = effectBlock();
    const char* animationText = animation ? describe(kAnimationKind, animation->effectName()) : nullptr;
    const char* effectText = effect ? describe(kEffectKind, effect->effectName()) : nullptr;
    // A name the registry does not describe shows as it is.
    SetWindowTextA(field(kAnimationName),
        !animation ? kNone : animationText ? animationText : animation->effectName().c_str());
    SetWindowTextA(field(kEffectName), !effect ? kNone : effectText ? effectText : effect->effectName().c_str());
}

void QV_TBPropertyDlg::fillFields()
{
    for (const char* unit : kUnits)
        SendMessageA(field(kUnit), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(unit));
    for (const char* kind : kKinds)
        SendMessageA(field(kKind), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kind));
    const EffectBlock* block = timingBlock();
    fillMethods(block);
    setBlockFieldsEnabled(block != nullptr);
    if (block)
        fillBlock(*block);
}

void QV_TBPropertyDlg::fillBlock(const EffectBlock& block)
{
    const AnimVectorContext& context = block.context;
    SetWindowTextA(field(kStart), writeFixed(context.startTime, 1).c_str());
    SetWindowTextA(field(kDuration), writeFixed(context.duration, 1).c_str());
    SetWindowTextA(field(kInterval), writeFixed(context.repeatInterval, 1).c_str());
    SetWindowTextA(field(kRepeat), std::to_string(context.repeatCount).c_str());
    check(kInfinite, context.repeatCount == 0);
    EnableWindow(field(kRepeat), context.repeatCount == 0 ? FALSE : TRUE);
    SendMessageA(field(kUnit), CB_SETCURSEL, static_cast<WPARAM>(block.unitKind), 0);
    const int kind = context.siMapperType == 0 ? 1 : context.siMapperType == 1 ? 2 : 0;
    SendMessageA(field(kKind), CB_SETCURSEL, static_cast<WPARAM>(kind), 0);
    EnableWindow(field(kMethod), kind != 0 && m_methodCount > 0 ? TRUE : FALSE);
}

void QV_TBPropertyDlg::fillMethods(const EffectBlock* block)
{
    HWND methods = field(kMethod);
    int chosen = -1;
    for (std::size_t k = 0; k < std::size(kMappers); ++k) {
        const char* description = describe(kMapperKind, kMappers[k]);
        if (!description)
            continue;
        const LRESULT index = SendMessageA(methods, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(description));
        if (index < 0)
            continue;
        SendMessageA(methods, CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(k));
        if (block && chosen < 0 && block->context.siMapperName == kMappers[k])
            chosen = static_cast<int>(index);
        ++m_methodCount;
    }
    if (m_methodCount > 0)
        SendMessageA(methods, CB_SETCURSEL, static_cast<WPARAM>(chosen < 0 ? 0 : chosen), 0);
    else
        EnableWindow(methods, FALSE);
}

void QV_TBPropertyDlg::setBlockFieldsEnabled(bool on)
{
    for (Field f : kBlockFields) {
        bool enable = on;
        if (f == kRepeat)
            enable = on && !checked(kInfinite);
        else if (f == kMethod)
            enable = on && m_methodCount > 0 && selection(field(kKind)) > 0;
        EnableWindow(field(f), enable ? TRUE : FALSE);
    }
}

// --- The commands ----------------------------------------------------------------

void QV_TBPropertyDlg::toggleAttach()
{
    const bool wasChecked = checked(kAttach);
    check(kAttach, !wasChecked);
    setBlockFieldsEnabled(wasChecked && timingBlock());
}

void QV_TBPropertyDlg::toggleInfinite()
{
    const bool wasChecked = checked(kInfinite);
    check(kInfinite, !wasChecked);
    EnableWindow(field(kRepeat), wasChecked ? TRUE : FALSE);
    if (wasChecked)
        SetWindowTextA(field(kRepeat), "1");
}

void QV_TBPropertyDlg::onKindChange()
{
    EnableWindow(field(kMethod), selection(field(kKind)) > 0 && m_methodCount > 0 ? TRUE : FALSE);
}

void QV_TBPropertyDlg::chooseEffect(int kind)
{
    if (!m_chooser)
        return;
    const bool hadBlock = timingBlock() != nullptr;
    m_chooser(m_box, kind, window());
    fillNames();
    // A first effect brings its timing into the fields.
    if (!hadBlock && timingBlock()) {
        fillBlock(*timingBlock());
        setBlockFieldsEnabled(!checked(kAttach));
    }
}

void QV_TBPropertyDlg::onOk()
{
    m_box.setFixToImage(checked(kAttach));
    EffectBlock* animation = animationBlock();
    EffectBlock* effect = effectBlock();
    if (EffectBlock* target = animation ? animation : effect) {
        applyTo(*target);
        // The character effect plays with the animation's settings.
        if (animation && effect) {
            effect->context.assign(animation->context);
            effect->unitKind = animation->unitKind;
        }
        m_box.setEffectsChanged();
    }
    const int transparency = readWhole(field(kTransparency), 0, 100);
    m_box.setBoxAlpha(static_cast<int>(255 - transparency * 2.55));
    if (m_box.getWindow())
        InvalidateRect(m_box.getWindow(), nullptr, TRUE);
    EndDialog(window(), IDOK);
}

void QV_TBPropertyDlg::applyTo(EffectBlock& target)
{
    AnimVectorContext& context = target.context;
    readSeconds(field(kStart), context.startTime);
    readSeconds(field(kDuration), context.duration);
    context.repeatCount = checked(kInfinite) ? 0 : readWhole(field(kRepeat), 0, 0x7FFFFFFF);
    readSeconds(field(kInterval), context.repeatInterval);
    const int unit = selection(field(kUnit));
    if (unit >= 0 && unit <= 3)
        target.unitKind = unit;
    const int kind = selection(field(kKind));
    if (kind == 0) {
        context.setMapper(-1, {});
    } else if ((kind == 1 || kind == 2) && m_methodCount > 0) {
        const int method = selection(field(kMethod));
        const LRESULT data = method >= 0 ? SendMessageA(field(kMethod), CB_GETITEMDATA, static_cast<WPARAM>(method), 0) : CB_ERR;
        if (data >= 0 && static_cast<std::size_t>(data) < std::size(kMappers))
            context.setMapper(kind - 1, kMappers[data]);
    }
}

// --- Painting ----------------------------------------------------------------------

void QV_TBPropertyDlg::paint()
{
    PAINTSTRUCT ps {};
    HDC dc = BeginPaint(window(), &ps);
    paintFrame(dc);
    const RECT panels[] = { { 20, 55, 340, 77 }, { 20, 130, 340, 343 }, { 20, 377, 340, 410 } };
    for (const RECT& panel : panels)
        FillRect(dc, &panel, m_panelBrush);
    paintCaptions(dc);
    paintTexts(dc);
    for (Field f : { kStart, kAnimationName, kEffectName, kDuration, kRepeat, kInterval, kTransparency })
        drawControlFrame(dc, field(f));
    EndPaint(window(), &ps);
}

void QV_TBPropertyDlg::paintCaptions(HDC dc)
{
    struct Caption {
        int sourceX, width, x, y;
    };
    const Caption captions[] = { { 0, 53, 22, 88 }, { 53, 85, 22, 112 }, { 138, 49, 35, 140 }, { 187, 40, 35, 166 },
        { 227, 40, 35, 192 }, { 267, 40, 35, 218 }, { 307, 40, 35, 244 }, { 347, 72, 35, 271 }, { 419, 72, 35, 297 },
        { 491, 54, 22, 360 }, { 545, 31, 35, 387 } };
    HBITMAP strip = LoadBitmapA(nullptr, "B_TEXTBOX_ITEM");
    if (!strip)
        return;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, strip);
    for (const Caption& c : captions)
        BitBlt(dc, c.x, c.y, c.width, 13, source, c.sourceX, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(strip);
}

void QV_TBPropertyDlg::paintTexts(HDC dc)
{
    struct Text {
        int x, y;
        const char* text;
        COLORREF colour;
    };
    const Text texts[] = { { 152, 88, "초", 0 }, { 172, 88, "이 시각에 글상자가 나타납니다", kHint },
        { 230, 193, "초", 0 }, { 230, 218, "회", 0 }, { 230, 243, "초", 0 }, { 117, 299, "종류", 0 },
        { 117, 322, "방법", 0 }, { 174, 389, "%  (0: 불투명, 100: 완전투명)", 0 } };
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    HGDIOBJ oldFont = SelectObject(dc, font());
    const COLORREF oldColour = SetTextColor(dc, 0);
    for (const Text& t : texts) {
        SetTextColor(dc, t.colour);
        TextOutA(dc, t.x, t.y, t.text, static_cast<int>(std::char_traits<char>::length(t.text)));
    }
    SetTextColor(dc, oldColour);
    SelectObject(dc, oldFont);
    SetBkMode(dc, oldMode);
}

bool QV_TBPropertyDlg::colour(HDC dc, HWND control, INT_PTR& result)
{
    if (control == field(kAttach) || control == field(kInfinite)) {
        SetBkMode(dc, TRANSPARENT);
        result = reinterpret_cast<INT_PTR>(m_panelBrush);
        return true;
    }
    if (control == field(kAnimationName) || control == field(kEffectName)) {
        result = reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
        return true;
    }
    return false;
}

void TextBoxPropertyRunner::show(QV_TextBox& box, HWND parent)
{
    QV_TBPropertyDlg dialog(box, m_chooser);
    dialog.doModal(parent, 0);
}
