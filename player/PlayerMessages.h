#pragma once

// The messages that the player's threads, its music and its loader post to
// the player window, with their codes.

#include "platform/ui/WindowMessages.h"

#include <cstdint>

// What the loader posts carries the number of the album it is about
// (PlayerDocument::albumNumber when its open began) in wParam's upper 32
// bits, and the message's own value (a code below, a flag) in the lower 32.
// A handler drops a message whose album is not the document's number now:
// it was posted for an album that clearAlbum has since closed (a late music
// load never loads the old album's music into the new one).
constexpr WPARAM playerWParam(std::uint32_t album, std::uint32_t value)
{
    return (static_cast<WPARAM>(album) << 32) | value;
}
constexpr std::uint32_t playerMessageAlbum(WPARAM wParam) { return static_cast<std::uint32_t>(wParam >> 32); }
constexpr std::uint32_t playerMessageValue(WPARAM wParam) { return static_cast<std::uint32_t>(wParam & 0xFFFFFFFFu); }

// Music commands, in wParam.
constexpr UINT kPlayerMusicCommand = WM_USER + 2;
enum PlayerMusicCommand : WPARAM {
    kMusicLoad = 0,
    kMusicPlay = 1,
    kMusicStop = 2,
    kMusicPause = 3,
    kMusicRewind = 4,
    kMusicRestoreVolume = 5,
};

// Redraws the control bar.
constexpr UINT kPlayerRefreshControlBar = WM_USER + 4;

// Playback and music notices, in wParam.
constexpr UINT kPlayerPlaybackNotice = WM_USER + 5;
enum PlayerPlaybackNotice : WPARAM {
    kNoticePlay = 1124,
    kNoticeStop = 1125,
    kNoticePause = 1126,
    kNoticePauseOthers = 1127,
    kNoticePlayNextEntry = 1128,
    kNoticeAlbumEnded = 1129,
    kNoticeStopAtEnd = 1130,
};

// The control begins opening its URL (posted by the window's creation and
// first paint, so that no read runs inside them).
constexpr UINT kPlayerStartOpen = WM_USER + 20;
enum PlayerStartOpen : WPARAM {
    // After the window's creation: the package's head (skin, preview), the
    // skin and the window's parts.
    kStartReadHead = 0,
    // At the first paint: the album's open.
    kStartOpenUrl = 1,
};
// An open ended: wParam 1 opened, 0 failed; lParam 1 when the package plays
// while it loads, 0 when it was read whole.
constexpr UINT kPlayerOpenDone = WM_USER + 21;
// The loader has read the music (or found none): the Play button works.
constexpr UINT kPlayerEnablePlay = WM_USER + 22;
// Raise the page's PlayState event: wParam the code, lParam the has-music flag.
constexpr UINT kPlayerRaisePlayState = WM_USER + 23;
// The first picture arrived (wParam 1) or one arrived while playback waited
// for it (wParam 0): play, as the loader asks.
constexpr UINT kPlayerLoaderPlay = WM_USER + 24;
// A message box that the loader's readers raised, kept by the control
// until this shows it on the window thread; wParam holds the album only.
constexpr UINT kPlayerShowMessage = WM_USER + 25;
