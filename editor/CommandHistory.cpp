#include "editor/CommandHistory.h"

CommandHistory& CommandHistory::instance()
{
    static CommandHistory history;
    return history;
}
