/*
 * Checks the menu and owner, asks the installed tracker for a command, and returns or posts the
 * choice. One mutex guards the process-wide tracker.
 */
#include "platform/ui/PopupMenuTracker.h"

#include "platform/ui/MessageQueue.h"
#include "platform/ui/Window.h"

#include <mutex>
#include <utility>

namespace {

// The installed tracker. Any thread, locked inside; it is called outside the lock.
struct TrackerSlot {
    std::mutex mutex;
    PopupMenuTracker tracker; // guarded by mutex
};

TrackerSlot& slot()
{
    static TrackerSlot instance;
    return instance;
}

} // namespace

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const TPMPARAMS*)
{
    const bool returnCommand = (flags & TPM_RETURNCMD) != 0;
    // The owner matters only when the command is to be posted to it.
    if (!IsMenu(menu) || (!returnCommand && !IsWindow(owner)))
        return 0;
    PopupMenuTracker tracker;
    {
        // Copied out under the lock and called after it, so a tracker may run long or install
        // another without deadlock.
        std::scoped_lock lock(slot().mutex);
        tracker = slot().tracker;
    }
    const UINT chosen = tracker ? tracker(menu, flags, x, y, owner) : 0;
    if (returnCommand)
        return static_cast<BOOL>(chosen);
    if (chosen)
        PostMessageA(owner, WM_COMMAND, chosen, 0);
    return TRUE;
}

PopupMenuTracker setPopupMenuTracker(PopupMenuTracker tracker)
{
    std::scoped_lock lock(slot().mutex);
    std::swap(tracker, slot().tracker);
    return tracker;
}
