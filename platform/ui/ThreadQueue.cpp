/*
 * Carries messages between threads: posted ones wait until the owner peeks them, sent ones block
 * the sender until the owner has run them, and timers become WM_TIMER only when asked for. A
 * sender waits on its own queue's mutex and condition, not the receiver's, and no path here holds
 * two queues' locks at once. Window procedures and wake hooks run with the queue unlocked.
 * Posting, sending, setting a timer and kicking notify m_changed and then call the wake hook.
 */
#include "platform/ui/ThreadQueue.h"

#include "platform/base/Clock.h"
#include "platform/base/Sync.h"
#include "platform/ui/Window.h"

#include <algorithm>

#include <utility>

struct ThreadQueue::Sent {
    MSG msg;
    ThreadQueue* sender; // the waiting thread's queue, alive while it waits
    LRESULT result = 0;
    bool done = false; // guarded by the sender's m_mutex
};

namespace {

// Closes the thread's queue when the thread ends.
struct QueueHolder {
    // Other threads may still hold the queue after its thread ends; closing it makes their posts
    // fail and their sends return 0.
    std::shared_ptr<ThreadQueue> queue;
    ~QueueHolder()
    {
        if (queue)
            queue->close();
    }
};

bool matches(const MSG& m, HWND window, UINT first, UINT last)
{
    if (window && m.hwnd != window)
        return false;
    return (first == 0 && last == 0) || (m.message >= first && m.message <= last);
}

} // namespace

std::shared_ptr<ThreadQueue> ThreadQueue::current()
{
    thread_local QueueHolder holder;
    if (!holder.queue)
        holder.queue = std::make_shared<ThreadQueue>();
    return holder.queue;
}

ThreadQueue::~ThreadQueue() { close(); }

bool ThreadQueue::post(const MSG& msg)
{
    {
        std::scoped_lock lock(m_mutex);
        if (m_closed)
            return false;
        m_posted.push_back(msg);
        // wait() does not look at m_posted, so this flag is what keeps a post made before the wait
        // from being slept through.
        m_kicked = true;
        m_changed.notify_all();
    }
    wake();
    return true;
}

LRESULT ThreadQueue::send(const MSG& msg, ThreadQueue& senderQueue)
{
    auto sent = std::make_shared<Sent>(Sent { msg, &senderQueue });
    {
        std::scoped_lock lock(m_mutex);
        if (m_closed)
            return 0;
        m_sent.push_back(sent);
        m_changed.notify_all();
    }
    wake();
    // complete() sets done under this same lock, so the result cannot slip in between the test and
    // the wait.
    std::unique_lock lock(senderQueue.m_mutex);
    while (!sent->done) {
        if (senderQueue.m_sent.empty()) {
            senderQueue.m_changed.wait(lock);
            continue;
        }
        // runSent() takes this mutex itself, and the procedures it runs may send in turn. Running
        // them here is what lets two threads that send to each other both finish.
        lock.unlock();
        senderQueue.runSent();
        lock.lock();
    }
    return sent->result;
}

bool ThreadQueue::takeSent(std::shared_ptr<Sent>* sent)
{
    std::scoped_lock lock(m_mutex);
    if (m_sent.empty())
        return false;
    *sent = std::move(m_sent.front());
    m_sent.pop_front();
    return true;
}

void ThreadQueue::runSent()
{
    std::shared_ptr<Sent> sent;
    while (takeSent(&sent))
        complete(*sent, runWindowProc(sent->msg));
}

void ThreadQueue::complete(Sent& sent, LRESULT result)
{
    std::scoped_lock lock(sent.sender->m_mutex);
    sent.result = result;
    sent.done = true;
    // Notified under the lock, so the sender cannot see done and leave with its queue while the
    // condition is still in use.
    sent.sender->m_changed.notify_all();
}

bool ThreadQueue::peek(MSG* msg, HWND window, UINT first, UINT last, bool remove)
{
    std::scoped_lock lock(m_mutex);
    for (auto it = m_posted.begin(); it != m_posted.end();) {
        // A message posted as its window went, after the window's messages were dropped.
        if (it->hwnd && !IsWindow(it->hwnd)) {
            it = m_posted.erase(it);
            continue;
        }
        if (!matches(*it, window, first, last)) {
            ++it;
            continue;
        }
        if (msg)
            *msg = *it;
        if (remove)
            m_posted.erase(it);
        return true;
    }
    return false;
}

UINT_PTR ThreadQueue::setTimer(HWND window, UINT_PTR id, DWORD period, LPARAM proc)
{
    {
        std::scoped_lock lock(m_mutex);
        if (m_closed)
            return 0;
        auto it = std::find_if(m_timers.begin(), m_timers.end(),
            [&](const Timer& t) { return t.window == window && t.id == id && (window || id != 0); });
        // A thread timer whose id is unknown gets the next counter value: id 7 without a window
        // comes back as 1 on the first call, and passing 1 later replaces that timer.
        if (!window && it == m_timers.end())
            id = ++m_lastThreadTimer;
        const DWORD due = GetTickCount() + period;
        if (it != m_timers.end())
            *it = Timer { window, id, period, due, proc };
        else
            m_timers.push_back(Timer { window, id, period, due, proc });
        m_kicked = true;
        m_changed.notify_all();
    }
    // A loop that waits elsewhere learns when to come back.
    wake();
    return id;
}

bool ThreadQueue::killTimer(HWND window, UINT_PTR id)
{
    std::scoped_lock lock(m_mutex);
    return std::erase_if(m_timers, [&](const Timer& t) { return t.window == window && t.id == id; }) > 0;
}

bool ThreadQueue::takeTimer(MSG* msg, HWND window, UINT first, UINT last, bool remove, DWORD now)
{
    std::scoped_lock lock(m_mutex);
    for (Timer& t : m_timers) {
        const MSG m { t.window, WM_TIMER, t.id, t.proc };
        // Wrapping tick counts: due when now has reached it.
        if (static_cast<std::int32_t>(now - t.due) < 0 || !matches(m, window, first, last))
            continue;
        if (msg)
            *msg = m;
        // Counted from now and not from the old due time, so missed periods are not made up:
        // period 100, due at 1000 and taken at 1350 gives 1450.
        if (remove)
            t.due = now + t.period;
        return true;
    }
    return false;
}

DWORD ThreadQueue::timeToNextTimer(DWORD now)
{
    std::scoped_lock lock(m_mutex);
    DWORD next = INFINITE;
    for (const Timer& t : m_timers) {
        // The signed difference survives the wrap: due 0x10 seen at 0xFFFFFFF0 leaves 32 ms.
        // Periods have to stay below 2^31 ms for this.
        const auto left = static_cast<std::int32_t>(t.due - now);
        next = std::min(next, left <= 0 ? 0 : static_cast<DWORD>(left));
    }
    return next;
}

void ThreadQueue::forgetWindow(HWND window)
{
    std::scoped_lock lock(m_mutex);
    std::erase_if(m_posted, [&](const MSG& m) { return m.hwnd == window; });
    std::erase_if(m_timers, [&](const Timer& t) { return t.window == window; });
}

void ThreadQueue::kick()
{
    {
        std::scoped_lock lock(m_mutex);
        m_kicked = true;
        m_changed.notify_all();
    }
    wake();
}

void ThreadQueue::wait(DWORD ms)
{
    std::unique_lock lock(m_mutex);
    const auto ready = [&] { return m_kicked || !m_sent.empty() || m_closed; };
    if (ms == INFINITE)
        m_changed.wait(lock, ready);
    else
        m_changed.wait_for(lock, std::chrono::milliseconds(ms), ready);
    // One wait uses up every kick so far, so the caller has to look through the whole queue before
    // it waits again.
    m_kicked = false;
}

MessageWakeHook ThreadQueue::setWakeHook(MessageWakeHook hook)
{
    auto next = hook ? std::make_shared<const MessageWakeHook>(std::move(hook)) : nullptr;
    std::unique_lock lock(m_mutex);
    auto previous = std::exchange(m_wake, std::move(next));
    // The caller may free what the old hook uses as soon as this returns.
    m_wakeDone.wait(lock, [&] { return m_wakeCalls == 0; });
    return previous ? *previous : MessageWakeHook();
}

void ThreadQueue::wake()
{
    std::shared_ptr<const MessageWakeHook> hook;
    {
        std::scoped_lock lock(m_mutex);
        hook = m_wake;
        if (!hook)
            return;
        // Counted under the lock that reads the hook, so setWakeHook() either sees this call and
        // waits for it or has already put the new hook in place.
        ++m_wakeCalls;
    }
    (*hook)();
    std::scoped_lock lock(m_mutex);
    if (--m_wakeCalls == 0)
        m_wakeDone.notify_all();
}

void ThreadQueue::close()
{
    std::deque<std::shared_ptr<Sent>> waiting;
    {
        std::scoped_lock lock(m_mutex);
        m_closed = true;
        m_posted.clear();
        m_timers.clear();
        // Taken out in the step that sets m_closed, so a send is either answered below or refused.
        // complete() locks the senders' queues, so it runs after this lock is released.
        waiting.swap(m_sent);
        m_wake.reset();
    }
    for (auto& sent : waiting)
        complete(*sent, 0);
}
