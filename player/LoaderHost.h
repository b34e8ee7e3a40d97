#pragma once

// What the album loader asks of the player window it serves: the two steps
// of opening another album that act on the window, and the messages for the
// user that the loader's readers raise on the loader thread. The player
// control implements it; the loader borrows it for its life.

#include "platform/base/WinTypes.h"

#include <string>

class LoaderHost {
public:
    virtual ~LoaderHost() = default;
    // Stops playback (the movie of a movie album, else the control bar's
    // Stop). Window thread.
    virtual void stopPlayback() = 0;
    // Shows url's title and loads the skin for it. Window thread.
    virtual void showAlbumUrl(const std::string& url) = 0;
    // A message box (CP949 text and caption) that a read on the loader
    // thread raised: the host shows it on the window thread, so it posts
    // it. Loader thread.
    virtual void showMessage(std::string text, std::string caption, UINT style) = 0;
};
