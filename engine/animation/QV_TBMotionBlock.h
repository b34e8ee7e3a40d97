#pragma once

// What a text box's two blocks share: one effect of the motion module with
// its playback settings and unit kind, the stretch of the box's text it
// plays on (the whole text, set when the block is prepared) and the number
// of units there, and the XML form. Made by the motion kit that the
// registry loader installs, owned by its box; the box's thread, and the
// scheduler's worker under the render interface's section.

#include "engine/animation/EffectBlock.h"
#include "engine/scene/QV_TextBox.h"
#include "engine/scene/TextBoxBlock.h"

class QV_TBMotionBlock : public TextBoxBlock, public EffectBlock {
public:
    // No effect, the unit kind "char" and the block's playback settings.
    QV_TBMotionBlock(QV_TextBox& owner, int kind);

    // The unit kind "char" and the playback settings; the effect stays.
    void reset();

    // Then the box prepares its blocks again before it draws.
    bool setEffect(std::string_view name) override;
    std::string getNameCopy() const override;
    void unbind() override;
    XmlNode writeXml(const XmlDocument& document) const override;
    // An element of the block's own name only; then the box prepares again.
    bool readXml(const XmlNode& element) override;
    void draw(RenderInterface* ri, std::uint32_t ms) override;
    bool applyToGlyph(RenderInterface* ri, std::uint32_t ms, const QV_Glyph& glyph) override;

    const UnitRange& unitRange() const { return m_range; }
    int unitCount() const { return m_unitCount; }

    // The units of kind in range over box's layout: its glyphs (char), its
    // words (each line's part: its spaces, and one more unless that part
    // ends on a space), its lines, or one block; 0 without lines.
    static int countUnits(const QV_TextBox& box, const UnitRange& range, int unitKind);

protected:
    // "animationBlock" or "shaderBlock".
    virtual std::u16string_view elementName() const = 0;
    // The whole text of the box, laid out when it must be, and its units.
    void takeWholeText();

    QV_TextBox& m_owner; // the box that owns the block
    UnitRange m_range;
    int m_unitCount = 0;
};
