#pragma once

// Starts and stops the scene player and the background music together, and
// holds playback while the music waits for its network source. Owned by the
// document, made right after its scene player; borrows both. Window thread.

#include "engine/animation/MusicListener.h"

#include <cstdint>

class BackgroundMusic;
class Document;
class QV_ScenePlayer;

class PlaybackControl : public MusicListener {
public:
    // What the scene player's end handler hears when the picture that
    // playback covered is to be shown again.
    static constexpr int kRedisplay = 100;

    // music may be null (no control could be made).
    PlaybackControl(Document& document, QV_ScenePlayer& player, BackgroundMusic* music);

    // 0 while the music buffers, else the scene player's state (1 playing,
    // 2 stopped, 3 paused, 4 ended).
    std::int32_t state();
    // Plays from stopped or paused, with the music unless withoutMusic;
    // false while a package loads. redraw tells the end handler kRedisplay.
    bool start(bool withoutMusic, bool redraw);
    // start for the player's loader, which plays the album while it is
    // still reading it (a picture has arrived).
    bool startWhileLoading(bool withoutMusic, bool redraw);
    // Stops playback and, unless keepMusic, the music; false when nothing
    // plays. keepMusic tells the end handler kRedisplay.
    bool stop(bool keepMusic);

    // The music's buffering pauses playback until it has buffered or failed.
    void musicNotice(Notice notice) override;

    bool musicWaiting() const { return m_musicWaiting; }
    bool musicWanted() const { return m_musicWanted; }

private:
    bool begin(bool withoutMusic, bool redraw);
    void resumeHeldPlayback();

    Document& m_document;
    QV_ScenePlayer& m_player;
    BackgroundMusic* m_music; // the document's
    std::int32_t m_lastState = 2;
    bool m_musicWaiting = false;
    bool m_musicWanted = true;
};
