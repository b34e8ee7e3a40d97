/*
 * Keeps a short run of typed letters and digits.
 */
#include "player/TypedText.h"

#include "platform/ui/VirtualKeys.h"

void TypedText::key(WPARAM virtualKey)
{
    // With 16 characters held, any next key empties the text first, so a 17th letter stands alone.
    if (m_text.size() >= kMaxLength || virtualKey == VK_RETURN || virtualKey == VK_ESCAPE)
        m_text.clear();
    const bool letter = virtualKey >= 'A' && virtualKey <= 'Z';
    const bool digit = virtualKey >= '0' && virtualKey <= '9';
    if (letter || digit)
        m_text.push_back(static_cast<char>(virtualKey));
}
