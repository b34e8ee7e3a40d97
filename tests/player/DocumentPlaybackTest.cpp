// The playback over a player document that has made none of its parts yet
// (before its set-up, or after one that failed): nothing is reached, and
// the answers say that nothing plays.

#include "player/DocumentPlayback.h"

#include "player/PlayerDocument.h"

#include <gtest/gtest.h>

namespace {

TEST(DocumentPlaybackTest, WithoutPartsNothingPlaysAndNothingIsReached)
{
    PlayerDocument document;
    DocumentPlayback playback(document);
    EXPECT_FALSE(playback.movieAlbum()) << "an empty album";
    EXPECT_EQ(playback.state(), 2);
    const PlaySample sample = playback.sample();
    EXPECT_EQ(sample.state, 2);
    EXPECT_EQ(sample.elapsedSeconds, 0.0);
    EXPECT_EQ(sample.totalSeconds, 0.0);
    EXPECT_FALSE(playback.play());
    EXPECT_FALSE(playback.pause());
    EXPECT_FALSE(playback.stop());
    EXPECT_FALSE(playback.playMovie());
    EXPECT_FALSE(playback.pauseMovie());
    EXPECT_FALSE(playback.stopMovie());
    EXPECT_EQ(playback.movieState(), 0);
    playback.previousScene();
    playback.nextScene();
    playback.lastScene();
    playback.firstScene();
    playback.seekMovie(0.5f);
    playback.setVolume(0.5f);
    playback.setMute(true);
}

} // namespace
