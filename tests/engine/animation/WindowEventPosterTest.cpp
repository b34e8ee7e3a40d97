// Tasks posted to a hidden window: run in order on the window's thread when
// it dispatches, one that throws dropped, those left when the poster goes
// dropped, and a task that deletes the poster itself.

#include "engine/animation/WindowEventPoster.h"

#include "tests/engine/animation/PlaybackFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(WindowEventPosterTest, TasksFromAnyThreadRunInOrderWhenTheOwnerDispatches)
{
    MessagePump pump;
    auto poster = WindowEventPoster::create();
    ASSERT_TRUE(poster);
    const std::thread::id owner = std::this_thread::get_id();
    std::vector<int> ran;
    bool strayThread = false;
    std::thread other([&] {
        for (int i = 0; i < 50; ++i)
            poster->post([&, i] {
                strayThread = strayThread || std::this_thread::get_id() != owner;
                ran.push_back(i);
            });
    });
    other.join();
    EXPECT_TRUE(ran.empty());
    ASSERT_TRUE(pump.until([&] { return ran.size() == 50; }));
    EXPECT_FALSE(strayThread);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(ran[static_cast<std::size_t>(i)], i);
    }
}

TEST(WindowEventPosterTest, ATaskThatThrowsIsDroppedAndTheNextRun)
{
    MessagePump pump;
    auto poster = WindowEventPoster::create();
    ASSERT_TRUE(poster);
    std::vector<int> ran;
    poster->post([&] { ran.push_back(1); });
    poster->post([] { throw std::runtime_error("task"); });
    poster->post([&] { ran.push_back(3); });
    pump.runPending();
    EXPECT_EQ(ran, (std::vector<int> { 1, 3 }));
}

TEST(WindowEventPosterTest, WhatIsLeftWhenThePosterGoesNeverRuns)
{
    MessagePump pump;
    auto poster = WindowEventPoster::create();
    ASSERT_TRUE(poster);
    int ran = 0;
    poster->post([&] { ++ran; });
    poster->post([&] { ++ran; });
    poster.reset();
    pump.runPending();
    EXPECT_EQ(ran, 0);

    // A task may end its own poster; what it posted after it is dropped.
    poster = WindowEventPoster::create();
    ASSERT_TRUE(poster);
    poster->post([&] {
        ++ran;
        poster.reset();
    });
    poster->post([&] { ran += 10; });
    pump.runPending();
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(poster);
}

} // namespace
