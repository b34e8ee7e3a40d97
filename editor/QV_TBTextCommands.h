#pragma once

// The commands of text editing in a text box: a finished typing run, a
// deletion and a paragraph break. The text-box edit view builds them; text
// keeps no undo history, so nothing replays them. A command records its
// facts when it is built and never changes. Window thread only.

#include "editor/QV_Command.h"

#include <cstddef>
#include <string>

class QV_TextBox;

class QV_TBTypeTextCommand final : public QV_Command {
public:
    // The glyph code of a Tab cut to 16 bits, as the run stores it.
    static constexpr char16_t kTab = 0xFFFE;
    // How many characters of the run describe shows.
    static constexpr std::size_t kDescribedChars = 50;

    // box (borrowed) outlives the command; the indexes are of the paragraph
    // and the glyph that held the caret when the run began.
    QV_TBTypeTextCommand(std::u16string text, QV_TextBox* box, int paragraphIndex, int charIndex);

    // The caret back where the run began; nothing for a place past the text.
    void apply() override;
    // The same, and the box is laid out again before it is drawn.
    void reapply() override;
    // "TypeText - (paragraph, glyph, "text")" with at most the first 50 characters.
    std::string describe() const override;

    const std::u16string& text() const { return m_text; }

private:
    std::u16string m_text;
    QV_TextBox* m_box; // the edit view's
    int m_paragraphIndex;
    int m_charIndex;
};

class QV_TBDelTextCommand final : public QV_Command {
public:
    void apply() override { }
    void reapply() override { }
    std::string describe() const override { return {}; }
};

class QV_TBInputParagraphCommand final : public QV_Command {
public:
    void apply() override { }
    void reapply() override { }
    std::string describe() const override { return {}; }
};
