#include "player/PlayerFactories.h"

#include "player/BareWindowParts.h"
#include "player/PlayerController.h"
#include "player/PlayerMusic.h"
#include "player/RefusingLoader.h"

PlayerFactories defaultPlayerFactories()
{
    PlayerFactories factories;
    // FIXME: the progressive loader in place of the refusing one.
    factories.loader = [](PlayerDocument& document, HWND player) -> std::unique_ptr<PlayerLoader> {
        return std::make_unique<RefusingLoader>(document, player);
    };
    factories.windowParts = [](PlayerOwner&) -> std::unique_ptr<PlayerWindowParts> {
        return std::make_unique<BareWindowParts>();
    };
    factories.controller = makeDocumentController;
    factories.music = makeDocumentMusic;
    return factories;
}
