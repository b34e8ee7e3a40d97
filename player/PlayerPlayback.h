#pragma once

// What the player's windows ask of the album's playback: the controller's
// play, pause and stop, the scene steps, the movie clip of a movie album,
// and the sound. DocumentPlayback answers it over the player's document;
// tests give a recording one. Window thread only.

#include "player/PlayerTime.h"

class PlayerPlayback {
public:
    virtual ~PlayerPlayback() = default;

    // The album's first scene is a movie clip.
    virtual bool movieAlbum() = 0;
    // The controller's state (PlaySample::state).
    virtual int state() = 0;
    // Where playback stands for the time line; a movie album's by its clip
    // (paused counts as 3, playing as 1, stopped as 2).
    virtual PlaySample sample() = 0;

    // The controller's; false when it refused (stop: nothing played).
    virtual bool play() = 0;
    virtual bool pause() = 0;
    virtual bool stop() = 0;
    virtual void previousScene() = 0;
    virtual void nextScene() = 0;
    virtual void lastScene() = 0;
    virtual void firstScene() = 0;

    // The clip's state: 0 stopped, 1 paused, 2 playing.
    virtual int movieState() = 0;
    virtual bool playMovie() = 0;
    virtual bool pauseMovie() = 0;
    virtual bool stopMovie() = 0;
    virtual void seekMovie(float fraction) = 0;

    // The movie's sound in a movie album, the music's otherwise.
    virtual void setVolume(float fraction) = 0;
    // Both players.
    virtual void setMute(bool mute) = 0;
};
