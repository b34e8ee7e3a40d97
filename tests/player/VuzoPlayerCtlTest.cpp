// The player control over recording doubles: its properties as the page
// puts them, its message switches, pausing the other players of a page, the
// PlayState events and the teardown; and its real context menu and about
// dialog over those doubles.

#include "player/ContentInfo.h"
#include "player/PlayerContextMenu.h"
#include "player/PlayerDocument.h"
#include "player/PlayerMessages.h"
#include "platform/base/MessageBox.h"
#include "platform/ui/ScriptedMenuTracker.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowPlacement.h"
#include "tests/player/AboutDialogProbe.h"
#include "tests/player/PlayerFixture.h"

#include <functional>

#include <algorithm>

namespace {

using Puts = std::vector<std::pair<std::u16string, std::string>>;

// The position of entry in log; log.size() when it is not there.
std::size_t indexOf(const CallLog& log, const std::string& entry)
{
    // The first match counts. A missing entry on the left of an order check makes the check fail,
    // as log.size() is not below any position. A missing entry on the right would let it pass, so
    // its presence has to be checked first.
    return static_cast<std::size_t>(std::find(log.begin(), log.end(), entry) - log.begin());
}

// Entries match as a whole, not by prefix: "controller play" is not found in a log that holds just
// "controller play from loader".
bool holds(const CallLog& log, const std::string& entry)
{
    return indexOf(log, entry) < log.size();
}

// One page's puts and the settings they must leave behind; the first row, with no puts, fixes the
// defaults.
struct PutCase {
    const char* name;
    // A vector and not a map, because a name may be put twice and the order of the puts decides
    // the result.
    Puts puts;
    bool expanded;
    bool autoplay;
    bool showPlaylist;
    bool homeUser;
    std::vector<std::string> playlist; // CP949
};

// Each case gets a player of its own, so no setting carries over, and it is never embedded: the
// puts alone must change the settings.
TEST_F(PlayerTest, PutsChangeTheSettingsAsThePageGaveThem)
{
    // In "EXPAND_SKIN\tnormal_skin" the tab splits two tokens; the first turns expanded on and the
    // second turns it off, so false is left. Unknown tokens change nothing, so "wide, tall" keeps
    // an earlier expand_skin. The numbers in the PLAYLIST names do not sort the entries: 5, 2, 20
    // stay in the order they came.
    const PutCase cases[] = {
        { "defaults", {}, false, false, false, true, {} },
        { "unknown token, comma, expand", { { u"STYLE", "plain,expand_skin" } }, true, false, false, true, {} },
        { "the last style wins", { { u"style", "EXPAND_SKIN\tnormal_skin" } }, false, false, false, true, {} },
        { "only unknown tokens keep the style",
            { { u"STYLE", "expand_skin" }, { u"STYLE", "wide, tall" } }, true, false, false, true, {} },
        { "autoplay on", { { u"AUTOPLAY", "On" } }, false, true, false, true, {} },
        { "autoplay true is not on", { { u"AUTOPLAY", "true" } }, false, false, false, true, {} },
        { "showplaylist true", { { u"SHOWPLAYLIST", "TRUE" } }, false, false, true, true, {} },
        { "showplaylist on is not true", { { u"SHOWPLAYLIST", "on" } }, false, false, false, true, {} },
        { "homeuser false", { { u"HOMEUSER", "false" } }, false, false, false, false, {} },
        { "homeuser anything but true", { { u"HOMEUSER", "yes" } }, false, false, false, false, {} },
        { "playlist in the order of the puts",
            { { u"PLAYLIST5", "e.kvz|Five" }, { u"PLAYLIST2", "b.kvz|Two" }, { u"PLAYLIST20", "|Last" } }, false,
            false, false, true, { "e.kvz|Five", "b.kvz|Two", "|Last" } },
        { "the page's UTF-16 becomes CP949", { { u"PLAYLIST1", "앨범.kvz|가족 여행" } }, false, false, false, true,
            { "앨범.kvz|가족 여행" } },
    };
    for (const PutCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto player = makePlayer(c.puts);
        const PlayerSettings& settings = player->control->settings();
        EXPECT_EQ(settings.expanded, c.expanded);
        EXPECT_EQ(settings.autoplay, c.autoplay);
        EXPECT_EQ(settings.showPlaylist, c.showPlaylist);
        EXPECT_EQ(settings.homeUser, c.homeUser);
        EXPECT_EQ(settings.playlist, c.playlist);
        // Reading back does not follow the settings: STYLE answers "normal_skin" even in the rows
        // that end expanded, and AUTOPLAY gives the fixture's "no text" even after a put of "On".
        EXPECT_EQ(getText(*player->control.get(), u"STYLE"), "normal_skin");
        EXPECT_EQ(getText(*player->control.get(), u"AUTOPLAY"), "no text");
        release(player);
    }
}

// The URL may change while the window is created: with SHOWPLAYLIST true, entry 0 of the playlist
// replaces the URL that was put.
TEST_F(PlayerTest, TheUrlIsKeptAndAtCreationTakenFromTheFirstEntry)
{
    struct Case {
        const char* name;
        Puts puts;
        // Empty when the first entry has nothing before its bar.
        std::string urlAfterCreate;
    };
    // Entry 0 is the entry put first, not the one with the lowest number: PLAYLIST3 comes before
    // PLAYLIST1, so "c.kvz|Sea" gives "c.kvz". For "|Title" the part before the bar is empty, and
    // that empty text replaces "a.kvz" too.
    const Case cases[] = {
        { "url alone", { { u"URL", "http://host/a.kvz" } }, "http://host/a.kvz" },
        { "entries without showplaylist",
            { { u"URL", "a.kvz" }, { u"PLAYLIST1", "b.kvz|Bee" } }, "a.kvz" },
        { "showplaylist takes entry 0",
            { { u"URL", "a.kvz" }, { u"SHOWPLAYLIST", "true" }, { u"PLAYLIST3", "c.kvz|Sea" },
                { u"PLAYLIST1", "d.kvz" } },
            "c.kvz" },
        { "an entry without its url", { { u"URL", "a.kvz" }, { u"SHOWPLAYLIST", "true" }, { u"PLAYLIST1", "|Title" } },
            "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto player = makePlayer(c.puts);
        embed(*player);
        // Read before the queue is run, so the change of URL must be complete when embed returns
        // and may not wait for a posted message.
        EXPECT_EQ(getText(*player->control.get(), u"URL"), c.urlAfterCreate);
        pump.runPending();
        // Without autoplay the head read is the preview, of the URL as it now is.
        if (!c.urlAfterCreate.empty()) {
            EXPECT_TRUE(holds(player->log, "loader fetchPreviewImage " + c.urlAfterCreate));
        }
        // Expected in each row, also in the one whose URL has become empty and which has no
        // preview to fetch.
        EXPECT_TRUE(holds(player->log, "parts showScreen"));
        release(player);
    }
}

// Follows one document through its states: closed, opening after the first paint, closed again by
// a failed open, opening by play, and open once the done message reports success.
TEST_F(PlayerTest, AutoplayOpensAfterTheFirstPaintAndTheOpenIsAnsweredByMessage)
{
    auto player = makePlayer({ { u"URL", "a.kvz" }, { u"AUTOPLAY", "on" } });
    embed(*player);
    PlayerDocument* document = player->control->document();
    ASSERT_NE(document, nullptr);
    // Nothing is read inside the window's creation.
    EXPECT_FALSE(holds(player->log, "loader readSkinInfoOnly a.kvz"));
    EXPECT_FALSE(holds(player->log, "loader openUrl a.kvz"));
    // The opening hangs on a paint, and a hidden window gets none; without this call the wait
    // below would not see openUrl.
    ShowWindow(page, SW_SHOW);
    // An ASSERT, because the order checks that follow need openUrl to be in the log; if it were
    // missing, its position would be log.size() and they could pass for nothing.
    ASSERT_TRUE(pump.until([&] { return holds(player->log, "loader openUrl a.kvz"); }));
    EXPECT_LT(indexOf(player->log, "loader readSkinInfoOnly a.kvz"), indexOf(player->log, "loader openUrl a.kvz"));
    EXPECT_LT(indexOf(player->log, "parts firstFrame"), indexOf(player->log, "loader openUrl a.kvz"));
    EXPECT_EQ(document->state(), PlayerDocument::kOpening);

    // A wParam of 0 reports that the open failed, 1 that the album was read. The state changes
    // when the message is handled, not when it is posted, hence the run of the queue before the
    // checks.
    PostMessageA(player->control->window(), kPlayerOpenDone, 0, 0);
    pump.runPending();
    EXPECT_EQ(document->state(), PlayerDocument::kClosed);
    // The site's list is not cleared in this test, so the later check names "open failed" again
    // before the entries of the second open.
    EXPECT_EQ(site->asked, CallLog { "open failed" });

    // Play on a closed document opens again; a read whole loads its music.
    player->control->play();
    EXPECT_EQ(document->state(), PlayerDocument::kOpening);
    // Set before the done message is handled, since handling it is what loads the music, by the
    // name found here.
    document->musicSource().source = "bgm.mp3";
    PostMessageA(player->control->window(), kPlayerOpenDone, 1, 0);
    pump.runPending();
    EXPECT_EQ(document->state(), PlayerDocument::kOpen);
    EXPECT_EQ(site->asked, (CallLog { "open failed", "redraw", "opened" }));
    EXPECT_TRUE(holds(player->log, "parts dropPreview"));
    EXPECT_TRUE(holds(player->log, "music load bgm.mp3"));
    release(player);
}

// Each message with its code and what the control does of it, in order.
TEST_F(PlayerTest, TheMusicAndPlaybackSwitchesReachTheControllerAndTheMusic)
{
    // One posted message and the complete list of calls it must cause.
    struct Case {
        const char* name;
        UINT message;
        WPARAM code;
        CallLog calls;
    };
    // An empty list means that nothing at all happens, not even a refresh of the control bar; that
    // holds for the unknown codes 6 and 1200 and for kNoticeStopAtEnd.
    const Case cases[] = {
        { "music load", kPlayerMusicCommand, kMusicLoad, { "music load bgm.mp3" } },
        { "music play", kPlayerMusicCommand, kMusicPlay, { "music play" } },
        { "music stop", kPlayerMusicCommand, kMusicStop, { "music stop" } },
        { "music pause", kPlayerMusicCommand, kMusicPause, { "music pause" } },
        { "music rewind", kPlayerMusicCommand, kMusicRewind, { "music rewind" } },
        { "music volume", kPlayerMusicCommand, kMusicRestoreVolume, { "music restoreVolume" } },
        { "music unknown", kPlayerMusicCommand, 6, {} },
        { "play", kPlayerPlaybackNotice, kNoticePlay, { "controller play", "parts refresh" } },
        { "pause", kPlayerPlaybackNotice, kNoticePause, { "controller pause", "parts refresh" } },
        { "stop", kPlayerPlaybackNotice, kNoticeStop, { "controller stop", "parts refresh" } },
        { "next entry", kPlayerPlaybackNotice, kNoticePlayNextEntry,
            { "parts nextEntry", "parts refresh" } },
        { "stop at the end is not handled", kPlayerPlaybackNotice, kNoticeStopAtEnd, {} },
        { "another code", kPlayerPlaybackNotice, 1200, {} },
        { "enable play", kPlayerEnablePlay, 0, { "parts enablePlay" } },
        { "first picture", kPlayerLoaderPlay, 1, { "controller play from loader", "parts refresh" } },
        { "refresh", kPlayerRefreshControlBar, 100, { "parts refresh" } },
    };
    auto player = makePlayer();
    embed(*player);
    // Runs what the creation posted, so that those calls do not land in the first case's log.
    pump.runPending();
    player->control->document()->musicSource().source = "bgm.mp3";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->log.clear();
        ASSERT_TRUE(PostMessageA(player->control->window(), c.message, c.code, 0));
        pump.runPending();
        // The whole log is compared, so an extra call or a changed order fails as well as a
        // missing one.
        EXPECT_EQ(player->log, c.calls);
    }
    release(player);
}

// What the loader, the worker and the music posted for an album that has
// since been cleared is dropped; the same message for the album now is handled.
TEST_F(PlayerTest, MessagesOfAClearedAlbumAreDropped)
{
    struct Case {
        const char* name;
        UINT message;
        std::uint32_t value;
        LPARAM lParam;
        CallLog calls;
    };
    // With an lParam of 1, open done is expected to drop the preview and nothing more; in the
    // autoplay test, where lParam is 0, the music is loaded too.
    const Case cases[] = {
        { "music load", kPlayerMusicCommand, kMusicLoad, 0, { "music load bgm.mp3" } },
        { "music rewind", kPlayerMusicCommand, kMusicRewind, 0, { "music rewind" } },
        { "refresh", kPlayerRefreshControlBar, 100, 0, { "parts refresh" } },
        { "open done", kPlayerOpenDone, 1, 1, { "parts dropPreview" } },
        { "enable play", kPlayerEnablePlay, 0, 0, { "parts enablePlay" } },
        { "first picture", kPlayerLoaderPlay, 1, 0, { "controller play from loader", "parts refresh" } },
    };
    auto player = makePlayer();
    embed(*player);
    pump.runPending();
    PlayerDocument& document = *player->control->document();
    // Taken before clearAlbum, which must give the document another number; with equal numbers the
    // old and the present album could not be told apart below.
    const std::uint32_t old = document.albumNumber();
    document.clearAlbum();
    // Set after the clear, so that it belongs to the present album and its "music load" has a name
    // to show.
    document.musicSource().source = "bgm.mp3";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stale message goes first and must leave the log empty; then the same message with
        // the present number must do its work, which shows that the number alone made the
        // difference.
        for (const std::uint32_t album : { old, document.albumNumber() }) {
            player->log.clear();
            // Back to stopped for each message, so that a start caused by one pass does not change
            // what the next one does.
            player->controller->playbackState = 2;
            // playerWParam puts the album's number and the message's own value into the one
            // wParam.
            ASSERT_TRUE(PostMessageA(player->control->window(), c.message, playerWParam(album, c.value), c.lParam));
            pump.runPending();
            EXPECT_EQ(player->log, album == old ? CallLog {} : c.calls) << "album " << album;
        }
    }
    release(player);
}

// A picture that arrives resumes playback that waited for it, not a pause of the listener's.
TEST_F(PlayerTest, APictureResumesOnlyPlaybackThatWaited)
{
    auto player = makePlayer();
    embed(*player);
    pump.runPending();
    // Set by hand, as no loader message opens the album in this test.
    player->control->document()->setState(PlayerDocument::kOpen);
    for (bool userPaused : { false, true }) {
        SCOPED_TRACE(userPaused ? "paused by the listener" : "waiting");
        // Playing first, so that pause() has something to pause. Both passes then meet the picture
        // with playback held; what differs is whether the control was asked to pause.
        player->controller->playbackState = 1;
        if (userPaused)
            player->control->pause();
        else
            player->controller->playbackState = 3;
        player->log.clear();
        // The value is 0 here; the "first picture" rows above send 1, which starts playback from
        // the stopped state.
        PostMessageA(player->control->window(), kPlayerLoaderPlay, 0, 0);
        pump.runPending();
        EXPECT_EQ(holds(player->log, "controller play from loader"), !userPaused);
    }
    release(player);
}

// Repeated and pointless calls are mixed in with real changes; the sink must hear the real ones
// alone.
TEST_F(PlayerTest, PlayStateIsRaisedOncePerRealChange)
{
    auto player = makePlayer();
    embed(*player);
    pump.runPending();
    VuzoPlayerCtl& control = *player->control.get();
    player->control->document()->setState(PlayerDocument::kOpen);
    // Shows up as the second number of the events, the 1 in "PlayState 100 1".
    player->control->document()->setHasMusic(true);
    control.pause(); // nothing plays
    control.stop(); // already stopped
    control.play();
    control.play(); // plays already
    control.pause();
    control.pause();
    control.play();
    control.stop();
    control.stop();
    // The album's end in stop mode, after playing again.
    control.play();
    // Posted twice: the first stops the playback and raises 110, the second finds it stopped
    // already and raises nothing.
    PostMessageA(control.window(), kPlayerPlaybackNotice, kNoticeAlbumEnded, 0);
    PostMessageA(control.window(), kPlayerPlaybackNotice, kNoticeAlbumEnded, 0);
    // The loader's start, with its own has-music flag.
    PostMessageA(control.window(), kPlayerRaisePlayState, 100, 0);
    pump.runPending();
    // Play gives 100, pause 120, play 100, stop 110, play 100, the album's end 110. The last 100
    // comes from the loader's message and carries the 0 of its lParam, although the document has
    // music.
    EXPECT_EQ(player->sink->heard, (CallLog { "PlayState 100 1", "PlayState 120 1", "PlayState 100 1",
                                       "PlayState 110 1", "PlayState 100 1", "PlayState 110 1", "PlayState 100 0" }));
    release(player);
}

// Two players are embedded in the same page; starting one must pause the other and leave itself
// playing.
TEST_F(PlayerTest, PlayingPausesTheOtherPlayersOfThePage)
{
    auto first = makePlayer();
    auto second = makePlayer();
    embed(*first);
    embed(*second);
    pump.runPending();
    first->control->document()->setState(PlayerDocument::kOpen);
    second->control->document()->setState(PlayerDocument::kOpen);
    // Put straight into the controller, so the second player plays without having raised an event
    // or paused the first.
    second->controller->playbackState = 1;
    second->log.clear();
    first->control->play();
    pump.runPending();
    EXPECT_EQ(first->controller->playbackState, 1);
    EXPECT_EQ(second->controller->playbackState, 3);
    EXPECT_TRUE(holds(second->log, "controller pause"));
    // The player that starts must leave itself out when it pauses the players of the page.
    EXPECT_FALSE(holds(first->log, "controller pause"));
    // The flag is 0 because setHasMusic is not called here. The second player's sink stays empty,
    // though its playback went from 1 to 3.
    EXPECT_EQ(first->sink->heard, CallLog { "PlayState 100 0" });
    EXPECT_EQ(second->sink->heard, CallLog {});
    release(first);
    release(second);
}

TEST_F(PlayerTest, ControlCmdPausesWhatPlaysAndLeavesAPausedMovie)
{
    struct Case {
        const char* name;
        bool movie;
        // The two scales differ. For playback 1 is playing, 2 stopped, 3 paused and 0 not yet
        // known; for a movie 0 is stopped, 1 paused, 2 playing and 3 waiting.
        int state; // the movie's or the playback's
        CallLog calls;
    };
    // A state of 0 is treated as playing, so it is paused too. A waiting movie is stopped, not
    // paused. The refresh comes in each row, also where nothing had to be paused.
    const Case cases[] = {
        { "playing", false, 1, { "controller pause", "parts refresh" } },
        { "not yet known", false, 0, { "controller pause", "parts refresh" } },
        { "paused", false, 3, { "parts refresh" } },
        { "stopped", false, 2, { "parts refresh" } },
        { "movie playing", true, 2, { "controller pauseMovie", "parts refresh" } },
        { "movie paused", true, 1, { "parts refresh" } },
        { "movie waiting", true, 3, { "controller stopMovie", "parts refresh" } },
        { "movie stopped", true, 0, { "parts refresh" } },
    };
    auto player = makePlayer();
    embed(*player);
    pump.runPending();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->controller->movie = c.movie;
        player->controller->movieStateValue = c.state;
        // With a movie the playback counts as stopped, so a call in the log can come only from the
        // movie's state.
        player->controller->playbackState = c.movie ? 2 : c.state;
        player->log.clear();
        EXPECT_EQ(player->control->controlCmd(), S_OK);
        EXPECT_EQ(player->log, c.calls);
    }
    release(player);
}

TEST_F(PlayerTest, TeardownEndsTheLoaderBeforeThePlaybackAndDropsWhatWasPosted)
{
    auto player = makePlayer();
    embed(*player);
    pump.runPending();
    // Kept here because the check after the teardown needs the handle of the window that is gone.
    HWND window = player->control->window();
    // These two stay in the queue on purpose: the queue is not run before the window is destroyed.
    PostMessageA(window, kPlayerPlaybackNotice, kNoticePlay, 0);
    PostMessageA(window, kPlayerMusicCommand, kMusicPlay, 0);
    player->log.clear();
    ASSERT_EQ(player->control->DestroyControlWindow(), S_OK);
    // The exact order matters: the loader is cancelled and gone before the parts are destroyed.
    // Neither posted command shows up among these calls.
    EXPECT_EQ(player->log, (CallLog { "loader cancel", "parts stopTimer", "loader gone", "parts destroy" }));
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(player->control->document(), nullptr);
    pump.runPending();
    // A second teardown finds no window and answers S_FALSE instead of failing.
    EXPECT_EQ(player->control->DestroyControlWindow(), S_FALSE);
    release(player);
}

// The menu as a right click shows it: menu 4 at the message's point, Play
// offered (nothing plays), Stop greyed, no debug open; Play is the control's
// own, so the page hears PlayState.
TEST_F(PlayerTest, TheContextMenuIsMenuFourAndItsPlayIsTheControls)
{
    // Set before makePlayer, so that the player is built with the real menu parts.
    realMenuParts = true;
    auto player = makePlayer();
    embed(*player);
    pump.runPending();
    VuzoPlayerCtl& control = *player->control.get();
    control.document()->setState(PlayerDocument::kOpen);
    // The play case has to stay last: it leaves the player playing, and each case expects Play to
    // be offered and Stop to be greyed. A pick of 0 is a menu closed without a choice.
    struct Case {
        const char* name;
        UINT pick;
        bool plays;
    } cases[] = {
        { "dismissed", 0, false },
        { "stop, greyed", PlayerContextMenu::kStop, false },
        { "play", PlayerContextMenu::kPlay, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->log.clear();
        player->sink->heard.clear();
        // Must exist before the message is sent, as the menu is tracked inside SendMessage and
        // takes its answer from here. A new tracker for each case keeps the count of menus at one.
        ScriptedMenuTracker tracker({ c.pick });
        SendMessageA(control.window(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(control.window()), MAKELPARAM(120, 80));
        pump.runPending();
        // Failures go on to the next case: the player must be released.
        if (tracker.calls().size() != 1u) {
            ADD_FAILURE() << tracker.calls().size() << " menus tracked";
            continue;
        }
        const ScriptedMenuTracker::Call& call = tracker.calls().front();
        EXPECT_EQ(call.x, 120);
        EXPECT_EQ(call.y, 80);
        EXPECT_EQ(call.owner, control.window());
        // Finds a row by its command id, since the test does not fix the order of the rows; null
        // means the menu has no such row.
        auto row = [&](UINT id) -> const MenuRow* {
            for (const MenuRow& r : call.rows)
                if (r.id == id)
                    return &r;
            return nullptr;
        };
        const MenuRow* play = row(PlayerContextMenu::kPlay);
        const MenuRow* stop = row(PlayerContextMenu::kStop);
        // A missing row reads as "none" here, so the check fails with a message and no null
        // pointer is followed.
        EXPECT_EQ(play ? play->text : "none", "재생");
        EXPECT_TRUE(stop && (stop->flags & MF_GRAYED));
        EXPECT_NE(row(PlayerContextMenu::kAbout), nullptr);
        EXPECT_EQ(row(PlayerContextMenu::kDebugOpen), nullptr) << "no debug setting";
        // The pick of the greyed Stop must do nothing, and Play must both reach the controller and
        // raise the event.
        EXPECT_EQ(holds(player->log, "controller play"), c.plays);
        EXPECT_EQ(player->sink->heard, c.plays ? CallLog { "PlayState 100 0" } : CallLog {});
    }
    release(player);
}

// The about dialog, from the menu and from command 205, over the control's
// window: unlocked when the screen was typed the settings' code, its
// content page the album of the control's document.
TEST_F(PlayerTest, TheAboutDialogShowsWhatTheControlHolds)
{
    // Written before the player is made. The code stands in lower case here and is typed in upper
    // case below, so the comparison must not depend on case.
    installation.writeSettings("InstallDir=" + installation.folder() + "/\nPlayerAccessCode=abc1\n");
    realMenuParts = true;
    auto player = makePlayer();
    embed(*player);
    pump.runPending();
    VuzoPlayerCtl& control = *player->control.get();
    const std::string url = "http://example.com/album.kvz";
    control.document()->setUrl(url);
    // The expected text is built from the document's own URL and timeline, so the check does not
    // depend on how the text is worded.
    const std::string content = contentInfoText(contentInfoOf(url, {}, control.document()->timeline()));

    constexpr UINT kAct = WM_USER + 50;
    // Set anew for each case; the helper's window procedure holds it by reference, so it must live
    // as long as that window.
    std::function<void(HWND)> act;
    // The dialog is modal and keeps the test inside SendMessage until it closes. Its message loop
    // still serves other windows of the thread, so a message posted to this helper runs the checks
    // while the dialog is open.
    HWND helper = createWindow(10, 10, [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        // "#32770" is the system's class for dialogs; the search takes the first top-level one, so
        // no other dialog may be open.
        if (message == kAct && act)
            act(FindWindowExA(nullptr, nullptr, "#32770", nullptr));
        return DefWindowProcA(hwnd, message, wParam, lParam);
    });
    EXPECT_NE(helper, nullptr);
    struct Case {
        const char* name;
        bool fromMenu;
        std::string typed;
        int tabs;
    } cases[] = {
        { "command 205, locked", false, "", 3 },
        { "command 205, the code typed", false, "ABC1", 4 },
        { "the menu's About, the code typed", true, "ABC1", 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->parts->typed = c.typed;
        bool ran = false;
        int tabs = 0;
        std::string shownContent;
        act = [&](HWND dialog) {
            // Null when no dialog was open as the message ran; the case then fails on ran, and
            // nothing is clicked.
            ran = dialog != nullptr;
            if (!ran)
                return;
            EXPECT_FALSE(IsWindowEnabled(page)) << "modal over the page";
            tabs = tabCount(dialog);
            // While locked there is no content tab to select, so the text stays empty, as the
            // three-tab case expects.
            if (selectTab(dialog, AboutDialog::kContentTab))
                shownContent = itemText(dialog, AboutDialog::kText);
            // Closing comes last: it ends the modal loop, and without it the SendMessage below
            // would not return.
            click(dialog, IDCANCEL);
        };
        // Posted before the dialog is opened, because the next send does not come back until the
        // dialog has ended.
        PostMessageA(helper, kAct, 0, 0);
        ScriptedMenuTracker tracker({ PlayerContextMenu::kAbout });
        if (c.fromMenu) {
            SendMessageA(control.window(), WM_CONTEXTMENU, 0, MAKELPARAM(5, 5));
        } else {
            SendMessageA(control.window(), WM_COMMAND, PlayerContextMenu::kAbout, 0);
        }
        EXPECT_TRUE(ran);
        EXPECT_EQ(tabs, c.tabs);
        EXPECT_EQ(shownContent, c.tabs == 4 ? content : "");
        // A dialog left open would also be the one that the next case finds.
        EXPECT_EQ(FindWindowExA(nullptr, nullptr, "#32770", nullptr), nullptr) << "the dialog ended";
    }
    // Destroyed while act and the other locals its procedure refers to still exist.
    DestroyWindow(helper);
    release(player);
}

} // namespace
