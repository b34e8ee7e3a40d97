#pragma once

// A text box's character-effect block: a shader effect that paints each
// glyph of the box from images and colour factors, glyph by glyph whatever
// its unit kind; kept in the album document as "shaderBlock". Its images
// are registered with the box's render interface while it is bound. Owned
// by its box; the box's thread, and the scheduler's worker under the render
// interface's section.

#include "engine/animation/QV_TBMotionBlock.h"

#include <unordered_map>

class QV_TBShaderBlock : public QV_TBMotionBlock {
public:
    explicit QV_TBShaderBlock(QV_TextBox& owner);

    // The whole text; when there is an effect and the box has a render
    // interface, bound with its sources there (a block read before the box
    // stood on a slide binds at its first prepare).
    void prepare() override;
    // The stages for glyph, unit index its place among the prepared glyphs;
    // false, with nothing set, for a glyph they do not hold.
    bool applyToGlyph(RenderInterface* ri, std::uint32_t ms, const QV_Glyph& glyph) override;

protected:
    std::u16string_view elementName() const override { return u"shaderBlock"; }

private:
    std::unordered_map<const QV_Glyph*, int> m_glyphIndex; // of the prepared text
};
