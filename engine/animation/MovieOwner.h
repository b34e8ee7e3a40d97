#pragma once

// What the movie player asks of the document object that owns it. The
// document lives in a layer above and implements this; the movie player
// borrows it for its life. Window thread.

#include "platform/base/WinTypes.h"

class ContentDoc;

class MovieOwner {
public:
    virtual ~MovieOwner() = default;
    // The album whose first scene takes a clip's length as its play time.
    virtual ContentDoc& albumDocument() = 0;
    // The window whose child shows the clip: the player window's video area.
    // Null in the editor, whose movie player makes no control.
    virtual HWND movieContainer() const = 0;
    // The window told to play the next playlist entry when a clip ends: the
    // player window while playback goes on to the next entry at the end
    // (SchedulerControl::kFinishNextEntry). Null otherwise: the clip repeats.
    virtual HWND nextEntryWindow() const = 0;
};
