/*
 * Keeps a private copy of a frame picture and lays it over whatever is being rendered. set
 * replaces the copy, draw blits it inside a lock the caller already holds, and drawOnto wraps draw
 * in its own target switch and lock. Without a copy, both draws leave the pixels alone.
 */
#include "engine/document/ScreenMask.h"

#include "engine/graphics/render/RenderInterface.h"
#include "engine/graphics/surface/ImageSurface.h"

ScreenMask::ScreenMask() = default;

ScreenMask::~ScreenMask() = default;

void ScreenMask::set(ImageSurface* frame)
{
    // Dropped first, so a failed copy leaves no mask instead of the previous one.
    m_frame.reset();
    if (!frame || !frame->pixels())
        return;
    auto copy = std::make_unique<ImageSurface>();
    if (copy->copyFrom(frame) && copy->pixels())
        m_frame = std::move(copy);
}

void ScreenMask::draw(RenderInterface& renderInterface) const
{
    if (!m_frame)
        return;
    // The frame belongs to the screen, not to the slide that the current
    // matrix scales.
    const ColorRGBA before = renderInterface.context.color;
    renderInterface.pushMatrix();
    renderInterface.matrix = identityMatrix;
    ColorRGBA::set(&renderInterface.context.color, 0, 255, 255, 255, 255);
    renderInterface.drawSurface(m_frame.get(), 0, 0);
    renderInterface.context.color = before;
    renderInterface.popMatrix();
}

bool ScreenMask::drawOnto(RenderInterface& renderInterface, ImageSurface& picture) const
{
    if (!m_frame)
        return true;
    renderInterface.setTarget(&picture);
    const bool drawn = renderInterface.lock();
    if (drawn) {
        draw(renderInterface);
        renderInterface.unlock();
    }
    // Runs after a failed lock too, so picture never stays the target.
    renderInterface.setTarget(nullptr);
    return drawn;
}
