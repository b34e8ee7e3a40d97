/*
 * Drives one media-player control through a few flags: disabled makes the playback calls return
 * early, loaded says that a file is set, opened says that the control was given it. init makes the
 * control, setFile names the file, and play opens it at first and resumes it afterwards. Results
 * of control calls pass through succeeded, which turns the HRESULT into the returned bool and
 * keeps a failing code. The control pointer changes under m_controlMutex, because the fade runs on
 * another thread.
 */
#include "engine/animation/BackgroundMusic.h"

#include "engine/animation/QV_WMP.h"
#include "engine/animation/VolumeLevel.h"
#include "platform/base/MessageBox.h"

#include <utility>

BackgroundMusic::BackgroundMusic() = default;

BackgroundMusic::~BackgroundMusic()
{
    destroy();
}

void BackgroundMusic::init(MusicListener* listener, const MediaPlayerMaker& make)
{
    // Drops any earlier control and leaves the object disabled, so that a fade on the worker
    // returns early until the flag is cleared below.
    destroy();
    m_listener = listener;
    std::unique_ptr<QV_WMP> wmp = QV_WMP::create(*this, make, nullptr, {});
    const bool made = wmp != nullptr;
    {
        std::scoped_lock lock(m_controlMutex);
        m_wmp = std::move(wmp);
    }
    m_disabled = false;
    m_loaded = false;
    m_opened = false;
    m_waiting = false;
    m_lastError = S_OK;
    if (!made && make)
        MessageBoxA(nullptr, "미디어 플레이어가 올바르게 설치되어 있지 않습니다\r\n배경음악은 재생되지 않습니다", "Zestra",
            MB_ICONINFORMATION);
}

void BackgroundMusic::destroy()
{
    m_disabled = true;
    // Declared outside the locked block, so the control is destroyed after the mutex is released
    // and its teardown does not run under the lock.
    std::unique_ptr<QV_WMP> gone;
    {
        std::scoped_lock lock(m_controlMutex);
        gone = std::move(m_wmp);
    }
}

void BackgroundMusic::setFile(std::string_view path)
{
    if (m_disabled)
        return;
    if (!m_wmp) {
        m_loaded = false;
        return;
    }
    m_fileName = path;
    m_loaded = true;
    m_waiting = false;
}

void BackgroundMusic::unload()
{
    // Stopped first: forgetting the file alone would leave it looping.
    stop();
    m_loaded = false;
    // With this cleared, the next play calls Open with the new name instead of resuming the old
    // media.
    m_opened = false;
    m_waiting = false;
}

bool BackgroundMusic::play()
{
    if (m_disabled || !m_loaded || !m_wmp)
        return true;
    IMediaPlayer& control = m_wmp->control();
    if (!m_opened) {
        if (!succeeded(control.Open(m_fileName)))
            return false;
        m_opened = true;
        return true;
    }
    LONG playState = 0;
    LONG openState = 0;
    if (!succeeded(control.get_PlayState(&playState)) || !succeeded(control.get_OpenState(&openState)))
        return false;
    // A play while the music already sounds, buffers or opens falls through and succeeds without
    // touching the control.
    const bool idle = playState == MediaPlayState::Stopped || playState == MediaPlayState::Paused;
    if (idle && openState == MediaOpenState::Open)
        return succeeded(control.Play());
    return true;
}

bool BackgroundMusic::stop()
{
    // Cleared ahead of the early return, so that even a stop with nothing open ends the waiting
    // state.
    m_waiting = false;
    if (m_disabled || !m_loaded || !m_opened || !m_wmp)
        return true;
    IMediaPlayer& control = m_wmp->control();
    LONG playState = 0;
    LONG openState = 0;
    if (!succeeded(control.get_PlayState(&playState)) || !succeeded(control.get_OpenState(&openState)))
        return false;
    // What waits for the network or still opens would start by itself later.
    const bool sounding = playState == MediaPlayState::Paused || playState == MediaPlayState::Playing
        || playState == MediaPlayState::Waiting || openState == MediaOpenState::Opening;
    // m_opened stays true, so a later play resumes this media with Play and does not open it
    // again.
    return !sounding || succeeded(control.Stop());
}

bool BackgroundMusic::setMusicVolume(float fraction) noexcept
{
    if (m_disabled)
        return true;
    // The scaled value is not stored: fraction 0.5 at a setting of 0.8 sends the level for 0.4,
    // while m_volumeLevel keeps the one for 0.8.
    const double level = volumeLevelOf(static_cast<double>(clampVolumeFraction(fraction)) * m_volumeSetting.load());
    if (!m_loaded || m_muted)
        return true;
    // The pointer is tested under the lock, since the window thread may take the control away at
    // any moment before it.
    std::scoped_lock lock(m_controlMutex);
    return !m_wmp || succeeded(m_wmp->control().put_Volume(controlVolume(level)));
}

bool BackgroundMusic::applyMusicVolume()
{
    if (m_disabled || !m_loaded || m_muted || !m_wmp)
        return true;
    return succeeded(m_wmp->control().put_Volume(controlVolume(m_volumeLevel)));
}

bool BackgroundMusic::pause()
{
    if (m_disabled || !m_loaded)
        return true;
    if (!m_wmp)
        return succeeded(E_POINTER);
    return succeeded(m_wmp->control().Pause());
}

bool BackgroundMusic::setMute(bool mute)
{
    if (m_disabled)
        return true;
    // Stored even when there is no control, so later volume calls already respect it.
    m_muted = mute;
    std::scoped_lock lock(m_controlMutex);
    if (!m_wmp)
        return succeeded(E_POINTER);
    return succeeded(m_wmp->control().put_Volume(mute ? kMediaVolumeSilent : controlVolume(m_volumeLevel)));
}

bool BackgroundMusic::setVolume(float fraction)
{
    if (m_disabled)
        return true;
    m_volumeSetting = clampVolumeFraction(fraction);
    m_volumeLevel = volumeLevelOf(m_volumeSetting.load());
    if (!m_loaded || m_muted)
        return true;
    std::scoped_lock lock(m_controlMutex);
    return !m_wmp || succeeded(m_wmp->control().put_Volume(controlVolume(m_volumeLevel)));
}

// The step as a float, 0.100000001, so that eight steps from 0.8 reach 0.
bool BackgroundMusic::volumeUp()
{
    // From 0.95 the sum 1.05 is brought back to 1 by setVolume, so repeated steps stop at the ends
    // of the range.
    return setVolume(m_volumeSetting + 0.1f);
}

bool BackgroundMusic::volumeDown()
{
    return setVolume(m_volumeSetting - 0.1f);
}

bool BackgroundMusic::rewind()
{
    if (m_disabled)
        return true;
    if (!m_wmp)
        return succeeded(E_POINTER);
    IMediaPlayer& control = m_wmp->control();
    LONG playState = 0;
    // The state is asked before m_loaded is looked at, so a failing control gives false even with
    // no file set.
    if (!succeeded(control.get_PlayState(&playState)))
        return false;
    if (!m_loaded || playState != MediaPlayState::Playing)
        return true;
    return succeeded(control.put_CurrentPosition(0.0));
}

bool BackgroundMusic::succeeded(HRESULT result) noexcept
{
    // A success leaves an earlier code in place; init is what resets it to S_OK.
    if (result < 0)
        m_lastError = result;
    return result >= 0;
}

void BackgroundMusic::tell(MusicListener::Notice notice)
{
    if (m_listener)
        m_listener->musicNotice(notice);
}

void BackgroundMusic::OpenStateChange(LONG, LONG) { }

void BackgroundMusic::PlayStateChange(LONG, LONG) { }

void BackgroundMusic::ReadyStateChange(LONG) { }

void BackgroundMusic::EndOfStream(LONG) { }

void BackgroundMusic::Buffering(bool started)
{
    if (m_disabled)
        return;
    // Stored before the listener is told, so that one asking waiting() from inside the notice gets
    // the new state.
    m_waiting = started;
    tell(started ? MusicListener::Notice::BufferingStarted : MusicListener::Notice::BufferingEnded);
}

void BackgroundMusic::Error()
{
    if (m_disabled || !m_wmp)
        return;
    m_lastError = m_wmp->errorCode();
    // The control closed the media: the music is off until a file is set
    // again, and nothing is awaited any more.
    m_loaded = false;
    m_opened = false;
    m_waiting = false;
    tell(MusicListener::Notice::Failed);
}
