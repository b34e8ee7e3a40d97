#pragma once

// The player's commands to its background music (the music-command message
// of the player window): load the document's music file, play, stop, pause,
// rewind, restore the listener's volume. A seam so that the control's
// switch can be followed by a test; the control owns one, made over its
// document. Window thread only.

#include <memory>
#include <string_view>

class PlayerDocument;

class PlayerMusic {
public:
    virtual ~PlayerMusic() = default;
    // The file (a work-folder path or an "http://" URL) that the next play opens.
    virtual void load(std::string_view file) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void rewind() = 0;
    virtual void restoreVolume() = 0;
};

// The music over the document's background music; nothing without one.
std::unique_ptr<PlayerMusic> makeDocumentMusic(PlayerDocument& document);
