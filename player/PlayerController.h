#pragma once

// How the player control steers playback: the slide album through the
// document's playback control and scene player, a movie album through its
// movie player. A seam so that the control's message switches can be
// followed by a test; the control owns one, made over its document.
// Window thread only.

#include <memory>

class PlayerDocument;

class PlayerController {
public:
    virtual ~PlayerController() = default;
    // The playback state in the scheduler's numbers (1 playing, 2 stopped,
    // 3 paused, 4 ended), 0 while not yet known (the music buffers).
    virtual int state() = 0;
    // fromLoader: the loader asks, because a picture arrived.
    virtual bool play(bool fromLoader) = 0;
    virtual bool pause() = 0;
    // False when nothing played.
    virtual bool stop() = 0;
    // The scene that plays is a movie clip.
    virtual bool movieAlbum() = 0;
    // The movie player's own state: 0 stopped, 1 paused, 2 playing, 3 waiting
    // for the network.
    virtual int movieState() = 0;
    virtual void pauseMovie() = 0;
    virtual void stopMovie() = 0;
};

// The controller over the document's parts; those it lacks do nothing.
std::unique_ptr<PlayerController> makeDocumentController(PlayerDocument& document);
