/*
 * Checks a CharStyle against a real QV_TextManager: asking the manager for the full key must give
 * the very pointer the style holds, so fonts are shared and not duplicated.
 */
#include "engine/graphics/text/CharStyle.h"

#include "engine/graphics/text/QV_TextManager.h"

#include <gtest/gtest.h>

TEST(CharStyle, DefaultsToBoldDotum12)
{
    QV_TextManager m;
    const CharStyle s(&m);
    EXPECT_EQ(s.manager, &m);
    EXPECT_EQ(s.font, m.findOrCreateFont("돋움", 12, 1));
    EXPECT_EQ(s.font->face, "돋움");
    EXPECT_EQ(s.horzScale, 100);
    EXPECT_EQ(s.color, 0xFFFFFFFFu);
    EXPECT_EQ(m.fontCount(), 1);
}

// Each setter changes one part of the key and takes the rest from the font.
TEST(CharStyle, SettersReplaceTheFontByKey)
{
    QV_TextManager m;
    CharStyle s(&m);
    s.setSize(20);
    EXPECT_EQ(s.font, m.findOrCreateFont("돋움", 20, 1));
    s.setFaceName("굴림");
    EXPECT_EQ(s.font, m.findOrCreateFont("굴림", 20, 1));
    s.setStyle(4);
    EXPECT_EQ(s.font, m.findOrCreateFont("굴림", 20, 4));
    s.setFont("돋움", 12, 1);
    EXPECT_EQ(s.font, CharStyle(&m).font);
    // The first argument's bits are set and the second's cleared: style 1 becomes 2 here, and
    // below 2 becomes 1 | 4 = 5.
    s.modifyStyle(2, 1);
    EXPECT_EQ(s.font->style, 2u) << "italic, no longer bold";
    s.modifyStyle(1 | 4, 2);
    EXPECT_EQ(s.font->style, 5u);
    s.setFaceName(s.font->face);
    EXPECT_EQ(s.font->face, "돋움");

    const CharStyle copy = s;
    EXPECT_EQ(copy.font, s.font) << "copies share the manager's font";
}
