/*
 * Shows the player's popup menu and turns the chosen item into calls on playback, scene commands,
 * loader or host. show loads a new menu each time, prepare sets it from the present state, and
 * dispatch runs after the menu is gone. No menu state is kept between two showings; only the debug
 * switch is.
 */
#include "player/PlayerContextMenu.h"

#include "engine/animation/SchedulerControl.h"
#include "platform/ui/PopupMenuTracker.h"
#include "player/PackageFileDialog.h"
#include "player/PlayerLoader.h"
#include "player/PlayerMenuHost.h"
#include "player/PlayerPlayback.h"
#include "player/SceneCommands.h"

#include <string>

namespace {

constexpr WORD kPlayerMenu = 4;
constexpr const char* kPauseText = "일시정지";
constexpr const char* kPlayText = "재생";

UINT checkIf(bool on)
{
    return MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED);
}

UINT enableIf(bool on)
{
    return MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED);
}

} // namespace

PlayerContextMenu::PlayerContextMenu(HWND owner, PlayerPlayback& playback, SceneCommands& scene,
    PlayerLoader& loader, PlayerMenuHost& host)
    : m_owner(owner)
    , m_playback(playback)
    , m_scene(scene)
    , m_loader(loader)
    , m_host(host)
{
}

void PlayerContextMenu::show(int x, int y)
{
    HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCEA(kPlayerMenu));
    if (!menu)
        return;
    UINT chosen = 0;
    if (HMENU popup = GetSubMenu(menu, 0)) {
        prepare(popup);
        // TPM_RETURNCMD makes the call return the chosen id instead of sending WM_COMMAND to the
        // owner; 0 means that nothing was chosen.
        chosen = static_cast<UINT>(TrackPopupMenuEx(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, m_owner, nullptr));
    }
    // Destroying the menu also destroys its popup, so this has to follow the tracking. The chosen
    // id is a plain number and stays valid for dispatch.
    DestroyMenu(menu);
    if (chosen != 0)
        dispatch(chosen);
}

void PlayerContextMenu::prepare(HMENU popup)
{
    // The item is deleted from this loaded copy only; the next show loads the resource again, so
    // switching debug on brings it back.
    if (!m_debug)
        DeleteMenu(popup, kDebugOpen, MF_BYCOMMAND);
    preparePlayItems(popup);
    prepareChecks(popup);
}

void PlayerContextMenu::preparePlayItems(HMENU popup)
{
    const int state = m_playback.state();
    switch (state) {
    case SchedulerControl::kPlaying:
        EnableMenuItem(popup, kStop, enableIf(true));
        // One item serves both commands: its text changes while its id stays kPlay, and
        // playOrPause decides at dispatch which one is meant.
        ModifyMenuA(popup, kPlay, MF_BYCOMMAND | MF_STRING, kPlay, kPauseText);
        break;
    case SchedulerControl::kPaused:
    case SchedulerControl::kStopped:
        // Both states offer play, but stop is enabled only when paused, as a stopped album has
        // nothing left to stop.
        EnableMenuItem(popup, kStop, enableIf(state == SchedulerControl::kPaused));
        ModifyMenuA(popup, kPlay, MF_BYCOMMAND | MF_STRING, kPlay, kPlayText);
        break;
    default:
        // Buffering (0) or ended: the items stay as the resource has them.
        break;
    }
    // The jumps act only while the scene player plays.
    const bool playing = state == SchedulerControl::kPlaying;
    // Set for every state, so the jumps are greyed also in the states that the switch leaves
    // alone.
    for (UINT page : { kPreviousPage, kNextPage, kFirstPage, kLastPage })
        EnableMenuItem(popup, page, enableIf(playing));
}

void PlayerContextMenu::prepareChecks(HMENU popup)
{
    const int fps = m_scene.frameRate();
    CheckMenuItem(popup, kLowQuality, checkIf(fps == kLowFrameRate));
    CheckMenuItem(popup, kMediumQuality, checkIf(fps == kMediumFrameRate));
    // High takes every rate that is neither 15 nor 20, so exactly one of the three items is
    // ticked: a rate of 25 ticks high, as 30 does.
    CheckMenuItem(popup, kHighQuality, checkIf(fps != kLowFrameRate && fps != kMediumFrameRate));
    CheckMenuItem(popup, kAnimation, checkIf(true));
    CheckMenuItem(popup, kImageEffects, checkIf(m_scene.imageEffects()));
    CheckMenuItem(popup, kTransitionEffects, checkIf(m_scene.transitionEffects()));
}

void PlayerContextMenu::dispatch(UINT id)
{
    switch (id) {
    case kPlay:
        playOrPause();
        break;
    case kStop:
        m_playback.stop();
        break;
    case kNextPage:
        m_scene.nextScene(1);
        break;
    case kPreviousPage:
        m_scene.seekBack(1);
        break;
    case kFirstPage:
        // The count tells the two backward jumps apart: 1 for the previous page, -1 for the first.
        m_scene.seekBack(-1);
        break;
    case kLastPage:
        // Mode 2: after the last scene's incoming transition.
        m_scene.seekForward(2, -1, false);
        break;
    case kLowQuality:
        setQuality(kLowFrameRate);
        break;
    case kMediumQuality:
        setQuality(kMediumFrameRate);
        break;
    case kHighQuality:
        setQuality(kHighFrameRate);
        break;
    case kImageEffects:
        // The switch is read again here, so the toggle works from the present value and not from
        // the check mark drawn earlier.
        m_scene.setImageEffects(!m_scene.imageEffects());
        break;
    case kTransitionEffects:
        m_scene.setTransitionEffects(!m_scene.transitionEffects());
        break;
    case kDebugOpen:
        openDebugFile();
        break;
    case kAbout:
        m_host.showAbout();
        break;
    default:
        // The routed play id, the animation switch (always on), and the
        // document switch and full screen, which menu 4 does not hold.
        break;
    }
}

void PlayerContextMenu::playOrPause()
{
    // The state is asked anew because it may have changed while the menu was open. Any state but
    // playing, buffering and ended included, leads to play.
    if (m_playback.state() == SchedulerControl::kPlaying)
        m_playback.pause();
    else
        m_playback.play();
}

// Paused around the change, so that playback goes on where it was.
void PlayerContextMenu::setQuality(int fps)
{
    // Remembered before the pause, because afterwards the state no longer tells. An album that was
    // paused or stopped gets the new rate and is not started.
    const bool wasPlaying = m_playback.state() == SchedulerControl::kPlaying;
    if (wasPlaying)
        m_playback.pause();
    m_scene.setFrameRate(fps);
    if (wasPlaying)
        m_playback.play();
}

void PlayerContextMenu::openDebugFile()
{
    std::string path;
    // A cancelled dialog leaves the present album as it is.
    if (choosePackageFile(m_owner, false, path))
        m_loader.openAlbum(path);
}
