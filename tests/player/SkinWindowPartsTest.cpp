// The player window's parts over a real document on the window layer without
// a display: the package's preview picture that the screen paints before the
// album plays (sized to the screen, the skin's screen frame over it) and
// that goes once the album opens and its first frame is shown, and the
// album's frames filling a screen of whatever size the skin gives it.

#include "player/SkinWindowParts.h"

#include "engine/animation/EffectRegistry.h"
#include "engine/document/QV_ScenePlayer.h"
#include "engine/graphics/raster/Rasterizer.h"
#include "engine/graphics/render/RenderInterface.h"
#include "engine/scene/QV_RootComponent.h"
#include "engine/scene/SkinData.h"
#include "platform/ui/ComboBoxControl.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/StandardControls.h"
#include "platform/ui/WindowPaint.h"
#include "platform/ui/WindowPlacement.h"
#include "player/PlayerDocument.h"
#include "player/PlayerLoader.h"
#include "player/PlayerSettings.h"
#include "tests/engine/scene/WorkSession.h"
#include "tests/support/BmpWriter.h"
#include "tests/support/ColourNear.h"
#include "tests/support/GifWriter.h"
#include "tests/support/InstallationCopy.h"
#include "tests/support/SkinFileBuilder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kScreenWidth = 335;
constexpr int kScreenHeight = 181;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

// The normal frame's layout around a screen of width x height at (7, 29).
std::string layoutXml(int width, int height)
{
    const std::string w = std::to_string(width);
    const std::string h = std::to_string(height);
    const std::string outer = std::to_string(width + 14);
    return R"(<skin>
  <skinType hasExpandedSkin="false" hasTwoDesign="false"/>
  <screen x="7" y="29" width=")" + w + R"(" height=")" + h + R"("/>
  <top x="0" y="0" width=")" + outer + R"(" height="29"/>
  <left x="0" y="29" width="7" height=")" + h + R"("/>
  <right x=")" + std::to_string(width + 7) + R"(" y="29" width="7" height=")" + h + R"("/>
  <bottom x="0" y=")" + std::to_string(height + 29) + R"(" width=")" + outer + R"(" height="40"/>
</skin>)";
}

// The built-in skin's layout; withFrame adds a white screen frame whose mask
// is opaque over columns 0 to 3, half open over 4 to 7 and open beyond.
Bytes screenSkin(bool withFrame)
{
    SkinRecipe recipe;
    recipe.xml = layoutXml(kScreenWidth, kScreenHeight);
    if (!withFrame)
        return makeSkinFile(recipe);
    GifRecipe white;
    white.width = kScreenWidth;
    white.height = kScreenHeight;
    white.globalTable = { kWhite };
    GifFrameRecipe frame;
    frame.width = kScreenWidth;
    frame.height = kScreenHeight;
    frame.indexes.assign(static_cast<std::size_t>(kScreenWidth * kScreenHeight), 0);
    white.frames = { frame };
    Bytes levels;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            levels.push_back(x < 4 ? 255 : x < 8 ? 128 : 0);
    recipe.parts = {
        { "screen_frame.gif", makeGif(white), {}, {} },
        { "screen_mask.zrl", zrlMask(kScreenWidth, kScreenHeight, levels), {}, {} },
    };
    return makeSkinFile(recipe);
}

// A 20 x 10 picture, its left half red and its right half blue: fitted to
// the screen it is 335 wide and about 168 high, centred between black bands.
Bytes halvesBmp()
{
    std::vector<std::vector<std::uint32_t>> rows(10, std::vector<std::uint32_t>(20));
    for (auto& row : rows)
        for (std::size_t x = 0; x < row.size(); ++x)
            row[x] = x < 10 ? kRed : kBlue;
    BmpRecipe recipe;
    recipe.width = 20;
    recipe.height = 10;
    recipe.pixelData = packBmpRows(rows, 24);
    return makeBmp(recipe);
}

PreviewImage previewOf(const Bytes& bytes)
{
    PreviewImage preview;
    preview.bytes.assign(bytes.begin(), bytes.end());
    return preview;
}

void pump()
{
    MSG msg {};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

// The control as its parts see it: its window and its document.
class PartsOwner final : public PlayerOwner {
public:
    HWND window() const override { return top; }
    PlayerDocument* document() override { return &doc; }
    const PlayerSettings& settings() const override { return playerSettings; }
    PlayerLoader* loader() override { return nullptr; }
    IPlayerSite* site() override { return nullptr; }
    void play() override { }
    void pause() override { }
    void stop() override { }
    void openUrl() override { }
    void openAlbum(const std::string&) override { }
    void raisePlayState(LONG) override { }
    void pauseOthers() override { }
    std::string typedText() const override { return {}; }

    HWND top = nullptr;
    PlayerDocument doc;
    PlayerSettings playerSettings;
};

class SkinWindowPartsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(startWorkSession(loader).empty());
        ASSERT_TRUE(registerStandardControls());
        setComboListPresenter({});
        owner.top = createWindow(349, 250, {});
        ASSERT_NE(owner.top, nullptr);
        ShowWindow(owner.top, SW_SHOW);
    }
    void TearDown() override
    {
        parts.destroy();
        owner.doc.clear();
        if (owner.top)
            DestroyWindow(owner.top);
        endWorkSession();
    }

    // The screen, the document over it and the other children, as the
    // control makes them, the screen shown where the skin puts it.
    void make(bool withFrame, const PreviewImage* preview)
    {
        ASSERT_TRUE(skin.loadFromMemory(screenSkin(withFrame)));
        ASSERT_EQ(skin.screenFrame != nullptr, withFrame);
        ASSERT_NO_FATAL_FAILURE(makeOverSkin(preview));
    }
    // The same over the skin already loaded.
    void makeOverSkin(const PreviewImage* preview)
    {
        screen = parts.createScreen(owner.top, { 7, 29, 342, 210 });
        ASSERT_NE(screen, nullptr);
        owner.doc.init(screen, {});
        ASSERT_NE(owner.doc.slide(), nullptr);
        parts.createChildren(skin, preview);
        ASSERT_NE(parts.children(), nullptr);
        parts.showScreen(skin.screen);
        pump();
    }
    // The screen's pixels, 0x00RRGGBB, top row first.
    std::vector<std::uint32_t> shown() const
    {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kScreenWidth * kScreenHeight));
        EXPECT_TRUE(composeWindow(screen, pixels.data(), kScreenWidth, kScreenHeight, kScreenWidth));
        for (std::uint32_t& p : pixels)
            p &= 0xFFFFFFu;
        return pixels;
    }
    static std::uint32_t at(const std::vector<std::uint32_t>& pixels, int x, int y)
    {
        return pixels[static_cast<std::size_t>(y * kScreenWidth + x)];
    }
    // A frame of one colour, drawn and shown as the scene player shows one.
    void presentFrame(std::uint8_t r, std::uint8_t g, std::uint8_t b)
    {
        RenderInterface* drawing = owner.doc.slide()->getRenderInterface();
        ASSERT_NE(drawing, nullptr);
        ASSERT_TRUE(drawing->lock());
        drawing->rasterizer->clear(r, g, b, 255);
        drawing->unlock();
        ASSERT_TRUE(drawing->present(nullptr));
    }
    void repaintScreen()
    {
        InvalidateRect(screen, nullptr, FALSE);
        UpdateWindow(screen);
        pump();
    }

    // An album of one scene on the colour picture that spec names, ready to play.
    void openColourAlbum(const std::string& spec)
    {
        const std::string path = dir.file("album.xml");
        writeBytes(path, R"(<?xml version="1.0"?>
<vimsy><scenes width="335" height="181">
  <scene playTime="3"><image path=")" + spec + R"("/><components/></scene>
</scenes></vimsy>
)");
        ASSERT_TRUE(owner.doc.albumDocument().load(path));
        owner.doc.albumDocument().buildComponents(owner.doc.slide());
        owner.doc.loadTimeline();
        ASSERT_NE(owner.doc.scenePlayer(), nullptr);
    }

    InstallationCopy installation { VUZO_INSTALLATION };
    TempDir dir;
    AcceptingLoader loader;
    PartsOwner owner;
    SkinWindowParts parts { owner };
    SkinData skin;
    HWND screen = nullptr;
};

// The picture fitted to the screen keeping its shape, centred on black, and
// the skin's frame, where it has one, over it by the mask's levels.
TEST_F(SkinWindowPartsTest, ThePreviewFillsTheScreenUnderTheSkinsFrame)
{
    struct Case {
        const char* name;
        bool withFrame;
        std::uint32_t edge, halfOpen, edgeOfBand; // at (1, 90), (5, 90), (5, 1)
    };
    const Case cases[] = {
        { "a skin with a screen frame", true, kWhite, 0xFF7F7F, 0x7F7F7F },
        { "a skin without one", false, kRed, kRed, kBlack },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PreviewImage preview = previewOf(halvesBmp());
        ASSERT_NO_FATAL_FAILURE(make(c.withFrame, &preview));
        EXPECT_NE(parts.screen().preview(), nullptr);
        const std::vector<std::uint32_t> pixels = shown();
        // The frame's blend rounds down.
        expectColourNear(at(pixels, 1, 90), c.edge, 1);
        expectColourNear(at(pixels, 5, 90), c.halfOpen, 1);
        expectColourNear(at(pixels, 5, 1), c.edgeOfBand, 1);
        // Scaled up from 20 x 10, centred: red on the left, blue on the
        // right, black bands above and below.
        EXPECT_EQ(at(pixels, 100, 90), kRed);
        EXPECT_EQ(at(pixels, 300, 90), kBlue);
        EXPECT_EQ(at(pixels, 100, 1), kBlack);
        EXPECT_EQ(at(pixels, 100, kScreenHeight - 2), kBlack);
        EXPECT_EQ(at(pixels, 100, 10), kRed);
        EXPECT_EQ(at(pixels, 100, kScreenHeight - 11), kRed);
        parts.destroy();
        owner.doc.clear();
    }
}

// A scene on a colour: the package gives its spec's text, shown as that
// colour's picture fitted to the screen.
TEST_F(SkinWindowPartsTest, AColourScenesPreviewShowsItsColour)
{
    const std::string spec = "color://20 10 0 0 255";
    const PreviewImage preview = previewOf(Bytes(spec.begin(), spec.end()));
    ASSERT_NO_FATAL_FAILURE(make(false, &preview));
    const std::vector<std::uint32_t> pixels = shown();
    EXPECT_EQ(at(pixels, 20, 90), kBlue);
    EXPECT_EQ(at(pixels, 300, 90), kBlue);
    EXPECT_EQ(at(pixels, 100, 1), kBlack);
}

// No preview, or bytes that are no picture: the screen paints nothing over
// what it shows.
TEST_F(SkinWindowPartsTest, WithoutAPictureTheScreenShowsWhatItHolds)
{
    const PreviewImage junk = previewOf(Bytes { 'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c' });
    for (const PreviewImage* preview : { static_cast<const PreviewImage*>(nullptr), &junk }) {
        SCOPED_TRACE(preview ? "bytes that are no picture" : "no preview");
        ASSERT_NO_FATAL_FAILURE(make(true, preview));
        EXPECT_EQ(parts.screen().preview(), nullptr);
        ASSERT_NO_FATAL_FAILURE(presentFrame(0, 255, 0));
        repaintScreen();
        EXPECT_EQ(at(shown(), 100, 90), kGreen);
        parts.destroy();
        owner.doc.clear();
    }
}

// Until the album opens the screen paints the preview again whenever it is
// painted; once the album has opened it leaves the first frame in place.
TEST_F(SkinWindowPartsTest, ThePreviewStaysUntilTheAlbumOpensAndGoesAtItsFirstFrame)
{
    const PreviewImage preview = previewOf(halvesBmp());
    ASSERT_NO_FATAL_FAILURE(make(true, &preview));
    ASSERT_EQ(at(shown(), 100, 90), kRed);

    ASSERT_NO_FATAL_FAILURE(presentFrame(0, 255, 0));
    repaintScreen();
    EXPECT_EQ(at(shown(), 100, 90), kRed) << "the preview is painted while the album has not opened";

    parts.dropPreview();
    EXPECT_EQ(parts.screen().preview(), nullptr);
    EXPECT_EQ(at(shown(), 100, 90), kRed) << "the preview stays on screen until a frame covers it";
    ASSERT_NO_FATAL_FAILURE(presentFrame(0, 255, 0));
    repaintScreen();
    const std::vector<std::uint32_t> pixels = shown();
    EXPECT_EQ(at(pixels, 100, 90), kGreen);
    EXPECT_EQ(at(pixels, 1, 90), kGreen);
}

// Whatever size the skin gives its screen, the album's frames fill it, to
// its far corner: the slide draws at the size of the screen where it is placed.
TEST_F(SkinWindowPartsTest, TheAlbumsFramesFillTheSkinsScreen)
{
    struct Case {
        const char* name;
        int width, height;
        const char* picture;
    };
    const Case cases[] = {
        { "the built-in skin's screen", kScreenWidth, kScreenHeight, "color://335 181 0 0 255" },
        { "a screen twice as large", 670, 362, "color://335 181 0 0 255" },
        { "a wider screen", 520, kScreenHeight, "color://520 181 0 0 255" },
        { "a taller screen", kScreenWidth, 300, "color://335 300 0 0 255" },
    };
    // The scene's picture is shown through the effect module's plain image effect.
    const std::string effects = std::string(VUZO_INSTALLATION) + "/resource/effect.so";
    ASSERT_TRUE(EffectRegistry::instance()->load(effects.c_str()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoveWindow(owner.top, 0, 0, c.width + 14, c.height + 69, TRUE);
        SkinRecipe recipe;
        recipe.xml = layoutXml(c.width, c.height);
        ASSERT_TRUE(skin.loadFromMemory(makeSkinFile(recipe)));
        ASSERT_NO_FATAL_FAILURE(makeOverSkin(nullptr));
        ASSERT_NO_FATAL_FAILURE(openColourAlbum(c.picture));
        QV_ScenePlayer& player = *owner.doc.scenePlayer();
        player.start();
        EXPECT_EQ(player.tick(100), 0);
        player.stop();
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(c.width * c.height));
        ASSERT_TRUE(composeWindow(screen, pixels.data(), c.width, c.height, c.width));
        const auto pixel = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * c.width + x)] & 0xFFFFFFu; };
        EXPECT_EQ(pixel(0, 0), kBlue);
        EXPECT_EQ(pixel(c.width / 2, c.height / 2), kBlue);
        EXPECT_EQ(pixel(c.width - 1, 0), kBlue);
        EXPECT_EQ(pixel(0, c.height - 1), kBlue);
        EXPECT_EQ(pixel(c.width - 1, c.height - 1), kBlue) << "the screen's far corner";
        parts.destroy();
        owner.doc.clear();
    }
    EffectRegistry::destroyInstance();
}

} // namespace
