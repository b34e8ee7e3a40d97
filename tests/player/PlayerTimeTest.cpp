// The time line over the album's state, elapsed and total time.

#include "player/PlayerTime.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayerTimeTest, TheLineAndTheProgressFollowTheState)
{
    // Progress is elapsed over total, held to 0..1, and is shown for states 1 and 3 only; a total
    // of 0 gives 0 instead of a division. Seconds are cut, not rounded: 30.9 of 61.8 reads
    // 00:30/01:01. Minutes run past 59, so 3725 seconds are 62:05. State 3 at elapsed 0 counts as
    // buffering.
    const struct {
        const char* name;
        bool open;
        PlaySample sample;
        float progress;
        const char* text;
    } cases[] = {
        { "no album open", false, { 1, 30, 60 }, 0.0f, "00:00/00:00" },
        { "playing, minutes past the hour", true, { 1, 75, 3725 }, 75.0f / 3725.0f, "01:15/62:05" },
        { "playing half way", true, { 1, 30.9, 61.8 }, 0.5f, "00:30/01:01" },
        { "playing with no total", true, { 1, 12, 0 }, 0.0f, "00:12/00:00" },
        { "a movie buffering at -1", true, { 1, -1, 90 }, 0.0f, "00:00/01:30" },
        { "past the end", true, { 1, 70, 60 }, 1.0f, "01:10/01:00" },
        { "stopped", true, { 2, 42, 3725 }, 0.0f, "00:00/62:05" },
        { "run to its end", true, { 4, 60, 60 }, 0.0f, "00:00/01:00" },
        { "paused", true, { 3, 15, 60 }, 0.25f, "paused." },
        { "paused at 0", true, { 3, 0, 60 }, 0.0f, "buffering..." },
        { "paused, no total", true, { 3, 5, 0 }, 0.0f, "paused." },
        { "state not known yet", true, { 0, 20, 60 }, 0.0f, "buffering..." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TimeDisplay shown = timeDisplay(c.open, c.sample);
        // Compared as floats with a small tolerance, since the quotient comes from double seconds.
        EXPECT_FLOAT_EQ(shown.progress, c.progress);
        EXPECT_EQ(shown.text, c.text);
    }
}

} // namespace
