#pragma once

// The player control's context menu: menu 4 over the control's document,
// loader and about dialog. Its Play, Pause and Stop are the control's own
// commands, so that the page hears PlayState as it does for the buttons;
// the other items act on the document's scene player. Owned by the player
// control; window thread only.

#include "player/DocumentPlayback.h"
#include "player/DocumentSceneCommands.h"
#include "player/PlayerContextMenu.h"
#include "player/PlayerParts.h"

class PlayerMenuHost;

class ControlContextMenu final : public PlayerMenu {
public:
    // owner's document and loader must exist; all borrowed for the menu's
    // life. The debug open is offered as the settings file says.
    ControlContextMenu(PlayerOwner& owner, PlayerMenuHost& host);

    void show(int x, int y) override { m_menu.show(x, y); }

private:
    // The document's playback, its commands the owner's.
    class OwnerPlayback final : public DocumentPlayback {
    public:
        OwnerPlayback(PlayerOwner& owner, PlayerDocument& document);
        bool play() override;
        bool pause() override;
        bool stop() override;

    private:
        PlayerOwner& m_owner;
    };

    OwnerPlayback m_playback;
    DocumentSceneCommands m_scene;
    PlayerContextMenu m_menu;
};
