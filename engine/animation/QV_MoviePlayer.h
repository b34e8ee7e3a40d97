#pragma once

// The player of a movie scene's clip: a media-player control whose picture
// goes into a child window of the owner's video area, made hidden when a clip
// is opened and shown, fitted to the clip, once it plays. The document
// object owns it. In the editor, which has no video area, it makes no
// control: its play state is 0 and every other operation does nothing.
// Window thread only (its control's events come there too).
//
// A control call that fails is not raised: the operation returns false and
// lastError keeps the code.

#include "engine/animation/MediaPlayerMaker.h"
#include "platform/media/MediaPlayer.h"

#include <memory>
#include <string_view>

class MovieOwner;
class QV_WMP;

class QV_MoviePlayer : public MediaEventSink {
public:
    // The window's size when it is made: every clip is fitted into it.
    static constexpr int kWindowWidth = 335;
    static constexpr int kWindowHeight = 181;
    // The volume the listener starts with.
    static constexpr float kInitialVolume = 0.8f;

    // owner is borrowed for the player's life.
    explicit QV_MoviePlayer(MovieOwner& owner, MediaPlayerMaker make = createMediaPlayer);
    // close.
    ~QV_MoviePlayer() override;
    QV_MoviePlayer(const QV_MoviePlayer&) = delete;
    QV_MoviePlayer& operator=(const QV_MoviePlayer&) = delete;

    // Opens the clip at path (a file in the work folder, or an "http://" URL)
    // in a new hidden window and control, which start it by themselves; with
    // a clip open already it only has the window fitted again at the next
    // play. False when no clip is open afterwards: in the editor, or when the
    // window or the control could not be made (with no work folder known, too).
    bool open(std::string_view path);
    // The window and the control go.
    void close();

    // A clip that was stopped or ran out starts from its beginning.
    bool play();
    bool pause();
    // Holds the clip at its start (a playing one is paused there) until the next play.
    bool stop();
    // The control's play state (MediaPlayState); 0 without a clip.
    LONG playState() const;
    // Whole seconds: the position (-1 while buffering) and the length.
    bool position(LONG* seconds, LONG* duration) const;
    // Only while playing: to fraction of the length.
    bool seek(float fraction);
    // fraction (clamped to 0..1) of full volume, handed to the clip unless muted.
    bool setVolume(float fraction);
    bool volumeUp();
    bool volumeDown();
    bool setMute(bool mute);

    // The window that shows the clip; null while none is open.
    HWND window() const { return m_window; }
    // The length in whole seconds, known once the clip is ready.
    LONG duration() const { return m_duration; }
    HRESULT lastError() const { return m_lastError; }

    // The control's events, on the window thread.
    void OpenStateChange(LONG oldState, LONG newState) override;
    // The first time a clip plays after an open, its window is fitted and shown.
    void PlayStateChange(LONG oldState, LONG newState) override;
    // Once the length is known it becomes the first scene's play time.
    void ReadyStateChange(LONG readyState) override;
    void Buffering(bool start) override;
    void Error() override;
    // At the end of a playlist entry the clip stops and the next entry is asked for.
    void EndOfStream(LONG result) override;

private:
    bool succeeded(HRESULT result);
    bool openControl(std::string_view path);
    // The clip's natural size fitted into the window's original size, centred across the container.
    void fitWindow();

    MovieOwner& m_owner;
    MediaPlayerMaker m_make;
    std::unique_ptr<QV_WMP> m_sink;
    HWND m_window = nullptr; // owned: destroyed by close
    HWND m_container = nullptr; // the owner's, as it was at the open
    bool m_buffering = false;
    LONG m_duration = 0;
    bool m_layoutPending = false;
    bool m_ended = false;
    bool m_muted = false;
    float m_volumeSetting = kInitialVolume;
    double m_volumeLevel = 0.0;
    HRESULT m_lastError = S_OK;
};
