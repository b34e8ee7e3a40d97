#pragma once

// The letters and digits last typed on the player's screen, at most 16 of
// them, which the about dialog reads. Owned by the screen window; window
// thread only.

#include "platform/base/WinTypes.h"

#include <cstddef>
#include <string>

class TypedText {
public:
    static constexpr std::size_t kMaxLength = 16;

    // After the key's command: a full buffer, Enter and Esc empty it, then
    // A to Z and 0 to 9 are kept as upper-case characters.
    void key(WPARAM virtualKey);
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};
