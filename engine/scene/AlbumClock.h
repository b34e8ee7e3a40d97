#pragma once

// The album's play time, which the slide gives its master items while the
// scene player draws a scene: the scene player keeps it and is the one
// implementation. Read on the scheduler's worker thread.

#include <cstdint>

class AlbumClock {
public:
    virtual ~AlbumClock() = default;
    // Milliseconds since the album started playing.
    virtual std::uint32_t albumTime() const = 0;
};
