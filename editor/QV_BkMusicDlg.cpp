#include "editor/QV_BkMusicDlg.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiText.h"
#include "platform/ui/ButtonControl.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/WindowPaint.h"

#include <string_view>

namespace {

constexpr int kWidth = 392;
constexpr int kHeight = 488;
constexpr char kRemoveBitmap[] = "B_REMOVE_BGM_BTN";
constexpr int kRemoveWidth = 33;
constexpr char kLabels[] = "B_BGMUSIC_ITEM";
constexpr char kPlayTimeBand[] = "B_BGMUSIC_PLAYTIME";
constexpr char kTotalTimeLabel[] = "현재 총 편집시간 - ";
// Only web music is chosen here: the media layer streams it.
constexpr std::string_view kWebPrefix = "http://";

} // namespace

QV_BkMusicDlg::QV_BkMusicDlg(HWND parent, std::string mallUrl, std::string totalTimeText, BkMusicChoice& choice,
    MallPageMaker makePage)
    : QV_VuzoDlgBase(parent, "B_BGMUSIC_TITLE", kOkAndCancel)
    , m_mallUrl(std::move(mallUrl))
    , m_totalTimeText(std::move(totalTimeText))
    , m_choice(choice)
    , m_edited(choice)
    , m_makePage(std::move(makePage))
{
}

QV_BkMusicDlg::~QV_BkMusicDlg()
{
    MusicDialogRegistry::instance().remove(this);
}

bool QV_BkMusicDlg::handleMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result)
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
        return whiteBackground(lParam, { kEndWithSlides, kRepeatSlides }, result);
    case WM_DESTROY:
        MusicDialogRegistry::instance().remove(this);
        m_page.reset();
        destroyButtons();
        m_remove.destroy();
        return true;
    default:
        return false;
    }
}

HWND QV_BkMusicDlg::makeChild(const char* className, const char* text, DWORD style, DWORD exStyle, const RECT& rect,
    int id)
{
    HWND child = CreateWindowExA(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
        rect.right - rect.left, rect.bottom - rect.top, window(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
        nullptr, nullptr);
    if (child)
        SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font()), TRUE);
    return child;
}

void QV_BkMusicDlg::onInitDialog()
{
    setClientSize(kWidth, kHeight);
    SetWindowTextA(window(), kTitle);
    initFrame();
    makeChild("STATIC", "", 0, 0, { 35, 338, 327, 356 }, kNameField);
    if (m_remove.loadImages(kRemoveBitmap, kRemoveWidth))
        m_remove.setImages(0);
    m_remove.create(window(), { 334, 338, 367, 354 }, kRemove);
    makeChild("BUTTON", "영상재생시간에 맞춰 배경음악이 끝남", BS_RADIOBUTTON, WS_EX_TRANSPARENT, { 34, 390, 286, 403 },
        kEndWithSlides);
    makeChild("BUTTON", "배경음악 재생시간에 맞춰 영상이 반복됨", BS_RADIOBUTTON, WS_EX_TRANSPARENT,
        { 34, 409, 286, 422 }, kRepeatSlides);
    HWND host = makeChild("STATIC", "", 0, 0, { 20, 107, 371, 317 }, kBrowserHost);
    // Without a browser, or with a page that fails, the area stays empty.
    if (host && m_makePage)
        m_page = m_makePage(host, m_mallUrl);
    if (m_edited.sync == 1 || m_edited.sync == 2)
        pick(m_edited.sync == 1 ? kEndWithSlides : kRepeatSlides);
    if (m_edited.kind == 2) {
        showMusic(m_edited.name.empty() ? m_edited.path : m_edited.name);
        enableRadios(true);
    } else {
        enableRadios(false);
    }
    MusicDialogRegistry::instance().add(this);
}

void QV_BkMusicDlg::receiveMusicItem(const std::string&, const std::string& url, const std::string& desc)
{
    if (!window() || url.compare(0, kWebPrefix.size(), kWebPrefix) != 0)
        return;
    m_edited.kind = 2;
    m_edited.path = url;
    m_edited.name = desc;
    showMusic(desc.empty() ? url : desc);
    enableRadios(true);
}

bool QV_BkMusicDlg::onCommand(WORD id, WORD code)
{
    if (code != BN_CLICKED)
        return false;
    switch (id) {
    case IDOK:
        onOk();
        return true;
    case IDCANCEL:
        EndDialog(window(), IDCANCEL);
        return true;
    case kRemove:
        m_edited.path.clear();
        m_edited.name.clear();
        showMusic("");
        enableRadios(false);
        return true;
    case kEndWithSlides:
    case kRepeatSlides:
        if (!checked(id))
            pick(id);
        return true;
    default:
        return false;
    }
}

// What the user did not touch stays: local music unless removed, and a
// sync the radios do not show unless one was chosen.
void QV_BkMusicDlg::onOk()
{
    m_edited.kind = m_edited.path.empty() ? 0 : m_edited.kind;
    if (m_edited.kind == 0)
        m_edited.name.clear();
    if (checked(kEndWithSlides))
        m_edited.sync = 1;
    else if (checked(kRepeatSlides))
        m_edited.sync = 2;
    m_choice = m_edited;
    EndDialog(window(), IDOK);
}

void QV_BkMusicDlg::showMusic(const std::string& text)
{
    SetDlgItemTextA(window(), kNameField, text.c_str());
}

void QV_BkMusicDlg::enableRadios(bool enable)
{
    EnableWindow(GetDlgItem(window(), kEndWithSlides), enable);
    EnableWindow(GetDlgItem(window(), kRepeatSlides), enable);
}

void QV_BkMusicDlg::pick(int radio)
{
    for (int id : { kEndWithSlides, kRepeatSlides })
        SendMessageA(GetDlgItem(window(), id), BM_SETCHECK, id == radio ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool QV_BkMusicDlg::checked(int radio) const
{
    return SendMessageA(GetDlgItem(window(), radio), BM_GETCHECK, 0, 0) == static_cast<LRESULT>(BST_CHECKED);
}

void QV_BkMusicDlg::paint()
{
    PAINTSTRUCT ps {};
    HDC dc = BeginPaint(window(), &ps);
    paintFrame(dc);
    drawBitmapPart(dc, kLabels, 0, 65, 13, 20, 320);
    drawBitmapPart(dc, kLabels, 65, 65, 13, 20, 369);
    drawBitmapPart(dc, kPlayTimeBand, 0, 372, 103, 20, 50);
    const std::string text = kTotalTimeLabel + m_totalTimeText;
    HGDIOBJ oldFont = SelectObject(dc, font());
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    TextOutA(dc, 130, 70, text.c_str(), static_cast<int>(text.size()));
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
    drawControlFrame(dc, GetDlgItem(window(), kNameField));
    EndPaint(window(), &ps);
}
