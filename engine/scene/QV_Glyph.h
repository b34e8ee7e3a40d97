#pragma once

// One character of a text box: its code and the glyph handle that fixes its
// font, horizontal scale and colour, with the advance width that layout and
// justification give it. Owned by its paragraph; used on the thread that
// edits the box, and drawn under the render interface's lock.

#include "engine/scene/Component.h"

#include <cstdint>
#include <string_view>

class CharStyle;
class TextFont;
struct GlyphHandle;

class QV_Glyph : public Leaf {
public:
    static constexpr std::uint32_t kParagraphEnd = 0xFFFFFFFF;
    // A typed tab; it looks like a space.
    static constexpr std::uint32_t kTab = 0xFFFFFFFE;

    // The handle of the style's font for the code (a space for the two
    // marks above), scale and colour; the width is its advance.
    QV_Glyph(std::uint32_t code, const CharStyle& style);

    void accept(Visitor& visitor) override;
    // The handle's glyph at time 0, its origin at (x, y).
    void draw(RenderInterface* renderInterface, int x, int y) override;
    // The font's tmHeight.
    int getHeight() const override;
    int getWidth() const override { return m_width; }

    // A glyph of an emoticon face keeps its face.
    bool setFaceName(std::string_view face);
    // style = (style OR set) AND NOT clear.
    bool modifyStyle(std::uint32_t set, std::uint32_t clear);
    // For an emoticon this scales the picture.
    bool setSize(int size);
    bool setColour(std::uint32_t colour);
    // The colour's top byte becomes alpha.
    bool setAlpha(int alpha);

    bool isSpace() const { return m_code == 32; }
    bool isParagraphEnd() const { return m_code == kParagraphEnd; }
    std::uint32_t code() const { return m_code; }
    const GlyphHandle* handle() const { return m_handle; }
    TextFont* font() const;
    std::uint32_t colour() const;
    int horzScale() const;
    // The font's tmAscent.
    int ascent() const;
    // Justification widens spaces; held to the 16-bit range.
    void setWidth(int width);
    // Back to the glyph data's advance.
    void resetWidth();

private:
    // A new handle of the font's manager for font and colour; a change of
    // font resets the width to the new data's advance.
    bool rehandle(TextFont* font, std::uint32_t colour, bool fontChange);

    std::uint32_t m_code;
    const GlyphHandle* m_handle; // the text manager's
    std::int16_t m_width;
};
