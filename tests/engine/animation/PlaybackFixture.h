#pragma once

// What the music and movie tests share: a pump of the test thread's
// messages, through which the controls' events come (posted to a hidden
// window), with a hang guard; makers of media-player doubles that can be told
// to fail calls, and of the real layer on its metered fake audio sink; and a
// listener that records the music's notices.

#include "engine/animation/MediaPlayerMaker.h"
#include "engine/animation/MusicListener.h"
#include "platform/base/Sync.h"
#include "platform/media/FakeMediaPlayer.h"
#include "platform/ui/MessageQueue.h"
#include "tests/support/LevelMeter.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Generous: what has not come by then never will.
constexpr unsigned kHangGuardMs = 20000;

class MessagePump {
public:
    MessagePump();
    ~MessagePump();
    MessagePump(const MessagePump&) = delete;
    MessagePump& operator=(const MessagePump&) = delete;

    // Dispatches the calling thread's messages until done() holds; false
    // when the guard ran out first.
    bool until(const std::function<bool()>& done, unsigned guardMs = kHangGuardMs);
    // Dispatches for ms milliseconds.
    void runFor(unsigned ms);
    // Dispatches what is queued now, and what that posts.
    void runPending();

private:
    HANDLE m_wake;
    MessageWakeHook m_previous;
};

// A double whose calls named in failing return their code (after being recorded).
class ScriptedPlayer : public FakeMediaPlayer {
public:
    ScriptedPlayer(EventPoster& poster, MediaEventSink* sink, std::map<std::string, HRESULT> failing);

    HRESULT put_Volume(LONG volume) override;
    HRESULT put_CurrentPosition(double seconds) override;
    HRESULT Play() override;
    HRESULT Stop() override;
    HRESULT Open(const std::string& name) override;

private:
    HRESULT result(const std::string& call, HRESULT done) const;

    std::map<std::string, HRESULT> m_failing;
};

// Makes doubles and keeps sight of them; each belongs to the object that asked for it.
class FakePlayers {
public:
    MediaPlayerMaker maker();
    // The latest double, while its owner keeps it; null before the first.
    ScriptedPlayer* last() const { return m_made.empty() ? nullptr : m_made.back(); }
    std::size_t made() const { return m_made.size(); }
    const MediaPlayerSetup& lastSetup() const { return m_setups.back(); }
    // The calls of the latest double since the last look, and no others from now on.
    std::vector<std::string> takeCalls();

    // Calls that the doubles made from now on fail, by name ("Open", "put_Volume"...).
    std::map<std::string, HRESULT> failing;
    // No double is made while set.
    bool refuse = false;

private:
    std::vector<ScriptedPlayer*> m_made;
    std::vector<MediaPlayerSetup> m_setups;
};

// The real layer on the fake audio sink, metered.
MediaPlayerMaker meteredPlayers(LevelMeter& meter);

class RecordingMusicListener : public MusicListener {
public:
    void musicNotice(Notice notice) override { notices.push_back(notice); }
    std::vector<Notice> notices;
};
