// The player's context menu over recording doubles: the items that each
// play state prepares, the quality and effect check marks, the debug open,
// and what every command calls, chosen through the scripted menu.

#include "player/PlayerContextMenu.h"

#include "platform/ui/ScriptedFileDialog.h"
#include "platform/ui/ScriptedMenuTracker.h"
#include "player/PlayerLoader.h"
#include "player/PlayerMenuHost.h"
#include "player/SceneCommands.h"
#include "tests/player/RecordingPlayback.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;
using Menu = PlayerContextMenu;

// The tests write these into playback.playState. The case tables also use a bare 0 for a state
// that is not known yet.
constexpr int kPlaying = 1;
constexpr int kStopped = 2;
constexpr int kPaused = 3;
constexpr int kEnded = 4;

// Writes into the playback's list, so that the order across both shows.
class RecordingScene : public SceneCommands {
public:
    explicit RecordingScene(Calls& calls)
        : m_calls(calls)
    {
    }

    // These starting values are what a test sees when it sets nothing: 30 fps checks the high
    // quality item, and both effects are on.
    int fps = 30;
    bool image = true;
    bool transition = true;

    void nextScene(int mode) override { m_calls.push_back("nextScene " + std::to_string(mode)); }
    void seekBack(int n) override { m_calls.push_back("seekBack " + std::to_string(n)); }
    // The noPause flag goes last in the line as a word, so a jump with mode 2, count -1 and no
    // flag reads "seekForward 2 -1 false".
    void seekForward(int mode, int n, bool noPause) override
    {
        m_calls.push_back("seekForward " + std::to_string(mode) + " " + std::to_string(n) + (noPause ? " true" : " false"));
    }
    // The getters write nothing to the list, unlike the setters. A menu that is only prepared
    // therefore leaves the list empty, which the play state test checks.
    int frameRate() override { return fps; }
    // The rate is kept as well as noted, because the next menu reads it back to place its check
    // mark.
    void setFrameRate(int rate) override
    {
        fps = rate;
        m_calls.push_back("fps " + std::to_string(rate));
    }
    bool imageEffects() override { return image; }
    void setImageEffects(bool on) override
    {
        image = on;
        m_calls.push_back(std::string("imageEffects ") + (on ? "true" : "false"));
    }
    bool transitionEffects() override { return transition; }
    void setTransitionEffects(bool on) override
    {
        transition = on;
        m_calls.push_back(std::string("transitionEffects ") + (on ? "true" : "false"));
    }

private:
    // Borrowed from the playback double, which has to be constructed before this object and
    // outlive it.
    Calls& m_calls;
};

// Reports success for each open and is never busy, so no command is held back by the loader. The
// one line these tests expect from it is openAlbum, from the debug open.
class RecordingLoader : public PlayerLoader {
public:
    explicit RecordingLoader(Calls& calls)
        : m_calls(calls)
    {
    }
    bool openUrl(const std::string& url, const std::string&) override { return note("openUrl " + url); }
    bool openAlbum(const std::string& url) override { return note("openAlbum " + url); }
    bool readSkinInfoOnly(const std::string&, std::string&) override { return note("readSkinInfoOnly"); }
    bool fetchPreviewImage(const std::string&, PreviewImage&) override { return note("fetchPreviewImage"); }
    void cancel() override { note("cancel"); }
    bool busy() const override { return false; }
    ResourceMap resourceMap() const override { return {}; }

private:
    // Returns true so that an override can note its call and answer in one expression. cancel
    // ignores the answer.
    bool note(std::string call)
    {
        m_calls.push_back(std::move(call));
        return true;
    }
    Calls& m_calls;
};

class RecordingMenuHost : public PlayerMenuHost {
public:
    explicit RecordingMenuHost(Calls& calls)
        : m_calls(calls)
    {
    }
    void showAbout() override { m_calls.push_back("about"); }

private:
    Calls& m_calls;
};

class PlayerContextMenuTest : public testing::Test {
protected:
    // Shows the menu answering choice; the rows as the user saw them.
    std::vector<MenuRow> show(UINT choice = 0)
    {
        // The menu is not handed the tracker, so the tracker must exist before show runs. It lives
        // for this one call and holds one answer, where 0 stands for a menu dismissed without a
        // choice.
        ScriptedMenuTracker tracker({ choice });
        menu.show(40, 50);
        // An ASSERT macro cannot be used in a function that returns a value. The expectation
        // reports the failure and the check below keeps front() off an empty list.
        EXPECT_EQ(tracker.calls().size(), 1u);
        if (tracker.calls().empty())
            return {};
        const ScriptedMenuTracker::Call& call = tracker.calls().front();
        EXPECT_EQ(call.flags, TPM_RETURNCMD | TPM_RIGHTBUTTON);
        EXPECT_EQ(call.x, 40);
        EXPECT_EQ(call.y, 50);
        EXPECT_EQ(call.owner, owner);
        // The rows are copied out because the tracker that holds them ends with this function.
        // They show the menu as it was before the chosen command took effect.
        return call.rows;
    }

    // Must stay the first of the doubles: members are constructed in the order of declaration, and
    // the next three bind to its list of calls. The menu comes last because it takes them all.
    RecordingPlayback playback;
    RecordingScene scene { playback.calls };
    RecordingLoader loader { playback.calls };
    RecordingMenuHost host { playback.calls };
    // No window stands behind this value. It is only compared with the owner that the menu tracker
    // and the file dialog were given.
    HWND owner = reinterpret_cast<HWND>(0x1234);
    PlayerContextMenu menu { owner, playback, scene, loader, host };
};

// An empty result means that the menu has no such item, which the tests tell apart from an item
// that is grayed or unchecked.
std::optional<MenuRow> row(const std::vector<MenuRow>& rows, UINT id)
{
    for (const MenuRow& r : rows)
        if (r.id == id)
            return r;
    return std::nullopt;
}

// An absent item counts as not grayed, so a test that needs the item to be present asks row() too.
bool grayed(const std::vector<MenuRow>& rows, UINT id)
{
    const auto r = row(rows, id);
    return r && (r->flags & MF_GRAYED);
}

// As with grayed, an absent item gives false.
bool checked(const std::vector<MenuRow>& rows, UINT id)
{
    const auto r = row(rows, id);
    return r && (r->flags & MF_CHECKED);
}

TEST_F(PlayerContextMenuTest, ThePlayItemsFollowThePlayState)
{
    // One play item serves both commands, so its text is expected to change with the state: pause
    // while playing, play while paused or stopped. The page items are live only while playing, and
    // stop is grayed only when stopped.
    struct Case {
        const char* name;
        int state;
        const char* playText;
        bool stopGrayed;
        bool pagesGrayed;
    } cases[] = {
        { "playing", kPlaying, "일시정지", false, false },
        { "paused", kPaused, "재생", false, true },
        { "stopped", kStopped, "재생", true, true },
        // Not known yet, or ended: the items stay as the resource has them.
        { "buffering", 0, "재생(&P)", false, true },
        { "ended", kEnded, "재생(&P)", false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        playback.playState = c.state;
        const std::vector<MenuRow> rows = show();
        // Stops the test here if the item is missing, since the next line dereferences the result.
        ASSERT_TRUE(row(rows, Menu::kPlay));
        EXPECT_EQ(row(rows, Menu::kPlay)->text, c.playText);
        EXPECT_FALSE(grayed(rows, Menu::kPlay));
        EXPECT_EQ(grayed(rows, Menu::kStop), c.stopGrayed);
        for (UINT page : { Menu::kNextPage, Menu::kPreviousPage, Menu::kFirstPage, Menu::kLastPage }) {
            SCOPED_TRACE(page);
            EXPECT_EQ(grayed(rows, page), c.pagesGrayed);
        }
        EXPECT_FALSE(grayed(rows, Menu::kAbout));
    }
    EXPECT_TRUE(playback.take().empty()) << "preparing calls nothing";
}

TEST_F(PlayerContextMenuTest, TheQualityAndEffectItemsAreCheckedFromTheScenePlayer)
{
    // Each rate is paired with the one quality item that it should check. Effects vary separately
    // from the rate, so a mark taken from the wrong source shows up.
    struct Case {
        const char* name;
        int fps;
        bool image;
        bool transition;
        UINT qualityChecked;
    } cases[] = {
        { "15 fps", 15, true, true, Menu::kLowQuality },
        { "20 fps", 20, false, true, Menu::kMediumQuality },
        { "30 fps", 30, true, false, Menu::kHighQuality },
        { "another rate counts as high", 25, false, false, Menu::kHighQuality },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.fps = c.fps;
        scene.image = c.image;
        scene.transition = c.transition;
        const std::vector<MenuRow> rows = show();
        // Checks the unchecked items too: at 25 fps, high must be checked while low and medium are
        // not.
        for (UINT quality : { Menu::kLowQuality, Menu::kMediumQuality, Menu::kHighQuality })
            EXPECT_EQ(checked(rows, quality), quality == c.qualityChecked) << quality;
        // Expected in all four cases, whatever the two effect switches say.
        EXPECT_TRUE(checked(rows, Menu::kAnimation));
        EXPECT_EQ(checked(rows, Menu::kImageEffects), c.image);
        EXPECT_EQ(checked(rows, Menu::kTransitionEffects), c.transition);
        // Items that menu 4 does not hold are not made by their checks.
        EXPECT_FALSE(row(rows, Menu::kDocumentSwitch));
        EXPECT_FALSE(row(rows, Menu::kFullScreen));
    }
}

TEST_F(PlayerContextMenuTest, TheDebugOpenIsOfferedOnlyWithTheDebugSwitch)
{
    EXPECT_FALSE(menu.debug());
    std::vector<MenuRow> rows = show();
    EXPECT_FALSE(row(rows, Menu::kDebugOpen));
    ASSERT_TRUE(row(rows, Menu::kAbout));
    EXPECT_TRUE(playback.take().empty()) << "the item is gone, so it cannot be chosen";

    // The switch is set on a menu object that has already been shown once, so the item has to be
    // decided anew at each show.
    menu.setDebug(true);
    rows = show();
    ASSERT_TRUE(row(rows, Menu::kDebugOpen));
    EXPECT_EQ(row(rows, Menu::kDebugOpen)->text, "파일읽기(Debug)");

    // Chosen: the file chosen is opened as an album; a cancel opens nothing.
    ScriptedFileDialog files({ { "/albums/b.kvz", 0 } });
    // The script holds one answer for two shows. The first opens /albums/b.kvz; the second finds
    // the script used up, which counts as a cancel, so one openAlbum is expected from two
    // requests.
    show(Menu::kDebugOpen);
    show(Menu::kDebugOpen);
    EXPECT_EQ(playback.take(), Calls { "openAlbum /albums/b.kvz" });
    ASSERT_EQ(files.requests().size(), 2u);
    const FileDialogRequest& request = files.requests()[0];
    EXPECT_FALSE(request.save);
    EXPECT_EQ(request.owner, owner);
    EXPECT_EQ(request.defaultExtension, "kvz");
    ASSERT_FALSE(request.filters.empty());
    EXPECT_EQ(request.filters[0].patterns, std::vector<std::string> { "*.kvz" });
}

TEST_F(PlayerContextMenuTest, EveryCommandCallsItsTarget)
{
    // The calls are the whole expected list in order, over all the doubles. An empty list means
    // that the choice must reach none of them.
    struct Case {
        const char* name;
        int state;
        UINT command;
        Calls calls;
    } cases[] = {
        { "play while stopped", kStopped, Menu::kPlay, { "play" } },
        { "play while paused", kPaused, Menu::kPlay, { "play" } },
        { "pause while playing", kPlaying, Menu::kPlay, { "pause" } },
        { "stop", kPlaying, Menu::kStop, { "stop" } },
        { "stop while paused", kPaused, Menu::kStop, { "stop" } },
        { "next page", kPlaying, Menu::kNextPage, { "nextScene 1" } },
        { "previous page", kPlaying, Menu::kPreviousPage, { "seekBack 1" } },
        { "first page", kPlaying, Menu::kFirstPage, { "seekBack -1" } },
        { "last page", kPlaying, Menu::kLastPage, { "seekForward 2 -1 false" } },
        // Playback goes on where it was, at the new rate.
        { "low quality while playing", kPlaying, Menu::kLowQuality, { "pause", "fps 15", "play" } },
        { "medium quality while playing", kPlaying, Menu::kMediumQuality, { "pause", "fps 20", "play" } },
        { "high quality while stopped", kStopped, Menu::kHighQuality, { "fps 30" } },
        { "low quality while paused", kPaused, Menu::kLowQuality, { "fps 15" } },
        { "image effects off", kPlaying, Menu::kImageEffects, { "imageEffects false" } },
        { "transition effects off", kStopped, Menu::kTransitionEffects, { "transitionEffects false" } },
        { "animation stays on", kPlaying, Menu::kAnimation, {} },
        { "about", kStopped, Menu::kAbout, { "about" } },
        // Grayed while not playing: the user cannot pick them.
        { "next page while stopped", kStopped, Menu::kNextPage, {} },
        { "stop while stopped", kStopped, Menu::kStop, {} },
        { "dismissed", kPlaying, 0, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        playback.playState = c.state;
        // The doubles keep what a command changed, so each row starts with both effects on.
        // Otherwise a row that expects "imageEffects false" would depend on the rows before it.
        scene.image = true;
        scene.transition = true;
        // Goes through the shown menu rather than straight to dispatch, so the grayed state of an
        // item counts.
        show(c.command);
        EXPECT_EQ(playback.take(), c.calls);
    }
}

TEST_F(PlayerContextMenuTest, CommandsOutsideTheMenuDoNothing)
{
    // Playing is the state in which the stop and page items are live, so the silence below comes
    // from the ids and not from a grayed state.
    playback.playState = kPlaying;
    for (UINT id : { Menu::kDocumentSwitch, Menu::kFullScreen, Menu::kPlayRouted, Menu::kAnimation, 0u, 40000u }) {
        SCOPED_TRACE(id);
        // Called directly, past the tracker, because a scripted user could not pick an id that the
        // menu does not show.
        menu.dispatch(id);
        EXPECT_TRUE(playback.take().empty());
    }
}

TEST_F(PlayerContextMenuTest, TheNextMenuShowsWhatTheLastOneChanged)
{
    playback.playState = kPlaying;
    // The rows returned are those from before the choice acted, so high is still checked here at
    // 30 fps. The change to 15 fps shows in the rows of the next call.
    std::vector<MenuRow> rows = show(Menu::kLowQuality);
    EXPECT_TRUE(checked(rows, Menu::kHighQuality));
    rows = show(Menu::kImageEffects);
    EXPECT_TRUE(checked(rows, Menu::kLowQuality));
    EXPECT_FALSE(checked(rows, Menu::kHighQuality));
    EXPECT_TRUE(checked(rows, Menu::kImageEffects));
    rows = show(Menu::kImageEffects);
    EXPECT_FALSE(checked(rows, Menu::kImageEffects)) << "turned off by the menu before";
    rows = show();
    EXPECT_TRUE(checked(rows, Menu::kImageEffects)) << "and on again";
    // The list is taken once at the end, so it covers all four shows. The last show adds nothing
    // because it was dismissed.
    EXPECT_EQ(playback.take(), (Calls { "pause", "fps 15", "play", "imageEffects false", "imageEffects true" }));
}

} // namespace
