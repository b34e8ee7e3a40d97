#include "platform/base/Thread.h"

#include <atomic>
#include <gtest/gtest.h>

namespace {

// A thread body that waits for its gate and then records that it ran.
struct Gated {
    HANDLE gate = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::atomic<int> runs { 0 };
    ~Gated() { CloseHandle(gate); }

    static void body(void* self)
    {
        auto* g = static_cast<Gated*>(self);
        WaitForSingleObject(g->gate, INFINITE);
        ++g->runs;
    }
};

} // namespace

TEST(Thread, HandleIsSignalledOnceTheFunctionHasReturned)
{
    Gated g;
    HANDLE thread = beginThread(&Gated::body, &g);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(thread, 20), WAIT_TIMEOUT);
    SetEvent(g.gate);
    EXPECT_EQ(WaitForSingleObject(thread, 60000), WAIT_OBJECT_0);
    EXPECT_EQ(g.runs.load(), 1);
    // Once ended it stays signalled: the end is not consumed by a wait.
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(CloseHandle(thread));
}

TEST(Thread, ClosingTheHandleWaitsForTheThread)
{
    Gated g;
    HANDLE thread = beginThread(&Gated::body, &g);
    ASSERT_NE(thread, nullptr);
    // The gate opens from a second thread while the first close waits.
    HANDLE opener = beginThread([](void* gate) { SetEvent(static_cast<HANDLE>(gate)); }, g.gate);
    ASSERT_NE(opener, nullptr);
    EXPECT_TRUE(CloseHandle(thread));
    EXPECT_EQ(g.runs.load(), 1);
    EXPECT_TRUE(CloseHandle(opener));
}

TEST(Thread, NoStartFunctionGivesNoThread)
{
    EXPECT_EQ(beginThread(nullptr, nullptr), nullptr);
}
