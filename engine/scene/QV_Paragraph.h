#pragma once

// One paragraph of a text box: its glyphs in reading order, the last one
// always a paragraph end, and the attributes its lines are laid out with.
// Owned by its text box; it owns its glyphs and deletes them with itself.
// Used on the thread that edits the box.

#include "engine/scene/Component.h"

#include <cstdint>

class QV_Glyph;
class QV_TextBox;

// The paragraph alignments; any other value is placed like left.
enum TextAlignment : std::int32_t {
    kAlignLeft = 0,
    kAlignCenter = 1,
    kAlignRight = 2,
    kAlignBoth = 3, // justified
    kAlignFit = 4,
};

class QV_Paragraph : public Composite {
public:
    QV_Paragraph(QV_TextBox* owner, int alignment);
    // Deletes the glyphs it still holds.
    ~QV_Paragraph() override;

    void accept(Visitor& visitor) override;

    // -1 leaves a value as it is.
    void setIndents(int leftMargin, int rightMargin, int firstLineIndent);

    QV_Glyph* glyphAt(ConstChildIterator position) const;
    QV_Glyph* firstGlyph() const;
    QV_Glyph* lastGlyph() const;

    QV_TextBox* owner; // the box that holds it
    std::int32_t lineSpacing = 0; // pixels below each line
    std::int32_t alignment;
    std::int32_t leftMargin = 0;
    std::int32_t rightMargin = 0;
    std::int32_t firstLineIndent = 0; // added to the left margin on the first line
};
