#pragma once

// How a clip-art item's motion block reaches the motion machinery, which
// lives in a layer above the scene: that layer installs one kit at start-up
// (tests install a recording one). Without a kit an item stands still and
// is always drawn. The kit is called on the item's thread and, while a scene
// plays, on the scheduler's worker.

#include <array>
#include <cstdint>
#include <span>

class QV_MotionBlock;
class RenderInterface;

// A size that a motion reads while it plays: the item's shape, borrowed for
// the call that hands it over.
struct MotionSizePlace {
    const int* width;
    const int* height;
};

// The values a clip-art item's motion reads, set when playback starts: 0,
// the item's right and bottom edges on the slide, the room to the slide's
// right and bottom, the slide's size, the item's origin, and the room left
// beside and below the item.
using MotionParameters = std::array<std::int32_t, 11>;

class MotionKit {
public:
    virtual ~MotionKit() = default;
    // Playback starts: the block's animation is bound with the places it
    // reads (a clip-art item passes one, its shape's width and height).
    virtual void bind(QV_MotionBlock& block, std::span<const MotionSizePlace> places) = 0;
    virtual void unbind(QV_MotionBlock& block) = 0;
    // Composes the block's motion at seconds into the render interface's
    // current matrix; true when the item is drawn at that time.
    virtual bool evaluateMatrixForComponent(QV_MotionBlock& block, const MotionParameters& parameters,
        RenderInterface* renderInterface, float seconds, float originX, float originY, int width, int height,
        float scale, int flag) = 0;
};

// The installed kit (not owned; it lives as long as the process), or null.
// Any thread may read it; it is installed before the first control.
void setMotionKit(MotionKit* kit);
MotionKit* motionKit();
