/*
 * Checks timers and posted messages against the calling thread's queue, with real waiting. Timers
 * are set with periods of a few milliseconds, read back through GetMessageA or PeekMessageA, and
 * checked against nextTimerDelay, which is INFINITE once none is left. The tests share the
 * thread's queue, so a timer or message left behind by one would show up in the next.
 */
#include "platform/base/Clock.h"
#include "platform/base/Sync.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Takes messages off the queue without dispatching them, so no window procedure runs.
std::vector<MSG> drain()
{
    std::vector<MSG> out;
    MSG msg {};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        out.push_back(msg);
    return out;
}

} // namespace

TEST(Timer, FiresEveryPeriodUntilKilled)
{
    std::vector<WPARAM> fired;
    HWND window = createWindow(4, 4, [&](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_TIMER)
            fired.push_back(wp);
        return DefWindowProcA(w, m, wp, lp);
    });
    ASSERT_TRUE(window);
    const DWORD start = GetTickCount();
    ASSERT_EQ(SetTimer(window, 123, 30, nullptr), 123u);
    MSG msg {};
    // The 30 ms period has not passed yet, so nothing is due.
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE));
    // GetMessage waits for the timer, which is due again a period after each.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
        EXPECT_EQ(msg.message, WM_TIMER);
        DispatchMessageA(&msg);
    }
    // Three periods of 30 ms; start was read before SetTimer, so the difference covers all of
    // them.
    EXPECT_GE(GetTickCount() - start, 90u);
    EXPECT_EQ(fired, (std::vector<WPARAM> { 123, 123, 123 }));
    EXPECT_GT(nextTimerDelay(), 0u);
    EXPECT_TRUE(KillTimer(window, 123));
    EXPECT_FALSE(KillTimer(window, 123));
    EXPECT_EQ(nextTimerDelay(), INFINITE);
    // 80 ms spans two periods, enough for a timer that survived KillTimer to show.
    Sleep(80);
    EXPECT_TRUE(drain().empty());
    DestroyWindow(window);
}

TEST(Timer, ThreadTimersAndTimersOfWindowsThatGo)
{
    // Without a window the id asked for does not count; the returned one names the timer.
    const UINT_PTR id = SetTimer(nullptr, 0, 10, nullptr);
    ASSERT_NE(id, 0u);
    MSG msg {};
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_EQ(msg.hwnd, nullptr);
    EXPECT_EQ(msg.wParam, id);
    // The same id again replaces the timer.
    EXPECT_EQ(SetTimer(nullptr, id, 5000, nullptr), id);
    // More than 1000 ms can only come from the new period of 5000, not the old 10.
    EXPECT_GT(nextTimerDelay(), 1000u);
    EXPECT_TRUE(KillTimer(nullptr, id));

    HWND window = createWindow(4, 4, nullptr);
    SetTimer(window, 1, 10, nullptr);
    DestroyWindow(window);
    EXPECT_EQ(nextTimerDelay(), INFINITE);
    // Another thread cannot set a timer on this thread's window.
    HWND mine = createWindow(4, 4, nullptr);
    std::thread other([mine] { EXPECT_EQ(SetTimer(mine, 1, 10, nullptr), 0u); });
    other.join();
    DestroyWindow(mine);
}

TEST(Timer, GetMessageWakesForPostsFromFourThreadsAndEndsOnQuit)
{
    constexpr int kThreads = 4;
    constexpr int kEach = 300;
    HWND window = createWindow(4, 4, nullptr);
    ASSERT_TRUE(window);
    std::atomic<bool> go { false };
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([&, t] {
            while (!go.load())
                std::this_thread::yield();
            for (int i = 0; i < kEach; ++i)
                EXPECT_TRUE(PostMessageA(window, WM_USER, static_cast<WPARAM>(t), i));
        });
    go = true;
    // The lParam expected next from each poster. Threads may interleave, but one thread's posts
    // must arrive as 0, 1, 2 and so on.
    std::vector<LPARAM> next(kThreads, 0);
    MSG msg {};
    int received = 0;
    // The count is tested first: after message 1200 (4 * 300) another GetMessageA would wait
    // forever.
    while (received < kThreads * kEach && GetMessageA(&msg, window, 0, 0)) {
        ASSERT_LT(msg.wParam, static_cast<WPARAM>(kThreads));
        EXPECT_EQ(msg.lParam, next[msg.wParam]++);
        ++received;
    }
    for (auto& p : posters)
        p.join();
    EXPECT_EQ(received, kThreads * kEach);
    EXPECT_TRUE(drain().empty());
    PostMessageA(nullptr, WM_QUIT, 3, 0);
    // WM_QUIT makes GetMessageA return 0 but still fills msg, exit code included.
    EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.wParam, 3u);
    DestroyWindow(window);
}
