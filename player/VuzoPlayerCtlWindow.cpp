// The player control's window: building the player, its message switches
// and its teardown.

#include "player/VuzoPlayerCtl.h"

#include "engine/document/PJ_MemFuncHandler.h"
#include "engine/document/QV_ScenePlayer.h"
#include "engine/scene/Session.h"
#include "engine/scene/SkinData.h"
#include "player/PlayerController.h"
#include "player/PlayerDocument.h"
#include "player/PlayerLoader.h"
#include "player/PlayerMessages.h"
#include "player/PlayerMusic.h"
#include "player/PlayerResources.h"
#include "platform/base/MessageBox.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/StandardControls.h"
#include "platform/ui/WindowPaint.h"

#include <new>
#include <string>

namespace {

constexpr const char* kControlClass = "VuzoPlayerCtl";
// Where the screen window waits, hidden, until the skin places it.
constexpr RECT kScreenAtCreation { 7, 29, 342, 210 };
constexpr WPARAM kAboutCommand = 205;

bool registerControlClass(WNDPROC proc)
{
    static const bool registered = [proc] {
        WNDCLASSA control {};
        control.lpfnWndProc = proc;
        control.lpszClassName = kControlClass;
        return RegisterClassA(&control) != 0;
    }();
    return registered;
}

std::string workFolder()
{
    char work[kPathBufferSize];
    getWorkDir(work);
    return work;
}

} // namespace

HRESULT VuzoPlayerCtl::CreateControlWindow(HWND parent, const RECT& rect, HWND* window)
{
    if (window)
        *window = nullptr;
    if (m_window)
        return E_UNEXPECTED;
    // The player window's buttons, playlist box and dialogs are standard controls.
    if (!registerControlClass(windowProc) || !registerStandardControls())
        return E_FAIL;
    HWND made = CreateWindowExA(0, kControlClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect.left, rect.top,
        rect.right - rect.left, rect.bottom - rect.top, parent, nullptr, nullptr, this);
    if (!made)
        return E_FAIL;
    if (window)
        *window = made;
    return S_OK;
}

LRESULT VuzoPlayerCtl::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        auto* control = static_cast<VuzoPlayerCtl*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(control));
        control->m_window = window;
    }
    auto* control = reinterpret_cast<VuzoPlayerCtl*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!control)
        return DefWindowProcA(window, message, wParam, lParam);
    // Failures of the media layer, the loader and the parts end here, with
    // the message's failure, and never reach the window layer.
    try {
        return control->handleMessage(message, wParam, lParam);
    } catch (...) {
        if (message == WM_CREATE)
            return -1;
        return 0;
    }
}

LRESULT VuzoPlayerCtl::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return onCreate();
    case WM_DESTROY:
        onDestroy();
        return 0;
    case WM_PAINT:
        onPaint();
        return 0;
    case WM_CONTEXTMENU:
        if (m_menu)
            m_menu->show(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == kAboutCommand)
            showAbout();
        return 0;
    case kPlayerPlaybackNotice:
        onPlaybackNotice(playerMessageValue(wParam));
        return 0;
    case kPlayerStartOpen:
        if (wParam == kStartReadHead)
            readHead();
        else
            openUrl();
        return 0;
    case kPlayerMusicCommand:
    case kPlayerRefreshControlBar:
    case kPlayerOpenDone:
    case kPlayerEnablePlay:
    case kPlayerRaisePlayState:
    case kPlayerLoaderPlay:
    case kPlayerShowMessage:
        // Posted for an album that has since been cleared: dropped.
        if (!currentAlbum(wParam))
            return 0;
        return handleLoaderMessage(message, playerMessageValue(wParam), lParam);
    }
    return DefWindowProcA(m_window, message, wParam, lParam);
}

void VuzoPlayerCtl::showAbout()
{
    if (m_about)
        m_about->run();
}

std::string VuzoPlayerCtl::typedText() const
{
    return m_parts ? m_parts->typedText() : std::string();
}

bool VuzoPlayerCtl::currentAlbum(WPARAM wParam) const
{
    return m_document && playerMessageAlbum(wParam) == m_document->albumNumber();
}

// The messages of the loader, and those that the scene player's worker and
// the music share with it.
LRESULT VuzoPlayerCtl::handleLoaderMessage(UINT message, std::uint32_t value, LPARAM lParam)
{
    switch (message) {
    case kPlayerMusicCommand:
        onMusicCommand(value);
        break;
    case kPlayerRefreshControlBar:
        if (m_parts)
            m_parts->refreshControlBar();
        break;
    case kPlayerOpenDone:
        onOpenDone(value != 0, lParam != 0);
        break;
    case kPlayerEnablePlay:
        if (m_parts)
            m_parts->enablePlay();
        break;
    case kPlayerRaisePlayState:
        raisePlayState(static_cast<LONG>(value), lParam != 0);
        break;
    case kPlayerLoaderPlay:
        onLoaderPlay(value != 0);
        break;
    case kPlayerShowMessage:
        showLoaderMessages();
        break;
    }
    return 0;
}

LRESULT VuzoPlayerCtl::onCreate()
{
    if (!m_sessionReady)
        return -1;
    m_parts = m_factories.windowParts(*this);
    HWND screen = m_parts ? m_parts->createScreen(m_window, kScreenAtCreation) : nullptr;
    if (!screen)
        return -1;
    m_document = std::make_unique<PlayerDocument>();
    m_document->setPlayerWindow(m_window);
    // A movie album plays its clip on the screen, where the scenes play.
    m_document->setMovieContainer(screen);
    m_document->init(screen, m_factories.mediaPlayers,
        m_factories.counter ? *m_factories.counter : systemPerformanceCounter());
    QV_ScenePlayer* player = m_document->scenePlayer();
    if (!player)
        return -1;
    m_controller = m_factories.controller(*m_document);
    m_music = m_factories.music(*m_document);
    m_loader = m_factories.loader(*m_document, *this, m_settings, workFolder());

    if (m_factories.menu)
        m_menu = m_factories.menu(*this, *this);
    if (m_factories.about)
        m_about = m_factories.about(*this);
    player->setEndHandler(new PJ_MemFuncHandler(this, &VuzoPlayerCtl::playEnded));
    if (m_settings.showPlaylist && !m_settings.playlist.empty())
        m_settings.url = m_settings.firstEntryUrl();
    // The package's head is read once the window exists, not inside its creation.
    PostMessageA(m_window, kPlayerStartOpen, kStartReadHead, 0);
    player->control().setFrameRate(30);
    // An empty playlist ends the album as no playlist does.
    const bool playlist = m_settings.showPlaylist && !m_settings.playlist.empty();
    player->control().setFinishAction(playlist ? SchedulerControl::kFinishNextEntry : SchedulerControl::kFinishReplay);
    return 0;
}

// The skin that the package names (and without autoplay its first picture),
// the skin, the window's parts, the screen where the skin puts it.
void VuzoPlayerCtl::readHead()
{
    if (!m_loader || !m_parts)
        return;
    PreviewImage preview;
    bool havePreview = false;
    std::string packageSkin;
    if (!m_settings.url.empty()) {
        if (m_settings.autoplay) {
            if (!m_loader->readSkinInfoOnly(m_settings.url, packageSkin))
                packageSkin.clear();
        } else if (m_loader->fetchPreviewImage(m_settings.url, preview)) {
            havePreview = !preview.noPreview;
            packageSkin = preview.skinName;
        }
    }
    loadSkin(packageSkin);
    m_parts->createChildren(*m_skin, havePreview ? &preview : nullptr);
    m_parts->showScreen(m_skin->screen);
}

// The page's skin may be any file or "http://" URL; the package's only what
// a package may name; without either, the player's own skin resource.
void VuzoPlayerCtl::loadSkin(const std::string& packageSkin)
{
    m_skin->mode = m_settings.expanded ? 1 : 0;
    if (!m_settings.skin.empty())
        m_skin->load(m_settings.skin.c_str(), SkinSourceRule::anySource);
    else if (!packageSkin.empty())
        m_skin->load(packageSkin.c_str(), SkinSourceRule::packaged);
    else
        m_skin->loadFromMemory(findSkinResource(kBuiltInSkinResource));
    // Every played frame gets the skin's screen frame over it.
    if (QV_ScenePlayer* player = m_document ? m_document->scenePlayer() : nullptr)
        player->setScreenMask(m_skin->screenFrame.get());
}

void VuzoPlayerCtl::onPaint()
{
    PAINTSTRUCT paint {};
    BeginPaint(m_window, &paint);
    EndPaint(m_window, &paint);
    if (!m_firstPaint)
        return;
    m_firstPaint = false;
    // The open runs after the paint, and its reads on the loader's thread.
    if (m_settings.autoplay && m_document && m_document->state() == PlayerDocument::kClosed)
        PostMessageA(m_window, kPlayerStartOpen, kStartOpenUrl, 0);
    if (m_parts)
        m_parts->showFirstFrame();
}

void VuzoPlayerCtl::openUrl()
{
    if (!m_document || !m_loader || m_document->state() != PlayerDocument::kClosed)
        return;
    m_document->setState(PlayerDocument::kOpening);
    if (!m_loader->openUrl(m_settings.url, workFolder()))
        m_document->setState(PlayerDocument::kClosed);
    if (m_parts)
        m_parts->refreshControlBar();
}

void VuzoPlayerCtl::onOpenDone(bool opened, bool progressive)
{
    if (!m_document)
        return;
    if (!opened) {
        m_document->setState(PlayerDocument::kClosed);
    } else {
        if (m_site)
            m_site->Redraw(m_window);
        m_document->setState(PlayerDocument::kOpen);
        if (m_parts)
            m_parts->dropPreview();
        if (!progressive && m_music)
            m_music->load(m_document->musicSource().source);
    }
    if (m_site)
        m_site->OpenEnded(static_cast<IVuzoPlayerCtl*>(this), opened ? TRUE : FALSE);
}

void VuzoPlayerCtl::openAlbum(const std::string& url)
{
    if (m_loader)
        m_loader->openAlbum(url);
    if (m_parts)
        m_parts->refreshControlBar();
}

void VuzoPlayerCtl::onMusicCommand(WPARAM command)
{
    if (!m_music || !m_document)
        return;
    switch (command) {
    case kMusicLoad:
        m_music->load(m_document->musicSource().source);
        return;
    case kMusicPlay:
        m_music->play();
        break;
    case kMusicStop:
        m_music->stop();
        break;
    case kMusicPause:
        m_music->pause();
        break;
    case kMusicRewind:
        m_music->rewind();
        break;
    case kMusicRestoreVolume:
        m_music->restoreVolume();
        break;
    default:
        return;
    }
    InvalidateRect(m_window, nullptr, FALSE);
}

void VuzoPlayerCtl::onPlaybackNotice(WPARAM notice)
{
    if (!m_controller)
        return;
    switch (notice) {
    case kNoticePlay:
        m_controller->play(false);
        break;
    case kNoticeStop:
        m_controller->stop();
        break;
    case kNoticePause:
        m_controller->pause();
        break;
    case kNoticePauseOthers:
        pauseOthers();
        return;
    case kNoticePlayNextEntry:
        if (m_parts)
            m_parts->playNextEntry();
        break;
    case kNoticeAlbumEnded:
        raisePlayState(play_state::kStopped);
        return;
    default:
        return;
    }
    if (m_parts)
        m_parts->refreshControlBar();
}

// The first picture starts an autoplaying album; a later one resumes
// playback that waited for it, unless the listener paused.
void VuzoPlayerCtl::onLoaderPlay(bool firstPicture)
{
    if (!m_controller)
        return;
    if (firstPicture)
        m_controller->play(true);
    else if (m_controller->state() == SchedulerControl::kPaused && !m_userPaused)
        m_controller->play(true);
    if (m_parts)
        m_parts->refreshControlBar();
}

void VuzoPlayerCtl::playEnded(int code)
{
    if (PlayerDocument* document = m_document.get())
        document->postFinish(kPlayerRefreshControlBar, static_cast<WPARAM>(code));
}

// --- What the loader asks of its host ---------------------------------------

void VuzoPlayerCtl::stopPlayback()
{
    stop();
}

// The page's skin stays; else the skin that the new album's package names.
void VuzoPlayerCtl::showAlbumUrl(const std::string& url)
{
    std::string packageSkin;
    if (!m_settings.skin.empty() || !m_loader || !m_parts || !m_loader->readSkinInfoOnly(url, packageSkin))
        return;
    loadSkin(packageSkin);
    m_parts->applySkin();
    m_parts->showScreen(m_skin->screen);
}

void VuzoPlayerCtl::showMessage(std::string text, std::string caption, UINT style)
{
    PlayerDocument* document = m_document.get();
    if (!document)
        return;
    const std::uint32_t album = document->albumNumber();
    {
        std::scoped_lock lock(m_messagesMutex);
        m_messages.push_back({ album, std::move(text), std::move(caption), style });
    }
    PostMessageA(document->playerWindow(), kPlayerShowMessage, playerWParam(album, 0), 0);
}

// Every message box the loader has raised so far, those of earlier albums dropped.
void VuzoPlayerCtl::showLoaderMessages()
{
    std::deque<LoaderMessage> messages;
    {
        std::scoped_lock lock(m_messagesMutex);
        messages.swap(m_messages);
    }
    for (const LoaderMessage& message : messages)
        if (m_document && message.album == m_document->albumNumber())
            MessageBoxA(m_window, message.text.c_str(), message.caption.c_str(), message.style);
}

// Removes this window's posted messages unread; the paint or timer that
// comes once none is left ends the drain.
void VuzoPlayerCtl::drainQueue()
{
    MSG msg {};
    while (PeekMessageA(&msg, m_window, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_PAINT || msg.message == WM_TIMER)
            break;
    }
}

void VuzoPlayerCtl::onDestroy()
{
    ValidateRect(m_window, nullptr);
    drainQueue();
    // The loader reads the document: it ends first.
    if (m_loader)
        m_loader->cancel();
    if (m_parts)
        m_parts->stopTimer();
    if (QV_ScenePlayer* player = m_document ? m_document->scenePlayer() : nullptr)
        player->quit();
    drainQueue();
    // The menu and the about dialog borrow the loader and the document.
    m_menu.reset();
    m_about.reset();
    m_loader.reset();
    m_music.reset();
    m_controller.reset();
    // The children borrow the document.
    if (m_parts)
        m_parts->destroy();
    // Clearing deletes the scene player, whose scheduler joins its worker,
    // so the document goes only after the worker has ended.
    if (m_document)
        m_document->clear();
    m_document.reset();
    m_parts.reset();
    m_skin->releaseBitmaps();
    m_site.reset();
    SetWindowLongPtrA(m_window, GWLP_USERDATA, 0);
    m_window = nullptr;
}
