#include "editor/QV_RCPropertyDlg.h"

#include "engine/scene/Session.h"
#include "platform/base/NumberText.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiText.h"
#include "platform/ui/ButtonControl.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/EditControl.h"
#include "platform/ui/WindowPaint.h"

#include <cstdio>

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 260;
constexpr char kLabels[] = "B_SLIDE_ITEM";
constexpr char kChangeBitmap[] = "B_CHANGE_BTN";
constexpr int kChangeWidth = 29;

struct Field {
    const char* className;
    RECT rect;
    int id;
};

const Field kFields[] = {
    { "EDIT", { 118, 65, 225, 81 }, QV_RCPropertyDlg::kPlayTimeField },
    { "STATIC", { 118, 91, 285, 107 }, QV_RCPropertyDlg::kPictureField },
    { "STATIC", { 118, 117, 285, 133 }, QV_RCPropertyDlg::kImgEffectField },
    { "STATIC", { 118, 143, 285, 159 }, QV_RCPropertyDlg::kTransEffectField },
    { "EDIT", { 118, 169, 225, 185 }, QV_RCPropertyDlg::kTransTimeField },
};

std::string sourceLabel(const std::string& source)
{
    std::string label;
    describeSource(source.c_str(), &label);
    return label;
}

} // namespace

QV_RCPropertyDlg::QV_RCPropertyDlg(HWND parent, SlideProperties& fields, const SlidePropertyChoosers& choosers)
    : QV_VuzoDlgBase(parent, "B_SLIDE_TITLE", kOkAndCancel)
    , m_fields(fields)
    , m_choosers(choosers)
{
}

bool QV_RCPropertyDlg::handleMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result)
{
    switch (message) {
    case WM_INITDIALOG:
        onInitDialog();
        return false;
    case WM_COMMAND:
        return onCommand(LOWORD(wParam), HIWORD(wParam));
    case WM_PAINT:
        paint();
        return true;
    case WM_CTLCOLORSTATIC:
        return whiteBackground(lParam, { kPictureField, kImgEffectField, kTransEffectField }, result);
    case WM_DESTROY:
        destroyButtons();
        m_changePicture.destroy();
        m_changeImgEffect.destroy();
        m_changeTransEffect.destroy();
        return true;
    default:
        return false;
    }
}

void QV_RCPropertyDlg::onInitDialog()
{
    setClientSize(kWidth, kHeight);
    initFrame();
    for (const Field& f : kFields)
        makeField(f.className, f.rect, f.id);
    makeButton(m_changePicture, { 291, 91, 320, 107 }, kChangePicture);
    makeButton(m_changeImgEffect, { 291, 117, 320, 133 }, kChangeImgEffect);
    makeButton(m_changeTransEffect, { 291, 143, 320, 159 }, kChangeTransEffect);
    updateData(false);
}

HWND QV_RCPropertyDlg::makeField(const char* className, const RECT& rect, int id)
{
    HWND field = CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE, rect.left, rect.top, rect.right - rect.left,
        rect.bottom - rect.top, window(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    if (field)
        SendMessageA(field, WM_SETFONT, reinterpret_cast<WPARAM>(font()), TRUE);
    return field;
}

void QV_RCPropertyDlg::makeButton(BitmapButton& button, const RECT& rect, int id)
{
    if (button.loadImages(kChangeBitmap, kChangeWidth))
        button.setImages(0);
    button.create(window(), rect, id);
}

bool QV_RCPropertyDlg::onCommand(WORD id, WORD code)
{
    if (id == kTransTimeField && code == EN_KILLFOCUS) {
        checkTimes();
        return true;
    }
    if (code != BN_CLICKED)
        return false;
    switch (id) {
    case IDOK:
        updateData(true);
        EndDialog(window(), IDOK);
        return true;
    case IDCANCEL:
        EndDialog(window(), IDCANCEL);
        return true;
    case kChangePicture:
        onChangePicture();
        return true;
    case kChangeImgEffect:
        onChangeEffect(SlideEffectChooser::kImageEffect);
        return true;
    case kChangeTransEffect:
        onChangeEffect(SlideEffectChooser::kTransition);
        return true;
    default:
        return false;
    }
}

float QV_RCPropertyDlg::readTime(int id) const
{
    char text[64] = {};
    GetDlgItemTextA(window(), id, text, sizeof text);
    const std::optional<float> seconds = readTypedFloat(text);
    return seconds && *seconds >= 0.0f ? *seconds : -1.0f;
}

void QV_RCPropertyDlg::showTime(int id, float seconds)
{
    SetDlgItemTextA(window(), id, seconds > -1.0f ? writeFixed(seconds, 1).c_str() : "");
}

void QV_RCPropertyDlg::updateData(bool save)
{
    if (save) {
        m_fields.playTime = readTime(kPlayTimeField);
        m_fields.transPlayTime = readTime(kTransTimeField);
        return;
    }
    SetDlgItemTextA(window(), kPictureField, sourceLabel(m_fields.picture).c_str());
    auto describe = [this](int kind, const std::string& name) {
        return m_choosers.effect && !name.empty() ? m_choosers.effect->describe(kind, name) : std::string();
    };
    SetDlgItemTextA(window(), kImgEffectField, describe(SlideEffectChooser::kImageEffect, m_fields.imgEffect).c_str());
    SetDlgItemTextA(window(), kTransEffectField, describe(SlideEffectChooser::kTransition, m_fields.transEffect).c_str());
    showTime(kPlayTimeField, m_fields.playTime);
    showTime(kTransTimeField, m_fields.transPlayTime);
}

void QV_RCPropertyDlg::onChangePicture()
{
    std::string picked;
    if (!m_choosers.picture || !m_choosers.picture->choosePicture(window(), m_fields.picture, picked))
        return;
    m_fields.picture = picked;
    m_fields.pictureChanged = true;
    SetDlgItemTextA(window(), kPictureField, sourceLabel(picked).c_str());
}

void QV_RCPropertyDlg::onChangeEffect(int kind)
{
    if (!m_choosers.effect)
        return;
    // The times typed so far survive a repaint of the fields.
    updateData(true);
    const bool image = kind == SlideEffectChooser::kImageEffect;
    std::string& name = image ? m_fields.imgEffect : m_fields.transEffect;
    std::string chosen;
    if (!m_choosers.effect->chooseEffect(window(), kind, name, m_fields.preview, image ? nullptr : m_fields.nextPreview,
            chosen))
        return;
    name = chosen;
    SetDlgItemTextA(window(), image ? kImgEffectField : kTransEffectField, m_choosers.effect->describe(kind, chosen).c_str());
}

void QV_RCPropertyDlg::checkTimes()
{
    char text[64] = {};
    GetDlgItemTextA(window(), kPlayTimeField, text, sizeof text);
    const float play = readTime(kPlayTimeField);
    const float transition = readTime(kTransTimeField);
    if (!*text || play < 0.0f || transition < 0.0f || !(play < transition))
        return;
    char message[160];
    std::snprintf(message, sizeof message, "상영시간은 전환효과 시간보다 긴 %.1f초 이상이어야 합니다", static_cast<double>(transition));
    MessageBoxA(window(), message, "Zestra", MB_ICONINFORMATION);
    showTime(kPlayTimeField, transition);
}

void QV_RCPropertyDlg::paint()
{
    PAINTSTRUCT ps {};
    HDC dc = BeginPaint(window(), &ps);
    paintFrame(dc);
    HGDIOBJ oldFont = SelectObject(dc, font());
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    TextOutA(dc, 237, 67, "초", 2);
    TextOutA(dc, 237, 171, "초", 2);
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
    for (const Field& f : kFields)
        drawControlFrame(dc, GetDlgItem(window(), f.id));
    const int tops[] = { 64, 91, 117, 143, 169 };
    for (int i = 0; i < 4; ++i)
        drawBitmapPart(dc, kLabels, 52 * i, 52, 13, 22, tops[i]);
    drawBitmapPart(dc, kLabels, 208, 76, 13, 22, tops[4]);
    EndPaint(window(), &ps);
}

bool SlidePropertyRunner::run(HWND parent, SlideProperties& fields)
{
    // The dialog edits a copy, so that Cancel leaves the fields as they were.
    SlideProperties edited = fields;
    QV_RCPropertyDlg dialog(parent, edited, m_choosers);
    if (dialog.doModal(parent, 0) != IDOK)
        return false;
    fields = edited;
    return true;
}
