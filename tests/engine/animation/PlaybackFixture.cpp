/*
 * Waits for asynchronous events on a test thread and scripts media players that fail on demand.
 * MessagePump's hook sets an event when a message comes, so until() can sleep between rounds of
 * dispatching and checking. FakePlayers hands out a maker, keeps raw pointers to the players made,
 * and gives each one the failures listed at that moment.
 */
#include "tests/engine/animation/PlaybackFixture.h"

#include "platform/base/Clock.h"

#include <utility>

MessagePump::MessagePump()
    : m_wake(CreateEventA(nullptr, FALSE, FALSE, nullptr))
{
    HANDLE wake = m_wake;
    m_previous = setMessageWakeHook([wake] { SetEvent(wake); });
}

MessagePump::~MessagePump()
{
    // The earlier hook goes back before the handle closes, so this pump's hook is not left
    // installed with a closed handle.
    setMessageWakeHook(std::move(m_previous));
    CloseHandle(m_wake);
}

void MessagePump::runPending()
{
    MSG msg {};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

bool MessagePump::until(const std::function<bool()>& done, unsigned guardMs)
{
    const DWORD start = GetTickCount();
    for (;;) {
        runPending();
        if (done())
            return true;
        // Unsigned subtraction survives the tick count's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
        // done() is asked first, so a late success still counts.
        if (GetTickCount() - start > guardMs)
            return false;
        // Short waits: some conditions (levels, positions) come without a message.
        WaitForSingleObject(m_wake, 20);
    }
}

void MessagePump::runFor(unsigned ms)
{
    const DWORD start = GetTickCount();
    // The guard is a second longer than the wait, so the condition normally ends it.
    until([&] { return GetTickCount() - start >= ms; }, ms + 1000);
}

ScriptedPlayer::ScriptedPlayer(EventPoster& poster, MediaEventSink* sink, std::map<std::string, HRESULT> failing)
    : FakeMediaPlayer(poster, sink)
    , m_failing(std::move(failing))
{
}

HRESULT ScriptedPlayer::result(const std::string& call, HRESULT done) const
{
    auto it = m_failing.find(call);
    // The base call has already run as the argument, so a scripted failure replaces just its
    // return code.
    return it == m_failing.end() ? done : it->second;
}

HRESULT ScriptedPlayer::put_Volume(LONG volume)
{
    return result("put_Volume", FakeMediaPlayer::put_Volume(volume));
}

HRESULT ScriptedPlayer::put_CurrentPosition(double seconds)
{
    return result("put_CurrentPosition", FakeMediaPlayer::put_CurrentPosition(seconds));
}

HRESULT ScriptedPlayer::Play()
{
    return result("Play", FakeMediaPlayer::Play());
}

HRESULT ScriptedPlayer::Stop()
{
    return result("Stop", FakeMediaPlayer::Stop());
}

HRESULT ScriptedPlayer::Open(const std::string& name)
{
    return result("Open", FakeMediaPlayer::Open(name));
}

MediaPlayerMaker FakePlayers::maker()
{
    // The maker captures this, so the FakePlayers must outlive it.
    return [this](const MediaPlayerSetup& setup) -> std::unique_ptr<IMediaPlayer> {
        if (refuse)
            return nullptr;
        auto player = std::make_unique<ScriptedPlayer>(*setup.poster, setup.sink, failing);
        m_made.push_back(player.get());
        m_setups.push_back(setup);
        return player;
    };
}

std::vector<std::string> FakePlayers::takeCalls()
{
    if (!last())
        return {};
    std::vector<std::string> calls = last()->calls();
    last()->clearCalls();
    return calls;
}

MediaPlayerMaker meteredPlayers(LevelMeter& meter)
{
    return [&meter](const MediaPlayerSetup& setup) {
        MediaPlayerSetup metered = setup;
        metered.fakeAudio = true;
        metered.audioObserver = &meter;
        return createMediaPlayer(metered);
    };
}
