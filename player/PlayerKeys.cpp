/*
 * Turns a pressed virtual key into one action value and touches nothing itself, so carrying the
 * action out is left to the caller. Only the space bar looks at playback; the other keys have
 * fixed answers.
 */
#include "player/PlayerKeys.h"

#include "platform/ui/VirtualKeys.h"

namespace {

// Virtual-key codes of letters equal their capital ASCII codes, so Shift and Caps Lock change
// nothing.
constexpr WPARAM kKeyN = 'N';
constexpr WPARAM kKeyM = 'M';
constexpr WPARAM kKeyP = 'P';

// A clip state outside 0 to 2 gives None. Without a clip every state but 1 gives Play, 0 (music
// still buffering) included.
PlayerKeyAction spaceAction(bool movieAlbum, int state, int movieState)
{
    if (movieAlbum) {
        if (movieState == 0 || movieState == 1)
            return PlayerKeyAction::Play;
        return movieState == 2 ? PlayerKeyAction::Pause : PlayerKeyAction::None;
    }
    return state == 1 ? PlayerKeyAction::Pause : PlayerKeyAction::Play;
}

} // namespace

PlayerKeyAction playerKeyAction(WPARAM key, bool movieAlbum, int state, int movieState)
{
    switch (key) {
    case VK_ESCAPE:
        return PlayerKeyAction::Stop;
    case VK_SPACE:
        return spaceAction(movieAlbum, state, movieState);
    case VK_PRIOR:
    case VK_LEFT:
    case kKeyP:
        return PlayerKeyAction::PreviousScene;
    case VK_NEXT:
    case VK_RIGHT:
    case kKeyN:
        return PlayerKeyAction::NextScene;
    case VK_END:
        return PlayerKeyAction::LastScene;
    case VK_HOME:
        return PlayerKeyAction::FirstScene;
    case VK_UP:
        return PlayerKeyAction::VolumeUp;
    case VK_DOWN:
        return PlayerKeyAction::VolumeDown;
    case kKeyM:
        return PlayerKeyAction::ToggleMute;
    default:
        return PlayerKeyAction::None;
    }
}
