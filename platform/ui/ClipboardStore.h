#pragma once

// The clipboard: one store for the process, open to one window of one thread
// at a time, holding a global memory block for each format put on it
// (CF_TEXT and the formats of RegisterClipboardFormatA). It lives in the
// process; the Qt back end mirrors it to the desktop clipboard and back. Any
// thread, locked inside.

#include "platform/ui/GlobalMemory.h"

#include <cstdint>
#include <functional>
#include <vector>

constexpr UINT CF_TEXT = 1;

// Opens the clipboard for owner on the calling thread; fails while another
// window or thread has it open. Opening it again for the same owner on the
// same thread succeeds, and one CloseClipboard closes it all the same.
BOOL OpenClipboard(HWND owner);
// Only the thread that opened the clipboard closes it.
BOOL CloseClipboard();
// Frees every block on the clipboard; it must be open on this thread.
BOOL EmptyClipboard();
// Puts data on the clipboard open on this thread under format (CF_TEXT or a
// registered format), freeing what the format held; from then on the
// clipboard owns data. Returns data; null on failure, and the caller keeps
// data.
HGLOBAL SetClipboardData(UINT format, HGLOBAL data);
// The block of format on the clipboard open on this thread, or null. The
// clipboard owns it: lock and read it while the clipboard is open, never free it.
HGLOBAL GetClipboardData(UINT format);
// Whether the clipboard holds format; it need not be open.
BOOL IsClipboardFormatAvailable(UINT format);

// Copies of the blocks the clipboard holds, by ascending format; it need not be open.
struct ClipboardBlock {
    UINT format;
    std::vector<std::uint8_t> bytes;
};
std::vector<ClipboardBlock> clipboardContents();

// Called, on the closing thread and outside the clipboard's lock, whenever
// CloseClipboard closes a clipboard that was emptied or given data while it
// was open; it may run on any thread, also just after it was replaced.
// Returns the previous hook.
using ClipboardChangeHook = std::function<void()>;
ClipboardChangeHook setClipboardChangeHook(ClipboardChangeHook hook);
