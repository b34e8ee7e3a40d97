/*
 * Turns one playback sample into the time line's text and progress. The state picks the form: a
 * clock while playing or stopped, a word while paused or buffering.
 */
#include "player/PlayerTime.h"

#include "platform/base/CheckedMath.h"

#include <cstdio>

namespace {

// Whole seconds, never below 0 (a buffering movie answers -1).
int wholeSeconds(double seconds)
{
    return seconds > 0 ? saturatingToInt(seconds) : 0;
}

std::string clock(int elapsed, int total)
{
    char text[64];
    // Minutes are not wrapped into hours: 3725 seconds give 3725 / 60 = 62 and 3725 % 60 = 5,
    // shown as 62:05.
    std::snprintf(text, sizeof text, "%02d:%02d/%02d:%02d", elapsed / 60, elapsed % 60, total / 60, total % 60);
    return text;
}

float progressOf(double elapsed, double total)
{
    // The negated comparisons also catch NaN, and a zero total never reaches the division.
    if (!(total > 0) || !(elapsed > 0))
        return 0.0f;
    return elapsed >= total ? 1.0f : static_cast<float>(elapsed / total);
}

} // namespace

TimeDisplay timeDisplay(bool albumOpen, const PlaySample& sample)
{
    if (!albumOpen)
        return { 0.0f, clock(0, 0) };
    const int total = wholeSeconds(sample.totalSeconds);
    switch (sample.state) {
    case 1:
        return { progressOf(sample.elapsedSeconds, sample.totalSeconds),
            clock(wholeSeconds(sample.elapsedSeconds), total) };
    // A pause at position 0 or -1 has not begun to play, so it reads as buffering.
    case 3:
        return { progressOf(sample.elapsedSeconds, sample.totalSeconds),
            sample.elapsedSeconds > 0 ? "paused." : "buffering..." };
    case 0:
        return { 0.0f, "buffering..." };
    default:
        return { 0.0f, clock(0, total) };
    }
}
