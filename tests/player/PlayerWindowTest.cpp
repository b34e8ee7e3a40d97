// The player window's children on the window layer without a display: their
// places on a fixture skin in both styles, the buttons and the timer that
// follow play, pause, stop and the play-state refresh, the keyboard through
// the screen, the bars' clicks, the playlist box and its pick, and the
// control bar's picture.

#include "player/PlayerChildren.h"

#include "engine/scene/SkinData.h"
#include "platform/ui/ComboBoxControl.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/StandardControls.h"
#include "platform/ui/ToolTipControl.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowPlacement.h"
#include "player/PlayerDocument.h"
#include "player/PlayerMessages.h"
#include "player/ScreenWindow.h"
#include "tests/player/RecordingPlayback.h"
#include "tests/support/GifWriter.h"
#include "tests/support/PamImage.h"
#include "tests/support/SkinFileBuilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// The size of the expanded style: the normal frame of 349 x 250 with the external offset of 10 on
// each side. The normal style uses the same window and leaves the rest empty.
constexpr int kWidth = 369;
constexpr int kHeight = 270;
constexpr std::uint32_t kBarGrey = 0x404040;
// Must equal the skin's transParentColor of 255, 0, 255, or the keyed pixels would be drawn as
// magenta.
constexpr std::uint32_t kMagenta = 0xFF00FF;
// The skin's progressColor, which the picture test expects in the progress fill and in the volume
// fill alike.
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kThumbWhite = 0xFFFFFF;
constexpr int kKeyedColumns = 4;

// width x height of colour whose first keyed columns are the skin's
// transparent magenta.
Bytes keyedGif(int width, int height, std::uint32_t colour, int keyed)
{
    // The table has two entries, so index 0 is the picture's colour and index 1 the magenta. The
    // choice goes by x alone: a keyed count of 1 makes the whole first column transparent, and 0
    // makes none.
    GifRecipe recipe;
    recipe.width = width;
    recipe.height = height;
    recipe.globalTable = { colour, kMagenta };
    GifFrameRecipe frame;
    frame.width = width;
    frame.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            frame.indexes.push_back(x < keyed ? 1 : 0);
    recipe.frames = { frame };
    return makeGif(recipe);
}

// Each button's normal picture, its top-left pixel keyed.
struct ButtonLook {
    int id;
    const char* part;
    std::uint32_t colour;
};
// Each button has a colour of its own, so a wrong or wrongly placed button shows up in the
// composed picture.
const ButtonLook kLooks[] = {
    { ControlBar::kPlay, "play_1.gif", 0x00C000 },
    { ControlBar::kPause, "pause_1.gif", 0xC0C000 },
    { ControlBar::kStop, "stop_1.gif", 0xC00000 },
    { ControlBar::kPrevious, "prev_1.gif", 0x0000C0 },
    { ControlBar::kNext, "next_1.gif", 0x00C0C0 },
    { ControlBar::kSpeakerOn, "speaker_on_1.gif", 0xC000C0 },
    { ControlBar::kSpeakerOff, "speaker_off_1.gif", 0x808080 },
};

Bytes fixtureSkin()
{
    // The buttons, bars and text rectangles count from the corner of the bottom panel, not of the
    // window. Pause has no rectangle here and shares Play's, and the two speaker buttons share
    // one. Several tests compute clicks and expected pixels from these numbers, so a change here
    // must be carried into them.
    SkinRecipe recipe;
    recipe.xml = R"(<skin>
  <skinType hasExpandedSkin="true" hasTwoDesign="false"/>
  <externalOffset x="10" y="10"/>
  <screen x="7" y="29" width="335" height="181"/>
  <top x="0" y="0" width="349" height="29"/>
  <left x="0" y="29" width="7" height="181"/>
  <right x="342" y="29" width="7" height="181"/>
  <bottom x="0" y="210" width="349" height="40"/>
  <ext_top x="0" y="0" width="369" height="10"/>
  <ext_left x="0" y="10" width="10" height="240"/>
  <ext_right x="359" y="10" width="10" height="240"/>
  <ext_bottom x="0" y="250" width="369" height="20"/>
  <play x="5" y="5" width="20" height="20"/>
  <stop x="30" y="5" width="20" height="20"/>
  <prev x="55" y="5" width="20" height="20"/>
  <next x="80" y="5" width="20" height="20"/>
  <speaker x="300" y="5" width="20" height="20"/>
  <progressSlideRect x="110" y="8" width="100" height="6"/>
  <dragbar x="0" y="5" width="10" height="12"/>
  <volumeSlideRect x="230" y="12" width="50" height="4"/>
  <statusTextRect x="110" y="22" width="110" height="14"/>
  <subjectRect x="40" y="5" width="200" height="18"/>
  <subjectTagRect x="5" y="5" width="30" height="18"/>
  <transParentColor r="255" g="0" b="255"/>
  <progressColor r="0" g="0" b="255"/>
  <statusTextColor r="255" g="255" b="0"/>
  <subjectTagColor r="255" g="255" b="255"/>
</skin>)";
    // The frame pictures are as large as their rectangles, so the normal frame needs no scaling
    // and the expected pixels of the bar can be written down exactly.
    recipe.parts = {
        { "top.gif", keyedGif(349, 29, 0x203040, 0), {}, {} },
        { "left.gif", keyedGif(7, 181, 0x302010, 0), {}, {} },
        { "right.gif", keyedGif(7, 181, 0x102030, 0), {}, {} },
        { "bottom.gif", keyedGif(349, 40, kBarGrey, kKeyedColumns), {}, {} },
        { "dragbar_1.gif", keyedGif(10, 12, kThumbWhite, 0), {}, {} },
    };
    for (const ButtonLook& look : kLooks)
        recipe.parts.push_back({ look.part, keyedGif(20, 20, look.colour, 1), {}, {} });
    // These are far smaller than their rectangles, 4 x 4 against 369 x 10 for the top one. The
    // tests look only at where the expanded panels stand, not at their pixels.
    for (const char* ext : { "ext_top.gif", "ext_left.gif", "ext_right.gif", "ext_bottom.gif" })
        recipe.parts.push_back({ ext, keyedGif(4, 4, 0x112233, 0), {}, {} });
    return makeSkinFile(recipe);
}

// The window's rectangle comes in screen coordinates; both corners are mapped into the parent's
// client area, which is how the skin gives its places.
RECT placeIn(HWND parent, HWND child)
{
    RECT r {};
    GetWindowRect(child, &r);
    POINT corners[2] = { { r.left, r.top }, { r.right, r.bottom } };
    MapWindowPoints(nullptr, parent, corners, 2);
    return { corners[0].x, corners[0].y, corners[1].x, corners[1].y };
}

// RECT has no comparison of its own; a tuple can be compared and is printed edge by edge when a
// check fails.
std::tuple<LONG, LONG, LONG, LONG> ltrb(const RECT& r)
{
    return { r.left, r.top, r.right, r.bottom };
}

int idOf(HWND window)
{
    return static_cast<int>(GetWindowLongPtrA(window, GWLP_ID));
}

// Empties the queue without waiting, because PeekMessage returns at once when nothing is left.
// Keys are not translated to characters, so a key reaches a window as WM_KEYDOWN alone.
void pump()
{
    MSG msg {};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

// Builds a real window tree over recorded playback and host calls. A test calls make() first,
// since SetUp creates no window, and then drives the children by messages sent straight to their
// windows.
class PlayerWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(registerStandardControls());
        setComboListPresenter({});
    }
    void TearDown() override
    {
        // The children were given a pointer to the screen, so they go first, then the screen, and
        // the parent window last. top keeps its old value here: a test that calls this itself must
        // call make() next, which stores a new window.
        children.reset();
        screen.reset();
        if (top)
            DestroyWindow(top);
    }

    // The children on the fixture skin in style mode (0 normal, 1 expanded).
    void make(int mode, const std::vector<std::string>& playlist = {}, bool showPlaylist = false)
    {
        // The style is set before the skin is loaded and before any child is made. A failing
        // ASSERT in here leaves only make(), not the test that called it.
        skin.mode = mode;
        ASSERT_TRUE(skin.loadFromMemory(fixtureSkin()));
        top = createWindow(kWidth, kHeight, {});
        ASSERT_NE(top, nullptr);
        // IsWindowVisible also asks about every parent, so without this shown() would be false for
        // all buttons.
        ShowWindow(top, SW_SHOW);
        screen = std::make_unique<ScreenWindow>();
        ASSERT_TRUE(screen->create(top, skin.screen, true));
        children = std::make_unique<PlayerChildren>(skin, document, playback, host);
        ASSERT_TRUE(children->create(top, screen.get(), playlist, showPlaylist));
        pump();
    }
    ControlBar& bar() { return children->controlBar(); }
    bool shown(int id) { return IsWindowVisible(bar().button(id)) != FALSE; }
    void clickButton(int id)
    {
        // Sends the same message that a pressed button sends its parent: the id in the low word
        // and the notification in the high word. It works on a hidden button too, and has been
        // handled when the call returns.
        SendMessageA(bar().window(), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
            reinterpret_cast<LPARAM>(bar().button(id)));
    }
    // The coordinates are the bar's own, the same as those of the skin's slide rectangles.
    void clickBar(int x, int y) { SendMessageA(bar().window(), WM_LBUTTONDOWN, MK_LBUTTON, pointLParam(x, y)); }
    // Goes directly to the screen's window, whichever window has the focus.
    void press(WPARAM key) { SendMessageA(screen->window(), WM_KEYDOWN, key, 0); }
    // Playing, as the playback answers after a play.
    void playing(double elapsed = 30, double total = 60)
    {
        // The play state and the sample's state are separate answers, and both must say 1. The
        // recording does not move to a new state by itself, so a test sets the answers that the
        // next step should see.
        playback.playState = 1;
        playback.now = { 1, elapsed, total };
    }

    // The children work on these very objects: a test changes skin or playback after make() and
    // the children see it. They are declared ahead of the children, so they also outlive them, as
    // members are destroyed in reverse order.
    SkinData skin;
    PlayerDocument document;
    RecordingPlayback playback;
    RecordingHost host;
    HWND top = nullptr;
    std::unique_ptr<ScreenWindow> screen;
    std::unique_ptr<PlayerChildren> children;
};

TEST_F(PlayerWindowTest, ChildrenSitOnTheSkinRectanglesInBothStyles)
{
    for (int mode : { 0, 1 }) {
        SCOPED_TRACE(mode);
        make(mode);
        // The expanded style moves the normal frame by the external offset.
        const LONG off = mode == 1 ? 10 : 0;
        // The playlist box stands on the top rectangle, panels 0 and 1 on left and right, and the
        // control bar on the bottom one. The left panel, 7 x 181 at 0, 29, thus spans 0, 29 to 7,
        // 210, or 10, 39 to 17, 220 in the expanded style.
        EXPECT_EQ(ltrb(placeIn(top, children->playlistBox().window())), std::make_tuple(off, off, 349 + off, 29 + off));
        EXPECT_EQ(ltrb(placeIn(top, children->panel(0).window())), std::make_tuple(off, 29 + off, 7 + off, 210 + off));
        EXPECT_EQ(ltrb(placeIn(top, children->panel(1).window())), std::make_tuple(342 + off, 29 + off, 349 + off, 210 + off));
        EXPECT_EQ(ltrb(placeIn(top, bar().window())), std::make_tuple(off, 210 + off, 349 + off, 250 + off));
        EXPECT_EQ(ltrb(placeIn(top, screen->window())), std::make_tuple(7 + off, 29 + off, 342 + off, 210 + off));
        EXPECT_EQ(children->hasExpandedPanels(), mode == 1);
        if (mode == 1) {
            EXPECT_EQ(ltrb(placeIn(top, children->expandedPanel(0)->window())), std::make_tuple(0, 0, 369, 10));
            EXPECT_EQ(ltrb(placeIn(top, children->expandedPanel(3)->window())), std::make_tuple(0, 250, 369, 270));
        }
        // Buttons on their rectangles in the bar; Pause and Speaker off hidden.
        const struct {
            int id;
            RECT r;
            bool shown;
            const char* tip;
        } buttons[] = {
            { ControlBar::kPlay, { 5, 5, 25, 25 }, true, "Play" },
            { ControlBar::kPause, { 5, 5, 25, 25 }, false, "Pause" },
            { ControlBar::kStop, { 30, 5, 50, 25 }, true, "Stop" },
            { ControlBar::kPrevious, { 55, 5, 75, 25 }, true, "Previous" },
            { ControlBar::kNext, { 80, 5, 100, 25 }, true, "Next" },
            { ControlBar::kSpeakerOn, { 300, 5, 320, 25 }, true, "Speaker on" },
            { ControlBar::kSpeakerOff, { 300, 5, 320, 25 }, false, "Speaker off" },
        };
        for (const auto& b : buttons) {
            SCOPED_TRACE(b.id);
            ASSERT_NE(bar().button(b.id), nullptr);
            EXPECT_EQ(idOf(bar().button(b.id)), b.id);
            // Measured inside the bar, so the same numbers hold in both styles.
            EXPECT_EQ(ltrb(placeIn(bar().window(), bar().button(b.id))), ltrb(b.r));
            EXPECT_EQ(shown(b.id), b.shown);
            if (b.shown) {
                // Ten pixels in is the middle of a 20-pixel button; the tip is looked up in the
                // top window's coordinates, hence the mapping. Hidden buttons are left out because
                // their shown partner lies at the same point.
                POINT inTop { b.r.left + 10, b.r.top + 10 };
                MapWindowPoints(bar().window(), top, &inTop, 1);
                EXPECT_EQ(toolTipTextAt(top, inTop), b.tip);
            }
        }
        EXPECT_EQ(document.statusText(), "Ready..");
        EXPECT_EQ(playback.take(), (Calls { "volume 0.80" })) << "the music starts at 0.8";
        // TearDown runs once for a test, so the first style's windows are taken down here. Setting
        // top to null keeps TearDown from destroying the last one a second time.
        children.reset();
        screen.reset();
        DestroyWindow(top);
        top = nullptr;
    }
}

TEST_F(PlayerWindowTest, ASkinChangeMovesEveryChildAndTheStyleDecidesTheExpandedPanels)
{
    make(1);
    // Muted before the skin changes, so the check below can tell a kept mute flag from buttons put
    // back to their first state.
    bar().mute();
    skin.mode = 0;
    ASSERT_TRUE(skin.loadFromMemory(fixtureSkin()));
    // Changed after the load, which fills in the rectangles from the XML and would overwrite it.
    // Pause must follow to 200, 6 as well, since it shares Play's place.
    skin.play = { 200, 6, 220, 26 };
    children->applySkin();
    pump();
    EXPECT_FALSE(children->hasExpandedPanels());
    EXPECT_EQ(ltrb(placeIn(top, bar().window())), std::make_tuple(0, 210, 349, 250));
    EXPECT_EQ(ltrb(placeIn(top, screen->window())), std::make_tuple(7, 29, 342, 210));
    EXPECT_EQ(ltrb(placeIn(bar().window(), bar().button(ControlBar::kPlay))), std::make_tuple(200, 6, 220, 26));
    EXPECT_EQ(ltrb(placeIn(bar().window(), bar().button(ControlBar::kPause))), std::make_tuple(200, 6, 220, 26));
    EXPECT_FALSE(shown(ControlBar::kSpeakerOn)) << "the speakers follow the mute flag";
    EXPECT_TRUE(shown(ControlBar::kSpeakerOff));
    // Only the style changes, with no new load: applySkin() alone has to bring the expanded panels
    // back.
    skin.mode = 1;
    children->applySkin();
    EXPECT_TRUE(children->hasExpandedPanels());
}

TEST_F(PlayerWindowTest, PlayPauseAndStopSwapTheButtonsRaiseTheEventsAndRunTimer123)
{
    make(0);
    // take() hands over the recorded calls and empties the record. This one drops the starting
    // volume, so the next checks see only their own clicks.
    playback.take();
    // On a closed document Play would ask the host to open the URL instead of playing.
    document.setState(PlayerDocument::kOpen);
    clickButton(ControlBar::kPlay);
    EXPECT_EQ(playback.take(), (Calls { "play" }));
    EXPECT_EQ(host.take(), (Calls { "pauseOthers", "PlayState 100" }));
    EXPECT_FALSE(shown(ControlBar::kPlay));
    EXPECT_TRUE(shown(ControlBar::kPause));
    EXPECT_TRUE(bar().timerRunning());

    playing();
    clickButton(ControlBar::kPause);
    EXPECT_EQ(playback.take(), (Calls { "pause" }));
    EXPECT_EQ(host.take(), (Calls { "PlayState 120" }));
    EXPECT_TRUE(shown(ControlBar::kPlay));
    EXPECT_FALSE(shown(ControlBar::kPause));

    // Stop shows the elapsed time as 0 whatever the sample holds: 30 seconds become 00:00, while
    // the total of 3725 seconds stays 62:05.
    playback.now = { 3, 30, 3725 };
    clickButton(ControlBar::kStop);
    EXPECT_EQ(playback.take(), (Calls { "stop" }));
    EXPECT_EQ(host.take(), (Calls { "PlayState 110" }));
    EXPECT_FALSE(bar().timerRunning());
    // KillTimer fails when the window has no such timer, so this checks the real timer and not
    // just the bar's own flag.
    EXPECT_FALSE(KillTimer(bar().window(), ControlBar::kTimerId)) << "timer 123 is gone";
    EXPECT_EQ(document.statusText(), "00:00/62:05");

    // Stop when already stopped: the controller refuses, nothing changes.
    playback.accept = false;
    // A text that no code would write, so any refresh of the status line after the refused stop
    // would be noticed.
    document.setStatusText("kept");
    clickButton(ControlBar::kStop);
    EXPECT_EQ(host.take(), (Calls {}));
    EXPECT_EQ(document.statusText(), "kept");

    // A play the controller refuses shows nothing and tells nobody.
    clickButton(ControlBar::kPlay);
    // Not even "pauseOthers" is recorded: other players are left running unless this one has
    // really begun to play.
    EXPECT_EQ(host.take(), (Calls {}));
    EXPECT_TRUE(shown(ControlBar::kPlay));
    EXPECT_FALSE(bar().timerRunning());
}

TEST_F(PlayerWindowTest, PlayOnAClosedOrBusyDocumentOpensOrWaits)
{
    make(0);
    playback.take();
    // Each case clicks the same Play button; only the document's state and busy flag decide. In
    // none of them does playback hear of it, and Play stays shown instead of changing to Pause.
    const struct {
        const char* name;
        int state;
        bool busy;
        Calls host;
        Calls playback;
    } cases[] = {
        { "closed: the URL is opened", PlayerDocument::kClosed, false, { "openUrl" }, {} },
        { "opening: left alone", PlayerDocument::kOpening, false, {}, {} },
        { "busy", PlayerDocument::kOpen, true, {}, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        document.setState(c.state);
        document.setBusy(c.busy);
        clickButton(ControlBar::kPlay);
        EXPECT_EQ(host.take(), c.host);
        EXPECT_EQ(playback.take(), c.playback);
        EXPECT_TRUE(shown(ControlBar::kPlay));
    }
    // A movie album plays its clip, busy or not.
    playback.movie = true;
    // The document is still open and busy from the last case, which stopped an album's play but
    // does not stop a movie's. The host hears the same two calls as for an album.
    clickButton(ControlBar::kPlay);
    EXPECT_EQ(playback.take(), (Calls { "playMovie" }));
    EXPECT_EQ(host.take(), (Calls { "pauseOthers", "PlayState 100" }));
}

TEST_F(PlayerWindowTest, ThePlayStateRefreshSetsTheButtonsAndTheTimer)
{
    make(0);
    document.setState(PlayerDocument::kOpen);
    // The steps run in order on one bar, so each starts from the buttons and timer that the step
    // before left. "buffering changes nothing" proves something only because "playing again" comes
    // right before it. In the movie steps the clip decides: clip 0 counts as stopped although the
    // state is 1.
    const struct {
        const char* name;
        bool movie;
        int state;
        int clip;
        bool pauseShown;
        bool timer;
    } steps[] = {
        { "playing", false, 1, 0, true, true },
        { "paused keeps the timer", false, 3, 0, false, true },
        { "stopped", false, 2, 0, false, false },
        { "playing again", false, 1, 0, true, true },
        { "buffering changes nothing", false, 0, 0, true, true },
        { "ended", false, 4, 0, false, false },
        { "a playing clip", true, 2, 2, true, true },
        { "a stopped clip", true, 1, 0, false, false },
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        playback.movie = s.movie;
        playback.playState = s.state;
        playback.clipState = s.clip;
        // The message carries nothing; the bar asks playback for the state, so the answers must be
        // set before it is sent.
        SendMessageA(bar().window(), kPlayerRefreshControlBar, 0, 0);
        EXPECT_EQ(shown(ControlBar::kPause), s.pauseShown);
        EXPECT_EQ(shown(ControlBar::kPlay), !s.pauseShown);
        EXPECT_EQ(bar().timerRunning(), s.timer);
    }
    // Each tick of timer 123 writes the time line.
    playback.movie = false;
    playing(75, 3725);
    SendMessageA(bar().window(), kPlayerRefreshControlBar, 0, 0);
    // Changed after the refresh, so 80 seconds, shown as 01:20, can only come from the tick. The
    // tick is sent by hand to avoid waiting for the real timer.
    playback.now = { 1, 80, 3725 };
    SendMessageA(bar().window(), WM_TIMER, ControlBar::kTimerId, 0);
    EXPECT_EQ(document.statusText(), "01:20/62:05");
    // Succeeds only if the window really had the timer, and stops it as well.
    EXPECT_TRUE(KillTimer(bar().window(), ControlBar::kTimerId)) << "timer 123 runs while playing";
}

TEST_F(PlayerWindowTest, TheSpeakerButtonsAndTheVolumeBarMuteAndSetTheSound)
{
    make(0);
    playback.take();
    clickButton(ControlBar::kSpeakerOn);
    EXPECT_EQ(playback.take(), (Calls { "mute true" }));
    EXPECT_FALSE(shown(ControlBar::kSpeakerOn));
    EXPECT_TRUE(shown(ControlBar::kSpeakerOff));
    // A click on the volume bar while muted turns the sound back on.
    clickBar(245, 10);
    // The bar runs from 230 over 50 pixels, so x 245 gives 15 / 50 = 0.30. The sound is turned on
    // before the new volume is set.
    EXPECT_EQ(playback.take(), (Calls { "mute false", "volume 0.30" }));
    EXPECT_TRUE(shown(ControlBar::kSpeakerOn));
    EXPECT_FALSE(shown(ControlBar::kSpeakerOff));
    EXPECT_FLOAT_EQ(bar().volume(), 0.3f);
    // The right edge gives 50 / 50 = 1.00. A click may miss the thin bar by a little: it spans y
    // 12 to 16, and 10 and 19 still count while 21 does not.
    clickBar(280, 19);
    EXPECT_EQ(playback.take(), (Calls { "volume 1.00" }));
    clickBar(245, 21);
    EXPECT_EQ(playback.take(), (Calls {})) << "5 pixels below the bar";
    // The progress bar: at progress 0.5 the thumb stands at 155..165.
    document.setState(PlayerDocument::kOpen);
    playing(30, 60);
    SendMessageA(bar().window(), kPlayerRefreshControlBar, 0, 0);
    ASSERT_FLOAT_EQ(bar().progress(), 0.5f);
    // Left of the thumb goes to the previous scene, right of it to the next, and 158 lies on the
    // thumb and does nothing. An album steps by scenes here; it does not seek.
    clickBar(150, 10);
    clickBar(170, 10);
    clickBar(158, 10);
    EXPECT_EQ(playback.take(), (Calls { "previousScene", "nextScene" }));
    playback.movie = true;
    // A movie seeks to the place clicked instead: x 110 is the bar's start, so (110 - 110) / 100 =
    // 0.00.
    clickBar(110, 10);
    EXPECT_EQ(playback.take(), (Calls { "seekMovie 0.00" }));
    clickButton(ControlBar::kPrevious);
    clickButton(ControlBar::kNext);
    EXPECT_EQ(playback.take(), (Calls { "previousScene", "nextScene" }));
}

TEST_F(PlayerWindowTest, TheScreenTurnsKeysIntoCommandsAndKeepsWhatWasTyped)
{
    make(0);
    playback.take();
    document.setState(PlayerDocument::kOpen);
    playing();
    // Space while playing pauses through the button: the page hears of it.
    press(32);
    EXPECT_EQ(playback.take(), (Calls { "pause" }));
    EXPECT_EQ(host.take(), (Calls { "PlayState 120" }));
    // The recorded pause did not change the state, so the test does; with state 1 the second Space
    // would pause again.
    playback.playState = 3;
    press(32);
    EXPECT_EQ(playback.take(), (Calls { "play" }));
    EXPECT_EQ(host.take(), (Calls { "pauseOthers", "PlayState 100" }));
    // The rows build on each other from the starting volume of 0.8: up to 0.90, then 1.00, held at
    // 1.00 by the third press though the call is still made, and down to 0.90. The two M rows
    // likewise switch the mute on and off again.
    const struct {
        WPARAM key;
        Calls calls;
    } keys[] = {
        { 33, { "previousScene" } },
        { 'N', { "nextScene" } },
        { 35, { "lastScene" } },
        { 36, { "firstScene" } },
        { 38, { "volume 0.90" } },
        { 38, { "volume 1.00" } },
        { 38, { "volume 1.00" } },
        { 40, { "volume 0.90" } },
        { 'M', { "mute true" } },
        { 'M', { "mute false" } },
        { 27, { "stop" } },
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        press(k.key);
        EXPECT_EQ(playback.take(), k.calls);
    }
    // One record for the whole table: of all these keys only Esc, which stops, raises an event to
    // the page.
    EXPECT_EQ(host.take(), (Calls { "PlayState 110" }));
    // N and M are commands and letters at once, so the buffer held "NMM" before Esc cleared it.
    EXPECT_EQ(screen->typed().text(), "") << "Esc empties the typed text";
    for (WPARAM key : { 'V', 'U', 'Z', 'O', '2' })
        press(key);
    EXPECT_EQ(screen->typed().text(), "VUZO2");
}

TEST_F(PlayerWindowTest, TheComboBoxExistsOnlyWithTheShownPlaylistAndAPickOpensItsAlbum)
{
    // The entries are given but not shown: no combo box is made, and the end mode is the one of a
    // player without a playlist.
    make(0, { "a.kvz|First", "b.kvz|Second" }, false);
    EXPECT_EQ(children->playlistBox().combo(), nullptr);
    EXPECT_EQ(FindWindowExA(children->playlistBox().window(), nullptr, "COMBOBOX", nullptr), nullptr);
    EXPECT_EQ(children->playlistBox().endMode(), 1);
    // Takes the first set of windows down early; the make() that follows creates a new top window.
    TearDown();

    make(0, { "a.kvz|First", "b.kvz|Second", "|Untitled" }, true);
    HWND combo = children->playlistBox().combo();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(idOf(combo), PlaylistBox::kComboId);
    // The whole style word is compared, so a flag added or lost anywhere fails. The cast drops the
    // sign extension of the long value.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrA(combo, GWL_STYLE)), 0x50200243u);
    const RECT comboPlace = placeIn(children->playlistBox().window(), combo);
    // The bottom edge is left out, because a combo box settles its own closed height rather than
    // taking it from the rectangle.
    EXPECT_EQ(std::make_tuple(comboPlace.left, comboPlace.top, comboPlace.right), std::make_tuple(40, 5, 240));
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(children->playlistBox().endMode(), 3);
    // The focus is put on the box first, so finding it on the top window afterwards shows that the
    // pick moved it.
    SetFocus(combo);
    // Ends the drop-down with the second entry as the choice. The queue is pumped before the host
    // is read, so that anything the pick posts has been handled.
    closeComboList(combo, 1);
    pump();
    EXPECT_EQ(host.take(), (Calls { "openAlbum b.kvz" }));
    EXPECT_EQ(GetFocus(), top) << "the keyboard goes back to the player";
    EXPECT_EQ(children->playlistBox().playlist().selected(), 1);
    // The next entry wraps to the first.
    EXPECT_TRUE(children->playlistBox().playNextEntry());
    EXPECT_TRUE(children->playlistBox().playNextEntry());
    // From entry 1 the first call goes to entry 2, whose URL is empty because its text starts with
    // the bar, and the second wraps to 0. An entry without a URL is still passed on and not
    // skipped.
    EXPECT_EQ(host.take(), (Calls { "openAlbum ", "openAlbum a.kvz" }));
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 0);
}

TEST_F(PlayerWindowTest, AnEmptyShownPlaylistOpensNothingAndEndsAsWithoutOne)
{
    make(0, {}, true);
    EXPECT_NE(children->playlistBox().combo(), nullptr);
    EXPECT_FALSE(children->playlistBox().playNextEntry());
    EXPECT_EQ(host.take(), (Calls {}));
    // A shown box without entries gives the same end mode as no box, as there is no next album to
    // go on to.
    EXPECT_EQ(children->playlistBox().endMode(), 1);
}

// The bar's picture: its keyed background, the progress fill and the thumb
// at progress 0.5, the volume fill at 0.8, and the shown buttons with their
// keyed corner showing the bar through; the status line holds text.
TEST_F(PlayerWindowTest, TheControlBarLooksAsTheSkinDrawsIt)
{
    make(0);
    document.setState(PlayerDocument::kOpen);
    playing(30, 60);
    SendMessageA(bar().window(), kPlayerRefreshControlBar, 0, 0);
    pump();
    // The size of the skin's bottom rectangle, which the bar fills.
    constexpr int w = 349;
    constexpr int h = 40;
    std::vector<std::uint32_t> actual(static_cast<std::size_t>(w * h));
    ASSERT_TRUE(composeWindow(bar().window(), actual.data(), w, h, w));

    std::vector<std::uint32_t> expected(actual.size(), kBarGrey);
    // Right and bottom are exclusive, as in any RECT. Later fills paint over earlier ones, so
    // their order follows the drawing: background, bars, thumb, buttons.
    auto fill = [&](RECT r, std::uint32_t colour) {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                expected[static_cast<std::size_t>(y * w + x)] = colour;
    };
    // Keyed pixels show what the window held: its black.
    fill({ 0, 0, kKeyedColumns, h }, 0x000000);
    // Progress 0.5 of 100 pixels ends at 160, but the thumb, 10 wide and centred there, covers 155
    // to 165, so the visible fill stops at 155.
    fill({ 110, 8, 155, 14 }, kBlue);
    // The thumb is 12 high and centred on the 6-pixel bar: the middle of 8 to 14 is 11, which
    // gives 5 to 17.
    fill({ 155, 5, 165, 17 }, kThumbWhite);
    // 230 + 0.8 * 50 = 270, from the volume that the bar starts with.
    fill({ 230, 12, 270, 16 }, kBlue);
    for (const ButtonLook& look : kLooks) {
        if (!IsWindowVisible(bar().button(look.id)))
            continue;
        const RECT r = placeIn(bar().window(), bar().button(look.id));
        fill(r, look.colour);
        // A button's keyed column lets the bar's grey through, unlike the bar's own keyed columns,
        // which stay black.
        fill({ r.left, r.top, r.left + 1, r.bottom }, kBarGrey);
    }
    // The glyphs depend on the font, so inside this rectangle pixels are only counted as differing
    // from the background, not compared.
    const RECT text = skin.statusTextRect;
    int textPixels = 0;
    int wrong = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * w + x);
            const bool inText = x >= text.left && x < text.right && y >= text.top && y < text.bottom;
            if (inText)
                textPixels += actual[i] != kBarGrey;
            else if (actual[i] != expected[i] && wrong++ < 5)
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << actual[i] << " not " << expected[i];
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(textPixels, 0) << "the time line is drawn";
    EXPECT_EQ(document.statusText(), "00:30/01:00");
    if (wrong) {
        // On a mismatch the actual picture is written out as red, green and blue samples, if the
        // environment names a folder for it.
        PamImage image { w, h, 3, {} };
        for (std::uint32_t p : actual)
            image.samples.insert(image.samples.end(), { std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p) });
        if (const char* tmp = std::getenv("VUZO_TEST_TMP"))
            writePam(std::string(tmp) + "/control-bar-actual.pam", image);
    }
}

} // namespace
