/*
 * Works out tab order and control groups from the order in which a window's children were made.
 * childrenInMadeOrder copies the handles under the tree lock, and the other functions then read
 * styles from that copy with the lock released.
 */
#include "platform/ui/DialogNavigation.h"

#include "platform/ui/WindowPlacement.h"
#include "platform/ui/WindowRecord.h"

#include <algorithm>

namespace {

DWORD styleOf(HWND window) { return static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE)); }

bool isTabStop(HWND window)
{
    return (styleOf(window) & WS_TABSTOP) && IsWindowVisible(window) && IsWindowEnabled(window);
}

} // namespace

std::vector<HWND> childrenInMadeOrder(HWND parent)
{
    std::scoped_lock lock(windowTreeLock());
    const WindowRecord* r = recordLocked(parent);
    if (!r)
        return {};
    // The record keeps them front to back, the last made in front.
    return std::vector<HWND>(r->children.rbegin(), r->children.rend());
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    std::vector<HWND> order = childrenInMadeOrder(dialog);
    if (previous)
        std::reverse(order.begin(), order.end());
    const auto at = std::find(order.begin(), order.end(), control);
    // An unknown control starts at the last index, so the first step wraps to index 0. With three
    // children and control at index 2, the steps try 0, 1 and then 2, the control itself. Without
    // children the loop never runs.
    const std::size_t start = at == order.end() ? order.size() - 1 : static_cast<std::size_t>(at - order.begin());
    for (std::size_t step = 1; step <= order.size(); ++step) {
        HWND candidate = order[(start + step) % order.size()];
        if (isTabStop(candidate))
            return candidate;
    }
    return nullptr;
}

std::vector<HWND> dialogGroupOf(HWND dialog, HWND control)
{
    const std::vector<HWND> order = childrenInMadeOrder(dialog);
    const auto at = std::find(order.begin(), order.end(), control);
    if (at == order.end())
        return {};
    // Goes back to the nearest WS_GROUP control, control itself included, or to the first child
    // when none has the style.
    auto first = at;
    while (first != order.begin() && !(styleOf(*first) & WS_GROUP))
        --first;
    auto last = at + 1;
    while (last != order.end() && !(styleOf(*last) & WS_GROUP))
        ++last;
    return std::vector<HWND>(first, last);
}
