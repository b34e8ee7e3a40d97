#pragma once

// Message boxes of a command-line tool: each box becomes the text of the
// tool's one error line instead of a line of its own. The tool's main thread.

#include <string>

// Keeps the last box shown as "caption: text" (UTF-8) in line, which must
// outlive every box; the box answers with its first button.
void keepLastMessageBox(std::string* line);
