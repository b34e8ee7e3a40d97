/*
 * Draws a slide and answers the selection, menu, cursor and pointer calls by doing nothing. It
 * holds no picture state of its own: background, scale and item lists are asked of the slide anew
 * on each draw.
 */
#include "engine/scene/QV_RCView.h"

#include "engine/graphics/raster/Rasterizer.h"
#include "engine/graphics/render/RenderInterface.h"
#include "engine/scene/MasterComponentList.h"
#include "engine/scene/QV_RootComponent.h"

QV_RCView::QV_RCView(QV_RootComponent& slide)
    : m_slide(slide)
{
}

void QV_RCView::setSelected(bool)
{
}

void QV_RCView::draw(RenderInterface* renderInterface)
{
    if (!renderInterface || !renderInterface->rasterizer)
        return;
    Rasterizer& rasterizer = *renderInterface->rasterizer;
    if (Surface* background = m_slide.backgroundSurface()) {
        // An item's render may have left its own alpha in this shared colour, so it is set back to
        // opaque white before the copy.
        ColorRGBA::set(&renderInterface->context.color, 0, 255, 255, 255, 255);
        rasterizer.copySurface(background, 0, 0);
    } else {
        rasterizer.clear(0, 0, 0, 255);
    }
    renderInterface->context.setStageCount(0);
    // Scaled under a saved matrix: a repaint starts from the matrix the last one started from.
    renderInterface->pushMatrix();
    Matrix4::scale(&renderInterface->matrix, m_slide.scaleX(), m_slide.scaleY(), 1, 0);
    if (!m_slide.masterMode())
        m_slide.masterItems().renderAll();
    // A later item covers an earlier one; the slide's hitTest relies on this same order.
    for (const auto& item : m_slide.items())
        item->renderTransformed();
    renderInterface->popMatrix();
}

void QV_RCView::showContextMenu(bool, int, int, UINT)
{
}

bool QV_RCView::updateCursor()
{
    return false;
}

void QV_RCView::setPointerState(PointerState)
{
}

void QV_RCView::beginFreeRotation()
{
}

QV_MouseListener* QV_RCView::mouseListener()
{
    // When the slide passes this null to its event manager, mouse events are dropped.
    return nullptr;
}
