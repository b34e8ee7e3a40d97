#pragma once

// The message queue of one thread, internal to the layer: what is posted to
// the thread, what other threads send it and wait on, and its timers. Made
// on the thread's first use and closed when it ends. Any thread, locked inside.

#include "platform/ui/MessageQueue.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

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
    // The oldest posted message that matches, taken off the queue when
    // remove; messages of windows that are gone are dropped on the way.
    bool peek(MSG* msg, HWND window, UINT first, UINT last, bool remove);
    // Returns once no call of the hook it replaces is running (never call
    // it from inside a hook).
    MessageWakeHook setWakeHook(MessageWakeHook hook);
    // Drops what is posted and lets every waiting sender go with 0.
    void close();

    // Adds or replaces a timer; a thread timer (no window) without an id of
    // its own gets a new one. Returns the id, 0 when closed.
    UINT_PTR setTimer(HWND window, UINT_PTR id, DWORD period, LPARAM proc);
    bool killTimer(HWND window, UINT_PTR id);
    // WM_TIMER of the first due timer that matches; with remove it is due
    // again a period from now.
    bool takeTimer(MSG* msg, HWND window, UINT first, UINT last, bool remove, DWORD now);
    // Milliseconds until the next timer is due, INFINITE without timers.
    DWORD timeToNextTimer(DWORD now);
    // Drops what is posted to window and its timers.
    void forgetWindow(HWND window);

    // Wakes the queue's thread (its wait and its hook) for something that
    // changed elsewhere.
    void kick();
    // On this queue's thread: waits at most ms (INFINITE: no limit) for
    // something to arrive or a kick since the last wait.
    void wait(DWORD ms);

private:
    struct Sent;
    struct Timer {
        HWND window;
        UINT_PTR id;
        DWORD period;
        DWORD due; // tick count
        LPARAM proc;
    };

    void wake();
    // Gives a sender its result under the sender's queue lock.
    static void complete(Sent& sent, LRESULT result);
    bool takeSent(std::shared_ptr<Sent>* sent);

    std::mutex m_mutex; // guards everything below, and the done flags of what this thread sends
    std::condition_variable m_changed; // a message was sent here, or one sent from here is done
    std::deque<MSG> m_posted;
    std::deque<std::shared_ptr<Sent>> m_sent;
    std::shared_ptr<const MessageWakeHook> m_wake;
    std::condition_variable m_wakeDone; // the last running call of a hook returned
    int m_wakeCalls = 0; // calls of a hook running on any thread
    std::vector<Timer> m_timers;
    UINT_PTR m_lastThreadTimer = 0;
    bool m_kicked = false; // something arrived or changed since the last wait
    bool m_closed = false;
};

// The result of running a message through its window's procedure (0 when
// the window is gone or has none). Defined with the window table.
LRESULT runWindowProc(const MSG& msg);
