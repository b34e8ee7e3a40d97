#include "editor/CommandHistory.h"

#include "editor/QV_TBTextCommands.h"

CommandHistory& CommandHistory::instance()
{
    static CommandHistory history;
    return history;
}

// Each command records its facts and goes: nothing replays text.
void CommandHistory::typeText(QV_TextBox& box, const std::u16string& text, int paragraph, int glyph)
{
    QV_TBTypeTextCommand command(text, &box, paragraph, glyph);
}

void CommandHistory::inputParagraph(QV_TextBox&)
{
    QV_TBInputParagraphCommand command;
}

void CommandHistory::deleteText(QV_TextBox&)
{
    QV_TBDelTextCommand command;
}
