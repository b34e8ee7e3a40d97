#include "platform/ui/Window.h"

#include "platform/base/LastError.h"
#include "platform/ui/ThreadQueue.h"
#include "platform/ui/WindowRecord.h"

#include <mutex>
#include <new>
#include <unordered_map>

namespace {

class WindowTable {
public:
    bool add(HWND window, std::shared_ptr<WindowRecord> record)
    {
        std::scoped_lock lock(m_mutex);
        return m_windows.emplace(window, std::move(record)).second;
    }
    void remove(HWND window)
    {
        std::scoped_lock lock(m_mutex);
        m_windows.erase(window);
    }
    std::shared_ptr<WindowRecord> find(HWND window)
    {
        std::scoped_lock lock(m_mutex);
        auto it = m_windows.find(window);
        return it == m_windows.end() ? nullptr : it->second;
    }

private:
    std::mutex m_mutex; // guards m_windows
    std::unordered_map<HWND, std::shared_ptr<WindowRecord>> m_windows;
};

WindowTable& windows()
{
    static WindowTable table;
    return table;
}

} // namespace

HWND createWindow(int width, int height, WindowProc proc)
{
    HWND window = createFramebufferWindow(width, height);
    if (!window)
        return nullptr;
    try {
        auto record = std::make_shared<WindowRecord>(WindowRecord { std::move(proc), ThreadQueue::current() });
        if (windows().add(window, std::move(record)))
            return window;
    } catch (const std::bad_alloc&) {
    }
    destroyFramebufferWindow(window);
    return nullptr;
}

BOOL DestroyWindow(HWND window)
{
    windows().remove(window);
    if (destroyFramebufferWindow(window))
        return TRUE;
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
}

std::shared_ptr<WindowRecord> findWindowRecord(HWND window)
{
    auto record = window ? windows().find(window) : nullptr;
    if (!record)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return record;
}

LRESULT runWindowProc(const MSG& msg)
{
    auto record = windows().find(msg.hwnd);
    if (!record || !record->proc)
        return 0;
    return record->proc(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}
