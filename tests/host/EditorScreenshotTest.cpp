// vuzo-editor on an X server of the test's own (Xvfb): a script presses the
// strip's add-picture button and answers the dialog with three pictures,
// which makes the photo tool current. A screenshot of the screen holds the three
// slides in the strip, the last picture on the canvas, the tool buttons in
// their looks, the panel frame and the built-in skin around the canvas
// where the control puts them; it is kept as a PAM file under the build
// folder. Skipped when Xvfb is not installed.

#include "editor/EditorParts.h"
#include "editor/EditorToolHost.h"
#include "engine/scene/SkinData.h"
#include "host/EditorHost.h"
#include "platform/base/Clock.h"
#include "platform/base/Cp949.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/GdiPaint.h"
#include "tests/host/ChildProcess.h"
#include "tests/host/ScreenMatch.h"
#include "tests/host/XvfbScreen.h"
#include "tests/support/InstallationCopy.h"
#include "tests/support/JpegFixture.h"
#include "tests/support/PamImage.h"
#include "tests/support/TempDir.h"
#include "tests/tools/ToolRun.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace {

// The pictures' colours, in the order the dialog answers them.
constexpr std::uint32_t kPictureColours[] = { 0xC82828, 0x28A03C, 0x2846C8 };
constexpr int kPictureWidth = 160;
constexpr int kPictureHeight = 120;

// Where the script clicks, in the page (the control fills it from its top
// left): the strip's add-picture button.
constexpr POINT kAddPictureButton { 522, 32 };

// The strip's cells: four from x = 34, 115 apart; a slide's thumbnail
// lies at (28, 15) of its cell, 55 x 41 at most.
constexpr int kFirstCell = 34;
constexpr int kCellStep = 115;
constexpr RECT kThumbnailMiddle { 28 + 17, 15 + 12, 28 + 38, 15 + 29 };

// A tool button's strip of looks, 60 pixels each: the normal one first,
// then the chosen one.
struct ToolButton {
    const char* bitmap;
    RECT rect;
    bool chosen;
};
constexpr ToolButton kToolButtons[] = {
    { "B_PHOTO", { 17, 98, 77, 124 }, true },
    { "B_IMG_EFFECT", { 17, 126, 77, 152 }, false },
    { "B_TEXT", { 17, 154, 77, 180 }, false },
    { "B_MUSIC", { 17, 182, 77, 208 }, false },
};
constexpr int kToolLookWidth = 60;

// The panel frame's pen and fill.
constexpr std::uint32_t kFramePen = 0xDDDDDD;
constexpr std::uint32_t kFrameFill = 0xF5F5F5;

std::string jpegOfColour(const TempDir& dir, const char* name, std::uint32_t colour, int width = kPictureWidth,
    int height = kPictureHeight)
{
    JpegRecipe recipe;
    recipe.width = width;
    recipe.height = height;
    recipe.sample = [colour](int, int, int c) { return static_cast<std::uint8_t>(colour >> (16 - 8 * c)); };
    const std::string path = dir.file(name);
    writeBytes(path, makeJpeg(recipe));
    return path;
}

// A bitmap's pixels, read through a memory DC.
class BitmapPixels {
public:
    explicit BitmapPixels(HBITMAP bitmap)
        : m_dc(CreateCompatibleDC(nullptr))
        , m_old(m_dc && bitmap ? SelectObject(m_dc, bitmap) : nullptr)
    {
    }
    ~BitmapPixels()
    {
        if (m_old)
            SelectObject(m_dc, m_old);
        if (m_dc)
            DeleteDC(m_dc);
    }
    BitmapPixels(const BitmapPixels&) = delete;
    BitmapPixels& operator=(const BitmapPixels&) = delete;

    bool ready() const { return m_old != nullptr; }
    // 0xRRGGBB at (x, y).
    std::uint32_t at(int x, int y) const
    {
        const COLORREF c = GetPixel(m_dc, x, y);
        return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
    }

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

bool inside(const RECT& r, int x, int y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Where the strip's cell shows its slide's thumbnail middle.
RECT thumbnailMiddle(int cell)
{
    const int x = kFirstCell + kCellStep * cell;
    return offsetRect(kThumbnailMiddle, RECT { x, 0, x, 0 });
}

class EditorScreenshot : public testing::Test {
protected:
    // The X server of the test's own, shown to Qt; the test is skipped
    // without Xvfb.
    void SetUp() override
    {
        if (!XvfbScreen::installed())
            GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(server.start()) << "Xvfb did not start";
        displayName.emplace("DISPLAY", server.display());
        platform.emplace("QT_QPA_PLATFORM", "xcb");
        // Qt asks for a runtime folder of the user's own.
        runtimeEnv.emplace("XDG_RUNTIME_DIR", ownFolder(runtime));
    }
    static std::string ownFolder(const TempDir& folder)
    {
        chmod(folder.path().c_str(), 0700);
        return folder.path();
    }
    // Grabs the screen, for up to 20 s, until the page lies whole on it and
    // done says so of the page. The last grab is in shot, the page's place
    // in at; whether done said so.
    bool grabUntil(const std::function<bool(const ScreenWindow&)>& done, PamImage& shot, POINT& at)
    {
        for (const DWORD began = GetTickCount(); GetTickCount() - began < 20000; Sleep(100)) {
            if (!server.findWindow("vuzo-editor", EditorHost::kWidth, EditorHost::kHeight, at))
                continue;
            shot = server.grab(dir.file("shot.ppm"));
            if (shot.width == XvfbScreen::kWidth && at.x + EditorHost::kWidth <= shot.width
                && at.y + EditorHost::kHeight <= shot.height && done(ScreenWindow { shot, at }))
                return true;
        }
        return false;
    }
    // Waits up to limitMs for what the editor wrote to hold text.
    bool waitForOutput(const std::string& text, DWORD limitMs) const
    {
        const DWORD began = GetTickCount();
        while (fileText(out).find(text) == std::string::npos) {
            if (GetTickCount() - began > limitMs)
                return false;
            Sleep(20);
        }
        return true;
    }

    // The screen as a PAM file named name under the build folder, its path printed.
    void keep(const PamImage& shot, const char* name = "editor-three-pictures.pam")
    {
        const std::string kept = std::string(VUZO_SCREENSHOT_DIR) + "/" + name;
        mkdir(VUZO_SCREENSHOT_DIR, 0755);
        EXPECT_TRUE(writePam(kept, shot));
        std::printf("screenshot: %s\n", kept.c_str());
        RecordProperty("screenshot", kept);
    }

    InstallationCopy installation { VUZO_INSTALLATION };
    TempDir dir;
    TempDir runtime;
    std::string out = dir.file("out.txt");
    XvfbScreen server;
    std::optional<ScopedEnv> displayName;
    std::optional<ScopedEnv> platform;
    std::optional<ScopedEnv> runtimeEnv;
};

TEST_F(EditorScreenshot, ThreeAddedPicturesInTheStripTheLastOnTheCanvas)
{
    const std::string pictures[] = { jpegOfColour(dir, "a.jpg", kPictureColours[0]),
        jpegOfColour(dir, "b.jpg", kPictureColours[1]), jpegOfColour(dir, "c.jpg", kPictureColours[2]) };
    const std::string script = "File " + pictures[0] + " " + pictures[1] + " " + pictures[2] + "\nClick "
        + std::to_string(kAddPictureButton.x) + " " + std::to_string(kAddPictureButton.y) + "\nGetItemList\n";
    writeBytes(dir.file("script.txt"), script);
    ChildProcess editor;
    ASSERT_TRUE(editor.start({ VUZO_EDITOR_PATH, "--script", dir.file("script.txt") }, out));
    if (!waitForOutput("GetItemList", 60000)) {
        keep(server.grab(dir.file("stuck.ppm")));
        FAIL() << "the script did not end: " << fileText(out);
    }
    EXPECT_EQ(fileText(out),
        "FileDialog open " + pictures[0] + " " + pictures[1] + " " + pictures[2] + "\nGetItemList \n");

    // The page on the screen, once the server shows the last picture on the canvas.
    const RECT canvas = kEditorCanvasRect;
    const int midX = (canvas.left + canvas.right) / 2;
    const int midY = (canvas.top + canvas.bottom) / 2;
    const RECT canvasMiddle { midX - 40, midY - 30, midX + 40, midY + 30 };
    PamImage shot;
    POINT at {};
    const bool shown = grabUntil(
        [&](const ScreenWindow& page) { return colourMatch(page, canvasMiddle, kPictureColours[2]) > 0.97; }, shot, at);
    ASSERT_EQ(shot.width, XvfbScreen::kWidth) << server.tree();
    ASSERT_EQ(shot.depth, 3);
    keep(shot);
    ASSERT_TRUE(shown) << "the canvas never showed the last picture";
    const ScreenWindow page { shot, at };

    // The strip: the three pictures in its first three cells, the fourth empty.
    for (int cell = 0; cell < 3; ++cell) {
        SCOPED_TRACE("cell " + std::to_string(cell));
        EXPECT_GT(colourMatch(page, thumbnailMiddle(cell), kPictureColours[cell]), 0.97);
    }
    for (std::uint32_t colour : kPictureColours)
        EXPECT_LT(colourMatch(page, thumbnailMiddle(3), colour), 0.5);

    // What no part paints shows the control's white background: below the
    // panel frame and the skin preview, and right of the strip.
    EXPECT_GT(colourMatch(page, RECT { 20, 390, 620, 470 }, 0xFFFFFF), 0.99);
    EXPECT_GT(colourMatch(page, RECT { 570, 100, 635, 340 }, 0xFFFFFF), 0.99);

    // The tool buttons: the photo tool chosen, the others in their normal look.
    for (const ToolButton& tool : kToolButtons) {
        SCOPED_TRACE(tool.bitmap);
        HBITMAP strip = LoadBitmapA(nullptr, tool.bitmap);
        ASSERT_TRUE(strip);
        {
            const BitmapPixels looks(strip);
            ASSERT_TRUE(looks.ready());
            const int offset = tool.chosen ? kToolLookWidth : 0;
            const int other = tool.chosen ? 0 : kToolLookWidth;
            auto look = [&](int from) {
                return [&looks, from](int x, int y) -> std::optional<std::uint32_t> { return looks.at(from + x, y); };
            };
            const int width = tool.rect.right - tool.rect.left;
            const int height = tool.rect.bottom - tool.rect.top;
            const double match = pictureMatch(page, width, height, look(offset), cornerOf(tool.rect));
            EXPECT_GT(match, 0.98);
            EXPECT_GT(match, pictureMatch(page, width, height, look(other), cornerOf(tool.rect)));
        }
        DeleteObject(strip);
    }

    // The built-in skin's ten images around the canvas, each where no later
    // one and not the canvas lies over it.
    SkinData skin;
    ASSERT_TRUE(skin.loadBuiltIn());
    const POINT origin = EditorToolHost::kSkinOrigin;
    const RECT onBottom { origin.x + skin.bottom.left, origin.y + skin.bottom.top, 0, 0 };
    const struct {
        const char* name;
        HBITMAP bitmap;
        RECT place;
    } pieces[] = {
        { "top", skin.frameBitmaps[0], offsetRect(skin.top, RECT { origin.x, origin.y, 0, 0 }) },
        { "left", skin.frameBitmaps[1], offsetRect(skin.left, RECT { origin.x, origin.y, 0, 0 }) },
        { "right", skin.frameBitmaps[2], offsetRect(skin.right, RECT { origin.x, origin.y, 0, 0 }) },
        { "bottom", skin.frameBitmaps[3], offsetRect(skin.bottom, RECT { origin.x, origin.y, 0, 0 }) },
        { "prev", skin.prevBitmaps[0], offsetRect(skin.prev, onBottom) },
        { "play", skin.playBitmaps[0], offsetRect(skin.play, onBottom) },
        { "stop", skin.stopBitmaps[0], offsetRect(skin.stop, onBottom) },
        { "next", skin.nextBitmaps[0], offsetRect(skin.next, onBottom) },
        { "speaker", skin.speakerOnBitmaps[0], offsetRect(skin.speaker, onBottom) },
        { "dragbar", skin.dragbarBitmap, offsetRect(skin.dragbar, onBottom) },
    };
    std::vector<RECT> over = { canvas };
    for (auto piece = std::rbegin(pieces); piece != std::rend(pieces); ++piece) {
        SCOPED_TRACE(piece->name);
        const BitmapPixels image(piece->bitmap);
        ASSERT_TRUE(image.ready());
        const RECT& r = piece->place;
        ASSERT_LE(r.right, EditorHost::kWidth);
        ASSERT_LE(r.bottom, EditorHost::kHeight);
        EXPECT_GT(pictureMatch(
                      page, r.right - r.left, r.bottom - r.top,
                      [&image](int x, int y) -> std::optional<std::uint32_t> { return image.at(x, y); }, cornerOf(r),
                      over),
            0.98);
        over.push_back(r);
    }

    // The panel frame where no skin image, tool button or photo button lies:
    // its pen and its fill.
    const struct {
        int x, y;
        std::uint32_t colour;
    } frame[] = { { 100, 98, kFramePen }, { 549, 348, kFramePen }, { 76, 300, kFramePen }, { 187, 300, kFramePen },
        { 190, 200, kFrameFill }, { 100, 300, kFrameFill } };
    for (const auto& f : frame) {
        SCOPED_TRACE(std::to_string(f.x) + "," + std::to_string(f.y));
        for (const RECT& r : over)
            EXPECT_FALSE(inside(r, f.x, f.y));
        EXPECT_TRUE(nearColour(page.pixel(f.x, f.y), f.colour)) << std::hex << page.pixel(f.x, f.y);
    }
}

} // namespace

namespace {

// The text tool's button, the text panel's bold button and the palette's
// blue cell (second row, seventh column), in the page.
constexpr POINT kTextToolButton { 47, 167 };
constexpr POINT kBoldButton { 154, 169 };
constexpr POINT kPaletteBlue { 162, 230 };
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kPaleBackground = 0xF0E6A0;

// A box as the script's TextBoxes line gives it.
struct ReportedBox {
    int x = 0, y = 0, width = 0, height = 0, angle = 0;
    std::string rest; // the text and its runs
};

std::optional<ReportedBox> reportedBox(const std::string& line)
{
    ReportedBox box;
    int used = 0;
    if (std::sscanf(line.c_str(), "TextBox %d %d %d %d %d %n", &box.x, &box.y, &box.width, &box.height, &box.angle,
            &used)
        != 5)
        return std::nullopt;
    box.rest = line.substr(static_cast<std::size_t>(used));
    return box;
}

// The lines after each "TextBoxes 1" of the output.
std::vector<std::string> boxLines(const std::string& output)
{
    std::vector<std::string> lines;
    for (std::size_t at = output.find("TextBoxes 1\n"); at != std::string::npos;
         at = output.find("TextBoxes 1\n", at + 1)) {
        const std::size_t from = at + 12;
        lines.push_back(output.substr(from, output.find('\n', from) - from));
    }
    return lines;
}

// Where the turned box lies on the page: the bounds of its four corners.
RECT pageBounds(const ReportedBox& box)
{
    const double a = box.angle * std::numbers::pi / 180.0;
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (const auto& [u, v] : { std::pair { 0, 0 }, std::pair { box.width, 0 }, std::pair { 0, box.height },
             std::pair { box.width, box.height } }) {
        const double x = kEditorCanvasRect.left + box.x + u * std::cos(a) - v * std::sin(a);
        const double y = kEditorCanvasRect.top + box.y + u * std::sin(a) + v * std::cos(a);
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
    return RECT { static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right) + 1,
        static_cast<LONG>(bottom) + 1 };
}

int colourCount(const ScreenWindow& page, const RECT& r, std::uint32_t colour)
{
    return static_cast<int>(std::lround(colourMatch(page, r, colour) * (r.right - r.left) * (r.bottom - r.top)));
}

std::string clickLine(POINT p)
{
    return "Click " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
}

} // namespace

// A picture, then with the text tool a text box typed into in Latin and
// Korean, all its text made bold and blue from the palette, the box
// dragged larger by its bottom right corner and turned by that corner with
// Ctrl held. The reports say so, and the screen shows blue text inside the
// turned box on the pale picture, kept as a PAM file beside the other.
TEST_F(EditorScreenshot, AStyledTextBoxResizedAndTurned)
{
    // As large as the canvas, so that it lies under all of the box.
    const RECT canvas = kEditorCanvasRect;
    const std::string picture
        = jpegOfColour(dir, "pale.jpg", kPaleBackground, canvas.right - canvas.left, canvas.bottom - canvas.top);
    // The new box lies at (40, 20) of the canvas, 120 x 60, holding its
    // sample text: a click at its right end puts the caret after it. Its
    // bottom right corner handle is just outside the corner, at (163, 83).
    const std::string script = "File " + picture + "\n" + clickLine(kAddPictureButton) + clickLine(kTextToolButton)
        + "Key Ctrl+T\nClick 300 186\n" + cp949ToUtf8("Type Spring 봄") + "\nKey Ctrl+A\n" + clickLine(kBoldButton)
        + clickLine(kPaletteBlue) + "TextBoxes\nDrag 364 219 404 249\nTextBoxes\nDrag Ctrl 404 249 389 269\nTextBoxes\n"
        + "GetItemList\n";
    writeBytes(dir.file("script.txt"), script);
    ChildProcess editor;
    ASSERT_TRUE(editor.start({ VUZO_EDITOR_PATH, "--script", dir.file("script.txt") }, out));
    if (!waitForOutput("GetItemList", 60000)) {
        keep(server.grab(dir.file("stuck.ppm")), "editor-text-box-stuck.pam");
        FAIL() << "the script did not end: " << fileText(out);
    }

    // Styled, then 40 x 30 larger with its corner where it was, then turned
    // by about 15 degrees (the drag's start and end seen from the centre).
    const std::vector<std::string> lines = boxLines(fileText(out));
    ASSERT_EQ(lines.size(), 3u) << fileText(out);
    const std::string styled = cp949ToUtf8("\"글자입력Spring 봄\" bold:#0000FF:12");
    EXPECT_EQ(lines[0], "TextBox 40 20 120 60 0 " + styled);
    EXPECT_EQ(lines[1], "TextBox 40 20 160 90 0 " + styled);
    const std::optional<ReportedBox> turned = reportedBox(lines[2]);
    ASSERT_TRUE(turned) << lines[2];
    EXPECT_EQ(turned->width, 160);
    EXPECT_EQ(turned->height, 90);
    EXPECT_GE(turned->angle, 12);
    EXPECT_LE(turned->angle, 16);
    EXPECT_EQ(turned->rest, styled);

    // The screen, once it shows blue text inside the turned box.
    const RECT inBox = pageBounds(*turned);
    PamImage shot;
    POINT at {};
    int blue = 0;
    grabUntil(
        [&](const ScreenWindow& page) {
            blue = colourCount(page, inBox, kBlue);
            return blue >= 20;
        },
        shot, at);
    ASSERT_EQ(shot.width, XvfbScreen::kWidth) << server.tree();
    keep(shot, "editor-text-box.pam");
    EXPECT_GE(blue, 20) << "no blue text inside the box";
    // The picture shows round the box, and the canvas's blue is all the box's.
    const ScreenWindow page { shot, at };
    const RECT belowLeft { canvas.left + 2, canvas.bottom - 30, canvas.left + 40, canvas.bottom - 2 };
    EXPECT_GT(colourMatch(page, belowLeft, kPaleBackground), 0.9);
    EXPECT_EQ(colourCount(page, canvas, kBlue), blue);
}
