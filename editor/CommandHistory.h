#pragma once

// The process-wide history of text editing. Text has no undo: the history
// keeps no command, and the commands that the text-box edit view builds are
// freed by it once built and described. Made on its first request and kept
// until the process ends; window thread only.

class CommandHistory {
public:
    static CommandHistory& instance();

private:
    CommandHistory() = default;
};
