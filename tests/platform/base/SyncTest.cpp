#include "platform/base/Sync.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

TEST(Sync, CriticalSectionIsReentrantAndExcludesOtherThreads)
{
    CRITICAL_SECTION cs;
    InitializeCriticalSection(&cs);
    EnterCriticalSection(&cs);
    EnterCriticalSection(&cs); // the same thread enters again
    HANDLE tried = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    std::atomic<bool> entered { false };
    std::thread other([&] {
        EXPECT_FALSE(TryEnterCriticalSection(&cs));
        SetEvent(tried);
        EnterCriticalSection(&cs);
        entered = true;
        LeaveCriticalSection(&cs);
    });
    ASSERT_EQ(WaitForSingleObject(tried, INFINITE), WAIT_OBJECT_0);
    LeaveCriticalSection(&cs);
    EXPECT_FALSE(TryEnterCriticalSection(&cs) && (LeaveCriticalSection(&cs), entered.load()));
    LeaveCriticalSection(&cs);
    other.join();
    EXPECT_TRUE(entered.load());
    CloseHandle(tried);
    DeleteCriticalSection(&cs);
}

TEST(Sync, AutoResetEventReleasesOneWait)
{
    HANDLE e = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT);
    std::thread setter([e] { SetEvent(e); });
    EXPECT_EQ(WaitForSingleObject(e, INFINITE), WAIT_OBJECT_0);
    setter.join();
    EXPECT_EQ(WaitForSingleObject(e, 10), WAIT_TIMEOUT); // reset by the wait
    EXPECT_TRUE(CloseHandle(e));
}

TEST(Sync, ManualResetEventStaysSignalledUntilReset)
{
    HANDLE e = CreateEventA(nullptr, TRUE, TRUE, nullptr);
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_OBJECT_0);
    ResetEvent(e);
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT);
    CloseHandle(e);
    EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
}
