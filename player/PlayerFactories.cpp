/*
 * Fills a PlayerFactories value with makers for the player's real parts. Nothing is built here:
 * each part is made when its maker is called, from the arguments given then, and ownership passes
 * to the caller.
 */
#include "player/PlayerFactories.h"

#include "player/ControlAboutDialog.h"
#include "player/ControlContextMenu.h"
#include "player/PlayerController.h"
#include "player/PlayerMusic.h"
#include "player/PlayerSettings.h"
#include "player/ProgressiveLoader.h"
#include "player/SkinWindowParts.h"

PlayerFactories defaultPlayerFactories()
{
    PlayerFactories factories;
    factories.loader = [](PlayerDocument& document, LoaderHost& host, const PlayerSettings& settings,
                           const std::string& workFolder) -> std::unique_ptr<PlayerLoader> {
        // Kept as the concrete type until the home user is set, then returned as a PlayerLoader.
        auto loader = std::make_unique<ProgressiveLoader>(document, host, workFolder);
        loader->setHomeUser(settings.homeUser);
        return loader;
    };
    factories.windowParts = [](PlayerOwner& owner) -> std::unique_ptr<PlayerWindowParts> {
        return std::make_unique<SkinWindowParts>(owner);
    };
    factories.menu = [](PlayerOwner& owner, PlayerMenuHost& host) -> std::unique_ptr<PlayerMenu> {
        return std::make_unique<ControlContextMenu>(owner, host);
    };
    factories.about = [](PlayerOwner& owner) -> std::unique_ptr<PlayerAboutDialog> {
        return std::make_unique<ControlAboutDialog>(owner);
    };
    // This function and the music maker are stored directly, with no lambda around them.
    factories.controller = makeDocumentController;
    factories.music = makeDocumentMusic;
    // mediaPlayers and counter keep their defaults: createMediaPlayer and the system's clock.
    return factories;
}
