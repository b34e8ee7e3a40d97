#include "engine/scene/QV_Glyph.h"

#include "engine/graphics/text/GlyphHandle.h"
#include "engine/graphics/text/QV_TextManager.h"
#include "engine/scene/QV_TBStyleVisitors.h"
#include "tests/engine/scene/TextBoxFixture.h"

#include <gtest/gtest.h>

namespace {

class GlyphTest : public TextBoxTest {
protected:
    CharStyle emoticonStyle()
    {
        CharStyle style(&slide.text);
        style.setFont(kTestFace, kFontSize, 0);
        return style;
    }
};

TEST_F(GlyphTest, MarksLookLikeSpacesAndKeepTheirCodes)
{
    const CharStyle style = emoticonStyle();
    const QV_Glyph space(' ', style);
    const struct {
        const char* name;
        std::uint32_t code;
        bool end;
    } cases[] = {
        { "paragraph end", QV_Glyph::kParagraphEnd, true },
        { "tab", QV_Glyph::kTab, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QV_Glyph glyph(c.code, style);
        EXPECT_EQ(glyph.code(), c.code);
        EXPECT_EQ(glyph.isParagraphEnd(), c.end);
        EXPECT_FALSE(glyph.isSpace());
        EXPECT_EQ(glyph.handle(), space.handle()) << "drawn as a space";
        EXPECT_EQ(glyph.getWidth(), kAdvance);
    }
    EXPECT_TRUE(space.isSpace());
}

TEST_F(GlyphTest, SettersTakeNewHandlesAndKeepTheCode)
{
    CharStyle gdi(&slide.text);
    gdi.setFont("돋움", 12, 0);
    gdi.color = 0x80112233;
    QV_Glyph glyph('a', gdi);
    const GlyphHandle* before = glyph.handle();

    EXPECT_TRUE(glyph.setAlpha(0x1FF));
    EXPECT_EQ(glyph.colour(), 0xFF112233u) << "the low byte of alpha over the colour's three low bytes";
    EXPECT_TRUE(glyph.setColour(0x10203040));
    EXPECT_EQ(glyph.colour(), 0x10203040u);
    EXPECT_TRUE(glyph.setSize(20));
    EXPECT_EQ(glyph.font()->size, 20);
    EXPECT_EQ(glyph.getHeight(), glyph.font()->metrics.tmHeight);
    EXPECT_TRUE(glyph.modifyStyle(TextFont::kBold | TextFont::kItalic, TextFont::kItalic));
    EXPECT_EQ(glyph.font()->style, TextFont::kBold);
    glyph.setWidth(99);
    EXPECT_TRUE(glyph.setFaceName("굴림"));
    EXPECT_EQ(glyph.font()->face, "굴림");
    EXPECT_EQ(glyph.getWidth(), glyph.handle()->data->getAdvance()) << "a new font resets a justified width";
    EXPECT_EQ(glyph.code(), static_cast<std::uint32_t>('a'));
    EXPECT_EQ(glyph.colour(), 0x10203040u);
    EXPECT_NE(glyph.handle(), before);
    EXPECT_EQ(before->key->font->size, 12) << "the old handle stays in the cache";
}

TEST_F(GlyphTest, AnEmoticonKeepsItsFaceAndScalesWithItsSize)
{
    QV_Glyph glyph('a', emoticonStyle());
    const GlyphHandle* before = glyph.handle();
    glyph.setFaceName("굴림");
    EXPECT_EQ(glyph.handle(), before);
    glyph.setSize(30);
    EXPECT_EQ(glyph.font()->face, kTestFace);
    EXPECT_EQ(glyph.getHeight(), 30);
    EXPECT_EQ(glyph.ascent(), 30);
}

TEST_F(GlyphTest, EachStyleVisitorActsOnItsOwnKindOfNode)
{
    QV_Glyph glyph('a', emoticonStyle());
    QV_Paragraph paragraph(nullptr, kAlignLeft);
    QV_TBSetAlignment alignment(kAlignRight);
    QV_TBSetCharSize size(20);
    QV_TBSetCharColor colour(0x00FF0000);
    QV_TBSetCharAlpha alpha(7);
    QV_TBModifyFaceStyle style(TextFont::kItalic, 0);

    glyph.accept(alignment);
    paragraph.accept(size);
    paragraph.accept(colour);
    EXPECT_EQ(glyph.font()->size, kFontSize);
    EXPECT_EQ(paragraph.alignment, kAlignLeft);

    paragraph.accept(alignment);
    EXPECT_EQ(paragraph.alignment, kAlignRight);
    for (Visitor* v : std::initializer_list<Visitor*> { &size, &colour, &alpha, &style })
        glyph.accept(*v);
    EXPECT_EQ(glyph.font()->size, 20);
    EXPECT_EQ(glyph.font()->style, TextFont::kItalic);
    EXPECT_EQ(glyph.colour(), 0x07FF0000u);
}

TEST(Paragraph, IndentsOfMinusOneStayAsTheyWere)
{
    QV_Paragraph paragraph(nullptr, kAlignBoth);
    paragraph.setIndents(5, 6, 7);
    paragraph.setIndents(-1, 20, -1);
    EXPECT_EQ(paragraph.leftMargin, 5);
    EXPECT_EQ(paragraph.rightMargin, 20);
    EXPECT_EQ(paragraph.firstLineIndent, 7);
    EXPECT_EQ(paragraph.lineSpacing, 0);
}

} // namespace
