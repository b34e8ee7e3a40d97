#include "platform/ui/ChildWindow.h"

#include "platform/base/LastError.h"
#include "platform/base/Registry.h"
#include "platform/gdi/FramebufferWindow.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRecord.h"

#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace {

// Where a window stands. Keyed by handle, an entry belongs to the window
// whose record it names: a handle that a later window reuses finds a stale
// entry and starts afresh.
struct Placement {
    std::weak_ptr<WindowRecord> record;
    HWND parent = nullptr;
    std::weak_ptr<WindowRecord> parentRecord;
    int x = 0;
    int y = 0;
    bool shown = true;
};

// Deeper than any window tree the controls make; a chain longer than this is taken as broken.
constexpr int kMaxDepth = 64;

class PlacementTable {
public:
    void add(HWND window, const Placement& placement)
    {
        std::scoped_lock lock(m_mutex);
        std::erase_if(m_placements, [](const auto& entry) { return entry.second.record.expired(); });
        m_placements[window] = placement;
    }

    // The placement of a live window (a top-level one when it has none yet); none when it is not live.
    std::optional<Placement> find(HWND window)
    {
        const auto record = findWindowRecord(window);
        if (!record)
            return std::nullopt;
        std::scoped_lock lock(m_mutex);
        Placement& placement = entryFor(window, record);
        return placement;
    }

    // Changes the live window's placement through change; false when it is not live.
    template<typename Change>
    bool update(HWND window, Change change)
    {
        const auto record = findWindowRecord(window);
        if (!record)
            return false;
        std::scoped_lock lock(m_mutex);
        change(entryFor(window, record));
        return true;
    }

private:
    Placement& entryFor(HWND window, const std::shared_ptr<WindowRecord>& record)
    {
        Placement& placement = m_placements[window];
        if (placement.record.lock() != record) {
            placement = Placement();
            placement.record = record;
        }
        return placement;
    }

    std::mutex m_mutex; // guards m_placements
    std::unordered_map<HWND, Placement> m_placements;
};

PlacementTable& placements()
{
    static PlacementTable table;
    return table;
}

// The parent of a placement while it is the window that the placement was made under.
std::optional<Placement> liveParent(const Placement& child)
{
    if (!child.parent)
        return std::nullopt;
    const auto record = findWindowRecord(child.parent);
    if (!record || record != child.parentRecord.lock())
        return std::nullopt;
    return placements().find(child.parent);
}

} // namespace

HWND CreateWindowExA(DWORD, LPCSTR className, LPCSTR, DWORD style, int x, int y, int width, int height, HWND parent,
    HMENU, HINSTANCE, LPVOID)
{
    if (!className || !*className || width <= 0 || height <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::shared_ptr<WindowRecord> parentRecord;
    if (style & WS_CHILD) {
        parentRecord = findWindowRecord(parent);
        if (!parentRecord) {
            SetLastError(ERROR_TLW_WITH_WSCHILD);
            return nullptr;
        }
    }
    HWND window = createWindow(width, height, {});
    if (!window) {
        // A size that no framebuffer may have.
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Placement placement;
    placement.record = findWindowRecord(window);
    if (parentRecord) {
        placement.parent = parent;
        placement.parentRecord = parentRecord;
        placement.x = x;
        placement.y = y;
    }
    placement.shown = (style & WS_VISIBLE) != 0;
    placements().add(window, placement);
    return window;
}

BOOL ShowWindow(HWND window, int command)
{
    bool wasShown = false;
    placements().update(window, [&](Placement& placement) {
        wasShown = placement.shown;
        placement.shown = command != SW_HIDE;
    });
    return wasShown ? TRUE : FALSE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL)
{
    if (width <= 0 || height <= 0 || !findWindowRecord(window) || !resizeFramebufferWindow(window, width, height))
        return FALSE;
    const bool moved = placements().update(window, [&](Placement& placement) {
        placement.x = x;
        placement.y = y;
    });
    return moved ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window)
{
    std::optional<Placement> placement = placements().find(window);
    for (int depth = 0; placement && depth < kMaxDepth; ++depth) {
        if (!placement->shown)
            return FALSE;
        if (!placement->parent)
            return TRUE;
        placement = liveParent(*placement);
    }
    return FALSE;
}

BOOL GetWindowRect(HWND window, RECT* rect)
{
    RECT client {};
    std::optional<Placement> placement = placements().find(window);
    if (!rect || !placement || !GetClientRect(window, &client))
        return FALSE;
    LONG left = 0;
    LONG top = 0;
    for (int depth = 0; placement; ++depth) {
        if (depth == kMaxDepth)
            return FALSE;
        left += placement->x;
        top += placement->y;
        if (!placement->parent)
            break;
        placement = liveParent(*placement);
        if (!placement)
            return FALSE;
    }
    *rect = RECT { left, top, left + client.right, top + client.bottom };
    return TRUE;
}
