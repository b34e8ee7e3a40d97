#include "host/TextBoxReport.h"

#include "platform/base/Cp949.h"
#include "tests/engine/scene/TextBoxFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TextBoxReport = TextBoxTest;

TEST_F(TextBoxReport, EachBoxWithItsPlaceTurnTextAndRuns)
{
    EXPECT_EQ(describeTextBoxes(slide), std::vector<std::string> {});

    // Two paragraphs: a quote between regular white letters, then a bold
    // blue letter and backslash, and in the second a tab and Korean, with
    // one italic underlined letter last.
    auto first = makeBox(80, "a\"b", 12, 7, 40);
    first->caret()->style().setFont(kTestFace, kFontSize, TextFont::kBold);
    first->caret()->style().color = 0xFFFF0000;
    first->caret()->insertText("c\\\r\n\t한", nullptr);
    first->caret()->style().setFont(kTestFace, kFontSize, TextFont::kItalic | TextFont::kUnderline);
    first->caret()->insertText("d", nullptr);
    // Turned a quarter about its centre, (52, 27) on the slide: the corner
    // at (12, 7) goes round it to (72, -13).
    first->rotateBy(90);
    auto second = makeBox(30, "", 0, 0, 20);
    slide.addItem(std::move(first));
    slide.addItem(std::move(second));

    const std::vector<std::string> expected = {
        cp949ToUtf8("TextBox 72 -13 80 40 90 \"a\\\"bc\\\\\\n\\t한d\" regular:#FFFFFF:3 bold:#0000FF:4 "
                    "italic-underline:#0000FF:1"),
        "TextBox 0 0 30 20 0 \"\"",
    };
    EXPECT_EQ(describeTextBoxes(slide), expected);
}

} // namespace
