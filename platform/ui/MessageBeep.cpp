/*
 * Keeps beep types in one process-wide list behind one mutex; taking swaps in an empty list under
 * that lock, so no beep is lost or returned twice.
 */
#include "platform/ui/MessageBeep.h"

#include <mutex>
#include <utility>

namespace {

std::mutex& beepLock()
{
    static std::mutex lock;
    return lock;
}

std::vector<UINT>& beeps()
{
    static std::vector<UINT> list;
    return list;
}

} // namespace

BOOL MessageBeep(UINT type)
{
    std::scoped_lock hold(beepLock());
    beeps().push_back(type);
    return TRUE;
}

std::vector<UINT> takeMessageBeeps()
{
    std::scoped_lock hold(beepLock());
    return std::exchange(beeps(), {});
}
