/*
 * Keeps one process-wide record of the loaded cursors, the cursor that is set and the pointer
 * position. The Win32-style functions check their arguments and pass on to a single CursorState,
 * whose public methods each take its mutex once. Handles are not pointers to anything: they are
 * positions in the list of loaded cursors, counted from 1, so they must not be dereferenced.
 */
#include "platform/ui/CursorState.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

namespace {

bool isStandardCursor(WORD id)
{
    // The IDC_ names are numbers carried in a pointer, so the pointer values are compared, not
    // strings.
    for (LPCSTR name : { IDC_ARROW, IDC_IBEAM, IDC_WAIT, IDC_CROSS, IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZEWE,
             IDC_SIZENS, IDC_SIZEALL })
        if (reinterpret_cast<std::uintptr_t>(name) == id)
            return true;
    return false;
}

// The cursors loaded so far (handle n is entry n - 1), the cursor set and
// the pointer position. Any thread, locked inside.
class CursorState {
public:
    HCURSOR load(HINSTANCE module, WORD id)
    {
        std::scoped_lock lock(m_mutex);
        // Entries are only ever appended, so a handle once given keeps naming the same cursor, and
        // a repeated load finds its first entry.
        auto it = std::find_if(m_loaded.begin(), m_loaded.end(),
            [&](const CursorResource& c) { return c.module == module && c.id == id; });
        if (it == m_loaded.end())
            it = m_loaded.insert(m_loaded.end(), CursorResource { module, id });
        return handleOf(static_cast<std::size_t>(it - m_loaded.begin()));
    }

    std::optional<CursorResource> find(HCURSOR cursor) const
    {
        std::scoped_lock lock(m_mutex);
        return entryOf(cursor);
    }

    // An empty result means an unknown handle, while a null inside the optional means that no
    // cursor was set before. SetCursor folds both into null.
    std::optional<HCURSOR> set(HCURSOR cursor)
    {
        std::scoped_lock lock(m_mutex);
        if (cursor && !entryOf(cursor))
            return std::nullopt;
        HCURSOR previous = m_current;
        m_current = cursor;
        return previous;
    }

    HCURSOR current() const
    {
        std::scoped_lock lock(m_mutex);
        return m_current;
    }

    POINT position() const
    {
        std::scoped_lock lock(m_mutex);
        return m_position;
    }

    void moveTo(POINT p)
    {
        std::scoped_lock lock(m_mutex);
        m_position = p;
    }

private:
    // The offset of one keeps null free to mean no cursor.
    static HCURSOR handleOf(std::size_t index) { return reinterpret_cast<HCURSOR>(index + 1); }

    // Takes no lock itself; the callers hold m_mutex, which is not recursive.
    std::optional<CursorResource> entryOf(HCURSOR cursor) const
    {
        const auto n = reinterpret_cast<std::uintptr_t>(cursor);
        // With three cursors loaded, handles 1 to 3 are known, and 0 and 4 are not.
        if (n == 0 || n > m_loaded.size())
            return std::nullopt;
        return m_loaded[n - 1];
    }

    mutable std::mutex m_mutex;
    std::vector<CursorResource> m_loaded; // the fields are guarded by m_mutex
    HCURSOR m_current = nullptr;
    POINT m_position { 0, 0 };
};

CursorState& cursorState()
{
    static CursorState state;
    return state;
}

} // namespace

HCURSOR LoadCursorA(HINSTANCE module, LPCSTR name)
{
    if (!IS_INTRESOURCE(name))
        return nullptr;
    const auto id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
    // A module's number is not looked up here, so a handle can name a resource that does not
    // exist; cursorImage then finds no image for it.
    if (id == 0 || (!module && !isStandardCursor(id)))
        return nullptr;
    return cursorState().load(module, id);
}

HCURSOR SetCursor(HCURSOR cursor)
{
    return cursorState().set(cursor).value_or(nullptr);
}

HCURSOR GetCursor()
{
    return cursorState().current();
}

BOOL GetCursorPos(POINT* point)
{
    if (!point)
        return FALSE;
    *point = cursorState().position();
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    // The position is stored as given, with no clamping to a screen.
    cursorState().moveTo(POINT { x, y });
    return TRUE;
}

std::optional<CursorResource> cursorResource(HCURSOR cursor)
{
    return cursorState().find(cursor);
}
