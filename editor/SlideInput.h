#pragma once

// The canvas's input as the editor hands it on: each message to the slide's
// input event manager, and the Control key as the keyboard has it now. One
// for the process, holding nothing; window thread.

#include "editor/CanvasInput.h"

class SlideInput final : public CanvasInput {
public:
    static SlideInput& instance();

    bool dispatch(QV_InputEventManager& manager, const MSG& message) override;
    bool controlKeyDown() const override;
};
