// vuzo-player on an X server of the test's own (Xvfb): the sample album
// plays in the built-in skin, and a screenshot of the screen taken while
// its second scene shows its colour alone holds that colour on the skin's
// screen, the skin's frame panels and the control bar with its buttons
// where the skin puts them. Skipped when no X server can be started.

#include "engine/scene/SkinData.h"
#include "player/PlayerResources.h"
#include "player/SkinImage.h"
#include "platform/base/Clock.h"
#include "tests/support/InstallationCopy.h"
#include "tests/support/PamImage.h"
#include "tests/support/TempDir.h"
#include "tests/tools/ToolRun.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The second scene's colour, shown alone from 3.5 to 5.5 s of the album.
constexpr std::uint32_t kSecondScene = 0x285AA0;
constexpr DWORD kShotAtMs = 4500;
constexpr int kAlbumWidth = 640;
constexpr int kAlbumHeight = 480;

// A process of the test's, ended (TERM, then waited for) with the object.
class Process {
public:
    Process() = default;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    // Runs argv (argv[0] looked up on PATH) with its standard output to
    // outFile (empty: the test's) or to the descriptor keep, which it inherits.
    bool start(const std::vector<std::string>& argv, const std::string& outFile, int keep = -1)
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!outFile.empty())
            posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (keep >= 0)
            posix_spawn_file_actions_adddup2(&actions, keep, keep);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        const int failed = posix_spawnp(&m_pid, args[0], &actions, nullptr, args.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed)
            m_pid = 0;
        return !failed;
    }

private:
    pid_t m_pid = 0;
};

// Starts Xvfb on a free display; the display's name (":N"), empty when no
// server started within 10 s.
std::string startXServer(Process& server)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const bool started = server.start({ "Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "800x600x24",
                                          "-nolisten", "tcp" },
        "/dev/null", fds[1]);
    close(fds[1]);
    std::string number;
    pollfd wait { fds[0], POLLIN, 0 };
    char c = 0;
    while (started && poll(&wait, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    return number.empty() ? std::string() : ":" + number;
}

// Where the window named title of size width x height lies on the screen;
// false when xwininfo lists none.
bool findWindow(const std::string& display, const std::string& title, int width, int height, POINT& at,
    const TempDir& dir)
{
    const std::string tree = dir.file("tree.txt");
    if (run("xwininfo -display " + display + " -root -tree >" + quoted(tree)) != 0)
        return false;
    std::istringstream lines(fileText(tree));
    const std::string size = std::to_string(width) + "x" + std::to_string(height) + "+";
    for (std::string line; std::getline(lines, line);) {
        if (line.find("\"" + title + "\": (") == std::string::npos || line.find(size) == std::string::npos)
            continue;
        // "... 350x266+0+0  +X+Y": the last pair is the place on the screen.
        const std::size_t plus = line.rfind(" +");
        int x = 0;
        int y = 0;
        if (plus == std::string::npos || std::sscanf(line.c_str() + plus, " +%d+%d", &x, &y) != 2)
            return false;
        at = POINT { x, y };
        return true;
    }
    return false;
}

std::uint32_t shotPixel(const PamImage& shot, POINT origin, int x, int y)
{
    const std::uint8_t* p = shot.at(origin.x + x, origin.y + y);
    return static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
}

bool near(std::uint32_t a, std::uint32_t b)
{
    for (int shift : { 0, 8, 16 }) {
        const int d = static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF);
        if (d < -6 || d > 6)
            return false;
    }
    return true;
}

// What part of the shown pixels of image, put at place (in the player),
// the screenshot holds; pixels inside any of skip are not counted.
double imageMatch(const PamImage& shot, POINT player, const SkinImage& image, POINT place,
    const std::vector<RECT>& skip = {})
{
    int shown = 0;
    int same = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const POINT p { place.x + x, place.y + y };
            bool skipped = false;
            for (const RECT& r : skip)
                skipped = skipped || (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom);
            const std::uint32_t want = image.pixel(x, y);
            if (skipped || want >> 24 == 0)
                continue;
            ++shown;
            same += near(shotPixel(shot, player, p.x, p.y), want & 0xFFFFFF);
        }
    return shown ? static_cast<double>(same) / shown : 0;
}

// What part of rect (in the player) the screenshot holds in colour.
double colourMatch(const PamImage& shot, POINT player, const RECT& rect, std::uint32_t colour)
{
    int all = 0;
    int same = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x, ++all)
            same += near(shotPixel(shot, player, x, y), colour);
    return all ? static_cast<double>(same) / all : 0;
}

RECT offset(const RECT& r, const RECT& by)
{
    return { r.left + by.left, r.top + by.top, r.right + by.left, r.bottom + by.top };
}

POINT cornerOf(const RECT& r)
{
    return { r.left, r.top };
}

class PlayerScreenshot : public testing::Test {
protected:
    InstallationCopy installation { VUZO_INSTALLATION };
    TempDir dir;
};

TEST_F(PlayerScreenshot, TheSampleAlbumPlaysInTheBuiltInSkin)
{
    Process server;
    const std::string display = startXServer(server);
    if (display.empty())
        GTEST_SKIP() << "no X server could be started";
    ScopedEnv displayName("DISPLAY", display);
    ScopedEnv platform("QT_QPA_PLATFORM", "xcb");
    // Qt asks for a runtime folder of the user's own.
    ScopedEnv runtime("XDG_RUNTIME_DIR", dir.path());

    Process player;
    const std::string out = dir.file("out.txt");
    ASSERT_TRUE(player.start({ VUZO_PLAYER_PATH, "--once", VUZO_SAMPLE_ALBUM }, out));
    // The album's clock starts as the page hears it play.
    DWORD began = GetTickCount();
    bool playing = false;
    while (!playing && GetTickCount() - began < 60000) {
        Sleep(20);
        playing = fileText(out).find("PlayState 100") != std::string::npos;
    }
    ASSERT_TRUE(playing) << fileText(out);
    began = GetTickCount();
    Sleep(kShotAtMs);
    const std::string shotFile = dir.file("shot.ppm");
    ASSERT_EQ(run("import -display " + display + " -window root -depth 8 " + quoted(shotFile)), 0);
    ASSERT_LT(GetTickCount() - began, 5500u) << "the shot came after the second scene";
    const PamImage shot = readPam(shotFile);
    ASSERT_EQ(shot.width, 800);
    ASSERT_EQ(shot.depth, 3);

    SkinData skin;
    ASSERT_TRUE(skin.loadFromMemory(findSkinResource(kBuiltInSkinResource)));
    const int width = skin.bottom.right;
    const int height = skin.bottom.bottom;
    // The page: one player, 350 pixels wide.
    POINT at {};
    ASSERT_TRUE(findWindow(display, "vuzo-player", 350, height, at, dir)) << fileText(dir.file("tree.txt"));
    ASSERT_LE(at.x + width, shot.width);
    ASSERT_LE(at.y + height, shot.height);

    // The screen: the album scaled into it whole and centred; the lower left
    // of the colour scene holds nothing but its colour.
    const RECT screen = skin.screen;
    const double scale = std::min(static_cast<double>(screen.right - screen.left) / kAlbumWidth,
        static_cast<double>(screen.bottom - screen.top) / kAlbumHeight);
    const int left = screen.left + (screen.right - screen.left - static_cast<int>(kAlbumWidth * scale)) / 2;
    const RECT colourCorner { left + static_cast<int>(20 * scale), screen.top + static_cast<int>(395 * scale),
        left + static_cast<int>(180 * scale), screen.top + static_cast<int>(465 * scale) };
    EXPECT_GT(colourMatch(shot, at, colourCorner, kSecondScene), 0.97);
    // The panels around it.
    const COLORREF key = skin.transParentColor;
    const RECT top = skin.top;
    EXPECT_GT(imageMatch(shot, at, SkinImage(skin.frameBitmaps[0], key), cornerOf(top),
                  { offset(skin.subjectRect, top), offset(skin.cbButton, top) }),
        0.98)
        << "top";
    EXPECT_GT(imageMatch(shot, at, SkinImage(skin.frameBitmaps[1], key), cornerOf(skin.left)), 0.98) << "left";
    EXPECT_GT(imageMatch(shot, at, SkinImage(skin.frameBitmaps[2], key), cornerOf(skin.right)), 0.98) << "right";
    // The control bar: its picture around what it draws over it, and its
    // buttons in place (Pause in Play's, as the album plays).
    const RECT bar = skin.bottom;
    const std::vector<RECT> drawnOver = { offset(skin.prev, bar), offset(skin.play, bar), offset(skin.stop, bar),
        offset(skin.next, bar), offset(skin.speaker, bar), offset(skin.progressSlideRect, bar),
        offset(skin.volumeSlideRect, bar), offset(skin.dragbar, bar), offset(skin.statusTextRect, bar) };
    EXPECT_GT(imageMatch(shot, at, SkinImage(skin.frameBitmaps[3], key), cornerOf(bar), drawnOver), 0.98) << "bar";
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
        EXPECT_GT(imageMatch(shot, at, SkinImage(b.picture, key), cornerOf(offset(b.place, bar))), 0.98);
    }
    const POINT playSlot = cornerOf(offset(skin.play, bar));
    EXPECT_LT(imageMatch(shot, at, SkinImage(skin.playBitmaps[0], key), playSlot),
        imageMatch(shot, at, SkinImage(skin.pauseBitmaps[0], key), playSlot))
        << "Pause shows, not Play";
    if (HasFailure()) {
        if (const char* tmp = std::getenv("VUZO_TEST_TMP"))
            run("cp " + quoted(shotFile) + " " + quoted(std::string(tmp) + "/player-screenshot.ppm"));
    }
}

} // namespace
