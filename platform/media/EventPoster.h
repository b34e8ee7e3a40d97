#pragma once

// Hands a control's events to the thread that owns the control, as posted
// messages: a task posted from any thread runs later on the owner's thread,
// in the order posted, never inside the call that posted it. The window layer
// provides a poster that posts a message to the owner window's queue and runs
// the task when that message is dispatched; EventQueue (platform/media/
// EventQueue.h) is one that its owner drains by hand. Any thread, locked inside.

#include <functional>

class EventPoster {
public:
    virtual ~EventPoster() = default;
    virtual void post(std::function<void()> task) = 0;
};
