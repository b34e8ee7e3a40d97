#pragma once

// A clip-art item's motion block as the scene sees it: the effect by name,
// its element in the album document, and its playback. The motion kit
// makes it (MotionKit.h); the item owns it. The item's thread, and the
// scheduler's worker between start and stop under the render interface's
// section.

#include "engine/scene/MotionKit.h"
#include "platform/xml/XmlDom.h"

#include <span>
#include <string>
#include <string_view>

class RenderInterface;

class ComponentMotion {
public:
    virtual ~ComponentMotion() = default;

    // The motion of that name; false for a name the motion module does not
    // know, whose name the block keeps with nothing to play.
    virtual bool setEffect(std::string_view name) = 0;
    // "null" without a motion.
    virtual std::string getNameCopy() const = 0;

    // The block's element under name, in document.
    virtual XmlNode writeXml(std::u16string_view name, const XmlDocument& document) const = 0;
    // Replaces the block with what element holds; raises ComError for an
    // element without the parts a block is written with, and answers false,
    // with the block unchanged, for one it refuses.
    virtual bool readXml(const XmlNode& element) = 0;

    // Playback starts: the motion is bound with the sizes it reads (a
    // clip-art item passes one place, its shape's width and height).
    virtual void bind(std::span<const MotionSizePlace> places) = 0;
    virtual void unbind() = 0;
    // Composes the motion at seconds, for an item of width by height at its
    // own origin, into ri's current matrix; true when the item is drawn then.
    virtual bool evaluate(const MotionParameters& parameters, RenderInterface* ri, float seconds, int width,
        int height) = 0;
};
