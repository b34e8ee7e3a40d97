#pragma once

// The player's keyboard: what a key pressed on the screen window asks of
// the control bar. Plain values; any thread.

#include "platform/base/WinTypes.h"

enum class PlayerKeyAction {
    None,
    Stop, // as the Stop button
    Play, // as the Play button
    Pause, // as the Pause button
    PreviousScene,
    NextScene,
    LastScene,
    FirstScene,
    VolumeUp,
    VolumeDown,
    ToggleMute,
};

// state: the controller's (1 playing); movieState: a movie album's clip
// (0 stopped, 1 paused, 2 playing), read only when movieAlbum. Space pauses
// what plays and plays what does not, through the buttons, so that the
// page hears of it as it hears of a click.
PlayerKeyAction playerKeyAction(WPARAM key, bool movieAlbum, int state, int movieState);
