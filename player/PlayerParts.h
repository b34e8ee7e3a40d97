#pragma once

// The parts of the player that the control builds and steers but that live
// apart from it: the player window's children (the screen on which the
// album plays, the control bar, the playlist box and the skin's panels),
// the context menu and the about dialog; and what those parts ask of the
// control (PlayerOwner). The control owns its parts and makes them through
// PlayerFactories; window thread only.

#include "platform/base/WinTypes.h"

#include <string>

class PlayerDocument;
class PlayerLoader;
class SkinData;
struct IPlayerSite;
struct PlayerSettings;
struct PreviewImage;
struct RECT;

// The control, as its parts see it.
class PlayerOwner {
public:
    virtual HWND window() const = 0;
    virtual PlayerDocument* document() = 0;
    virtual const PlayerSettings& settings() const = 0;
    virtual PlayerLoader* loader() = 0;
    // The page; null when it gave none.
    virtual IPlayerSite* site() = 0;
    // The Play, Pause and Stop commands of the buttons, the keys and the
    // menu, each raising the page's PlayState when it changed playback.
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    // What the window's children ask: the control's URL opened (as the
    // first paint does with AUTOPLAY), a playlist entry's album opened in
    // place of the one shown, the page's PlayState (raised once per change),
    // the page's other players paused.
    virtual void openUrl() = 0;
    virtual void openAlbum(const std::string& url) = 0;
    virtual void raisePlayState(LONG code) = 0;
    virtual void pauseOthers() = 0;
    // The letters and digits last typed on the screen (empty: none).
    virtual std::string typedText() const = 0;

protected:
    ~PlayerOwner() = default;
};

// The player window's children.
class PlayerWindowParts {
public:
    virtual ~PlayerWindowParts() = default;
    // The screen window at rect, hidden, a child of player; null when it
    // cannot be made.
    virtual HWND createScreen(HWND player, const RECT& rect) = 0;
    // The other children, placed and painted from skin; preview (null: none)
    // is the package's first picture, shown until the album opens.
    virtual void createChildren(SkinData& skin, const PreviewImage* preview) = 0;
    // Moves the screen to rect and shows it.
    virtual void showScreen(const RECT& rect) = 0;
    // The album opened: the preview goes.
    virtual void dropPreview() = 0;
    // The control bar shows the play state and the time again.
    virtual void refreshControlBar() = 0;
    // The Play button works (the loader has read the music).
    virtual void enablePlay() = 0;
    // The screen shows its first frame (after the first paint).
    virtual void showFirstFrame() = 0;
    // Moves the playlist's selection to the next entry (the first after the
    // last) and opens it through the owner; false without a playlist.
    virtual bool playNextEntry() = 0;
    // The skin was loaded again into the same SkinData: every child to its
    // new place and pictures.
    virtual void applySkin() = 0;
    // The control bar's time display stops.
    virtual void stopTimer() = 0;
    // The letters and digits last typed on the screen.
    virtual std::string typedText() const = 0;
    // Ends the screen and every other child.
    virtual void destroy() = 0;
};

// The context menu: tracked at a screen point, the chosen command carried out.
class PlayerMenu {
public:
    virtual ~PlayerMenu() = default;
    virtual void show(int x, int y) = 0;
};

// The modal about and information dialog.
class PlayerAboutDialog {
public:
    virtual ~PlayerAboutDialog() = default;
    virtual void run() = 0;
};
