#pragma once

// The window messages that playback posts to the windows of the controls,
// and their codes in wParam.

#include "platform/ui/MessageQueue.h"

// Playback and music notifications.
constexpr UINT kPlaybackNotifyMessage = WM_USER + 5;
constexpr WPARAM kNotifyNextEntry = 1128; // play the next playlist entry
constexpr WPARAM kNotifyAlbumEnded = 1129; // the album ended and playback stopped

// The player's music commands.
constexpr UINT kMusicCommandMessage = WM_USER + 2;
constexpr WPARAM kMusicRewind = 4;
constexpr WPARAM kMusicRestoreVolume = 5;
