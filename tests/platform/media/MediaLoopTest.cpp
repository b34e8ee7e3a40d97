// The loop thread of a control: it ends when its owner goes, however soon
// after it was made.

#include "platform/media/MediaLoop.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

constexpr int kRounds = 2000;
constexpr unsigned kGuardMs = 20000;

// Makes and ends loops one after another on a thread of its own; false when
// they were not all gone within the guard (that thread is then left behind).
bool loopsEndPromptly(int rounds)
{
    struct Shared {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
    };
    auto shared = std::make_shared<Shared>();
    std::thread([shared, rounds] {
        GstRef<GstBus> bus(gst_bus_new());
        for (int i = 0; i < rounds; ++i)
            MediaLoop loop(bus.get(), [](GstMessage*) { });
        std::scoped_lock lock(shared->mutex);
        shared->finished = true;
        shared->done.notify_all();
    }).detach();
    std::unique_lock lock(shared->mutex);
    return shared->done.wait_for(lock, std::chrono::milliseconds(kGuardMs), [&] { return shared->finished; });
}

TEST(MediaLoop, ALoopEndedAsSoonAsItIsMadeEnds)
{
    // Its thread may not have begun to run the loop when it is told to end.
    ASSERT_TRUE(gst_init_check(nullptr, nullptr, nullptr));
    EXPECT_TRUE(loopsEndPromptly(kRounds));
}

} // namespace
