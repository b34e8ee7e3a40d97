#pragma once

// The player's context menu: menu 4 with its items prepared from the play
// state (play or pause, stop, the page jumps), the quality and effect check
// marks and the debug open, tracked at the cursor, and the chosen command
// carried out on the controller, the scene player, the loader and the
// control. Owned by the player control; window thread only.

#include "platform/ui/Menu.h"

class PlayerLoader;
class PlayerMenuHost;
class PlayerPlayback;
class SceneCommands;

class PlayerContextMenu {
public:
    // Commands of menu 4.
    static constexpr UINT kPlay = 202;
    static constexpr UINT kStop = 203;
    static constexpr UINT kAbout = 205;
    static constexpr UINT kPreviousPage = 32779;
    static constexpr UINT kNextPage = 32780;
    static constexpr UINT kLowQuality = 32781;
    static constexpr UINT kMediumQuality = 32782;
    static constexpr UINT kHighQuality = 32783;
    static constexpr UINT kDocumentSwitch = 32784;
    static constexpr UINT kPlayRouted = 32792;
    static constexpr UINT kDebugOpen = 32795;
    static constexpr UINT kFullScreen = 32801;
    static constexpr UINT kImageEffects = 32803;
    static constexpr UINT kTransitionEffects = 32804;
    static constexpr UINT kAnimation = 32805;
    static constexpr UINT kLastPage = 32810;
    static constexpr UINT kFirstPage = 32811;

    // The quality items' frame rates.
    static constexpr int kLowFrameRate = 15;
    static constexpr int kMediumFrameRate = 20;
    static constexpr int kHighFrameRate = 30;

    // All borrowed for the menu's life; owner is the control's window.
    PlayerContextMenu(HWND owner, PlayerPlayback& playback, SceneCommands& scene, PlayerLoader& loader,
        PlayerMenuHost& host);

    // The debug open is in the menu (off at construction).
    void setDebug(bool on) { m_debug = on; }
    bool debug() const { return m_debug; }

    // Loads menu 4, prepares its popup, tracks it at the screen point
    // (x, y) and carries out the command chosen (none when dismissed).
    void show(int x, int y);
    // Sets the popup's items from the state now.
    void prepare(HMENU popup);
    // Carries out a command; ids the menu does not know do nothing.
    void dispatch(UINT id);

private:
    void preparePlayItems(HMENU popup);
    void prepareChecks(HMENU popup);
    void playOrPause();
    void setQuality(int fps);
    void openDebugFile();

    HWND m_owner;
    PlayerPlayback& m_playback; // the control's
    SceneCommands& m_scene; // the control's
    PlayerLoader& m_loader; // the control's
    PlayerMenuHost& m_host; // the control
    bool m_debug = false;
};
