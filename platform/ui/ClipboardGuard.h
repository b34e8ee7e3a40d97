#pragma once

// Holds the clipboard open for one scope: opens it for an owner window and
// closes it on every way out, also when reading a pasted payload raises.
// Used on the thread that made it.

#include "platform/ui/ClipboardStore.h"

#include <optional>
#include <string>
#include <string_view>

class ClipboardGuard {
public:
    explicit ClipboardGuard(HWND owner);
    ~ClipboardGuard();
    ClipboardGuard(const ClipboardGuard&) = delete;
    ClipboardGuard& operator=(const ClipboardGuard&) = delete;

    // False when another window or thread held the clipboard.
    bool isOpen() const { return m_open; }

    // The bytes of format's block up to its first NUL, never past the end of
    // the block (pasted data need not be terminated); nothing when the
    // clipboard is not open here or holds no such block.
    std::optional<std::string> text(UINT format) const;
    // Puts text and a terminating NUL on the clipboard under format; false
    // when it is not open here or the block cannot be made or placed.
    bool setText(UINT format, std::string_view text) const;

private:
    bool m_open;
};
