#include "engine/document/PendingMessages.h"

#include "engine/scene/Session.h"

#include <utility>

void PendingMessages::report(std::string text)
{
    std::scoped_lock lock(m_lock);
    m_messages.push_back(std::move(text));
}

void PendingMessages::showAll()
{
    std::vector<std::string> messages;
    {
        // The boxes are shown outside the lock: a box waits for the user.
        std::scoped_lock lock(m_lock);
        messages.swap(m_messages);
    }
    for (const std::string& text : messages)
        showMessage("%s", text.c_str());
}

std::size_t PendingMessages::count() const
{
    std::scoped_lock lock(m_lock);
    return m_messages.size();
}
