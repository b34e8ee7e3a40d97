#pragma once

// A text box's animation block or character-effect block as the box sees
// it: the effect by name, its element in the album document, its binding
// to the box as laid out, and its drawing. The motion kit makes it
// (MotionKit.h); the box owns it. The box's thread, and the scheduler's
// worker under the render interface's section.

#include "platform/xml/XmlDom.h"

#include <cstdint>
#include <string>
#include <string_view>

class QV_Glyph;
class RenderInterface;

class TextBoxBlock {
public:
    virtual ~TextBoxBlock() = default;

    // The effect of that name; false for a name the motion module does not
    // know (the name stays). Either way the box prepares its blocks again
    // before it draws.
    virtual bool setEffect(std::string_view name) = 0;
    // "null" without an effect.
    virtual std::string getNameCopy() const = 0;

    // Binds the block to the box's text as laid out now, once however often
    // it is called; the box calls it before drawing after any change.
    virtual void prepare() = 0;
    virtual void unbind() = 0;

    // "animationBlock" or "shaderBlock" in document.
    virtual XmlNode writeXml(const XmlDocument& document) const = 0;
    // False, with the block unchanged, for an element of another name or
    // one it refuses; raises ComError for an element without the parts a
    // block is written with.
    virtual bool readXml(const XmlNode& element) = 0;

    // An animation block draws the box's text unit by unit at ms; a
    // character-effect block draws nothing.
    virtual void draw(RenderInterface* ri, std::uint32_t ms) = 0;
    // A character-effect block sets ri's texture stages for glyph at ms and
    // answers whether the glyph is in its prepared text; an animation block
    // answers false.
    virtual bool applyToGlyph(RenderInterface* ri, std::uint32_t ms, const QV_Glyph& glyph) = 0;
};
