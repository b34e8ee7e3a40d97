/*
 * Ties one opening of the clipboard to an object's lifetime and copies text in and out as
 * NUL-terminated global blocks.
 */
#include "platform/ui/ClipboardGuard.h"

#include <cstring>
#include <new>

ClipboardGuard::ClipboardGuard(HWND owner)
    : m_open(OpenClipboard(owner) != FALSE)
{
}

ClipboardGuard::~ClipboardGuard()
{
    if (m_open)
        CloseClipboard();
}

std::optional<std::string> ClipboardGuard::text(UINT format) const
{
    if (!m_open)
        return std::nullopt;
    HGLOBAL block = GetClipboardData(format);
    const std::size_t size = GlobalSize(block);
    const auto* bytes = static_cast<const char*>(GlobalLock(block));
    if (!bytes)
        return std::nullopt;
    const void* nul = std::memchr(bytes, 0, size);
    std::optional<std::string> result;
    try {
        // Running out of memory is caught so that the block is still unlocked below; the caller
        // then gets nothing.
        result.emplace(bytes, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - bytes) : size);
    } catch (const std::bad_alloc&) {
    }
    GlobalUnlock(block);
    return result;
}

bool ClipboardGuard::setText(UINT format, std::string_view text) const
{
    // The limit itself is refused, since the block needs one byte more for the NUL.
    if (!m_open || text.size() >= kMaxGlobalBytes)
        return false;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    auto* bytes = static_cast<char*>(GlobalLock(block));
    if (!bytes)
        return false;
    if (!text.empty())
        std::memcpy(bytes, text.data(), text.size()); // the block is zeroed: the NUL is there
    GlobalUnlock(block);
    if (SetClipboardData(format, block))
        return true;
    // A refused block still belongs to the caller, so it is freed here; an accepted one must not
    // be.
    GlobalFree(block);
    return false;
}
