#include "platform/ui/ThreadQueue.h"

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
    std::unique_lock lock(senderQueue.m_mutex);
    while (!sent->done) {
        if (senderQueue.m_sent.empty()) {
            senderQueue.m_changed.wait(lock);
            continue;
        }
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
    sent.sender->m_changed.notify_all();
}

bool ThreadQueue::peek(MSG* msg, HWND window, UINT first, UINT last, bool remove)
{
    std::scoped_lock lock(m_mutex);
    for (auto it = m_posted.begin(); it != m_posted.end(); ++it) {
        if (!matches(*it, window, first, last))
            continue;
        if (msg)
            *msg = *it;
        if (remove)
            m_posted.erase(it);
        return true;
    }
    return false;
}

MessageWakeHook ThreadQueue::setWakeHook(MessageWakeHook hook)
{
    auto next = hook ? std::make_shared<const MessageWakeHook>(std::move(hook)) : nullptr;
    std::scoped_lock lock(m_mutex);
    auto previous = std::exchange(m_wake, std::move(next));
    return previous ? *previous : MessageWakeHook();
}

void ThreadQueue::wake()
{
    std::shared_ptr<const MessageWakeHook> hook;
    {
        std::scoped_lock lock(m_mutex);
        hook = m_wake;
    }
    if (hook)
        (*hook)();
}

void ThreadQueue::close()
{
    std::deque<std::shared_ptr<Sent>> waiting;
    {
        std::scoped_lock lock(m_mutex);
        m_closed = true;
        m_posted.clear();
        waiting.swap(m_sent);
        m_wake.reset();
    }
    for (auto& sent : waiting)
        complete(*sent, 0);
}
