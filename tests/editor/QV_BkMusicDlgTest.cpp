// The background-music panel and dialog over an album made in code: the
// choice of the album shown and kept through OK and Cancel, music chosen by
// the canvas's registry call, removing it, the sync written back, and the
// background-music player given the new file or unloaded.

#include "editor/QV_BgMusicPanel.h"
#include "editor/QV_BkMusicDlg.h"

#include "editor/MusicDialogRegistry.h"
#include "engine/animation/BackgroundMusic.h"
#include "engine/scene/ContentDoc.h"
#include "platform/base/RecordingMessageBox.h"
#include "platform/ui/ButtonControl.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/StandardControls.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowPlacement.h"
#include "tests/editor/DialogClicks.h"
#include "tests/engine/animation/PlaybackFixture.h"
#include "tests/platform/ui/WindowLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Drives a modal dialog from inside: a private message is posted to the owner window, then the
// panel opens the dialog, whose message loop delivers the message to a handler that acts on the
// active window. The post has to come first, because the opening call returns only after the
// dialog has closed. The fixture holds the album, player and links that the panel works on, so a
// test sets the album, runs the dialog and afterwards compares what is stored and whether the
// player is ready.
constexpr UINT kLook = WM_USER + 7;
constexpr char kSong[] = "http://mall.example/bgm/sea.mp3";

bool isChecked(HWND dialog, int id)
{
    return SendMessageA(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == static_cast<LRESULT>(BST_CHECKED);
}

// Both radios are expected to agree. A mismatch fails the test but does not stop it, and the first
// radio's state is returned.
bool radiosEnabled(HWND dialog)
{
    const bool first = IsWindowEnabled(GetDlgItem(dialog, QV_BkMusicDlg::kEndWithSlides));
    // IsWindowEnabled gives a BOOL, where any nonzero value means true, so it is turned into a
    // bool before the comparison.
    EXPECT_EQ(first, static_cast<bool>(IsWindowEnabled(GetDlgItem(dialog, QV_BkMusicDlg::kRepeatSlides))));
    return first;
}

// Delivers a choice through the registry's open dialog, so it works only while one is up. A failed
// ASSERT leaves this helper alone; the calling test goes on.
void chooseFromMall(const std::string& url, const std::string& desc)
{
    MusicItemReceiver* open = MusicDialogRegistry::instance().openDialog();
    ASSERT_NE(open, nullptr);
    open->receiveMusicItem("key-1", url, desc);
}

// The strings are borrowed, not copied, so whatever they point to must outlive the Album.
struct Album {
    int kind;
    const char* path;
    const char* desc;
    int sync;
};

// The panel over an album with one picture slide and a recording player;
// act(dialog) runs once the dialog shows.
class MusicPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(registerStandardControls());
        owner = log.create(WS_VISIBLE, 0, 0, 640, 480);
        album.insertScene(1, "pic.jpg", "");
        music.init(nullptr, players.maker());
        // Drops the calls recorded during set-up, so that a later takeCalls returns only what the
        // test caused.
        players.takeCalls();
    }
    void TearDown() override { DestroyWindow(owner); }

    // The links point at fixture members and capture this, so a panel must not outlive the
    // fixture. makePage stays unset here; a test that wants a browser page sets it before building
    // its panel.
    BgMusicPanelLinks links()
    {
        BgMusicPanelLinks l;
        l.hostWindow = owner;
        l.album = &album;
        l.music = &music;
        l.totalTime = [] { return std::string("00 : 03"); };
        l.mallUrl = [this] {
            ++mallReads;
            return std::string("http://mall.example/");
        };
        return l;
    }
    void setAlbum(const Album& a)
    {
        album.setBkMusic(a.kind, a.path, a.desc);
        album.setBkMusicSync(a.sync);
    }
    void run(QV_BgMusicPanel& panel, std::function<void(HWND)> act)
    {
        // The handler keeps its own copy of act, since it stays in log.answers after run returns.
        log.answers[kLook] = [act](HWND, WPARAM, LPARAM) {
            act(GetActiveWindow());
            return 0;
        };
        PostMessageA(owner, kLook, 0, 0);
        panel.addMusic();
    }
    // The returned pointers lead into m_path and m_desc, which the next call overwrites. Copy the
    // strings before calling again if the old values are still needed.
    Album stored() const
    {
        int kind = 0;
        std::string path, desc;
        album.getBkMusic(&kind, &path, &desc);
        m_path = path;
        m_desc = desc;
        return { kind, m_path.c_str(), m_desc.c_str(), album.getBkMusicSync() };
    }

    WindowLog log;
    HWND owner = nullptr;
    ContentDoc album;
    MessagePump pump;
    FakePlayers players;
    BackgroundMusic music;
    int mallReads = 0;

private:
    mutable std::string m_path;
    mutable std::string m_desc;
};

void expectAlbum(const Album& actual, const Album& expected)
{
    EXPECT_EQ(actual.kind, expected.kind);
    EXPECT_STREQ(actual.path, expected.path);
    EXPECT_STREQ(actual.desc, expected.desc);
    EXPECT_EQ(actual.sync, expected.sync);
}

} // namespace

TEST_F(MusicPanelTest, OkAndCancelKeepWhatTheUserDidNotTouch)
{
    struct Case {
        const char* name;
        Album album;
        const char* shown;
        bool radios;
        bool endChecked;
        bool repeatChecked;
    };
    // Sync 1 checks the end radio, 2 the repeat radio and 3 neither. Local music shows an empty
    // name with the radios disabled, and web music without a name shows its address instead.
    const Case cases[] = {
        { "no music, sync 1", { 0, "", "", 1 }, "", false, true, false },
        { "local music, sync 2", { 1, "/work/pkg/song.wma", "", 2 }, "", false, false, true },
        { "web music, sync 1", { 2, kSong, "바다", 1 }, "바다", true, true, false },
        { "web music, sync 2", { 2, kSong, "바다", 2 }, "바다", true, false, true },
        { "web music, sync 3", { 2, kSong, "바다", 3 }, "바다", true, false, false },
        { "web music without a name", { 2, kSong, "", 2 }, kSong, true, false, true },
    };
    // One panel serves all twelve runs, six albums with two buttons each, so reopening the dialog
    // is covered too.
    QV_BgMusicPanel panel(links());
    for (const Case& c : cases) {
        for (int button : { IDOK, IDCANCEL }) {
            SCOPED_TRACE(std::string(c.name) + (button == IDOK ? " OK" : " Cancel"));
            setAlbum(c.album);
            const Album before = stored();
            // Copied now because the stored() call after the dialog reuses the buffers behind
            // before.
            const std::string beforePath = before.path, beforeDesc = before.desc;
            bool shown = false;
            run(panel, [&](HWND d) {
                shown = true;
                char title[64] = {};
                GetWindowTextA(d, title, sizeof title);
                EXPECT_STREQ(title, "배경음악 설정");
                EXPECT_EQ(fieldText(d, QV_BkMusicDlg::kNameField), c.shown);
                EXPECT_EQ(radiosEnabled(d), c.radios);
                EXPECT_EQ(isChecked(d, QV_BkMusicDlg::kEndWithSlides), c.endChecked);
                EXPECT_EQ(isChecked(d, QV_BkMusicDlg::kRepeatSlides), c.repeatChecked);
                RECT client {};
                GetClientRect(d, &client);
                EXPECT_EQ(client.right, 392);
                EXPECT_EQ(client.bottom, 488);
                click(d, button);
            });
            // Without this, a dialog that never opened would pass, as the expectations in the
            // lambda would not have run.
            EXPECT_TRUE(shown);
            expectAlbum(stored(), { before.kind, beforePath.c_str(), beforeDesc.c_str(), before.sync });
            // A closed dialog must have left the registry, or a later choice would be sent to it.
            EXPECT_EQ(MusicDialogRegistry::instance().openDialog(), nullptr);
        }
    }
}

TEST_F(MusicPanelTest, MusicFromTheMallFillsTheNameAndOkWritesItWithTheSync)
{
    // Sync 3 checks neither radio, so the 1 stored at the end can only come from the clicks below.
    setAlbum({ 1, "/work/pkg/song.wma", "", 3 });
    QV_BgMusicPanel panel(links());
    run(panel, [&](HWND d) {
        EXPECT_FALSE(radiosEnabled(d));
        // Only web music is taken.
        chooseFromMall("file:///etc/passwd", "bad");
        EXPECT_EQ(fieldText(d, QV_BkMusicDlg::kNameField), "");
        EXPECT_FALSE(radiosEnabled(d));
        chooseFromMall(kSong, "바다");
        EXPECT_EQ(fieldText(d, QV_BkMusicDlg::kNameField), "바다");
        EXPECT_TRUE(radiosEnabled(d));
        // Repeat is clicked first and End second, to show that the second click clears the first
        // and that the last one decides the stored sync.
        click(d, QV_BkMusicDlg::kRepeatSlides);
        EXPECT_TRUE(isChecked(d, QV_BkMusicDlg::kRepeatSlides));
        click(d, QV_BkMusicDlg::kEndWithSlides);
        EXPECT_TRUE(isChecked(d, QV_BkMusicDlg::kEndWithSlides));
        EXPECT_FALSE(isChecked(d, QV_BkMusicDlg::kRepeatSlides));
        click(d, IDOK);
    });
    // One opening of the dialog reads the mall address once.
    EXPECT_EQ(mallReads, 1);
    expectAlbum(stored(), { 2, kSong, "바다", 1 });
    // The recorded calls are taken after play, and the search among them passes over whatever else
    // the player was asked to do.
    ASSERT_TRUE(music.play());
    const std::vector<std::string> calls = players.takeCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), std::string("Open ") + kSong), calls.end());
}

TEST_F(MusicPanelTest, CancelAfterAChoiceLeavesTheAlbumAndThePlayer)
{
    setAlbum({ 2, kSong, "바다", 2 });
    // The player is loaded beforehand, so that isReady can show that Cancel did not unload it.
    music.setFile(kSong);
    QV_BgMusicPanel panel(links());
    run(panel, [&](HWND d) {
        chooseFromMall("http://mall.example/bgm/wind.mp3", "바람");
        EXPECT_EQ(fieldText(d, QV_BkMusicDlg::kNameField), "바람");
        click(d, QV_BkMusicDlg::kEndWithSlides);
        click(d, IDCANCEL);
    });
    expectAlbum(stored(), { 2, kSong, "바다", 2 });
    EXPECT_TRUE(music.isReady());
}

TEST_F(MusicPanelTest, RemoveThenOkStoresNoMusicAndUnloadsThePlayer)
{
    for (const Album& a : { Album { 2, kSong, "바다", 2 }, Album { 1, "/work/pkg/song.wma", "", 1 } }) {
        SCOPED_TRACE(a.kind);
        setAlbum(a);
        music.setFile(a.path);
        // Checked before the dialog runs, so that the false at the end shows an unloading and not
        // a player that was never ready.
        ASSERT_TRUE(music.isReady());
        QV_BgMusicPanel panel(links());
        run(panel, [&](HWND d) {
            click(d, QV_BkMusicDlg::kRemove);
            EXPECT_EQ(fieldText(d, QV_BkMusicDlg::kNameField), "");
            EXPECT_FALSE(radiosEnabled(d));
            click(d, IDOK);
        });
        // Removal clears kind, path and name but keeps the sync: web music with sync 2 becomes 0,
        // two empty strings and 2.
        expectAlbum(stored(), { 0, "", "", a.sync });
        EXPECT_FALSE(music.isReady());
    }
}

TEST_F(MusicPanelTest, AMovieInTheFirstSlideRefusesMusic)
{
    ContentDoc movieAlbum;
    movieAlbum.insertScene(2, "clip.avi", "mv-1");
    BgMusicPanelLinks l = links();
    l.album = &movieAlbum;
    QV_BgMusicPanel panel(l);
    RecordingMessageBox boxes;
    bool shown = false;
    run(panel, [&](HWND d) {
        // Comparing with owner keeps a message handled without a dialog from counting as one
        // shown, and keeps the click off the owner window.
        shown = d != owner;
        if (shown)
            click(d, IDCANCEL);
    });
    EXPECT_FALSE(shown);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.calls()[0].caption, "Vuzo");
    EXPECT_EQ(boxes.calls()[0].text, "동영상 클립이 포함된 경우에는 배경음악을 지정할 수 없습니다.");
    EXPECT_EQ(boxes.calls()[0].style, MB_ICONINFORMATION);
    // The refusal comes before the mall address is read.
    EXPECT_EQ(mallReads, 0);
}

TEST_F(MusicPanelTest, TheButtonShowsHidesAndRunsTheDialog)
{
    QV_BgMusicPanel panel(links());
    ASSERT_NE(panel.button(), nullptr);
    EXPECT_FALSE(IsWindowVisible(panel.button()));
    panel.show();
    EXPECT_TRUE(IsWindowVisible(panel.button()));
    panel.enable(false);
    EXPECT_FALSE(IsWindowEnabled(panel.button()));
    panel.enable(true);
    panel.hide();
    EXPECT_FALSE(IsWindowVisible(panel.button()));
    // A command id that is not the panel's own is answered with false, where kAddMusic below gives
    // true.
    EXPECT_FALSE(panel.command(157, BN_CLICKED));
    bool shown = false;
    // The handler is set by hand because run would open the dialog through addMusic, and here
    // command has to open it.
    log.answers[kLook] = [&](HWND, WPARAM, LPARAM) {
        shown = true;
        click(GetActiveWindow(), IDCANCEL);
        return 0;
    };
    PostMessageA(owner, kLook, 0, 0);
    EXPECT_TRUE(panel.command(QV_BgMusicPanel::kAddMusic, BN_CLICKED));
    EXPECT_TRUE(shown);
}

TEST_F(MusicPanelTest, TheBrowserAreaGetsTheMallPageAndLosesItWithTheDialog)
{
    // Counts the living pages, so the test can see that the page exists while the dialog is up and
    // is destroyed by the time run returns. The counter is held by reference and must outlive each
    // Page.
    struct Page : MallPage {
        explicit Page(int& alive)
            : m_alive(alive)
        {
            ++m_alive;
        }
        ~Page() override { --m_alive; }
        int& m_alive;
    };
    int alive = 0;
    std::string url;
    BgMusicPanelLinks l = links();
    l.makePage = [&](HWND host, const std::string& pageUrl) -> std::unique_ptr<MallPage> {
        url = pageUrl;
        EXPECT_NE(host, nullptr);
        return std::make_unique<Page>(alive);
    };
    QV_BgMusicPanel panel(l);
    run(panel, [&](HWND d) {
        EXPECT_EQ(alive, 1);
        click(d, IDCANCEL);
    });
    EXPECT_EQ(url, "http://mall.example/");
    EXPECT_EQ(alive, 0);
}
