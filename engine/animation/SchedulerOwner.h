#pragma once

// Who a scheduler tells that its target finished playing: the document that
// owns the scene player. Its operations are called on the scheduler's
// worker thread.

#include "platform/base/WinTypes.h"
#include "platform/ui/MessageQueue.h"

class SchedulerOwner {
public:
    // The code the play listener is told when playing ended.
    static constexpr int kPlayEnded = 100;

    virtual ~SchedulerOwner() = default;
    // Hands code to the play listener of the owner's scene player.
    virtual void notifyPlayEnded(int code) = 0;
    // The window that the player control's finish messages are posted to;
    // null in the editor, which posts none.
    virtual HWND finishWindow() const = 0;
    // Posts a finish message (a music command, a playback notice) to
    // finishWindow; an owner may mark value with what the window needs to
    // tell its albums apart.
    virtual void postFinish(UINT message, WPARAM value)
    {
        if (HWND window = finishWindow())
            PostMessageA(window, message, value, 0);
    }
};
