#pragma once

// The messages that a document's items left from other threads than the
// window thread (the scheduler's worker starting them), kept until the
// window thread shows them. Owned by the document object. Any thread leaves
// a message; the window thread shows them.

#include "engine/scene/MessageReporter.h"

#include <mutex>
#include <string>
#include <vector>

class PendingMessages : public MessageReporter {
public:
    void report(std::string text) override;
    // Every kept message, oldest first, in an information box captioned
    // "Vuzo"; each is forgotten once shown.
    void showAll();
    std::size_t count() const;

private:
    mutable std::mutex m_lock;
    std::vector<std::string> m_messages; // guarded by m_lock
};
