#pragma once

// How the canvas hands its input on: a keyboard, IME or mouse message to the
// slide's input event manager, and the Control key's state as the keyboard
// has it now (not as the message queue had it). Window thread.

#include "platform/ui/MessageQueue.h"

class QV_InputEventManager;

class CanvasInput {
public:
    virtual ~CanvasInput() = default;
    // Whether the manager took the message.
    virtual bool dispatch(QV_InputEventManager& manager, const MSG& message) = 0;
    virtual bool controlKeyDown() const = 0;
};
