#pragma once

// How scene items reach the motion machinery, which lives in a layer above
// the scene: that layer installs one kit at start-up (tests install a
// recording one), which makes the motion blocks of clip-art items and text
// boxes. Without a kit items have no blocks: they stand still, are always
// drawn, read no motion and write empty motion elements. The kit is called
// on the thread that makes or reads an item.

#include <array>
#include <cstdint>
#include <memory>

class ComponentMotion;
class QV_Component;
class QV_TextBox;
class TextBoxBlock;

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

// Those values for item as it stands on its slide now: its origin is its
// transform applied to (0, 0), its size its shape's; the slide's size is 0
// for an item on no slide.
MotionParameters motionParametersOf(const QV_Component& item);
// The same for a width by height box at (x, y) on a slide of that size.
MotionParameters motionParametersOf(
    int x, int y, long long width, long long height, long long slideWidth, long long slideHeight);

// The two blocks a text box may carry.
enum class TextBoxBlockKind {
    animation, // an animater effect that moves the text unit by unit
    charEffect, // a shader effect that paints each character
};

class MotionKit {
public:
    virtual ~MotionKit() = default;
    // A clip-art item's block, holding the "null" motion; null when the kit makes none.
    virtual std::unique_ptr<ComponentMotion> createComponentMotion() = 0;
    // A block of that kind for owner, with no effect; null when the kit makes none.
    virtual std::unique_ptr<TextBoxBlock> createTextBoxBlock(QV_TextBox& owner, TextBoxBlockKind kind) = 0;
};

// The installed kit (not owned; it lives as long as the process), or null.
// Any thread may read it; it is installed before the first control.
void setMotionKit(MotionKit* kit);
MotionKit* motionKit();
