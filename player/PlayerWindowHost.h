#pragma once

// What the player's windows ask of the player control that holds them:
// opening its album, opening a playlist entry, telling the page and the
// other players on it. The control answers it; tests give a recording one.
// Window thread only.

#include <string>

class PlayerWindowHost {
public:
    virtual ~PlayerWindowHost() = default;

    // Opens the control's URL, as its first paint does with AUTOPLAY.
    virtual void openUrl() = 0;
    // Opens a playlist entry's album in place of the one shown.
    virtual void openAlbum(const std::string& url) = 0;
    // The page's PlayState event: 100 play, 110 stop, 120 pause.
    virtual void raisePlayState(int code) = 0;
    // The other players on the page pause.
    virtual void pauseOtherPlayers() = 0;
};
