/*
 * Stands in for a player without playing anything. Calls become text lines in a list and getters
 * copy fields out of a state struct, both under one mutex, while the raise methods send events
 * through m_events. The three parts are not linked: a raised event leaves the state as it is, and
 * a new state raises no event, so a test sets up both.
 */
#include "platform/media/FakeMediaPlayer.h"

#include <cstdio>
#include <utility>

FakeMediaPlayer::FakeMediaPlayer(EventPoster& poster, MediaEventSink* sink)
    : m_events(poster, sink)
{
}

FakeMediaPlayer::State FakeMediaPlayer::state() const
{
    std::scoped_lock lock(m_mutex);
    return m_state;
}

void FakeMediaPlayer::setState(const State& state)
{
    std::scoped_lock lock(m_mutex);
    m_state = state;
}

std::vector<std::string> FakeMediaPlayer::calls() const
{
    std::scoped_lock lock(m_mutex);
    // A copy, so the caller can look through it while other calls are still being recorded.
    return m_calls;
}

void FakeMediaPlayer::clearCalls()
{
    std::scoped_lock lock(m_mutex);
    m_calls.clear();
}

void FakeMediaPlayer::record(std::string call)
{
    std::scoped_lock lock(m_mutex);
    m_calls.push_back(std::move(call));
}

void FakeMediaPlayer::raiseOpenStateChange(LONG oldState, LONG newState)
{
    // The values are captured by copy, since the task runs after this call has returned.
    m_events.post([=](MediaEventSink& sink) { sink.OpenStateChange(oldState, newState); });
}

void FakeMediaPlayer::raisePlayStateChange(LONG oldState, LONG newState)
{
    m_events.post([=](MediaEventSink& sink) { sink.PlayStateChange(oldState, newState); });
}

void FakeMediaPlayer::raiseReadyStateChange(LONG readyState)
{
    m_events.post([=](MediaEventSink& sink) { sink.ReadyStateChange(readyState); });
}

void FakeMediaPlayer::raiseBuffering(bool start)
{
    m_events.post([=](MediaEventSink& sink) { sink.Buffering(start); });
}

void FakeMediaPlayer::raiseError()
{
    m_events.post([](MediaEventSink& sink) { sink.Error(); });
}

void FakeMediaPlayer::raiseEndOfStream(LONG result)
{
    m_events.post([=](MediaEventSink& sink) { sink.EndOfStream(result); });
}

HRESULT FakeMediaPlayer::put_AutoStart(bool autoStart)
{
    record(std::string("put_AutoStart ") + (autoStart ? "true" : "false"));
    return S_OK;
}

HRESULT FakeMediaPlayer::put_PlayCount(LONG count)
{
    record("put_PlayCount " + std::to_string(count));
    return S_OK;
}

HRESULT FakeMediaPlayer::get_OpenState(LONG* state)
{
    return answer(state, &State::openState);
}

HRESULT FakeMediaPlayer::get_PlayState(LONG* state)
{
    return answer(state, &State::playState);
}

HRESULT FakeMediaPlayer::get_ErrorDescription(std::string* text)
{
    return answer(text, &State::errorDescription);
}

HRESULT FakeMediaPlayer::get_ErrorCode(LONG* code)
{
    return answer(code, &State::errorCode);
}

HRESULT FakeMediaPlayer::put_Volume(LONG volume)
{
    // The line and the new volume go in under one lock, so no reader sees one without the other.
    // record() cannot be used here: it would lock the same mutex again. The value is stored as
    // given, without a range check.
    std::scoped_lock lock(m_mutex);
    m_calls.push_back("put_Volume " + std::to_string(volume));
    m_state.volume = volume;
    return S_OK;
}

HRESULT FakeMediaPlayer::get_Volume(LONG* volume)
{
    return answer(volume, &State::volume);
}

HRESULT FakeMediaPlayer::put_Mute(bool mute)
{
    record(std::string("put_Mute ") + (mute ? "true" : "false"));
    return S_OK;
}

HRESULT FakeMediaPlayer::get_CurrentPosition(double* seconds)
{
    return answer(seconds, &State::position);
}

HRESULT FakeMediaPlayer::put_CurrentPosition(double seconds)
{
    char text[64];
    // %g drops trailing zeros and keeps six significant digits: 90.0 is recorded as
    // "put_CurrentPosition 90" and 12.5 as "put_CurrentPosition 12.5". The state keeps the full
    // value.
    std::snprintf(text, sizeof text, "put_CurrentPosition %g", seconds);
    std::scoped_lock lock(m_mutex);
    m_calls.push_back(text);
    m_state.position = seconds;
    return S_OK;
}

HRESULT FakeMediaPlayer::get_Duration(double* seconds)
{
    return answer(seconds, &State::duration);
}

HRESULT FakeMediaPlayer::get_ImageSourceWidth(LONG* width)
{
    return answer(width, &State::width);
}

HRESULT FakeMediaPlayer::get_ImageSourceHeight(LONG* height)
{
    return answer(height, &State::height);
}

HRESULT FakeMediaPlayer::Play()
{
    record("Play");
    return S_OK;
}

HRESULT FakeMediaPlayer::Pause()
{
    record("Pause");
    return S_OK;
}

HRESULT FakeMediaPlayer::Stop()
{
    record("Stop");
    return S_OK;
}

HRESULT FakeMediaPlayer::Open(const std::string& name)
{
    // The open state stays what the test set; a test of opening follows this with setState and
    // raiseOpenStateChange.
    record("Open " + name);
    return S_OK;
}
