// The text commands over a text box of the text box fixture: a typing run
// puts the caret back where it began and, applied again, asks for layout;
// its description shows at most 50 characters; the other two do nothing.

#include "editor/QV_TBTextCommands.h"

#include "platform/base/Cp949.h"
#include "tests/engine/scene/TextBoxFixture.h"

#include <gtest/gtest.h>

#include <string>

class TextCommandTest : public TextBoxTest { };

TEST_F(TextCommandTest, ApplyPutsTheCaretWhereTheRunBegan)
{
    auto box = makeBox(90, "abc\r\nde");
    ASSERT_EQ(textOf(*box), "abc|de");
    struct Case {
        int paragraph, glyph;
        std::pair<int, int> expected;
    };
    const Case cases[] = {
        { 0, 0, { 0, 0 } },
        { 0, 2, { 0, 2 } },
        { 1, 1, { 1, 1 } },
        // The paragraph's end glyph.
        { 1, 2, { 1, 2 } },
        // Past the text: the caret stays.
        { 1, 3, { 0, 1 } },
        { 2, 0, { 0, 1 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.paragraph) + "," + std::to_string(c.glyph));
        box->caret()->placeAt(paragraphAt(*box, 0), glyphAt(*paragraphAt(*box, 0), 1));
        QV_TBTypeTextCommand command(u"x", box.get(), c.paragraph, c.glyph);
        command.apply();
        EXPECT_EQ(caretPlace(*box), c.expected);
        EXPECT_FALSE(box->caret()->hasSelection());
    }
}

TEST_F(TextCommandTest, ReapplyAlsoAsksForLayout)
{
    auto box = makeBox(90, "abc");
    box->layout();
    ASSERT_FALSE(box->needsLayout());
    QV_TBTypeTextCommand command(u"abc", box.get(), 0, 0);
    command.apply();
    EXPECT_FALSE(box->needsLayout());
    command.reapply();
    EXPECT_EQ(caretPlace(*box), std::make_pair(0, 0));
    EXPECT_TRUE(box->needsLayout());
}

TEST_F(TextCommandTest, DescribeShowsAtMostFiftyCharacters)
{
    const std::u16string sixty(60, u'a');
    struct Case {
        const char* name;
        std::u16string text;
        std::string expected;
    };
    const Case cases[] = {
        { "short", u"hello", "TypeText - (2, 7, \"hello\")" },
        { "empty", u"", "TypeText - (2, 7, \"\")" },
        { "sixty", sixty, "TypeText - (2, 7, \"" + std::string(50, 'a') + "\")" },
        { "fifty", sixty.substr(0, 50), "TypeText - (2, 7, \"" + std::string(50, 'a') + "\")" },
        { "Korean", cp949ToUtf16("가나다"), "TypeText - (2, 7, \"가나다\")" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QV_TBTypeTextCommand command(c.text, nullptr, 2, 7);
        EXPECT_EQ(command.describe(), c.expected);
        EXPECT_EQ(command.text(), c.text);
    }
    EXPECT_EQ(QV_TBDelTextCommand().describe(), "");
    EXPECT_EQ(QV_TBInputParagraphCommand().describe(), "");
}
