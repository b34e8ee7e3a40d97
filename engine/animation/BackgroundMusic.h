#pragma once

// The album's background music: one file played by a media-player control
// made once when the document is set up, looping without end while the album
// plays, faded by the scene player over the last seconds and stopped for
// real when playback ends or the album is closed. Owned by the document
// object. Window thread (its control's events come there too), but for
// setMusicVolume, which the scene player's worker calls for the fade.
//
// A control call that fails is not raised: the operation returns false and
// lastError keeps the code, so nothing escapes into a scheduler tick.

#include "engine/animation/MediaPlayerMaker.h"
#include "engine/animation/MusicListener.h"
#include "platform/media/MediaPlayer.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

class QV_WMP;

class BackgroundMusic : private MediaEventSink {
public:
    BackgroundMusic();
    // destroy.
    ~BackgroundMusic() override;
    BackgroundMusic(const BackgroundMusic&) = delete;
    BackgroundMusic& operator=(const BackgroundMusic&) = delete;

    // Makes the control through make (once; a later init replaces it), set to
    // start by itself and repeat without end; listener (borrowed, may be null)
    // is told of buffering and failures. When make gives no control a message
    // box says that the music will not play, and every later operation finds
    // none; an empty make (a command-line tool, which plays nothing) makes
    // none and says nothing.
    void init(MusicListener* listener, const MediaPlayerMaker& make = createMediaPlayer);
    void setListener(MusicListener* listener) { m_listener = listener; }
    // Every operation does nothing from here on; the control goes.
    void destroy();

    // The file (a CP949 path or "http://" URL) that the next play opens after
    // an unload; with no control the music is not ready.
    void setFile(std::string_view path);
    // Stops the music, then forgets the file, so that a new one is opened.
    void unload();
    bool isReady() const { return !m_disabled && m_loaded; }
    // The first play opens the file (which then starts by itself); later
    // ones play it again once it is stopped or paused and open.
    bool play();
    // Stops what plays, waits for the network or is still opening.
    bool stop();
    // The fade: fraction (0..1) of the listener's volume, handed to the
    // control unless muted; volumeLevel keeps the level that
    // applyMusicVolume restores. Any thread.
    bool setMusicVolume(float fraction) noexcept;
    bool applyMusicVolume();

    // The player's listener operations. Without a control each fails with
    // E_POINTER in lastError, raising nothing.
    bool pause();
    // Muted, the control is silent; unmuted it gets the listener's level,
    // loaded or not.
    bool setMute(bool mute);
    // fraction (kept to 0..1) of full volume becomes the listener's volume
    // and level, handed to the control when loaded and not muted.
    bool setVolume(float fraction);
    bool volumeUp();
    bool volumeDown();
    // What plays starts again from its beginning.
    bool rewind();
    bool muted() const { return m_muted; }
    float volume() const { return m_volumeSetting; }
    double volumeLevel() const { return m_volumeLevel; }

    // The control said that buffering started and has not said that it
    // ended; an error, a new file, an unload and a stop clear it.
    bool waiting() const { return m_waiting; }
    // The code of the last control call or error event that failed; S_OK when none did.
    HRESULT lastError() const { return m_lastError; }

private:
    void OpenStateChange(LONG oldState, LONG newState) override;
    void PlayStateChange(LONG oldState, LONG newState) override;
    void ReadyStateChange(LONG readyState) override;
    void Buffering(bool start) override;
    void Error() override;
    void EndOfStream(LONG result) override;

    bool succeeded(HRESULT result) noexcept;
    void tell(MusicListener::Notice notice);

    std::atomic<bool> m_disabled { false };
    // Set and reset on the window thread under m_controlMutex, which the
    // worker's fade holds while it uses the control.
    std::unique_ptr<QV_WMP> m_wmp;
    std::mutex m_controlMutex;
    std::string m_fileName;
    std::atomic<bool> m_loaded { false };
    bool m_opened = false;
    MusicListener* m_listener = nullptr; // borrowed: the playback control
    // The player's listener volume and mute; the editor keeps them as set up.
    std::atomic<bool> m_muted { false };
    std::atomic<float> m_volumeSetting { 1.0f };
    double m_volumeLevel = 0.0;
    bool m_waiting = false;
    std::atomic<HRESULT> m_lastError { S_OK };
};
