// vuzo-player on an X server of the test's own (Xvfb): the sample album
// plays in the built-in skin, and a screenshot of the screen taken while
// its second scene shows its colour alone holds that colour on the skin's
// screen, the skin's frame panels and the control bar with its buttons
// where the skin puts them. Skipped when Xvfb is not installed.

#include "engine/graphics/surface/ImageSurface.h"
#include "engine/graphics/surface/RendererDesc.h"
#include "engine/scene/SkinData.h"
#include "player/PlayerResources.h"
#include "player/SkinImage.h"
#include "platform/base/Clock.h"
#include "tests/host/ChildProcess.h"
#include "tests/host/ScreenMatch.h"
#include "tests/host/XvfbScreen.h"
#include "tests/support/InstallationCopy.h"
#include "tests/support/PamImage.h"
#include "tests/support/TempDir.h"
#include "tests/tools/ToolRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// The second scene's colour, shown alone from 3.5 to 5.5 s of the album.
constexpr std::uint32_t kSecondScene = 0x285AA0;
constexpr DWORD kShotAtMs = 3900;
constexpr DWORD kSceneEndMs = 5500;
constexpr int kAlbumWidth = 640;
constexpr int kAlbumHeight = 480;

// What part of the shown pixels of image, put at place (in the player),
// the screenshot holds; pixels inside any of skip are not counted.
double imageMatch(const ScreenWindow& player, const SkinImage& image, POINT place, const std::vector<RECT>& skip = {})
{
    return pictureMatch(
        player, image.width(), image.height(),
        [&image](int x, int y) -> std::optional<std::uint32_t> {
            const std::uint32_t want = image.pixel(x, y);
            if (want >> 24 == 0)
                return std::nullopt;
            return want & 0xFFFFFF;
        },
        place, skip);
}

class PlayerScreenshot : public testing::Test {
protected:
    InstallationCopy installation { VUZO_INSTALLATION };
    TempDir dir;
};

TEST_F(PlayerScreenshot, TheSampleAlbumPlaysInTheBuiltInSkin)
{
    if (!XvfbScreen::installed())
        GTEST_SKIP() << "Xvfb is not installed";
    XvfbScreen server;
    ASSERT_TRUE(server.start()) << "Xvfb did not start";
    const std::string& display = server.display();
    ScopedEnv displayName("DISPLAY", display);
    ScopedEnv platform("QT_QPA_PLATFORM", "xcb");
    // Qt asks for a runtime folder of the user's own.
    ScopedEnv runtime("XDG_RUNTIME_DIR", dir.path());

    ChildProcess program;
    const std::string out = dir.file("out.txt");
    ASSERT_TRUE(program.start({ VUZO_PLAYER_PATH, "--once", VUZO_SAMPLE_ALBUM }, out));
    // The album's clock starts as the page hears it play.
    DWORD began = GetTickCount();
    bool playing = false;
    while (!playing && GetTickCount() - began < 60000) {
        Sleep(20);
        playing = fileText(out).find("PlayState 100") != std::string::npos;
    }
    ASSERT_TRUE(playing) << fileText(out);
    began = GetTickCount();

    SkinData skin;
    ASSERT_TRUE(skin.loadFromMemory(findSkinResource(kBuiltInSkinResource)));
    const int width = skin.bottom.right;
    const int height = skin.bottom.bottom;
    // The page: one player, 350 pixels wide.
    POINT at {};
    ASSERT_TRUE(server.findWindow("vuzo-player", 350, height, at)) << server.tree();

    // The screen: the album scaled into it whole and centred; the lower left
    // of the colour scene holds nothing but its colour.
    const RECT screen = skin.screen;
    const double scale = std::min(static_cast<double>(screen.right - screen.left) / kAlbumWidth,
        static_cast<double>(screen.bottom - screen.top) / kAlbumHeight);
    const int left = screen.left + (screen.right - screen.left - static_cast<int>(kAlbumWidth * scale)) / 2;
    const RECT colourCorner { left + static_cast<int>(20 * scale), screen.top + static_cast<int>(395 * scale),
        left + static_cast<int>(180 * scale), screen.top + static_cast<int>(465 * scale) };

    // Shots from the middle of the second scene until one holds its colour,
    // each begun and ended inside the scene: a loaded machine may draw or
    // grab late, but a shot that counts shows that scene.
    if (const DWORD passed = GetTickCount() - began; passed < kShotAtMs)
        Sleep(kShotAtMs - passed);
    const std::string shotFile = dir.file("shot.ppm");
    PamImage shot;
    bool seen = false;
    while (!seen) {
        const DWORD grabbedFrom = GetTickCount() - began;
        ASSERT_LT(grabbedFrom, kSceneEndMs) << "no shot showed the second scene";
        shot = server.grab(shotFile);
        ASSERT_EQ(shot.width, XvfbScreen::kWidth);
        ASSERT_EQ(shot.depth, 3);
        ASSERT_LE(at.x + width, shot.width);
        ASSERT_LE(at.y + height, shot.height);
        seen = GetTickCount() - began < kSceneEndMs
            && colourMatch(ScreenWindow { shot, at }, colourCorner, kSecondScene) > 0.97;
    }
    const ScreenWindow player { shot, at };
    EXPECT_GT(colourMatch(player, colourCorner, kSecondScene), 0.97);
    // The skin's screen frame over the scene: its colour where its mask is
    // opaque, which rounds the screen's corners.
    ASSERT_TRUE(skin.screenFrame && skin.screenFrame->pixels());
    ImageSurface& frame = *skin.screenFrame;
    const RendererDesc* frameDesc = frame.getDesc();
    EXPECT_GT(pictureMatch(
                  player, frameDesc->width, frameDesc->height,
                  [&](int x, int y) -> std::optional<std::uint32_t> {
                      std::uint32_t p = 0;
                      std::memcpy(&p,
                          frame.pixels() + static_cast<std::size_t>(y) * static_cast<std::size_t>(frameDesc->pitch)
                              + static_cast<std::size_t>(x) * 4,
                          4);
                      if (p >> 24 != 0xFF)
                          return std::nullopt;
                      return p & 0xFFFFFF;
                  },
                  cornerOf(screen)),
        0.98)
        << "screen frame";
    // The panels around it.
    const COLORREF key = skin.transParentColor;
    const RECT top = skin.top;
    EXPECT_GT(imageMatch(player, SkinImage(skin.frameBitmaps[0], key), cornerOf(top),
                  { offsetRect(skin.subjectRect, top), offsetRect(skin.cbButton, top) }),
        0.98)
        << "top";
    EXPECT_GT(imageMatch(player, SkinImage(skin.frameBitmaps[1], key), cornerOf(skin.left)), 0.98) << "left";
    EXPECT_GT(imageMatch(player, SkinImage(skin.frameBitmaps[2], key), cornerOf(skin.right)), 0.98) << "right";
    // The control bar: its picture around what it draws over it, and its
    // buttons in place (Pause in Play's, as the album plays).
    const RECT bar = skin.bottom;
    const std::vector<RECT> drawnOver = { offsetRect(skin.prev, bar), offsetRect(skin.play, bar), offsetRect(skin.stop, bar),
        offsetRect(skin.next, bar), offsetRect(skin.speaker, bar), offsetRect(skin.progressSlideRect, bar),
        offsetRect(skin.volumeSlideRect, bar), offsetRect(skin.dragbar, bar), offsetRect(skin.statusTextRect, bar) };
    EXPECT_GT(imageMatch(player, SkinImage(skin.frameBitmaps[3], key), cornerOf(bar), drawnOver), 0.98) << "bar";
    const struct {
        const char* name;
        HBITMAP picture;
        RECT place;
    } buttons[] = {
        { "previous", skin.prevBitmaps[0], skin.prev },
        { "pause", skin.pauseBitmaps[0], skin.play },
        { "stop", skin.stopBitmaps[0], skin.stop },
        { "next", skin.nextBitmaps[0], skin.next },
        { "speaker", skin.speakerOnBitmaps[0], skin.speaker },
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        EXPECT_GT(imageMatch(player, SkinImage(b.picture, key), cornerOf(offsetRect(b.place, bar))), 0.98);
    }
    const POINT playSlot = cornerOf(offsetRect(skin.play, bar));
    EXPECT_LT(imageMatch(player, SkinImage(skin.playBitmaps[0], key), playSlot),
        imageMatch(player, SkinImage(skin.pauseBitmaps[0], key), playSlot))
        << "Pause shows, not Play";
    if (HasFailure()) {
        if (const char* tmp = std::getenv("VUZO_TEST_TMP"))
            run("cp " + quoted(shotFile) + " " + quoted(std::string(tmp) + "/player-screenshot.ppm"));
    }
}

} // namespace
