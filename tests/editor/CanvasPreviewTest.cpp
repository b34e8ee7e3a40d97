// The timed preview with the real scene player on its worker: the editor's
// windows stay disabled while it plays, the end of the album (0) changes
// nothing, the redisplay (100) restores the slide on the canvas's thread and
// enables them again; a preview that cannot start enables them at once.

#include "engine/animation/SchedulerControl.h"
#include "engine/document/PlaybackControl.h"
#include "engine/document/QV_ScenePlayer.h"
#include "tests/editor/CanvasFixture.h"

#include <gtest/gtest.h>

#include <vector>

class CanvasPreviewTest : public CanvasTest { };

TEST_F(CanvasPreviewTest, OnlyTheRedisplayEndsThePreview)
{
    loadAlbum(kCanvasAlbum, 1);
    ASSERT_TRUE(canvas->startPreview("null"));
    EXPECT_EQ(host.modes, std::vector<int> { CanvasToolHost::kDisableButCurrentTool });
    QV_ScenePlayer& player = *doc.scenePlayer();
    EXPECT_TRUE(player.playing());
    // The preview's timeline is the current scene alone, its colour as its text.
    ASSERT_EQ(doc.timeline().entryCount(), 1);
    const auto data = doc.timeline().sceneData(0);
    EXPECT_EQ(std::string(data.begin(), data.end()), "color://335 181 10 40 200");
    // The album's end is heard and ignored.
    canvas->onPreviewSignal(0);
    pump.runPending();
    EXPECT_EQ(host.modes.size(), 1u);
    // Stopping while keeping the music asks for the picture again.
    ASSERT_TRUE(doc.playbackControl()->stop(true));
    EXPECT_EQ(host.modes.size(), 1u);
    ASSERT_TRUE(pump.until([&] { return host.modes.size() == 2; }));
    EXPECT_EQ(host.modes.back(), CanvasToolHost::kEnableAll);
    EXPECT_FALSE(player.playing());
    ASSERT_TRUE(slide().shownList());
    EXPECT_EQ(slide().shownList(), doc.albumDocument().componentList(1));
}

// Not a picture slide, or a package that loads: the windows come back at once.
TEST_F(CanvasPreviewTest, APreviewThatCannotStartLeavesEverythingEnabled)
{
    struct Case {
        const char* name;
        int scene;
        bool loading;
    };
    const Case cases[] = {
        { "a movie slide", 2, false },
        { "a package that loads", 0, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadAlbum(kCanvasAlbum, c.scene);
        host.modes.clear();
        doc.setProgressiveLoading(c.loading);
        EXPECT_FALSE(canvas->startPreview("null"));
        doc.setProgressiveLoading(false);
        EXPECT_EQ(host.modes, (std::vector<int> { CanvasToolHost::kDisableButCurrentTool, CanvasToolHost::kEnableAll }));
        EXPECT_FALSE(doc.scenePlayer()->playing());
    }
}
