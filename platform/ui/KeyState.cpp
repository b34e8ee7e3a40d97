#include "platform/ui/KeyState.h"

#include <array>
#include <atomic>

namespace {

std::array<std::atomic<bool>, 256>& keysDown()
{
    static std::array<std::atomic<bool>, 256> keys {};
    return keys;
}

} // namespace

SHORT GetAsyncKeyState(int virtualKey)
{
    if (virtualKey < 0 || virtualKey > 255)
        return 0;
    return keysDown()[static_cast<std::size_t>(virtualKey)].load() ? static_cast<SHORT>(0x8000) : SHORT { 0 };
}

void setAsyncKeyState(WPARAM virtualKey, bool down)
{
    if (virtualKey <= 255)
        keysDown()[virtualKey].store(down);
}
