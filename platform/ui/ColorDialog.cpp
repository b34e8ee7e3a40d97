/*
 * Translates between the CHOOSECOLORA structure and the installed runner, which does the actual
 * asking.
 */
#include "platform/ui/ColorDialog.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <utility>

namespace {

struct RunnerSlot {
    std::mutex mutex;
    ColorDialogRunner runner; // guarded by mutex
};

RunnerSlot& runnerSlot()
{
    static RunnerSlot slot;
    return slot;
}

} // namespace

BOOL ChooseColorA(CHOOSECOLORA* dialog)
{
    if (!dialog)
        return FALSE;
    // The runner is copied under the lock and called without it, so a dialog that stays up long
    // does not block setColorDialogRunner.
    ColorDialogRunner runner;
    {
        std::scoped_lock lock(runnerSlot().mutex);
        runner = runnerSlot().runner;
    }
    if (!runner)
        return FALSE;
    try {
        ColorDialogRequest request { dialog->hwndOwner, (dialog->Flags & CC_RGBINIT) ? dialog->rgbResult : 0, {} };
        if (dialog->lpCustColors)
            std::copy_n(dialog->lpCustColors, request.custom.size(), request.custom.begin());
        const std::optional<ColorDialogAnswer> answer = runner(request);
        // Cancelling leaves the caller's structure and custom colours untouched, as the runner
        // worked on copies.
        if (!answer)
            return FALSE;
        // Keeps the three colour bytes and clears the top one: 0xFF102030 becomes 0x00102030.
        dialog->rgbResult = answer->colour & 0x00FFFFFFu;
        if (dialog->lpCustColors)
            std::copy(answer->custom.begin(), answer->custom.end(), dialog->lpCustColors);
        return TRUE;
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
}

ColorDialogRunner setColorDialogRunner(ColorDialogRunner runner)
{
    std::scoped_lock lock(runnerSlot().mutex);
    std::swap(runner, runnerSlot().runner);
    return runner;
}
