/*
 * Keeps the scene player and the background music in step. Commands look at the combined state
 * first, where buffering music counts as 0, and then drive the player and the music. Notices from
 * the music pause the player while it buffers and let it go on afterwards.
 */
#include "engine/document/PlaybackControl.h"

#include "engine/animation/BackgroundMusic.h"
#include "engine/animation/SchedulerControl.h"
#include "engine/document/Document.h"
#include "engine/document/QV_ScenePlayer.h"

PlaybackControl::PlaybackControl(Document& document, QV_ScenePlayer& player, BackgroundMusic* music)
    : m_document(document)
    , m_player(player)
    , m_music(music)
{
}

std::int32_t PlaybackControl::state()
{
    // m_lastState is left as it was while the music buffers; the 0 is never stored in it.
    if (m_musicWaiting)
        return 0;
    m_lastState = m_player.queryState();
    return m_lastState;
}

bool PlaybackControl::start(bool withoutMusic, bool redraw)
{
    if (m_document.progressiveLoading())
        return false;
    return begin(withoutMusic, redraw);
}

bool PlaybackControl::startWhileLoading(bool withoutMusic, bool redraw)
{
    return begin(withoutMusic, redraw);
}

bool PlaybackControl::begin(bool withoutMusic, bool redraw)
{
    const std::int32_t now = state();
    // While playback runs, or the music buffers (state 0), nothing is started, yet the call still
    // answers true and still honours redraw.
    if (now == SchedulerControl::kStopped || now == SchedulerControl::kPaused) {
        if (m_music && m_music->isReady()) {
            // The music counts as wanted even with withoutMusic, which only leaves out the play
            // call.
            m_musicWanted = true;
            if (!withoutMusic)
                m_music->play();
        } else {
            m_musicWaiting = false;
            m_musicWanted = false;
        }
        m_player.resume();
    }
    if (redraw)
        m_player.signalDisplay(kRedisplay);
    return true;
}

bool PlaybackControl::stop(bool keepMusic)
{
    const std::int32_t now = state();
    // Buffering gives state 0, so a stop during it returns false and changes nothing.
    if (now == 0 || now == SchedulerControl::kStopped)
        return false;
    m_player.stopPlayback();
    if (keepMusic)
        m_player.signalDisplay(kRedisplay);
    // FIXME: a stop during a progressive load cancels the load and waits
    // for it, once the loader exists.
    if (keepMusic || m_document.progressiveLoading()) {
        // The music is left running here, and a buffering wait stays in force.
        m_musicWanted = true;
        return true;
    }
    if (m_music)
        m_music->stop();
    m_musicWaiting = false;
    return true;
}

void PlaybackControl::musicNotice(Notice notice)
{
    switch (notice) {
    case Notice::BufferingStarted:
        m_musicWaiting = true;
        // The player is asked directly, because state() answers 0 from the line above onwards.
        if (m_player.queryState() == SchedulerControl::kPlaying)
            m_player.pause();
        break;
    case Notice::BufferingEnded:
    case Notice::Failed: {
        // Kept before the flag is cleared: an end or failure with no buffering before it must not
        // resume a player that was paused for another reason.
        const bool waited = m_musicWaiting;
        if (notice == Notice::BufferingEnded)
            m_musicWanted = false;
        m_musicWaiting = false;
        if (waited)
            resumeHeldPlayback();
        break;
    }
    }
}

// Playback that the buffering paused goes on.
void PlaybackControl::resumeHeldPlayback()
{
    if (m_player.queryState() == SchedulerControl::kPaused)
        m_player.resume();
}
