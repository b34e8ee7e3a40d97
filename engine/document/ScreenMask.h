#pragma once

// The skin's screen frame as the player lays it over the screen: a copy of
// the frame picture, whose alpha holds the levels of the skin's mask, drawn
// at the screen's top-left corner by its alpha. Owned by whoever draws it
// (the scene player, the preview's maker); one thread at a time.

#include <memory>

class ImageSurface;
class RenderInterface;

class ScreenMask {
public:
    ScreenMask();
    ~ScreenMask();
    ScreenMask(const ScreenMask&) = delete;
    ScreenMask& operator=(const ScreenMask&) = delete;

    // A copy of frame (read, not kept); null or an empty frame leaves none.
    void set(ImageSurface* frame);
    // Over what renderInterface draws on now, inside its lock: the frame at
    // (0, 0), unscaled by the current matrix, in the opaque white drawing
    // colour, so that its own colours show by its alpha. The matrix and the
    // drawing colour are put back after.
    void draw(RenderInterface& renderInterface) const;
    // The same over picture, which is the render target meanwhile; false
    // when the render interface cannot draw.
    bool drawOnto(RenderInterface& renderInterface, ImageSurface& picture) const;

private:
    std::unique_ptr<ImageSurface> m_frame; // null: the skin has none
};
