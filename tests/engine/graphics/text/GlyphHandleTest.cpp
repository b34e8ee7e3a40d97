/*
 * Checks the style element that a glyph handle writes into an XML document, attribute by
 * attribute, and the error thrown when there is no document.
 */
#include "engine/graphics/text/GlyphHandle.h"

#include "engine/graphics/text/QV_TextManager.h"
#include "platform/xml/XmlDom.h"

#include <gtest/gtest.h>

#include <string>

TEST(GlyphHandle, StyleElementAttributes)
{
    QV_TextManager m;
    XmlDocument doc;
    TEXTMETRICA none {};
    struct Case {
        const char* name;
        TextFont* font;
        std::int32_t scale;
        // Written as a signed 32-bit decimal, so 0x80FF0000 comes out as -2130771968.
        std::uint32_t color;
        // Size and style keep their low 16 bits: 70000 gives 70000 - 65536 = 4464, and 0x18001
        // gives 0x8001, which read as signed is -32767.
        std::u16string xml;
    } const cases[] = {
        { "opaque white GDI glyph", m.findOrCreateFont("돋움", 12, 1), 100, 0xFFFFFFFFu,
            u"<style name=\"돋움\" size=\"12\" style=\"1\" horzScale=\"100\" color=\"-1\"/>" },
        { "emoticon glyph", m.addFontFromFile("a emoticon", 24, 0, none, "e-7"), 50, 0x80FF0000u,
            u"<style name=\"a emoticon\" iid=\"e-7\" size=\"24\" style=\"0\" horzScale=\"50\" color=\"-2130771968\"/>" },
        { "sizes and styles as 16-bit values", m.findOrCreateFont("굴림", 70000, 0x18001), 120, 0x00000001u,
            u"<style name=\"굴림\" size=\"4464\" style=\"-32767\" horzScale=\"120\" color=\"1\"/>" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The handle points at this key, so the key has to outlive it; the null data shows that
        // the element needs only key and colour.
        GlyphKey key { c.font, u'가', c.scale };
        const GlyphHandle handle { &key, c.color, nullptr };
        EXPECT_EQ(handle.writeStyleXml(&doc).xml(), c.xml);
    }
}

TEST(GlyphHandle, StyleElementNeedsADocument)
{
    QV_TextManager m;
    GlyphKey key { m.findOrCreateFont("돋움", 12, 1), 'a', 100 };
    const GlyphHandle handle { &key, 0xFFFFFFFFu, nullptr };
    try {
        handle.writeStyleXml(nullptr);
        FAIL() << "no error";
    } catch (const ComError& e) {
        EXPECT_EQ(e.hresult(), E_POINTER);
    }
}
