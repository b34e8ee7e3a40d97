#include "platform/base/Thread.h"

#include <memory>
#include <new>
#include <system_error>
#include <thread>

namespace {

// Whether the thread's function has returned; shared with the thread, which
// may still be finishing after it said so.
struct ThreadEnd {
    std::mutex mutex;
    std::condition_variable cv;
    bool ended = false; // guarded by mutex
};

class Thread final : public KernelObject {
public:
    Thread(ThreadStart start, void* argument)
        : m_end(std::make_shared<ThreadEnd>())
        , m_thread([end = m_end, start, argument] {
            start(argument);
            std::scoped_lock lock(end->mutex);
            end->ended = true;
            end->cv.notify_all();
        })
    {
    }

    ~Thread() override
    {
        // Joining itself would never end: a thread that closes its own handle
        // is let go, and its end record outlives this object.
        if (m_thread.get_id() == std::this_thread::get_id())
            m_thread.detach();
        else
            m_thread.join();
    }

    DWORD wait(DWORD milliseconds) override
    {
        std::unique_lock lock(m_end->mutex);
        auto ended = [this] { return m_end->ended; };
        if (milliseconds == INFINITE)
            m_end->cv.wait(lock, ended);
        else if (!m_end->cv.wait_for(lock, std::chrono::milliseconds(milliseconds), ended))
            return WAIT_TIMEOUT;
        return WAIT_OBJECT_0;
    }

private:
    std::shared_ptr<ThreadEnd> m_end;
    std::thread m_thread;
};

} // namespace

HANDLE beginThread(ThreadStart start, void* argument)
{
    if (!start)
        return nullptr;
    try {
        return new Thread(start, argument);
    } catch (const std::bad_alloc&) {
        return nullptr;
    } catch (const std::system_error&) {
        return nullptr;
    }
}
