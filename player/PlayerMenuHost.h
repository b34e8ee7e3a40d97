#pragma once

// What the player's context menu asks of the player control that shows it:
// the about dialog. The control answers it; tests give a recording one.
// Window thread only.

class PlayerMenuHost {
public:
    virtual ~PlayerMenuHost() = default;

    // Runs the about and information dialog modally over the control.
    virtual void showAbout() = 0;
};
