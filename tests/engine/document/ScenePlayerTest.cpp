#include "engine/document/QV_ScenePlayer.h"

#include "engine/animation/FuncRegistry.h"
#include "engine/animation/MotionRegistry.h"
#include "engine/animation/RegistryLoader.h"
#include "engine/graphics/surface/ImageSurface.h"
#include "engine/graphics/text/QV_TextManager.h"
#include "engine/scene/EffectLookup.h"
#include "engine/scene/ItemLookup.h"
#include "engine/scene/MotionKit.h"
#include "tests/engine/document/ScenePlayerFixture.h"
#include "tests/support/BmpWriter.h"
#include "tests/support/ColourNear.h"
#include "tests/support/FontFileBuilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

TEST_F(ScenePlayerTest, ThreeScenesPassEveryStateAndEndOnce)
{
    QV_ScenePlayer& player = this->player();
    EndCounter ends;
    player.setEndHandler(new PJ_MemFuncHandler(&ends, &EndCounter::ended));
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
    EXPECT_EQ(ends.calls, 0);
    player.stop();
    EXPECT_EQ(ends.calls, 1);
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
    QV_ScenePlayer& player = this->player();
    player.start();
    int ms = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(tickThrough(ms, c.ms));
        expectColourNear(pixel(16, 12), c.centre, c.tolerance);
    }
    player.stop();
}

// One scene on a picture file of the work folder, its left half red and its
// right half blue, as a package leaves it.
class PhotoScenePlayerTest : public ScenePlayerTest {
protected:
    PhotoScenePlayerTest()
    {
        album = R"(<?xml version="1.0"?>
<vimsy><scenes width="32" height="24">
  <scene playTime="3"><image path="photo.bmp"/><components/></scene>
</scenes></vimsy>
)";
    }
    void beforeAlbum() override
    {
        std::vector<std::vector<std::uint32_t>> rows(24, std::vector<std::uint32_t>(32));
        for (auto& row : rows)
            for (std::size_t x = 0; x < row.size(); ++x)
                row[x] = x < 16 ? 0xFF0000u : 0x0000FFu;
        BmpRecipe recipe;
        recipe.width = 32;
        recipe.height = 24;
        recipe.pixelData = packBmpRows(rows, 24);
        writeBytes(work + "photo.bmp", makeBmp(recipe));
    }
};

TEST_F(PhotoScenePlayerTest, APictureSceneShowsItsPicture)
{
    QV_ScenePlayer& player = this->player();
    player.start();
    for (int ms = 0; ms <= 1000; ms += 100)
        ASSERT_EQ(player.tick(ms), 0);
    EXPECT_EQ(pixel(4, 12), RGB(255, 0, 0));
    EXPECT_EQ(pixel(27, 12), RGB(0, 0, 255));
    player.stop();
}

// A white screen frame of the window's size whose mask is opaque over the
// left quarter, half open from x = 8 to 16 and open over the right half.
std::unique_ptr<ImageSurface> quarterFrame()
{
    auto frame = std::make_unique<ImageSurface>(32, 24);
    frame->fill(0xFFFFFFFFu);
    frame->setAlphaRect(8, 0, 8, 24, 128);
    frame->setAlphaRect(16, 0, 16, 24, 0);
    return frame;
}

// The player's copy over an album twice the window's size, so that the
// slide draws its items scaled by a half.
class PlayerCopyScenePlayerTest : public ScenePlayerTest {
protected:
    PlayerCopyScenePlayerTest()
    {
        doc.copy = true;
        const std::string size = R"(width="32" height="24")";
        album.replace(album.find(size), size.size(), R"(width="64" height="48")");
    }
};

// The player's copy lays the frame over every frame by its alpha
// (d + a * (s - d) / 256), unscaled, until the skin has none.
TEST_F(PlayerCopyScenePlayerTest, TheScreenFrameLiesOverEveryFrameByItsMask)
{
    struct Case {
        const char* name;
        int ms;
        COLORREF opaque, half, open; // at x = 2, 12, 24
    };
    const Case cases[] = {
        { "red scene", 1000, RGB(255, 255, 255), RGB(255, 127, 127), RGB(255, 0, 0) },
        { "blue scene", 8000, RGB(255, 255, 255), RGB(127, 127, 255), RGB(0, 0, 255) },
    };
    const auto frame = quarterFrame();
    QV_ScenePlayer& player = this->player();
    player.setScreenMask(frame.get());
    // The player keeps a copy of its own.
    frame->fill(0xFF000000u);
    player.start();
    int ms = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(tickThrough(ms, c.ms));
        // The blend rounds down.
        expectColourNear(pixel(2, 12), c.opaque, 1);
        expectColourNear(pixel(12, 12), c.half, 1);
        expectColourNear(pixel(24, 12), c.open, 1);
    }
    player.setScreenMask(nullptr);
    ASSERT_EQ(player.tick(ms), 0);
    EXPECT_EQ(pixel(2, 12), RGB(0, 0, 255));
    EXPECT_EQ(pixel(12, 12), RGB(0, 0, 255));
    player.stop();
}

// The editor's copy draws no screen frame.
TEST_F(ScenePlayerTest, TheEditorsCopyDrawsNoScreenFrame)
{
    const auto frame = quarterFrame();
    QV_ScenePlayer& player = this->player();
    player.setScreenMask(frame.get());
    player.start();
    for (int ms = 0; ms <= 1000; ms += 100)
        ASSERT_EQ(player.tick(ms), 0);
    EXPECT_EQ(pixel(2, 12), RGB(255, 0, 0));
    EXPECT_EQ(pixel(12, 12), RGB(255, 0, 0));
    player.stop();
}

// A 5 s scene on navy with a text box "ab" in green in the test font at
// (120, 10), flying in through the motion module's "fly_left": 400 pixels
// left of its place at the start, eased out to 100 at half a second and at
// rest from 1 s.
class TextScenePlayerTest : public ScenePlayerTest {
protected:
    static constexpr int kBoxLeft = 120;
    static constexpr COLORREF kNavy = RGB(0, 0, 128);
    static constexpr COLORREF kGreen = RGB(0, 255, 0);

    TextScenePlayerTest()
    {
        width = 160;
        height = 40;
        album = R"(<?xml version="1.0"?>
<vimsy><scenes width="160" height="40">
  <scene playTime="5"><image path="color://160 40 0 0 128"/><components>
    <textbox x="120" y="10" width="40" height="20"><content><p align="left" leftMargin="0" rightMargin="0"
      firstLineIndent="0" lineSpacing="0"><style name="test emoticon" size="10" style="0" horzScale="100"
      color="-16711936">ab</style></p></content><animationBlocks><animationBlock><basis unit="char"/>
      <animContext originX="0.500" originY="0.500" preAction="0" postAction="0" startTime="0.000" duration="1.000"
      repeatCount="1" repeatInterval="0.000" siMapperType="-1" siMapperName="" mode="0"/><animVector
      iid="fly_left">vector fly_left animater fly_left
1
fly_left order 1 0 1 fly_left 0 0 
</animVector></animationBlock></animationBlocks><shaderBlocks/></textbox>
  </components></scene>
</scenes></vimsy>
)";
    }
    void SetUp() override
    {
        // The text box reads its motion through the registry loader's motion kit.
        installRegistryLoader();
        ScenePlayerTest::SetUp();
    }
    void TearDown() override
    {
        ScenePlayerTest::TearDown();
        MotionRegistry::destroyInstance();
        FuncRegistry::unloadAll();
        setMotionKit(nullptr);
        setItemLookup(nullptr);
        setEffectLookup(nullptr);
    }
    void beforeAlbum() override
    {
        // The motion's parameter functions come from the func module.
        ASSERT_TRUE(FuncRegistry::load((std::string(VUZO_INSTALLATION) + "/resource/func.so").c_str()));
        ASSERT_TRUE(MotionRegistry::instance()->load((std::string(VUZO_INSTALLATION) + "/resource/motion.so").c_str()));
        writeBytes(dir.file("font.kvf"), testFontFile());
        ASSERT_TRUE(doc.textManager()->readFontFile(dir.file("font.kvf").c_str()));
    }
    // The window after playing from the start to ms.
    void playTo(int ms)
    {
        for (; m_played <= ms; m_played += 100)
            ASSERT_EQ(player().tick(m_played), 0);
    }
    // The top row of the glyphs with their left edge at left; -1 when none.
    int glyphTop(int left) const
    {
        for (int y = 0; y < height; ++y)
            if (pixel(left, y) == kGreen)
                return y;
        return -1;
    }
    // Every pixel green inside the two glyph blocks of the line at (left,
    // top), navy elsewhere; the first few that differ are named.
    void expectText(int left, int top) const
    {
        int wrong = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const bool glyph = y >= top && y < top + kFontSize
                    && ((x >= left && x < left + kGlyphSide) || (x >= left + kAdvance && x < left + kAdvance + kGlyphSide));
                const COLORREF want = glyph ? kGreen : kNavy;
                if (pixel(x, y) != want && ++wrong <= 5)
                    ADD_FAILURE() << "(" << x << ", " << y << "): " << std::hex << pixel(x, y) << " for " << want;
            }
        EXPECT_EQ(wrong, 0);
    }

    int m_played = 0;
};

TEST_F(TextScenePlayerTest, ATextBoxStandsWhereItsMotionPutsIt)
{
    player().start();
    // 100 pixels short of its place half a second in; the line's ascent
    // sets its top.
    ASSERT_NO_FATAL_FAILURE(playTo(500));
    const int top = glyphTop(kBoxLeft - 100);
    ASSERT_GE(top, 10);
    {
        SCOPED_TRACE("half a second in");
        expectText(kBoxLeft - 100, top);
    }
    ASSERT_NO_FATAL_FAILURE(playTo(2000));
    {
        SCOPED_TRACE("at rest");
        expectText(kBoxLeft, top);
    }
    player().stop();
}

// Scenes start at 0, 3 and 6 s; each cross-fade lasts 1 s around the
// boundary, and the last one is never shown.
TEST_F(ScenePlayerTest, SeekingForwardLandsOnTheTargetSceneBoundary)
{
    struct Case {
        const char* name;
        int fromMs;
        int mode;
        int n;
        std::uint32_t landMs;
    };
    const Case cases[] = {
        { "next boundary", 1000, 1, 1, 3000 },
        { "where the outgoing fade starts", 1000, 0, 1, 2500 },
        { "where the fade has ended", 1000, 2, 1, 3500 },
        { "two scenes on", 1000, 1, 2, 6000 },
        { "two scenes on, fade ended", 1000, 2, 2, 6500 },
        { "past the last lands on the last", 4000, 1, 5, 6000 },
        { "n below 0 is the last", 500, 1, -1, 6000 },
        { "inside the first fade", 2800, 1, 1, 3000 },
        { "at the last scene nothing moves", 7000, 1, 1, 7000 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player().start();
        for (int ms = 0; ms <= c.fromMs; ms += 100)
            ASSERT_EQ(player().tick(ms), 0);
        ASSERT_EQ(player().tick(c.fromMs), 0);
        player().seekForward(c.mode, c.n, true);
        EXPECT_EQ(player().albumTime(), c.landMs);
        // The next frame plays on from there.
        ASSERT_EQ(player().tick(c.fromMs + 100), 0);
        EXPECT_EQ(player().albumTime(), c.landMs + 100);
        player().stop();
    }
}

// The music falls from full to silent over the last two seconds, as the
// control's volume (hundredths of a decibel); the end stops it.
TEST_F(ScenePlayerTest, TheMusicFadesOverTheLastTwoSeconds)
{
    ASSERT_EQ(players.made(), 1u);
    BackgroundMusic& music = *doc.backgroundMusic();
    music.setFile("song.mp3");
    ASSERT_TRUE(music.play());
    FakeMediaPlayer::State state = players.last()->state();
    state.playState = MediaPlayState::Playing;
    state.openState = MediaOpenState::Open;
    players.last()->setState(state);
    players.takeCalls();
    player().start();
    std::vector<std::string> fade;
    int result = 0;
    for (int ms = 6000; ms <= 9000 && result == 0; ms += 500) {
        result = player().tick(ms);
        const auto calls = players.takeCalls();
        fade.push_back(std::to_string(ms) + (calls.empty() ? "" : " " + calls.back()));
    }
    EXPECT_EQ(result, 1);
    // 1000 log10(remaining / 2), truncated.
    const std::vector<std::string> expected { "6000", "6500", "7000", "7500 put_Volume -124", "8000 put_Volume -301",
        "8500 put_Volume -602", "9000 put_Volume -10000" };
    EXPECT_EQ(fade, expected);
    player().stop();
    EXPECT_EQ(players.takeCalls(), (std::vector<std::string> { "Stop" }));
}

// With the end mode that plays again, the music is not faded.
TEST_F(ScenePlayerTest, TheMusicIsNotFadedWhenTheAlbumPlaysAgain)
{
    BackgroundMusic& music = *doc.backgroundMusic();
    music.setFile("song.mp3");
    ASSERT_TRUE(music.play());
    players.takeCalls();
    player().control().setFinishAction(SchedulerControl::kFinishTellAndReplay);
    player().start();
    for (int ms = 6000; ms <= 9000; ms += 500)
        player().tick(ms);
    EXPECT_EQ(players.takeCalls(), (std::vector<std::string> {}));
    player().stop();
}

// While the album loads, a scene plays only once the picture after it has
// arrived (tick 2 holds the worker); scenes start at 0, 3 and 6 s.
TEST_F(ScenePlayerTest, AProgressiveAlbumWaitsForItsPictures)
{
    struct Case {
        const char* name;
        int arrived;
        int ms;
        int result;
    };
    const Case cases[] = {
        { "none arrived", 0, 0, 2 },
        { "one arrived: its scene waits for the next", 1, 0, 2 },
        { "two arrived, inside the first scene", 2, 2900, 0 },
        { "two arrived, at the second scene", 2, 3000, 2 },
        { "all arrived", 3, 8000, 0 },
    };
    doc.setProgressiveLoading(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.setArrivedPictures(c.arrived);
        player().start();
        EXPECT_EQ(player().tick(c.ms), c.result);
        player().stop();
    }
    doc.setProgressiveLoading(false);
    player().start();
    doc.setArrivedPictures(0);
    EXPECT_EQ(player().tick(0), 0);
    player().stop();
}

} // namespace
