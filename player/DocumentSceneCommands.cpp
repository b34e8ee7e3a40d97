/*
 * Forwards each scene command to the scene player that the document holds at the moment of the
 * call. The pointer is fetched anew in each method and not kept, so a player that is made or
 * replaced between two calls is picked up. A setting made while there is no player is dropped, not
 * stored for a later one.
 */
#include "player/DocumentSceneCommands.h"

#include "engine/document/QV_ScenePlayer.h"
#include "player/PlayerDocument.h"

namespace {

constexpr int kDefaultFrameRate = 30;

} // namespace

DocumentSceneCommands::DocumentSceneCommands(PlayerDocument& document)
    : m_document(document)
{
}

void DocumentSceneCommands::nextScene(int mode)
{
    if (QV_ScenePlayer* player = m_document.scenePlayer())
        player->nextScene(mode);
}

void DocumentSceneCommands::seekBack(int n)
{
    if (QV_ScenePlayer* player = m_document.scenePlayer())
        player->seekBack(n);
}

void DocumentSceneCommands::seekForward(int mode, int n, bool noPause)
{
    if (QV_ScenePlayer* player = m_document.scenePlayer())
        player->seekForward(mode, n, noPause);
}

int DocumentSceneCommands::frameRate()
{
    QV_ScenePlayer* player = m_document.scenePlayer();
    // The rate is kept by the player's control, not here. The fallback of 30 makes the menu tick
    // its high quality item.
    return player ? player->control().frameRate() : kDefaultFrameRate;
}

void DocumentSceneCommands::setFrameRate(int fps)
{
    if (QV_ScenePlayer* player = m_document.scenePlayer())
        player->control().setFrameRate(fps);
}

bool DocumentSceneCommands::imageEffects()
{
    QV_ScenePlayer* player = m_document.scenePlayer();
    // Without a player the test ends at !player, so the null pointer is not used.
    return !player || player->imageEffects();
}

void DocumentSceneCommands::setImageEffects(bool on)
{
    if (QV_ScenePlayer* player = m_document.scenePlayer())
        player->setImageEffects(on);
}

bool DocumentSceneCommands::transitionEffects()
{
    QV_ScenePlayer* player = m_document.scenePlayer();
    return !player || player->transitionEffects();
}

void DocumentSceneCommands::setTransitionEffects(bool on)
{
    if (QV_ScenePlayer* player = m_document.scenePlayer())
        player->setTransitionEffects(on);
}
