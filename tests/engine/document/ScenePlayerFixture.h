#pragma once

// What the scene player's tests share: three colour scenes of 3 s with 1 s
// cross-fades (red, green, blue) in a document over a framebuffer window,
// the effect module loaded, the music and movie controls made as doubles
// and the scene player's clock a counter that the test moves.

#include "engine/animation/BackgroundMusic.h"
#include "engine/animation/EffectRegistry.h"
#include "engine/document/Document.h"
#include "engine/document/PJ_MemFuncHandler.h"
#include "engine/document/QV_ScenePlayer.h"
#include "engine/scene/QV_RootComponent.h"
#include "platform/base/Clock.h"
#include "tests/engine/animation/PlaybackFixture.h"
#include "tests/engine/animation/ManualCounter.h"
#include "tests/engine/scene/SlideFixture.h"
#include "tests/support/InstallationCopy.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

inline const std::string kThreeScenes = R"(<?xml version="1.0"?>
<vimsy><scenes width="32" height="24">
  <scene playTime="3" transEffect="fade" transPlayTime="1"><image path="color://32 24 255 0 0"/><components/></scene>
  <scene playTime="3" transEffect="fade" transPlayTime="1"><image path="color://32 24 0 255 0"/><components/></scene>
  <scene playTime="3" transEffect="fade" transPlayTime="1"><image path="color://32 24 0 0 255"/><components/></scene>
</scenes></vimsy>
)";

// The editor's document, or, with copy set before the fixture's SetUp, the
// player's, whose scene player is the player's copy.
class FixtureDocument final : public Document {
public:
    bool playerCopy() const override { return copy; }
    bool copy = false;
};

struct EndCounter {
    std::atomic<int> calls { 0 };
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
        window = createFramebufferWindow(width, height);
        writeBytes(dir.file("album.xml"), album);
        doc.init(window, players.maker(), *clock);
        ASSERT_NO_FATAL_FAILURE(beforeAlbum());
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
    // What a fixture of another album prepares once the document is made
    // (its files in the work folder, its fonts), before the album is read.
    virtual void beforeAlbum() { }
    QV_ScenePlayer& player() { return *doc.scenePlayer(); }
    // The window's pixel (0x00BBGGRR).
    COLORREF pixel(int x, int y) const
    {
        HDC dc = GetDC(window);
        const COLORREF p = GetPixel(dc, x, y);
        ReleaseDC(window, dc);
        return p;
    }
    // Ticks the player every 100 ms from ms up to until, leaving ms past
    // it; false when a tick ends or pauses the album.
    bool tickThrough(int& ms, int until)
    {
        for (; ms <= until; ms += 100)
            if (player().tick(ms) != 0)
                return false;
        return true;
    }
    // Moves the worker's clock to elapsed ms and waits until the album time
    // is albumMs (the elapsed time when nothing was sought).
    bool playTo(std::int64_t elapsedMs, std::int64_t albumMs)
    {
        counter.set(elapsedMs * 1000);
        return waitFor([&] { return player().albumTime() == albumMs; });
    }
    // Polls done until it holds; false when the guard ran out first.
    static bool waitFor(const std::function<bool()>& done)
    {
        for (unsigned waited = 0; waited < kHangGuardMs; ++waited) {
            if (done())
                return true;
            Sleep(1);
        }
        return done();
    }

    // The album and its window, which another fixture sets in its constructor.
    std::string album = kThreeScenes;
    int width = 32;
    int height = 24;
    InstallationCopy installation { VUZO_INSTALLATION };
    AcceptingLoader loader;
    std::string work;
    TempDir dir;
    HWND window = nullptr;
    MessagePump pump;
    FakePlayers players;
    ManualCounter counter { 1000000 };
    // The worker's clock; tests whose worker must play on without the test
    // moving its clock take the system's.
    PerformanceCounter* clock = &counter;
    FixtureDocument doc;
};
