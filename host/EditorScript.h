#pragma once

// The script of vuzo-editor, one command a line: a method of the control
// with its arguments, a user action, or the answer to a question the control
// will ask. Parsing only: EditorHost carries the commands out. Words are
// separated by spaces; a word in double quotes may hold spaces, with \" and
// \\ inside. Text is UTF-8 as it stands in the file. Any thread.

#include "platform/gdi/Gdi.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ScriptCommand {
    enum Kind {
        Method, // name and arguments, for the control's dispatch
        Key, // a chord: key with its modifiers
        Type, // text typed as characters
        Click, // the left button at a point of the host's window
        Drag, // the left button pressed at point, moved to `to` and released there, Ctrl or Shift held
        AnswerButton, // the next message box's button (IDOK...)
        AnswerFile, // the next file dialog's paths (several for a multiple selection)
        AnswerMenu, // the next popup menu's command
        AnswerColour, // the next colour dialog's colour
    };
    Kind kind = Method;
    std::string name; // the method
    std::vector<std::string> arguments; // the method's, or the file dialog's paths
    std::string text; // typed text
    WPARAM key = 0;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    POINT point {};
    POINT to {}; // where a drag ends
    int value = 0; // the button, the menu command, or the colour (0x00BBGGRR)
};

// A line parsed, or why it is no command. An empty line (spaces only) is
// neither: the command is empty and so is the error.
struct ScriptLine {
    std::optional<ScriptCommand> command;
    std::string error;
};

ScriptLine parseScriptLine(std::string_view line);

// "Ctrl+Shift+T", "Esc", "F5", "Left": the key and its modifiers; empty
// when it names no key.
std::optional<ScriptCommand> parseKeyChord(std::string_view chord);

// The name a button answer has in the script and the host's lines ("Yes").
const char* buttonName(int button);
