#pragma once

// The process-wide history of text editing. Text has no undo: the history
// keeps no command, and the commands that the text-box edit view has it
// build are freed once built. Made on its first request and kept until the
// process ends; window thread only.

#include "editor/QV_TBEditView.h"

class CommandHistory final : public TextEditCommands {
public:
    static CommandHistory& instance();

    void typeText(QV_TextBox& box, const std::u16string& text, int paragraph, int glyph) override;
    void inputParagraph(QV_TextBox& box) override;
    void deleteText(QV_TextBox& box) override;

private:
    CommandHistory() = default;
};
