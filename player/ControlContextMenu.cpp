/*
 * Builds the menu over two adapters of the owner's document and sends Play, Pause and Stop back to
 * the owner. The adapters are declared before m_menu, so they exist when it receives them and
 * outlive it.
 */
#include "player/ControlContextMenu.h"

#include "player/PlayerPreferences.h"

ControlContextMenu::ControlContextMenu(PlayerOwner& owner, PlayerMenuHost& host)
    : m_playback(owner, *owner.document())
    , m_scene(*owner.document())
    , m_menu(owner.window(), m_playback, m_scene, *owner.loader(), host)
{
    m_menu.setDebug(readPlayerPreferences().debugOpen);
}

ControlContextMenu::OwnerPlayback::OwnerPlayback(PlayerOwner& owner, PlayerDocument& document)
    : DocumentPlayback(document)
    , m_owner(owner)
{
}

bool ControlContextMenu::OwnerPlayback::play()
{
    m_owner.play();
    // True says just that the command was passed on; the owner's outcome is not reported.
    return true;
}

bool ControlContextMenu::OwnerPlayback::pause()
{
    m_owner.pause();
    return true;
}

bool ControlContextMenu::OwnerPlayback::stop()
{
    m_owner.stop();
    return true;
}
