#include "engine/scene/DrawingLock.h"

#include "engine/graphics/render/RenderInterface.h"
#include "engine/scene/QV_Component.h"

std::unique_lock<CRITICAL_SECTION> lockDrawing(QV_Component& component)
{
    RenderInterfaceEx* renderInterface = component.getRenderInterface();
    if (!renderInterface)
        return {};
    return std::unique_lock<CRITICAL_SECTION>(renderInterface->section);
}
