#pragma once

// The control bar's time line: what it says and how far the progress bar
// stands for a moment of playback. Plain values; any thread.

#include <string>

// Where playback stands, as the control bar reads it at a tick.
struct PlaySample {
    // The controller's state: 0 not known yet (music buffering), 1 playing,
    // 2 stopped, 3 paused, 4 run to its end.
    int state = 0;
    double elapsedSeconds = 0; // a movie's position, -1 while it buffers
    double totalSeconds = 0;
};

struct TimeDisplay {
    float progress = 0; // 0..1
    std::string text;
};

// "00:00/00:00" while no album is open; minutes count on past 60, so a
// 62-minute album shows "62:05", and a total of 0 gives progress 0.
TimeDisplay timeDisplay(bool albumOpen, const PlaySample& sample);
