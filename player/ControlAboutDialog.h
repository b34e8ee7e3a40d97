#pragma once

// The player control's about dialog: at each showing, the dialog made from
// what the screen was typed, the access code of the settings file and the
// album that the control's document and loader hold. Owned by the player
// control; window thread only.

#include "player/PlayerParts.h"

class ControlAboutDialog final : public PlayerAboutDialog {
public:
    // owner is borrowed for the dialog's life.
    explicit ControlAboutDialog(PlayerOwner& owner);

    // Runs the dialog modally over the owner's window.
    void run() override;

private:
    PlayerOwner& m_owner;
};
