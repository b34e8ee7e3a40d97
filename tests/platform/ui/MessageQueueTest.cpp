/*
 * Exercises posting, sending and peeking between threads, with lambdas as window procedures. A
 * posted message waits in the queue of the window's thread until that thread takes it, while a
 * sent one runs the procedure on that thread and makes the sender wait for the result. takeAll()
 * empties a queue without dispatching, and pumpUntil() dispatches and sleeps on a WakeEvent, which
 * the thread's wake hook signals. Both work on the calling thread's queue, so they must run on the
 * thread that made the window. Waits on events are bounded by kHangGuardMs, so a lost wake-up
 * fails the test instead of blocking it there.
 */
#include "platform/base/LastError.h"
#include "platform/base/Sync.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Long enough never to be reached by a working queue.
constexpr DWORD kHangGuardMs = 30000;

// Removes the messages without running any procedure. A null window takes everything, thread
// messages included; a real one takes just its own messages and leaves the rest.
std::vector<MSG> takeAll(HWND window = nullptr)
{
    std::vector<MSG> out;
    MSG msg {};
    while (PeekMessageA(&msg, window, 0, 0, PM_REMOVE))
        out.push_back(msg);
    return out;
}

// An event that the calling thread's wake hook sets while this lives.
class WakeEvent {
public:
    WakeEvent()
        : m_event(CreateEventA(nullptr, FALSE, FALSE, nullptr))
    {
        // The hook captures a copy of the handle and so does not depend on this object.
        HANDLE e = m_event;
        m_previous = setMessageWakeHook([e] { SetEvent(e); });
    }
    ~WakeEvent()
    {
        // The hook goes back before the event is closed; otherwise a message arriving in between
        // would signal a closed handle. As the hook belongs to a thread, the object must be
        // destroyed on the thread that made it.
        setMessageWakeHook(std::move(m_previous));
        CloseHandle(m_event);
    }
    // A copy would restore the hook and close the event a second time.
    WakeEvent(const WakeEvent&) = delete;
    WakeEvent& operator=(const WakeEvent&) = delete;
    // The event resets itself and does not count, so one successful wait may stand for several
    // messages. A signal given before the wait is kept and ends it at once.
    bool wait() { return WaitForSingleObject(m_event, kHangGuardMs) == WAIT_OBJECT_0; }

private:
    HANDLE m_event;
    MessageWakeHook m_previous;
};

// Pumps the calling thread's queue until done() holds.
template<typename Done>
bool pumpUntil(WakeEvent& wake, Done done)
{
    MSG msg {};
    while (!done()) {
        // Drains the whole queue, because several messages may share one wake-up. Messages sent
        // from other threads are run inside PeekMessageA and never reach the dispatch below.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        // Asked again before sleeping, since the messages just handled may have met the condition
        // and no further one need come.
        if (done())
            break;
        // A message that arrives after the last peek has already set the event, so it is not slept
        // through. False means the guard time ran out.
        if (!wake.wait())
            return false;
    }
    return true;
}

} // namespace

TEST(MessageQueue, PostedMessagesWaitInTheQueueOfTheWindowsThread)
{
    std::vector<MSG> handled;
    HWND window = createWindow(8, 8, [&](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        handled.push_back({ w, m, wp, lp });
        return 0;
    });
    ASSERT_NE(window, nullptr);
    std::thread poster([window] {
        EXPECT_TRUE(PostMessageA(window, WM_USER + 5, 1130, 0));
        EXPECT_TRUE(PostMessageA(window, WM_USER + 2, 5, -1));
        // A thread message of the poster stays in the poster's queue.
        EXPECT_TRUE(PostMessageA(nullptr, WM_USER, 7, 0));
        // One message, the poster's own: the two posted to the window went to the other thread's
        // queue.
        EXPECT_EQ(takeAll().size(), 1u);
    });
    poster.join();
    EXPECT_TRUE(PostMessageA(nullptr, WM_USER + 9, 0, 0));
    MSG msg {};
    // Filters by window and by number; PM_NOREMOVE leaves the message.
    EXPECT_TRUE(PeekMessageA(&msg, window, WM_USER + 2, WM_USER + 2, PM_NOREMOVE));
    EXPECT_EQ(msg.wParam, 5u);
    EXPECT_EQ(msg.lParam, -1);
    // A thread message has no window, so a peek for this window must not find it, while the peek
    // with a null window does.
    EXPECT_FALSE(PeekMessageA(&msg, window, WM_USER + 9, WM_USER + 9, PM_NOREMOVE));
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_USER + 9, WM_USER + 9, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, nullptr);
    const auto all = takeAll(window);
    // Two and not one, because the peek with PM_NOREMOVE left its message in place.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].message, WM_USER + 5u);
    EXPECT_EQ(all[0].wParam, 1130u);
    EXPECT_EQ(all[1].message, WM_USER + 2u);
    for (const MSG& m : all)
        DispatchMessageA(&m);
    // The procedure has run just for the two dispatched messages; neither creating the window nor
    // peeking called it.
    ASSERT_EQ(handled.size(), 2u);
    EXPECT_EQ(handled[0].hwnd, window);
    EXPECT_EQ(handled[1].wParam, 5u);
    EXPECT_TRUE(takeAll().empty());
    EXPECT_TRUE(DestroyWindow(window));
}

TEST(MessageQueue, NothingReachesAWindowThatIsGoneOrWhoseThreadEnded)
{
    int calls = 0;
    HWND window = createWindow(4, 4, [&](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        // Counts WM_USER alone, so whatever else the window is given on its way out does not
        // disturb the check.
        return m == WM_USER ? ++calls : DefWindowProcA(w, m, wp, lp);
    });
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(PostMessageA(window, WM_USER, 0, 0));
    ASSERT_TRUE(DestroyWindow(window));
    // Clears the error first, so that the code read below must come from the failed post.
    SetLastError(0);
    EXPECT_FALSE(PostMessageA(window, WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_EQ(SendMessageA(window, WM_USER, 0, 0), 0);
    // Whether the earlier post is still queued is left open. If it is, dispatching it must give 0
    // and not reach the procedure.
    for (const MSG& m : takeAll())
        EXPECT_EQ(DispatchMessageA(&m), 0);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(DestroyWindow(window));

    HWND orphan = nullptr;
    // The procedure would return 1, so the 0 from SendMessageA below shows that it did not run.
    // The handle outlives its thread and can still be destroyed from here.
    std::thread maker([&] { orphan = createWindow(4, 4, [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 1; }); });
    maker.join();
    ASSERT_NE(orphan, nullptr);
    EXPECT_FALSE(PostMessageA(orphan, WM_USER, 0, 0));
    EXPECT_EQ(SendMessageA(orphan, WM_USER, 0, 0), 0);
    EXPECT_TRUE(DestroyWindow(orphan));
}

TEST(MessageQueue, SendingOnTheWindowsThreadRunsTheProcedureAtOnce)
{
    HWND window = createWindow(4, 4, [](HWND, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        return static_cast<LRESULT>(m + wp) + lp;
    });
    ASSERT_NE(window, nullptr);
    // 100 + 20 + 3 = 123, the message number and both parameters having arrived. The empty queue
    // afterwards shows that a send on the same thread does not pass through it.
    EXPECT_EQ(SendMessageA(window, 100, 20, 3), 123);
    EXPECT_TRUE(takeAll().empty());
    // A window without a procedure can exist, and sending to it gives 0.
    HWND silent = createWindow(4, 4, nullptr);
    EXPECT_EQ(SendMessageA(silent, 100, 20, 3), 0);
    DestroyWindow(silent);
    DestroyWindow(window);
}

TEST(MessageQueue, SendingFromAnotherThreadWaitsForTheWindowsThread)
{
    WakeEvent wake;
    const std::thread::id windowThread = std::this_thread::get_id();
    // Plain variables are enough here, because the procedure and the pump that reads them both run
    // on this thread.
    bool handled = false;
    bool ranOnWindowThread = false;
    HWND window = createWindow(4, 4, [&](HWND, UINT, WPARAM wp, LPARAM) -> LRESULT {
        handled = true;
        ranOnWindowThread = std::this_thread::get_id() == windowThread;
        return static_cast<LRESULT>(wp * 2);
    });
    ASSERT_NE(window, nullptr);
    std::atomic<LRESULT> result { -1 };
    std::thread sender([&] { result = SendMessageA(window, WM_USER, 21, 0); });
    // The sender is blocked until this thread peeks, so the join may come only after the pump. The
    // procedure doubles 21, which gives the 42 checked below.
    EXPECT_TRUE(pumpUntil(wake, [&] { return handled; }));
    sender.join();
    EXPECT_EQ(result.load(), 42);
    EXPECT_TRUE(ranOnWindowThread);
    DestroyWindow(window);
}

TEST(MessageQueue, ASenderRunsWhatIsSentToItWhileItWaits)
{
    // Each thread's window sends to the other's while handling a message:
    // neither thread deadlocks, and every result comes back.
    WakeEvent wake;
    HWND mine = createWindow(4, 4, [](HWND, UINT, WPARAM wp, LPARAM) -> LRESULT { return static_cast<LRESULT>(wp + 1); });
    ASSERT_NE(mine, nullptr);
    std::atomic<HWND> theirs { nullptr };
    std::atomic<LRESULT> result { -1 };
    HANDLE ready = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    std::thread other([&] {
        WakeEvent otherWake;
        theirs = createWindow(4, 4, [&](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
            // With 4 sent, this asks the first window for 4 * 10 = 40, which answers 41, and
            // returns 41 * 100 = 4100. The first thread is itself waiting inside SendMessageA at
            // that moment and must run its procedure from there.
            return m == WM_USER ? SendMessageA(mine, WM_USER, wp * 10, 0) * 100 : DefWindowProcA(w, m, wp, lp);
        });
        SetEvent(ready);
        EXPECT_TRUE(pumpUntil(otherWake, [&] { return result.load() != -1; }));
        DestroyWindow(theirs);
    });
    // Waits until the other thread has created its window, as the handle is null before that.
    ASSERT_EQ(WaitForSingleObject(ready, kHangGuardMs), WAIT_OBJECT_0);
    result = SendMessageA(theirs, WM_USER, 4, 0);
    PostMessageA(theirs, WM_USER + 1, 0, 0); // wakes the other thread to see the result, and is not sent on
    other.join();
    EXPECT_EQ(result.load(), 4100);
    CloseHandle(ready);
    DestroyWindow(mine);
}

TEST(MessageQueue, ASenderIsLetGoWhenTheWindowsThreadEnds)
{
    HANDLE arrived = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    HANDLE ready = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    std::atomic<HWND> window { nullptr };
    std::thread owner([&] {
        // Set before the window exists, so the send cannot arrive unnoticed. It tells the owner
        // that a message is waiting, and the owner then ends with it still unhandled.
        setMessageWakeHook([arrived] { SetEvent(arrived); });
        window = createWindow(4, 4, [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 5; });
        SetEvent(ready);
        // Ends without pumping what was sent.
        EXPECT_EQ(WaitForSingleObject(arrived, kHangGuardMs), WAIT_OBJECT_0);
    });
    ASSERT_EQ(WaitForSingleObject(ready, kHangGuardMs), WAIT_OBJECT_0);
    // The procedure would give 5, so 0 means the sender was released without it having run.
    EXPECT_EQ(SendMessageA(window, WM_USER, 0, 0), 0);
    owner.join();
    DestroyWindow(window);
    CloseHandle(arrived);
    CloseHandle(ready);
}

TEST(MessageQueue, PostsFromManyThreadsKeepEachThreadsOrder)
{
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    HWND window = createWindow(4, 4, nullptr);
    ASSERT_NE(window, nullptr);
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([window, t] {
            for (int i = 0; i < kEach; ++i)
                EXPECT_TRUE(PostMessageA(window, WM_USER, static_cast<WPARAM>(t), i));
        });
    for (auto& p : posters)
        p.join();
    // The next count expected from each poster. How the four streams interleave is left open; just
    // the order within each is checked.
    std::vector<LPARAM> next(kThreads, 0);
    const auto all = takeAll(window);
    ASSERT_EQ(all.size(), static_cast<std::size_t>(kThreads * kEach));
    for (const MSG& m : all) {
        // Guards the index into next on the following line.
        ASSERT_LT(m.wParam, static_cast<WPARAM>(kThreads));
        EXPECT_EQ(m.lParam, next[m.wParam]++);
    }
    DestroyWindow(window);
}

TEST(MessageQueue, TheWakeHookRunsForEveryMessageThatArrives)
{
    // Atomic because the posts that trigger the hook come from another thread.
    std::atomic<int> wakes { 0 };
    MessageWakeHook previous = setMessageWakeHook([&] { ++wakes; });
    HWND window = createWindow(4, 4, nullptr);
    std::thread poster([window] {
        PostMessageA(window, WM_USER, 0, 0);
        PostMessageA(window, WM_USER, 1, 0);
    });
    poster.join();
    EXPECT_EQ(wakes.load(), 2);
    // Setting a hook hands back the one it replaces. Calling that one raises the count to 3, which
    // proves it is this test's own.
    MessageWakeHook mine = setMessageWakeHook(std::move(previous));
    ASSERT_TRUE(mine);
    mine();
    EXPECT_EQ(wakes.load(), 3);
    PostMessageA(window, WM_USER, 2, 0);
    EXPECT_EQ(wakes.load(), 3);
    // The third post no longer reached the counting hook but was queued all the same.
    EXPECT_EQ(takeAll().size(), 3u);
    DestroyWindow(window);
}
