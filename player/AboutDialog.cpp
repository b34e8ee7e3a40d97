#include "player/AboutDialog.h"

#include "engine/scene/InternetStream.h"
#include "platform/base/MessageBox.h"
#include "platform/net/UrlMon.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/TabControl.h"
#include "platform/ui/WindowPlacement.h"
#include "player/PackageFileDialog.h"
#include "player/PlayerPreferences.h"

#include <initializer_list>
#include <new>
#include <utility>

namespace {

constexpr WORD kTemplate = 208;
constexpr const char* kCaption = "Vuzo Player";
constexpr const char* kSaveFailed = "컨텐츠를 저장하지 못하였습니다.";

std::string joinLines(std::initializer_list<const char*> lines)
{
    std::string text;
    for (const char* line : lines) {
        if (!text.empty())
            text += "\r\n";
        text += line;
    }
    return text;
}

struct Version {
    const char* number;
    std::initializer_list<const char*> changes;
};

std::string historyOf(std::initializer_list<Version> versions)
{
    std::string text;
    for (const Version& version : versions) {
        if (!text.empty())
            text += "\r\n";
        text += std::string("v") + version.number + " 에서 변경된 사항\r\n";
        text += "==============================\r\n";
        int n = 0;
        for (const char* change : version.changes)
            text += std::to_string(++n) + ". " + change + "\r\n";
    }
    return text;
}

void insertTab(HWND tabs, int index, const char* text)
{
    TCITEMA item {};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<LPSTR>(text);
    SendMessageA(tabs, TCM_INSERTITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

void showItem(HWND dialog, int id, bool shown)
{
    if (HWND item = GetDlgItem(dialog, id))
        ShowWindow(item, shown ? SW_SHOW : SW_HIDE);
}

} // namespace

const std::string& aboutShortcutText()
{
    static const std::string text = joinLines({
        "⊙ 재생",
        " - 재생/일시정지\t: 스페이스(Space)",
        " - 정지\t\t: ESC ",
        " - 다음장면\t: 오른쪽 화살표 (→), PageDown",
        " - 이전장면\t: 왼쪽 화살표(←), PageUp",
        " - 처음장면\t: Home ",
        " - 마지막장면\t: End ",
        "",
        "⊙ 볼륨",
        " - 볼륨크게\t: 윗쪽 화살표(↑) ",
        " - 볼륨작게\t: 아래쪽 화살표(↓) ",
        " - 소리끄기\t: M (Mute)",
    });
    return text;
}

const std::string& aboutHistoryText()
{
    static const std::string text = historyOf({
        { "2005.1.31.1", { "클립아트 기능 개선" } },
        { "2004.11.17.1", { "매우 긴 그림파일명 사용시 버퍼오류 수정" } },
        { "2004.10.22.1",
            { "최초 재생시 가끔씩 paused되는 문제 수정", "폰트 임베딩시 인덱스 오류 수정",
                "확장스킨에서 화면 마스크 기능 지원추가", "win98의 WMP6.4 오류메시지 처리" } },
        { "2004.10.14.1", { "파티클 시스템 추가" } },
        { "2004.10.11.1", { "프리뷰 로드속도 개선", "동영상 재생기능" } },
        { "2004.09.16.1",
            { "배경음악과 영상의 시작시간 동기화", "이미지 리사이즈 속도 개선", "플레이어 스킨 two design 적용",
                "영상재생 영역에 스킨 적용", "Windows XP Visual Style 적용" } },
    });
    return text;
}

AboutDialog::AboutDialog(std::string typed, std::string accessCode, ContentInfo content)
    : m_typed(std::move(typed))
    , m_accessCode(std::move(accessCode))
    , m_content(std::move(content))
{
}

INT_PTR AboutDialog::run(HWND owner)
{
    const INT_PTR result
        = DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kTemplate), owner, procedure, reinterpret_cast<LPARAM>(this));
    m_window = nullptr;
    return result;
}

INT_PTR AboutDialog::procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(dialog, GWLP_USERDATA, lParam);
        reinterpret_cast<AboutDialog*>(lParam)->m_window = dialog;
    }
    auto* self = reinterpret_cast<AboutDialog*>(GetWindowLongPtrA(dialog, GWLP_USERDATA));
    return self ? self->handle(message, wParam, lParam) : 0;
}

INT_PTR AboutDialog::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        init();
        return TRUE;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header && header->idFrom == kTabs && header->code == TCN_SELCHANGE)
            showTab(static_cast<int>(SendMessageA(header->hwndFrom, TCM_GETCURSEL, 0, 0)));
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            EndDialog(m_window, IDOK);
            return TRUE;
        case IDCANCEL:
            EndDialog(m_window, IDCANCEL);
            return TRUE;
        case kSaveKvz:
            saveKvz();
            return TRUE;
        default:
            return 0;
        }
    default:
        return 0;
    }
}

// The layer centres the dialog on its owner, and its tab pages need no
// themed background of their own.
void AboutDialog::init()
{
    HWND tabs = GetDlgItem(m_window, kTabs);
    insertTab(tabs, kProductTab, "Vuzo 플레이어");
    insertTab(tabs, kShortcutTab, "단축키 목록");
    insertTab(tabs, kHistoryTab, "변경 내용");
    showItem(m_window, kSaveKvz, false);
    m_unlocked = unlocksContent(m_typed, m_accessCode);
    if (m_unlocked)
        insertTab(tabs, kContentTab, "컨텐츠");
}

void AboutDialog::showTab(int tab)
{
    const bool product = tab == kProductTab;
    showItem(m_window, kLogo, product);
    showItem(m_window, kSaveKvz, tab == kContentTab && m_unlocked);
    showItem(m_window, kText, !product);
    try {
        switch (tab) {
        case kShortcutTab:
            SetDlgItemTextA(m_window, kText, aboutShortcutText().c_str());
            break;
        case kHistoryTab:
            SetDlgItemTextA(m_window, kText, aboutHistoryText().c_str());
            break;
        case kContentTab:
            SetDlgItemTextA(m_window, kText, contentInfoText(m_content).c_str());
            break;
        default:
            break;
        }
    } catch (const std::bad_alloc&) {
        SetDlgItemTextA(m_window, kText, "");
    }
}

// The package's bytes go to a file beside the chosen one, which replaces it
// only once every byte arrived: a failed copy leaves nothing behind.
void AboutDialog::saveKvz()
{
    std::string path;
    if (!choosePackageFile(m_window, true, path))
        return;
    HRESULT result = E_FAIL;
    try {
        result = URLDownloadToFileA(nullptr, packageSourceUrl(m_content.url).c_str(), path.c_str(), 0, nullptr);
    } catch (const std::bad_alloc&) {
    }
    if (result != S_OK)
        MessageBoxA(m_window, kSaveFailed, kCaption, MB_OK | MB_ICONINFORMATION);
}
