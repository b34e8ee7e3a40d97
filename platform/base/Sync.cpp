#include "platform/base/Sync.h"

namespace {

class Event final : public KernelObject {
public:
    Event(bool manualReset, bool initialState)
        : m_manualReset(manualReset)
        , m_signalled(initialState)
    {
    }

    void set()
    {
        {
            std::scoped_lock lock(m_mutex);
            m_signalled = true;
        }
        if (m_manualReset)
            m_cv.notify_all();
        else
            m_cv.notify_one();
    }

    void reset()
    {
        std::scoped_lock lock(m_mutex);
        m_signalled = false;
    }

    DWORD wait(DWORD milliseconds) override
    {
        std::unique_lock lock(m_mutex);
        auto ready = [this] { return m_signalled; };
        if (milliseconds == INFINITE) {
            m_cv.wait(lock, ready);
        } else if (!m_cv.wait_for(lock, std::chrono::milliseconds(milliseconds), ready)) {
            return WAIT_TIMEOUT;
        }
        if (!m_manualReset)
            m_signalled = false;
        return WAIT_OBJECT_0;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    const bool m_manualReset;
    bool m_signalled;
};

} // namespace

void InitializeCriticalSection(CRITICAL_SECTION*) { }

void EnterCriticalSection(CRITICAL_SECTION* section) { section->lock(); }

void LeaveCriticalSection(CRITICAL_SECTION* section) { section->unlock(); }

BOOL TryEnterCriticalSection(CRITICAL_SECTION* section) { return section->try_lock() ? TRUE : FALSE; }

void DeleteCriticalSection(CRITICAL_SECTION*) { }

HANDLE CreateEventA(void*, BOOL manualReset, BOOL initialState, const char*)
{
    return new Event(manualReset != FALSE, initialState != FALSE);
}

BOOL SetEvent(HANDLE event)
{
    auto* e = dynamic_cast<Event*>(event);
    if (!e)
        return FALSE;
    e->set();
    return TRUE;
}

BOOL ResetEvent(HANDLE event)
{
    auto* e = dynamic_cast<Event*>(event);
    if (!e)
        return FALSE;
    e->reset();
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds)
{
    return object ? object->wait(milliseconds) : WAIT_FAILED;
}

BOOL CloseHandle(HANDLE object)
{
    if (!object)
        return FALSE;
    delete object;
    return TRUE;
}
