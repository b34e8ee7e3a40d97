#pragma once

// Who the background music tells about its buffering and its failures: the
// playback control, which starts and stops the scene player and the music
// together. These are calls of their own, not window messages, so that no
// window mistakes them for its own commands of the same numbers. Called on
// the window thread, from the music's event handling.

class MusicListener {
public:
    enum class Notice {
        // The music waits for its network source; the playback waits with it.
        BufferingStarted,
        // The source has buffered (or stopped buffering) and the music plays on.
        BufferingEnded,
        // The music could not be played and stays off until a file is set again.
        Failed,
    };

    virtual ~MusicListener() = default;
    virtual void musicNotice(Notice notice) = 0;
};
