#include "platform/ui/PopupMenuTracker.h"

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
    if (!(flags & TPM_RETURNCMD) || !IsMenu(menu))
        return 0;
    PopupMenuTracker tracker;
    {
        std::scoped_lock lock(slot().mutex);
        tracker = slot().tracker;
    }
    return tracker ? static_cast<BOOL>(tracker(menu, flags, x, y, owner)) : 0;
}

PopupMenuTracker setPopupMenuTracker(PopupMenuTracker tracker)
{
    std::scoped_lock lock(slot().mutex);
    std::swap(tracker, slot().tracker);
    return tracker;
}
