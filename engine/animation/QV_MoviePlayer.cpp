#include "engine/animation/QV_MoviePlayer.h"

#include "engine/animation/MovieOwner.h"
#include "engine/animation/PlaybackMessages.h"
#include "engine/animation/QV_WMP.h"
#include "engine/animation/VolumeLevel.h"
#include "engine/scene/ContentDoc.h"
#include "engine/scene/Session.h"
#include "platform/base/CheckedMath.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowPlacement.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

constexpr const char* kMovieWindowClass = "VuzoMovieWindow";

// The clip's window draws nothing itself: the media layer fills its framebuffer.
LRESULT movieWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

void registerMovieWindowClass()
{
    static const bool registered = [] {
        WNDCLASSA windowClass {};
        windowClass.lpfnWndProc = movieWindowProc;
        windowClass.lpszClassName = kMovieWindowClass;
        return RegisterClassA(&windowClass) != 0;
    }();
    (void)registered;
}

} // namespace

QV_MoviePlayer::QV_MoviePlayer(MovieOwner& owner, MediaPlayerMaker make)
    : m_owner(owner)
    , m_make(std::move(make))
{
}

QV_MoviePlayer::~QV_MoviePlayer()
{
    close();
}

bool QV_MoviePlayer::open(std::string_view path)
{
    m_layoutPending = true;
    if (m_sink)
        return true;
    HWND container = m_owner.movieContainer();
    if (!container)
        return false;
    char work[kPathBufferSize];
    getWorkDir(work);
    if (!*work)
        return false;
    registerMovieWindowClass();
    m_window = CreateWindowExA(0, kMovieWindowClass, "", WS_CHILD, 0, 0, kWindowWidth, kWindowHeight, container,
        nullptr, nullptr, nullptr);
    if (m_window)
        m_sink = QV_WMP::create(*this, m_make, m_window, { work });
    if (!m_sink) {
        m_lastError = E_FAIL;
        close();
        return false;
    }
    m_container = container;
    m_buffering = false;
    m_duration = 0;
    const bool opened = openControl(path);
    ShowWindow(m_window, SW_HIDE);
    return opened;
}

bool QV_MoviePlayer::openControl(std::string_view path)
{
    // The control's display settings (no context menu, display panel or
    // controls, no resizing or rewinding of its own) are what the media
    // layer does anyway. FIXME: the layer draws the picture at its natural
    // size from the window's corner; a clip larger than its fitted window
    // is cut off instead of scaled into it.
    IMediaPlayer& control = m_sink->control();
    return succeeded(control.put_AutoStart(true)) && succeeded(control.Open(std::string(path)));
}

void QV_MoviePlayer::close()
{
    // The control first: its picture is drawn into the window.
    m_sink.reset();
    if (m_window)
        DestroyWindow(m_window);
    m_window = nullptr;
    m_container = nullptr;
}

bool QV_MoviePlayer::play()
{
    if (!m_sink)
        return true;
    IMediaPlayer& control = m_sink->control();
    if (m_ended) {
        m_ended = false;
        if (!succeeded(control.Stop()))
            return false;
    }
    return succeeded(control.Play());
}

bool QV_MoviePlayer::pause()
{
    return !m_sink || succeeded(m_sink->control().Pause());
}

bool QV_MoviePlayer::stop()
{
    if (!m_sink)
        return true;
    IMediaPlayer& control = m_sink->control();
    m_ended = true;
    if (playState() == MediaPlayState::Playing)
        return succeeded(control.put_CurrentPosition(0.0)) && succeeded(control.Pause());
    return succeeded(control.Stop());
}

LONG QV_MoviePlayer::playState() const
{
    LONG state = 0;
    if (!m_sink || m_sink->control().get_PlayState(&state) != S_OK)
        return 0;
    return state;
}

bool QV_MoviePlayer::position(LONG* seconds, LONG* duration) const
{
    if (!seconds || !duration)
        return false;
    *duration = m_duration;
    *seconds = 0;
    if (m_buffering) {
        *seconds = -1;
        return true;
    }
    double at = 0;
    if (m_sink && m_sink->control().get_CurrentPosition(&at) != S_OK)
        return false;
    *seconds = saturatingToInt(at);
    return true;
}

bool QV_MoviePlayer::seek(float fraction)
{
    if (!m_sink || playState() != MediaPlayState::Playing)
        return true;
    return succeeded(m_sink->control().put_CurrentPosition(m_duration * static_cast<double>(fraction)));
}

bool QV_MoviePlayer::setVolume(float fraction)
{
    m_volumeSetting = clampVolumeFraction(fraction);
    m_volumeLevel = volumeLevelOf(m_volumeSetting);
    if (m_muted || !m_sink)
        return true;
    return succeeded(m_sink->control().put_Volume(controlVolume(m_volumeLevel)));
}

bool QV_MoviePlayer::volumeUp()
{
    return setVolume(m_volumeSetting + 0.1f);
}

bool QV_MoviePlayer::volumeDown()
{
    return setVolume(m_volumeSetting - 0.1f);
}

bool QV_MoviePlayer::setMute(bool mute)
{
    m_muted = mute;
    return !m_sink || succeeded(m_sink->control().put_Mute(mute));
}

bool QV_MoviePlayer::succeeded(HRESULT result)
{
    if (result < 0)
        m_lastError = result;
    return result >= 0;
}

void QV_MoviePlayer::OpenStateChange(LONG, LONG) { }

void QV_MoviePlayer::PlayStateChange(LONG, LONG newState)
{
    if (newState != MediaPlayState::Playing || !m_layoutPending || !m_window)
        return;
    m_layoutPending = false;
    fitWindow();
}

void QV_MoviePlayer::fitWindow()
{
    IMediaPlayer& control = m_sink->control();
    LONG width = 0;
    LONG height = 0;
    if (!succeeded(control.get_ImageSourceWidth(&width)) || !succeeded(control.get_ImageSourceHeight(&height)))
        return;
    // A clip without a picture has nothing to show.
    if (width <= 0 || height <= 0)
        return;
    const float sx = static_cast<float>(kWindowWidth) / static_cast<float>(width);
    const float sy = static_cast<float>(kWindowHeight) / static_cast<float>(height);
    int fittedWidth = kWindowWidth;
    int fittedHeight = kWindowHeight;
    if (sx < sy)
        fittedHeight = std::max(1, saturatingToInt(static_cast<float>(height) * sx));
    else
        fittedWidth = std::max(1, saturatingToInt(static_cast<float>(width) * sy));
    RECT area {};
    GetClientRect(m_container, &area);
    MoveWindow(m_window, (area.right - fittedWidth) / 2, 0, fittedWidth, fittedHeight, TRUE);
    ShowWindow(m_window, SW_SHOW);
}

void QV_MoviePlayer::ReadyStateChange(LONG readyState)
{
    if (readyState < MediaReadyState::Interactive || !m_sink)
        return;
    double seconds = 0;
    if (!succeeded(m_sink->control().get_Duration(&seconds)))
        return;
    m_duration = saturatingToInt(seconds);
    try {
        m_owner.albumDocument().setPlayTime(0, static_cast<float>(m_duration));
    } catch (const ComError& e) {
        m_lastError = e.hresult();
    }
}

void QV_MoviePlayer::Buffering(bool start)
{
    m_buffering = start;
}

void QV_MoviePlayer::Error()
{
    if (m_sink)
        m_lastError = m_sink->errorCode();
}

void QV_MoviePlayer::EndOfStream(LONG)
{
    HWND next = m_owner.nextEntryWindow();
    if (!next)
        return;
    stop();
    PostMessageA(next, kPlaybackNotifyMessage, kNotifyNextEntry, 0);
}
