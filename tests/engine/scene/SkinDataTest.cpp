#include "engine/scene/SkinData.h"

#include "engine/graphics/surface/ImageSurface.h"
#include "engine/scene/BuiltInSkin.h"
#include "platform/base/RecordingMessageBox.h"
#include "platform/gdi/FramebufferWindow.h"
#include "tests/engine/scene/WorkSession.h"
#include "tests/support/GifWriter.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/InstallationCopy.h"
#include "tests/support/SkinFileBuilder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr const char* kOpenFailed = "fail : openSkinData()\n";
constexpr const char* kInfoFailed = "fail : readSkinInfo()\n";

Bytes gif(int width, int height, std::uint32_t rgb)
{
    return solidFrames(width, height, { rgb }, { 0 });
}

std::tuple<LONG, LONG, LONG, LONG> ltrb(const RECT& r)
{
    return { r.left, r.top, r.right, r.bottom };
}

// A bitmap's width, height and its top-left pixel as 0xRRGGBB; zeros for none.
std::tuple<int, int, std::uint32_t> look(HBITMAP bitmap)
{
    if (!bitmap)
        return { 0, 0, 0 };
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    HDC dc = CreateCompatibleDC(nullptr);
    GetDIBits(dc, bitmap, 0, 0, nullptr, &info, DIB_RGB_COLORS);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF c = GetPixel(dc, 0, 0);
    SelectObject(dc, old);
    DeleteDC(dc);
    const std::uint32_t rgb = (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
    return { static_cast<int>(info.bmiHeader.biWidth), std::abs(static_cast<int>(info.bmiHeader.biHeight)), rgb };
}

// The screen frame's pixel as 0xAARRGGBB; 0 without a frame.
std::uint32_t framePixel(const SkinData& skin, int x, int y)
{
    if (!skin.screenFrame || !skin.screenFrame->pixels())
        return 0;
    const RendererDesc* d = skin.screenFrame->getDesc();
    std::uint32_t p = 0;
    std::memcpy(&p, skin.screenFrame->pixels() + static_cast<std::size_t>(y) * static_cast<std::size_t>(d->pitch)
            + static_cast<std::size_t>(x) * 4,
        4);
    return p;
}

int bitmapsHeld(const SkinData& s)
{
    int held = 0;
    auto count = [&](auto& set) {
        for (HBITMAP b : set)
            held += b ? 1 : 0;
    };
    for (const auto* set : { &s.prevBitmaps, &s.playBitmaps, &s.pauseBitmaps, &s.stopBitmaps, &s.nextBitmaps,
             &s.frameBitmaps, &s.altFrameBitmaps, &s.extFrameBitmaps })
        count(*set);
    count(s.speakerOnBitmaps);
    count(s.speakerOffBitmaps);
    held += s.dragbarBitmap ? 1 : 0;
    held += s.cbButtonBitmap ? 1 : 0;
    return held;
}

// Every element of the layout with values of its own.
const std::string kLayout = R"(<?xml version="1.0"?>
<layout>
  <skinType hasExpandedSkin="true" hasTwoDesign="TRUE"/>
  <screen x="7" y="29" width="335" height="181"/>
  <externalOffset x="5" y="-6"/>
  <progressSlideRect x="10" y="200" width="100" height="4"/>
  <progressColor r="1" g="2" b="3"/>
  <volumeSlideRect x="1" y="2" width="3" height="4"/>
  <subjectRect x="5" y="6" width="7" height="8"/>
  <subjectTagRect x="9" y="10" width="11" height="12"/>
  <cbButton x="13" y="14" width="15" height="16"/>
  <transParentColor r="255" g="0" b="300"/>
  <subjectBgColor r="10" g="20" b="30"/>
  <subjectTextColor r="40"/>
  <subjectBorderColor r="1" g="1" b="1"/>
  <subjectTagColor r="2" g="2" b="2"/>
  <statusTextColor r="3" g="3" b="3"/>
  <statusTextRect x="100" y="5" width="50" height="10"/>
  <top x="0" y="0" width="349" height="29"/>
  <left x="0" y="29" width="7" height="181"/>
  <right x="342" y="29" width="7" height="181"/>
  <bottom x="0" y="210" width="349" height="56"/>
  <ext_top x="0" y="0" width="400" height="30"/>
  <ext_left x="0" y="30" width="8" height="200"/>
  <ext_right x="392" y="30" width="8" height="200"/>
  <ext_bottom x="0" y="230" width="400" height="60"/>
  <prev x="12" y="234" width="24" height="24"/>
  <play x="40" y="234" width="24" height="24"/>
  <stop x="68" y="234" width="24" height="24"/>
  <next x="96" y="234" width="24" height="24"/>
  <dragbar x="12" y="215" width="9" height="13"/>
  <speaker x="262" y="236" width="20" height="20"/>
  <unknown x="1" y="1" width="1" height="1"/>
</layout>
)";

class SkinDataTest : public testing::Test {
protected:
    void SetUp() override
    {
        work = startWorkSession(loader);
        ASSERT_FALSE(work.empty());
    }
    void TearDown() override { endWorkSession(); }

    // The skin file of recipe in the test's folder; its path.
    std::string skinFile(const SkinRecipe& recipe, const std::string& name = "a.skn") const
    {
        writeBytes(dir.file(name), makeSkinFile(recipe));
        return dir.file(name);
    }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const auto& call : boxes.calls()) {
            out.push_back(call.text);
            EXPECT_EQ(call.caption, "Error");
            EXPECT_EQ(call.style, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
        }
        return out;
    }
    // The screen and the bitmap count of the built-in skin, for the fallbacks.
    static RECT builtInScreen()
    {
        SkinData skin;
        EXPECT_TRUE(skin.loadBuiltIn());
        return skin.screen;
    }
    static int builtInBitmaps()
    {
        SkinData skin;
        EXPECT_TRUE(skin.loadBuiltIn());
        return bitmapsHeld(skin);
    }

    InstallationCopy installation { VUZO_INSTALLATION };
    ScopedEnv noProxy { "no_proxy", "127.0.0.1" };
    AcceptingLoader loader;
    RecordingMessageBox boxes;
    TempDir dir;
    std::string work;
};

// Every element of the layout, in both modes: the expanded mode moves the
// screen and the normal frame by the external offset and stays expanded.
TEST_F(SkinDataTest, TheLayoutIsReadInBothModes)
{
    SkinRecipe recipe;
    recipe.xml = kLayout;
    const std::string path = skinFile(recipe);
    for (int mode : { 0, 1 }) {
        SCOPED_TRACE(mode);
        SkinData skin;
        skin.mode = mode;
        ASSERT_TRUE(skin.load(path.c_str()));
        EXPECT_EQ(skin.mode, mode);
        EXPECT_TRUE(skin.local);
        EXPECT_TRUE(skin.hasExpandedSkin);
        EXPECT_FALSE(skin.hasTwoDesign) << "only \"true\" sets a flag";
        const LONG dx = mode == 1 ? 5 : 0;
        const LONG dy = mode == 1 ? -6 : 0;
        EXPECT_EQ(ltrb(skin.screen), std::make_tuple(7 + dx, 29 + dy, 342 + dx, 210 + dy));
        EXPECT_EQ(ltrb(skin.top), std::make_tuple(dx, dy, 349 + dx, 29 + dy));
        EXPECT_EQ(ltrb(skin.left), std::make_tuple(dx, 29 + dy, 7 + dx, 210 + dy));
        EXPECT_EQ(ltrb(skin.right), std::make_tuple(342 + dx, 29 + dy, 349 + dx, 210 + dy));
        EXPECT_EQ(ltrb(skin.bottom), std::make_tuple(dx, 210 + dy, 349 + dx, 266 + dy));
        EXPECT_EQ(ltrb(skin.extTop), std::make_tuple(0, 0, 400, 30));
        EXPECT_EQ(ltrb(skin.extBottom), std::make_tuple(0, 230, 400, 290));
        EXPECT_EQ(std::make_tuple(skin.externalOffset.x, skin.externalOffset.y), std::make_tuple(5L, -6L));
        EXPECT_EQ(ltrb(skin.progressSlideRect), std::make_tuple(10, 200, 110, 204));
        EXPECT_EQ(std::make_tuple(skin.progressLeft, skin.progressRight), std::make_tuple(10, 110));
        EXPECT_EQ(ltrb(skin.volumeSlideRect), std::make_tuple(1, 2, 4, 6));
        EXPECT_EQ(ltrb(skin.subjectRect), std::make_tuple(5, 6, 12, 14));
        EXPECT_EQ(ltrb(skin.subjectTagRect), std::make_tuple(9, 10, 20, 22));
        EXPECT_EQ(ltrb(skin.cbButton), std::make_tuple(13, 14, 28, 30));
        EXPECT_EQ(ltrb(skin.statusTextRect), std::make_tuple(100, 5, 150, 15));
        EXPECT_EQ(ltrb(skin.prev), std::make_tuple(12, 234, 36, 258));
        EXPECT_EQ(ltrb(skin.play), std::make_tuple(40, 234, 64, 258));
        EXPECT_EQ(ltrb(skin.stop), std::make_tuple(68, 234, 92, 258));
        EXPECT_EQ(ltrb(skin.next), std::make_tuple(96, 234, 120, 258));
        EXPECT_EQ(ltrb(skin.dragbar), std::make_tuple(12, 215, 21, 228));
        EXPECT_EQ(ltrb(skin.speaker), std::make_tuple(262, 236, 282, 256));
        EXPECT_EQ(skin.progressColor, RGB(1, 2, 3));
        // A channel is kept in its byte as RGB keeps it: 300 is 44.
        EXPECT_EQ(skin.transParentColor, RGB(255, 0, 44));
        EXPECT_EQ(skin.subjectBgColor, RGB(10, 20, 30));
        EXPECT_EQ(skin.subjectTextColor, RGB(40, 0, 0));
        EXPECT_EQ(skin.statusTextColor, RGB(3, 3, 3));
        EXPECT_EQ(bitmapsHeld(skin), 0);
    }
}

// Elements that are missing, or lack one of their four values, leave the
// rectangle as it was; the title tag and the status text take defaults.
TEST_F(SkinDataTest, MissingValuesKeepWhatWasThereAndTheDefaultsApply)
{
    SkinData skin;
    skin.screen = { 1, 2, 3, 4 };
    skin.prev = { 5, 6, 7, 8 };
    skin.subjectTagRect = { 0, 0, 1, 1 };
    skin.statusTextRect = { 0, 0, 1, 1 };
    skin.mode = 1;
    SkinRecipe recipe;
    recipe.xml = R"(<skin ver="1.0"><skinType hasExpandedSkin="false"/><screen x="7" y="29" width="335"/>)"
                 R"(<externalOffset x="9"/><next x="1" y="2" width="3" height="4"/></skin>)";
    ASSERT_TRUE(skin.load(skinFile(recipe).c_str()));
    EXPECT_EQ(ltrb(skin.screen), std::make_tuple(1 + 9, 2, 3 + 9, 4)) << "moved: mode 1 while reading";
    EXPECT_EQ(skin.mode, 0) << "no expanded design";
    EXPECT_EQ(ltrb(skin.prev), std::make_tuple(5, 6, 7, 8));
    EXPECT_EQ(ltrb(skin.next), std::make_tuple(1, 2, 4, 6));
    EXPECT_EQ(ltrb(skin.subjectTagRect), std::make_tuple(10, 10, 35, 24));
    EXPECT_EQ(ltrb(skin.statusTextRect), std::make_tuple(195, 7, 288, 18));
    EXPECT_EQ(texts(), std::vector<std::string> {});
}

// Each part name fills its slot; a later part of a name replaces the
// earlier one, a damaged picture leaves its slot empty, and unknown names
// (the built-in skin's "dragbar_3.gif" among them) are passed over.
TEST_F(SkinDataTest, PartsFillTheirSlots)
{
    SkinRecipe recipe;
    recipe.xml = "<skin/>";
    std::vector<std::string> names = { "top.gif", "left.gif", "right.gif", "bottom.gif", "alt_top.gif",
        "alt_left.gif", "alt_right.gif", "alt_bottom.gif", "ext_top.gif", "ext_left.gif", "ext_right.gif",
        "ext_bottom.gif", "dragbar_1.gif", "cbButton.gif" };
    for (const char* button : { "prev_", "play_", "pause_", "stop_", "next_" })
        for (int state = 1; state <= 4; ++state)
            names.push_back(button + std::to_string(state) + ".gif");
    for (const char* speaker : { "speaker_on_", "speaker_off_" })
        for (int state = 1; state <= 3; ++state)
            names.push_back(speaker + std::to_string(state) + ".gif");
    for (std::size_t i = 0; i < names.size(); ++i)
        recipe.parts.push_back({ names[i], gif(static_cast<int>(i) + 1, 2, 0x102030), {}, {} });
    recipe.parts.push_back({ "dragbar_3.gif", gif(3, 3, 0xFF0000), {}, {} });
    recipe.parts.push_back({ "TOP.GIF", gif(3, 3, 0xFF0000), {}, {} });
    recipe.parts.push_back({ "top.gif", gif(9, 4, 0x00FF00), {}, {} });
    recipe.parts.push_back({ "stop_2.gif", { 'G', 'I', 'F', '8', '9', 'a', 0 }, {}, {} });
    SkinData skin;
    ASSERT_TRUE(skin.load(skinFile(recipe).c_str()));
    EXPECT_EQ(bitmapsHeld(skin), static_cast<int>(names.size()) - 1);
    EXPECT_EQ(look(skin.frameBitmaps[0]), std::make_tuple(9, 4, 0x00FF00u));
    EXPECT_EQ(look(skin.frameBitmaps[3]), std::make_tuple(4, 2, 0x102030u));
    EXPECT_EQ(look(skin.altFrameBitmaps[0]), std::make_tuple(5, 2, 0x102030u));
    EXPECT_EQ(look(skin.extFrameBitmaps[3]), std::make_tuple(12, 2, 0x102030u));
    EXPECT_EQ(std::get<0>(look(skin.dragbarBitmap)), 13);
    EXPECT_EQ(std::get<0>(look(skin.cbButtonBitmap)), 14);
    EXPECT_EQ(std::get<0>(look(skin.prevBitmaps[0])), 15);
    EXPECT_EQ(std::get<0>(look(skin.playBitmaps[3])), 22);
    EXPECT_EQ(skin.stopBitmaps[1], nullptr);
    EXPECT_EQ(std::get<0>(look(skin.nextBitmaps[3])), 34);
    EXPECT_EQ(std::get<0>(look(skin.speakerOnBitmaps[0])), 35);
    EXPECT_EQ(std::get<0>(look(skin.speakerOffBitmaps[2])), 40);
    skin.releaseBitmaps();
    EXPECT_EQ(bitmapsHeld(skin), 0);
    EXPECT_EQ(texts(), std::vector<std::string> {});
}

// The screen frame and its mask by mode: the normal mode reads the normal
// pair alone; the expanded mode takes both frames and the first mask, after
// which every screen part is passed over. Each load starts without a frame.
TEST_F(SkinDataTest, TheScreenFrameTakesTheMasksLevelsAsItsAlpha)
{
    // Levels 0, 85, 170 and 255 on the top row of a 4 by 2 mask.
    auto mask = [](std::uint8_t first) {
        Bytes levels(8, 0);
        for (std::size_t i = 0; i < 4; ++i)
            levels[i] = static_cast<std::uint8_t>(first + 85 * i);
        return zrlMask(4, 2, levels);
    };
    SkinRecipe recipe;
    recipe.xml = R"(<skin><skinType hasExpandedSkin="true"/></skin>)";
    recipe.parts = {
        { "ext_screen_mask.zrl", mask(0), {}, {} },
        { "screen_frame.gif", gif(4, 2, 0xFF0000), {}, {} },
        { "ext_screen_frame.gif", gif(4, 2, 0x00FF00), {}, {} },
        { "screen_mask.zrl", mask(0), {}, {} },
        { "ext_screen_mask.zrl", mask(1), {}, {} },
        { "screen_frame.gif", gif(4, 2, 0x0000FF), {}, {} },
    };
    const std::string path = skinFile(recipe);
    const struct {
        int mode;
        std::uint32_t rgb;
        std::uint8_t firstLevel;
    } cases[] = {
        // The expanded frame and its mask are skipped; the last normal frame has no mask.
        { 0, 0x0000FF, 255 },
        // The green expanded frame under the mask before it; the rest skipped.
        { 1, 0x00FF00, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        SkinData skin;
        skin.mode = c.mode;
        ASSERT_TRUE(skin.load(path.c_str()));
        ASSERT_TRUE(skin.screenFrame);
        EXPECT_EQ(framePixel(skin, 0, 0) & 0xFFFFFF, c.rgb);
        EXPECT_EQ(framePixel(skin, 0, 0) >> 24, c.firstLevel);
        if (c.mode == 1) {
            EXPECT_TRUE(skin.maskApplied);
            EXPECT_EQ(framePixel(skin, 3, 0) >> 24, 255u);
            EXPECT_EQ(framePixel(skin, 1, 1) >> 24, 0u);
        }
        // A skin without screen parts leaves no frame of the one before.
        SkinRecipe plain;
        plain.xml = "<skin/>";
        ASSERT_TRUE(skin.load(skinFile(plain, "c.skn").c_str()));
        EXPECT_FALSE(skin.screenFrame);
        EXPECT_FALSE(skin.maskApplied);
    }
    // The normal mode applies its mask to the frame before it.
    SkinRecipe normal;
    normal.xml = "<skin/>";
    normal.parts = { { "screen_mask.zrl", mask(0), {}, {} }, { "screen_frame.gif", gif(4, 2, 0xFF0000), {}, {} },
        { "screen_mask.zrl", mask(0), {}, {} } };
    SkinData skin;
    ASSERT_TRUE(skin.load(skinFile(normal, "d.skn").c_str()));
    EXPECT_TRUE(skin.maskApplied);
    EXPECT_EQ(framePixel(skin, 0, 0), 0x00FF0000u);
    EXPECT_EQ(framePixel(skin, 2, 0), 0xAAFF0000u);
}

// Files that end early or hold no parts still load; what cannot be opened
// or whose layout cannot be read falls back to the built-in skin after the
// failing step's message.
TEST_F(SkinDataTest, DamagedSkinsFallBackToTheBuiltInSkin)
{
    const std::string xml = R"(<skin><screen x="1" y="2" width="3" height="4"/></skin>)";
    SkinRecipe longXml;
    longXml.xml = std::string(kMaxSkinXmlBytes + 1, ' ');
    longXml.xml.replace(0, xml.size(), xml);
    SkinRecipe longestXml = longXml;
    longestXml.xml.resize(kMaxSkinXmlBytes);
    SkinRecipe claimsMore;
    claimsMore.xml = xml;
    claimsMore.xmlLength = 0xFFFFFFFFu;
    SkinRecipe badValue;
    badValue.xml = R"(<skin><screen x="one" y="2" width="3" height="4"/></skin>)";
    SkinRecipe noRoot;
    noRoot.xml = "not xml";
    SkinRecipe cutPart;
    cutPart.xml = xml;
    cutPart.parts = { { "top.gif", gif(2, 2, 0xFF), {}, {} }, { "left.gif", gif(2, 2, 0xFF), {}, 4000 } };
    SkinRecipe longName;
    longName.xml = xml;
    longName.parts = { { std::string(kMaxSkinPartName + 1, 'n'), {}, {}, {} }, { "top.gif", gif(2, 2, 0xFF), {}, {} } };
    SkinRecipe cutLength;
    cutLength.xml = xml;
    cutLength.parts = { { "top.gif", gif(2, 2, 0xFF), {}, {} } };
    cutLength.trailing = { 7, 0 };
    writeBytes(dir.file("short.skn"), std::string("\x10\0", 2));
    const RECT own { 1, 2, 4, 6 };
    const RECT builtIn = builtInScreen();
    const int all = builtInBitmaps();
    const struct {
        const char* name;
        std::string path;
        RECT screen;
        int bitmaps;
        std::vector<std::string> messages;
    } cases[] = {
        { "XML only", skinFile({ xml, {}, {}, {} }, "only.skn"), own, 0, {} },
        { "XML of the longest length", skinFile(longestXml, "longest.skn"), own, 0, {} },
        { "a part cut short", skinFile(cutPart, "cut.skn"), own, 1, {} },
        { "a length cut short after a part", skinFile(cutLength, "cutlength.skn"), own, 1, {} },
        { "a name past its bound ends the reading", skinFile(longName, "name.skn"), own, 0, {} },
        { "XML one byte too long", skinFile(longXml, "long.skn"), builtIn, all, { kInfoFailed } },
        { "an XML length past the file", skinFile(claimsMore, "more.skn"), builtIn, all, { kInfoFailed } },
        { "a length cut short", dir.file("short.skn"), builtIn, all, { kInfoFailed } },
        { "a value that is no number", skinFile(badValue, "bad.skn"), builtIn, all,
            { "Type mismatch: not a number", kInfoFailed } },
        { "no file", dir.file("missing.skn"), builtIn, all, { kOpenFailed } },
        { "a folder", dir.path(), builtIn, all, { kOpenFailed } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        SkinData skin;
        ASSERT_TRUE(skin.load(c.path.c_str()));
        EXPECT_EQ(ltrb(skin.screen), ltrb(c.screen));
        EXPECT_EQ(bitmapsHeld(skin), c.bitmaps);
        EXPECT_EQ(texts(), c.messages);
    }
    // A root-less document reads no layout, with its message, and succeeds.
    boxes.clear();
    SkinData skin;
    skin.screen = { 9, 9, 9, 9 };
    ASSERT_TRUE(skin.load(skinFile(noRoot, "noroot.skn").c_str()));
    EXPECT_EQ(ltrb(skin.screen), std::make_tuple(9, 9, 9, 9));
    EXPECT_EQ(texts(), std::vector<std::string> { "손상된 Skin 입니다. : readSkinInfo()" });
}

// A skin over HTTP, with the item downloader's agent; the parts it passes
// over are skipped in the stream.
TEST_F(SkinDataTest, ARemoteSkinIsReadOverHttp)
{
    SkinRecipe recipe;
    recipe.xml = R"(<skin><screen x="7" y="29" width="335" height="181"/></skin>)";
    recipe.parts = { { "ext_screen_frame.gif", gif(30, 30, 0xFF), {}, {} }, { "unknown.gif", gif(3, 3, 0xFF), {}, {} },
        { "top.gif", gif(6, 2, 0x00FF00), {}, {} } };
    const Bytes bytes = makeSkinFile(recipe);
    HttpTestServer server;
    HttpReply reply;
    reply.body.assign(bytes.begin(), bytes.end());
    reply.pieceBytes = 7;
    server.route("/a.skn", reply);
    SkinData skin;
    ASSERT_TRUE(skin.load(server.url("/a.skn").c_str()));
    EXPECT_FALSE(skin.local);
    EXPECT_EQ(ltrb(skin.screen), std::make_tuple(7, 29, 342, 210));
    EXPECT_EQ(look(skin.frameBitmaps[0]), std::make_tuple(6, 2, 0x00FF00u));
    EXPECT_FALSE(skin.screenFrame);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].userAgent, "Vuzo Item Downloader v1.0");
    EXPECT_EQ(texts(), std::vector<std::string> {});

    // A missing skin falls back.
    ASSERT_TRUE(skin.load(server.url("/missing.skn").c_str()));
    EXPECT_EQ(ltrb(skin.screen), ltrb(builtInScreen()));
    EXPECT_EQ(texts(), std::vector<std::string> { kOpenFailed });
}

// What a package may name: "http://", a name of the work folder, a file in
// the work folder or the installation; anything else is refused with the
// open step's message and the built-in skin stands in.
TEST_F(SkinDataTest, PackagedSourcesStayInTheirFolders)
{
    SkinRecipe recipe;
    recipe.xml = R"(<skin><screen x="1" y="2" width="3" height="4"/></skin>)";
    const Bytes bytes = makeSkinFile(recipe);
    writeBytes(work + "w.skn", bytes);
    writeBytes(installation.folder() + "/resource/i.skn", bytes);
    writeBytes(dir.file("outside.skn"), bytes);
    writeBytes(installation.root() + "/above.skn", bytes);
    std::filesystem::create_symlink(dir.file("outside.skn"), work + "link.skn");
    const std::string install = installation.folder() + "/";
    const struct {
        const char* name;
        std::string source;
        bool allowed;
    } cases[] = {
        { "a name of the work folder", "w.skn", true },
        { "a path in the work folder", work + "w.skn", true },
        { "a path in the installation", install + "resource/i.skn", true },
        { "a path outside both", dir.file("outside.skn"), false },
        { "a path that climbs out of the installation", installation.folder() + "/resource/../../above.skn", false },
        { "a link out of the work folder", work + "link.skn", false },
        { "a relative path", "resource/i.skn", false },
        { "a file URL", "file://" + work + "w.skn", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        EXPECT_EQ(SkinData::isPackagedSource(c.source), c.allowed);
        SkinData skin;
        ASSERT_TRUE(skin.load(c.source.c_str(), SkinSourceRule::packaged));
        EXPECT_EQ(ltrb(skin.screen), c.allowed ? std::make_tuple(1, 2, 4, 6) : ltrb(builtInScreen()));
        EXPECT_EQ(texts(), c.allowed ? std::vector<std::string> {} : std::vector<std::string> { kOpenFailed });
    }
    EXPECT_TRUE(SkinData::isPackagedSource("http://skins/a.skn"));
    // The user may name any local file.
    SkinData skin;
    ASSERT_TRUE(skin.load(dir.file("outside.skn").c_str()));
    EXPECT_EQ(ltrb(skin.screen), std::make_tuple(1, 2, 4, 6));
}

// The project's own skin: where the original built-in skin had an XML of
// 1431 bytes and also a "dragbar_3.gif", this one has its own XML and only
// the parts that the skin reads; like the original it declares both flags
// false and has no title tag or status text rectangle.
TEST_F(SkinDataTest, TheBuiltInSkin)
{
    const std::span<const std::uint8_t> bytes = builtInSkin();
    ASSERT_GE(bytes.size(), 4u);
    const std::uint32_t length = static_cast<std::uint32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16)
        | static_cast<std::uint32_t>(bytes[3]) << 24;
    ASSERT_LE(length, kMaxSkinXmlBytes);
    ASSERT_LE(4u + length, bytes.size());
    const std::string xml(reinterpret_cast<const char*>(bytes.data()) + 4, length);
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\"?>\n<skin ver=\"1.0\">", 0), 0u);
    EXPECT_NE(xml.find(R"(<skinType hasExpandedSkin="false" hasTwoDesign="false"/>)"), std::string::npos);
    EXPECT_EQ(xml.find("subjectTagRect"), std::string::npos);
    EXPECT_EQ(xml.find("statusTextRect"), std::string::npos);

    // A player asked for the expanded style shows the normal frame.
    SkinData skin;
    skin.mode = 1;
    ASSERT_TRUE(skin.load(nullptr));
    EXPECT_EQ(skin.mode, 0);
    EXPECT_FALSE(skin.hasExpandedSkin);
    EXPECT_FALSE(skin.hasTwoDesign);
    EXPECT_EQ(ltrb(skin.screen), std::make_tuple(7, 29, 342, 210));
    EXPECT_EQ(ltrb(skin.subjectTagRect), std::make_tuple(10, 10, 35, 24));
    EXPECT_EQ(ltrb(skin.statusTextRect), std::make_tuple(195, 7, 288, 18));
    // The frame pieces lie around the screen and the pictures fit them.
    EXPECT_EQ(ltrb(skin.top), std::make_tuple(0, 0, 349, 29));
    EXPECT_EQ(ltrb(skin.bottom), std::make_tuple(0, 210, 349, 266));
    EXPECT_EQ(look(skin.frameBitmaps[0]), std::make_tuple(349, 29, 0xFF00FFu)) << "its corner in the key colour";
    EXPECT_EQ(skin.transParentColor, RGB(255, 0, 255));
    EXPECT_EQ(std::get<1>(look(skin.frameBitmaps[1])), 181);
    EXPECT_EQ(std::get<0>(look(skin.frameBitmaps[3])), 349);
    EXPECT_EQ(std::get<0>(look(skin.playBitmaps[0])), skin.play.right - skin.play.left);
    EXPECT_EQ(std::get<0>(look(skin.speakerOnBitmaps[2])), skin.speaker.right - skin.speaker.left);
    EXPECT_EQ(std::get<1>(look(skin.dragbarBitmap)), skin.dragbar.bottom - skin.dragbar.top);
    // The bar's buttons, bars and thumb lie inside the bottom panel, from its corner.
    const RECT bar { 0, 0, skin.bottom.right - skin.bottom.left, skin.bottom.bottom - skin.bottom.top };
    for (const RECT* r : { &skin.prev, &skin.play, &skin.stop, &skin.next, &skin.speaker, &skin.progressSlideRect,
             &skin.volumeSlideRect, &skin.dragbar }) {
        SCOPED_TRACE(testing::PrintToString(ltrb(*r)));
        EXPECT_TRUE(r->left >= bar.left && r->top >= bar.top && r->right <= bar.right && r->bottom <= bar.bottom);
        EXPECT_LT(r->left, r->right);
        EXPECT_LT(r->top, r->bottom);
    }
    // Every part but the second design's and the expanded design's frames.
    EXPECT_EQ(bitmapsHeld(skin), 4 + 5 * 4 + 2 * 3 + 2);
    ASSERT_TRUE(skin.screenFrame);
    EXPECT_TRUE(skin.maskApplied);
    EXPECT_EQ(skin.screenFrame->getDesc()->width, 335);
    EXPECT_EQ(skin.screenFrame->getDesc()->height, 181);
    // The mask rounds the corners and leaves the middle clear.
    EXPECT_EQ(framePixel(skin, 0, 0) >> 24, 255u);
    EXPECT_EQ(framePixel(skin, 167, 90) >> 24, 0u);
    EXPECT_EQ(texts(), std::vector<std::string> {});
}

} // namespace
