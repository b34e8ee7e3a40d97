#include "engine/document/QV_ScenePlayer.h"

#include "engine/animation/EffectRegistry.h"
#include "engine/document/Document.h"
#include "engine/document/PJ_MemFuncHandler.h"
#include "engine/scene/QV_RootComponent.h"
#include "tests/engine/scene/SlideFixture.h"
#include "tests/support/InstallationCopy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Three colour scenes of 3 s with 1 s transitions: red, green, blue.
const std::string kAlbum = R"(<?xml version="1.0"?>
<vimsy><scenes width="32" height="24">
  <scene playTime="3" transEffect="fade" transPlayTime="1"><image path="color://32 24 255 0 0"/><components/></scene>
  <scene playTime="3" transEffect="fade" transPlayTime="1"><image path="color://32 24 0 255 0"/><components/></scene>
  <scene playTime="3" transEffect="fade" transPlayTime="1"><image path="color://32 24 0 0 255"/><components/></scene>
</scenes></vimsy>
)";

struct EndCounter {
    int calls = 0;
    void ended(int) { ++calls; }
};

class ScenePlayerTest : public testing::Test {
protected:
    void SetUp() override
    {
        work = startWorkSession(loader);
        ASSERT_FALSE(work.empty());
        const std::string effects = std::string(VUZO_INSTALLATION) + "/resource/effect.so";
        ASSERT_TRUE(EffectRegistry::instance()->load(effects.c_str()));
        window = createFramebufferWindow(32, 24);
        writeBytes(dir.file("album.xml"), kAlbum);
        doc.init(window, MediaPlayerMaker());
        ASSERT_TRUE(doc.albumDocument().load(dir.file("album.xml")));
        doc.albumDocument().buildComponents(doc.slide());
        doc.loadTimeline();
        ASSERT_NE(doc.scenePlayer(), nullptr);
    }
    void TearDown() override
    {
        doc.clear();
        destroyFramebufferWindow(window);
        EffectRegistry::destroyInstance();
        endWorkSession();
    }
    InstallationCopy installation { VUZO_INSTALLATION };
    AcceptingLoader loader;
    std::string work;
    TempDir dir;
    HWND window = nullptr;
    Document doc;
};

TEST_F(ScenePlayerTest, ThreeScenesPassEveryStateAndEndOnce)
{
    QV_ScenePlayer& player = *doc.scenePlayer();
    EndCounter counter;
    player.setEndHandler(new PJ_MemFuncHandler(&counter, &EndCounter::ended));
    player.start();
    std::vector<int> actions;
    int result = 0;
    for (int ms = 0; ms <= 10000 && result == 0; ms += 100) {
        result = player.tick(ms);
        if (player.lastAction() != QV_ScenePlayer::kNone)
            actions.push_back(player.lastAction());
    }
    EXPECT_EQ(result, 1);
    const std::vector<int> expected { 1, 4, 3, 5, 4, 3, 5, 4, 6 };
    EXPECT_EQ(actions, expected);
    EXPECT_EQ(counter.calls, 0);
    player.stop();
    EXPECT_EQ(counter.calls, 1);
}

// The window's centre after playing from the start to each time.
TEST_F(ScenePlayerTest, FramesShowTheScenesAndTheCrossFade)
{
    struct Case {
        const char* name;
        int ms;
        COLORREF centre; // 0x00BBGGRR
        int tolerance;
    };
    const Case cases[] = {
        { "red scene", 1000, RGB(255, 0, 0), 0 },
        { "fade from red to green half way", 3000, RGB(128, 128, 0), 2 },
        { "green scene", 4000, RGB(0, 255, 0), 0 },
        { "blue scene", 8000, RGB(0, 0, 255), 0 },
    };
    QV_ScenePlayer& player = *doc.scenePlayer();
    player.start();
    int ms = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (; ms <= c.ms; ms += 100)
            ASSERT_EQ(player.tick(ms), 0);
        HDC dc = GetDC(window);
        const COLORREF pixel = GetPixel(dc, 16, 12);
        ReleaseDC(window, dc);
        for (int shift : { 0, 8, 16 }) {
            const int got = static_cast<int>((pixel >> shift) & 0xFF);
            const int want = static_cast<int>((c.centre >> shift) & 0xFF);
            EXPECT_LE(std::abs(got - want), c.tolerance) << "channel at bit " << shift;
        }
    }
    player.stop();
}

} // namespace
