#include "editor/SlideInput.h"

#include "engine/scene/QV_InputEventManager.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/VirtualKeys.h"

SlideInput& SlideInput::instance()
{
    static SlideInput input;
    return input;
}

bool SlideInput::dispatch(QV_InputEventManager& manager, const MSG& message)
{
    return manager.dispatch(message);
}

bool SlideInput::controlKeyDown() const
{
    return GetAsyncKeyState(VK_CONTROL) != 0;
}
