/*
 * Puts a handler in place that overwrites the caller's string at each message box and answers at
 * once.
 */
#include "tools/support/MessageLine.h"

#include "platform/base/Cp949.h"
#include "platform/base/MessageBox.h"

void keepLastMessageBox(std::string* line)
{
    setMessageBoxHandler([line](HWND, const std::string& text, const std::string& caption, UINT style) {
        *line = cp949ToUtf8(caption) + ": " + cp949ToUtf8(text);
        return defaultAnswerFor(style);
    });
}
