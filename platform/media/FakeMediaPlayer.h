#pragma once

// Test double of the media-player control: it records each call as a line
// ("Open music.mp3", "put_Volume -96", "Play"), answers the getters from the
// state the test gives it (a put of Volume or CurrentPosition changes what
// the getter answers, nothing else does), and raises the events the test
// asks for, posted as the control posts them. Owner's thread, but put_Volume
// from any; locked inside.

#include "platform/media/MediaEvents.h"
#include "platform/media/MediaPlayer.h"

#include <mutex>
#include <string>
#include <vector>

class FakeMediaPlayer : public IMediaPlayer {
public:
    struct State {
        LONG openState = MediaOpenState::Closed;
        LONG playState = MediaPlayState::Closed;
        LONG volume = kMediaVolumeFull;
        double position = 0;
        double duration = 0;
        LONG width = 0;
        LONG height = 0;
        LONG errorCode = S_OK;
        std::string errorDescription;
    };

    // Both borrowed: the poster for the double's life.
    FakeMediaPlayer(EventPoster& poster, MediaEventSink* sink);

    State state() const;
    void setState(const State& state);
    std::vector<std::string> calls() const;
    void clearCalls();

    // The events, posted.
    void raiseOpenStateChange(LONG oldState, LONG newState);
    void raisePlayStateChange(LONG oldState, LONG newState);
    void raiseReadyStateChange(LONG readyState);
    void raiseBuffering(bool start);
    void raiseError();
    void raiseEndOfStream(LONG result);

    HRESULT put_AutoStart(bool autoStart) override;
    HRESULT put_PlayCount(LONG count) override;
    HRESULT get_OpenState(LONG* state) override;
    HRESULT get_PlayState(LONG* state) override;
    HRESULT get_ErrorDescription(std::string* text) override;
    HRESULT get_ErrorCode(LONG* code) override;
    HRESULT put_Volume(LONG volume) override;
    HRESULT get_Volume(LONG* volume) override;
    HRESULT put_Mute(bool mute) override;
    HRESULT get_CurrentPosition(double* seconds) override;
    HRESULT put_CurrentPosition(double seconds) override;
    HRESULT get_Duration(double* seconds) override;
    HRESULT get_ImageSourceWidth(LONG* width) override;
    HRESULT get_ImageSourceHeight(LONG* height) override;
    HRESULT Play() override;
    HRESULT Pause() override;
    HRESULT Stop() override;
    HRESULT Open(const std::string& name) override;

private:
    void record(std::string call);
    template<typename T>
    HRESULT answer(T* out, T State::*field) const
    {
        if (!out)
            return E_POINTER;
        std::scoped_lock lock(m_mutex);
        *out = m_state.*field;
        return S_OK;
    }

    MediaEvents m_events;
    mutable std::mutex m_mutex; // guards the two below
    State m_state;
    std::vector<std::string> m_calls;
};
