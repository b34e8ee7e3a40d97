#pragma once

// The message queue of one thread, internal to the layer: what is posted to
// the thread, and what other threads send it and wait on. Made on the
// thread's first use and closed when it ends. Any thread, locked inside.

#include "platform/ui/MessageQueue.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

class ThreadQueue {
public:
    // The calling thread's queue, made on first use.
    static std::shared_ptr<ThreadQueue> current();

    ~ThreadQueue();

    // False once the queue is closed.
    bool post(const MSG& msg);
    // From the calling thread, whose queue is senderQueue (not this one):
    // waits until this queue's thread has run the message, running meanwhile
    // what is sent to the caller. 0 when this queue is or becomes closed.
    LRESULT send(const MSG& msg, ThreadQueue& senderQueue);
    // On this queue's thread: runs every message sent to it so far.
    void runSent();
    // The oldest posted message that matches, taken off the queue when remove.
    bool peek(MSG* msg, HWND window, UINT first, UINT last, bool remove);
    MessageWakeHook setWakeHook(MessageWakeHook hook);
    // Drops what is posted and lets every waiting sender go with 0.
    void close();

private:
    struct Sent;

    void wake();
    // Gives a sender its result under the sender's queue lock.
    static void complete(Sent& sent, LRESULT result);
    bool takeSent(std::shared_ptr<Sent>* sent);

    std::mutex m_mutex; // guards everything below, and the done flags of what this thread sends
    std::condition_variable m_changed; // a message was sent here, or one sent from here is done
    std::deque<MSG> m_posted;
    std::deque<std::shared_ptr<Sent>> m_sent;
    std::shared_ptr<const MessageWakeHook> m_wake;
    bool m_closed = false;
};

// The result of running a message through its window's procedure (0 when
// the window is gone or has none). Defined with the window table.
LRESULT runWindowProc(const MSG& msg);
