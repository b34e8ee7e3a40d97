#include "editor/QV_BgMusicPanel.h"

#include "editor/QV_BkMusicDlg.h"
#include "engine/animation/BackgroundMusic.h"
#include "engine/scene/ContentDoc.h"
#include "platform/base/MessageBox.h"
#include "platform/ui/ButtonControl.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/xml/ComError.h"

namespace {

constexpr char kAddBitmap[] = "B_ADD_MUSIC";
constexpr int kAddWidth = 54;
constexpr char kNoMusicWithMovie[] = "동영상 클립이 포함된 경우에는 배경음악을 지정할 수 없습니다.";
constexpr int kMovieKind = 2;

} // namespace

QV_BgMusicPanel::QV_BgMusicPanel(BgMusicPanelLinks links)
    : m_links(std::move(links))
{
    if (m_button.loadImages(kAddBitmap, kAddWidth))
        m_button.setImages(0, 1, 0, 0);
    if (m_button.create(m_links.hostWindow, { 106, 267, 160, 287 }, kAddMusic))
        ShowWindow(m_button.window(), SW_HIDE);
}

QV_BgMusicPanel::~QV_BgMusicPanel()
{
    m_button.destroy();
}

void QV_BgMusicPanel::show()
{
    ShowWindow(m_button.window(), SW_SHOW);
}

void QV_BgMusicPanel::hide()
{
    ShowWindow(m_button.window(), SW_HIDE);
}

void QV_BgMusicPanel::enable(bool enable)
{
    EnableWindow(m_button.window(), enable);
}

bool QV_BgMusicPanel::command(int id, int code)
{
    if (id != kAddMusic)
        return false;
    if (code == BN_CLICKED)
        addMusic();
    return true;
}

bool QV_BgMusicPanel::firstSlideIsMovie() const
{
    try {
        return m_links.album->sceneCount() > 0 && m_links.album->getMediaKind(0) == kMovieKind;
    } catch (const ComError&) {
        return false;
    }
}

void QV_BgMusicPanel::addMusic()
{
    if (!m_links.album)
        return;
    if (firstSlideIsMovie()) {
        MessageBoxA(m_links.hostWindow, kNoMusicWithMovie, "Vuzo", MB_ICONINFORMATION);
        return;
    }
    BkMusicChoice choice;
    m_links.album->getBkMusic(&choice.kind, &choice.path, &choice.name);
    choice.sync = m_links.album->getBkMusicSync();
    const BkMusicChoice before = choice;
    QV_BkMusicDlg dialog(m_links.hostWindow, m_links.mallUrl ? m_links.mallUrl() : std::string(),
        m_links.totalTime ? m_links.totalTime() : std::string(), choice, m_links.makePage);
    if (dialog.doModal(GetActiveWindow(), 0) != IDOK)
        return;
    // Local music left as it was keeps its record (and its packaging mark).
    const bool keptLocal = choice.kind == 1 && choice.path == before.path;
    if (!keptLocal)
        m_links.album->setBkMusic(choice.kind, choice.path, choice.name);
    m_links.album->setBkMusicSync(choice.sync);
    if (!m_links.music)
        return;
    m_links.music->unload();
    if (choice.kind != 0)
        m_links.music->setFile(choice.path);
}
