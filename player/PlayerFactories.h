#pragma once

// How a player control makes its parts: the loader, the player window's
// children, the context menu, the about dialog, the playback controller and
// the music, and the media-player controls and clock of its document. The
// page's class factory uses defaultPlayerFactories; tests hand in their
// doubles. A plain value; the control's thread calls the makers.

#include "engine/animation/MediaPlayerMaker.h"
#include "engine/animation/SchedulerClock.h"
#include "platform/base/WinTypes.h"

#include <functional>
#include <memory>
#include <string>

class LoaderHost;
class PlayerAboutDialog;
class PlayerController;
class PlayerDocument;
class PlayerLoader;
class PlayerMenu;
class PlayerMenuHost;
class PlayerMusic;
class PlayerOwner;
class PlayerWindowParts;
struct PlayerSettings;

struct PlayerFactories {
    // The loader of the document's albums, answering the player window
    // (the document's playerWindow) and its host; workFolder (CP949, ending
    // in '/') is where the parts of the albums it opens go.
    std::function<std::unique_ptr<PlayerLoader>(PlayerDocument&, LoaderHost&, const PlayerSettings&,
        const std::string& workFolder)>
        loader;
    std::function<std::unique_ptr<PlayerWindowParts>(PlayerOwner&)> windowParts;
    // Empty: the player has no context menu, or no about dialog. The menu's
    // host shows the about dialog.
    std::function<std::unique_ptr<PlayerMenu>(PlayerOwner&, PlayerMenuHost&)> menu;
    std::function<std::unique_ptr<PlayerAboutDialog>(PlayerOwner&)> about;
    std::function<std::unique_ptr<PlayerController>(PlayerDocument&)> controller;
    std::function<std::unique_ptr<PlayerMusic>(PlayerDocument&)> music;
    MediaPlayerMaker mediaPlayers = createMediaPlayer;
    // The scene player's clock; null: the system's.
    PerformanceCounter* counter = nullptr;
};

// The parts this build has: the progressive loader, the skinned window's
// children, menu 4 and the about dialog, the document's controller and music.
PlayerFactories defaultPlayerFactories();
