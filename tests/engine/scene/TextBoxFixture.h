#pragma once

// What the text box tests share: a slide over a framebuffer window whose
// text manager holds a small emoticon font of fixed-advance glyphs (every
// printable ASCII character an 8 x 10 block, the space an empty picture,
// each 10 pixels on, the font 10 points high and as high as its size), new
// boxes in that face, readers of what a box holds and how it is laid out,
// and a view that logs what reaches it.

#include "engine/graphics/text/CharStyle.h"
#include "engine/graphics/text/TextFont.h"
#include "engine/scene/QV_Glyph.h"
#include "engine/scene/QV_Paragraph.h"
#include "engine/scene/QV_TBLine.h"
#include "engine/scene/QV_TextBox.h"
#include "engine/scene/QV_TextBoxView.h"
#include "engine/scene/TextCaret.h"
#include "platform/base/RecordingMessageBox.h"
#include "tests/engine/scene/CanvasSlide.h"
#include "tests/support/FontFileBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class TextBoxTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(slide.ready);
        ASSERT_TRUE(slide.text.readFontBytes(testFontFile()));
        QV_TextBox::setDefaultStyle(kTestFace, kFontSize, 0, 0xFFFFFFFF);
    }
    void TearDown() override { QV_TextBox::setDefaultStyle("돋움", 12, 0, 0xFFFFFFFF); }

    // A new box at (x, y) on the slide, holding text typed into it.
    std::unique_ptr<QV_TextBox> makeBox(int width, const char* text = "", int x = 0, int y = 0, int height = 60)
    {
        auto box = std::make_unique<QV_TextBox>(&slide, x, y, width, height);
        box->caret()->insertText(text, nullptr);
        return box;
    }

    RecordingMessageBox boxes;
    CanvasSlide slide { 96, 64 };
};

// The character of a glyph: '$' for a paragraph end, '~' for a tab.
inline char glyphChar(const QV_Glyph& g)
{
    if (g.isParagraphEnd())
        return '$';
    if (g.code() == QV_Glyph::kTab)
        return '~';
    return static_cast<char>(g.code());
}

// The paragraphs' characters without their ends, joined by '|'.
inline std::string textOf(const QV_TextBox& box)
{
    std::string text;
    int index = 0;
    for (const Component* p : box) {
        if (index++ > 0)
            text += '|';
        for (const Component* g : *p)
            if (!static_cast<const QV_Glyph*>(g)->isParagraphEnd())
                text += glyphChar(*static_cast<const QV_Glyph*>(g));
    }
    return text;
}

// Each line's characters, ends included.
inline std::vector<std::string> linesOf(const QV_TextBox& box)
{
    std::vector<std::string> lines;
    for (const auto& line : box.lines()) {
        std::string text;
        for (const QV_Glyph* g : line->glyphs)
            text += glyphChar(*g);
        lines.push_back(text);
    }
    return lines;
}

inline QV_Paragraph* paragraphAt(const QV_TextBox& box, int index)
{
    auto it = box.begin();
    std::advance(it, index);
    return static_cast<QV_Paragraph*>(*it);
}

inline QV_Glyph* glyphAt(const QV_Paragraph& paragraph, int index)
{
    auto it = paragraph.begin();
    std::advance(it, index);
    return static_cast<QV_Glyph*>(*it);
}

// Where the caret stands: paragraph index and glyph index in it.
inline std::pair<int, int> caretPlace(const QV_TextBox& box)
{
    const TextCaret& caret = *box.caret();
    int p = 0;
    for (const Component* paragraph : box) {
        if (paragraph == caret.caretParagraph()) {
            int g = 0;
            for (const Component* glyph : *paragraph) {
                if (glyph == caret.caretGlyph())
                    return { p, g };
                ++g;
            }
        }
        ++p;
    }
    return { -1, -1 };
}

// A view that writes what reaches it into a log.
class RecordingTextView : public QV_TextBoxView {
public:
    using QV_TextBoxView::QV_TextBoxView;
    static std::vector<std::string>& log()
    {
        static std::vector<std::string> entries;
        return entries;
    }
    void draw(RenderInterface*) override { log().push_back("draw"); }
    void contextMenu(bool show, int x, int y, UINT command) override
    {
        log().push_back("menu " + std::to_string(show) + " " + std::to_string(x) + " " + std::to_string(y) + " "
            + std::to_string(command));
    }
    void onSelected(bool selected) override { log().push_back("selected " + std::to_string(selected)); }
    void beginEdit() override { log().push_back("begin " + std::to_string(box().caret()->visible())); }
    void endEdit() override { log().push_back("end " + std::to_string(box().caret()->visible())); }
};
