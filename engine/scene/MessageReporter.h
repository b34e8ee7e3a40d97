#pragma once

// Where code that may run off the window thread (an item started by the
// scheduler's worker) leaves a message for the user instead of showing a box
// there: the document object hands it to its window thread, which shows it.
// Any thread.

#include <string>

class MessageReporter {
public:
    virtual ~MessageReporter() = default;
    // text is CP949, shown in an information box captioned "Vuzo".
    virtual void report(std::string text) = 0;
};
