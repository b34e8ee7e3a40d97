/*
 * Drives an EditorHost in-process with script lines and direct method calls, and checks what comes
 * out at both ends. The control gets recording parts, which write to partsLog what they are given,
 * while the host's own report lines go to out. A test calls create() to make the windows and empty
 * both logs, then run() for each script line, and compares the logs with the exact lines expected.
 * Where window messages matter, a logging child window is put inside the control to catch them.
 * Literals here are CP949, whereas script lines and reports are UTF-8, hence the conversions.
 */
#include "host/EditorHost.h"

#include "editor/BitmapButton.h"
#include "editor/CZestraOrvelCtl.h"
#include "engine/document/Document.h"
#include "engine/scene/QV_RootComponent.h"
#include "engine/scene/QV_TextBox.h"
#include "engine/scene/TextCaret.h"
#include "platform/base/Cp949.h"
#include "platform/ui/ButtonControl.h"
#include "platform/ui/ColorDialog.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/InputRouting.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PopupMenuTracker.h"
#include "platform/ui/StandardControls.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowPlacement.h"
#include "tests/editor/RecordingParts.h"
#include "tests/engine/animation/PlaybackFixture.h"
#include "tests/platform/ui/WindowLog.h"
#include "tests/support/InstallationCopy.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

class EditorHostTest : public testing::Test {
protected:
    EditorHostTest()
    {
        // The makers are set before the host gets the control, so they are in place when create()
        // makes the window. The four recorders share partsLog, which lets one comparison check the
        // order of calls across parts.
        ComPtr<CZestraOrvelCtl> control = makeComObject<CZestraOrvelCtl>();
        control->setMediaPlayerMaker(players.maker());
        control->setPartsMaker([this](HWND window, Document&) {
            ControlParts parts;
            parts.canvas = std::make_unique<RecCanvas>(partsLog, window);
            parts.fileCommands = std::make_unique<RecFiles>(partsLog);
            parts.upload = std::make_unique<RecUpload>(partsLog);
            parts.toolPanelHost = std::make_unique<RecHost>(partsLog);
            return parts;
        });
        host = std::make_unique<EditorHost>(control, [this](const std::string& line) { out.push_back(line); }, true);
    }
    // The logs are emptied last, so a test sees just what its own steps cause and not what
    // creating the window gave the parts. A failed ASSERT here leaves only this function; the test
    // body goes on.
    void create()
    {
        std::string error;
        ASSERT_TRUE(host->createWindow(error)) << error;
        ASSERT_NE(host->control().window(), nullptr);
        partsLog.clear();
        out.clear();
    }
    // Runs the line (a CP949 literal, UTF-8 as a script file holds it), which must be good.
    void run(const char* line)
    {
        SCOPED_TRACE(line);
        // ASCII is the same in both encodings, so only Korean text changes here. Parsing and
        // running are checked apart: a malformed line stops at the ASSERT, since there would be no
        // command to dereference.
        const ScriptLine parsed = parseScriptLine(cp949ToUtf8(line));
        ASSERT_TRUE(parsed.command) << parsed.error;
        std::string error;
        EXPECT_TRUE(host->run(*parsed.command, error)) << error;
    }

    // What the parts were given but their paints, which come as the windows need them.
    Lines calls() const
    {
        // When and how often a window repaints is not fixed by the script, so paint entries would
        // make exact comparisons unstable.
        Lines got;
        for (const std::string& line : partsLog)
            if (line != "paint")
                got.push_back(line);
        return got;
    }

    // Members are destroyed in reverse order, so host must stay last: its callback and the
    // control's recorders refer to out, partsLog and players, which have to outlive it.
    InstallationCopy installation { VUZO_INSTALLATION };
    FakePlayers players;
    Lines partsLog; // what the control's parts were given
    Lines out; // the host's lines
    std::unique_ptr<EditorHost> host;
};

TEST_F(EditorHostTest, MethodsByNameWithArguments)
{
    std::string error;
    // Before the window: only the addresses and the pending URL are kept.
    EXPECT_TRUE(host->callMethod("SetItemMallURL", { "http://mall/" }, error));
    // The lower-case name finds the same method, so names match without regard to case.
    EXPECT_TRUE(host->callMethod("setmusicmallurl", { "http://music/" }, error));
    // The URL goes in as UTF-8 and is kept as CP949, which is why the check below compares with
    // the bare literal.
    EXPECT_TRUE(host->callMethod("OpenURL", { cp949ToUtf8("http://a/앨범.kvz") }, error));
    EXPECT_EQ(host->control().itemMallAddress(), "http://mall/");
    EXPECT_EQ(host->control().musicMallAddress(), "http://music/");
    EXPECT_EQ(host->control().pendingURL(), "http://a/앨범.kvz");
    create();
    // The quotes keep the address with its space as one argument. The two arguments left out
    // arrive as empty texts, hence the two trailing commas in the recorded line.
    run("AddItem k1 CA \"http://a/b c.png\"");
    run("AddItem k2 TB u d 7");
    TempDir forms;
    writeBytes(forms.file("form.xml"), std::string("<form action=\"http://a/up\"/>"));
    run(("UploadEx " + forms.file("form.xml")).c_str());
    run("GetItemList");
    run("Open");
    run("ConfirmSave");
    EXPECT_EQ(calls(), (Lines { "add k1,CA,http://a/b c.png,,", "add k2,TB,u,d,7", "upload", "openFile", "confirmSave" }));
    // A report is the method's name, followed by its result if it has one. GetItemList has an
    // empty result here and still keeps the separating space. The three calls made before create()
    // are absent because it emptied out.
    EXPECT_EQ(out, (Lines { "AddItem", "AddItem", "UploadEx 1", "GetItemList ", "Open", "ConfirmSave 1" }));

    struct Bad {
        const char* name;
        std::vector<std::string> arguments;
        const char* error;
    };
    // Each refused call must return false with exactly this error and report nothing. AddItem took
    // three and five arguments above; two are too few.
    const Bad bad[] = {
        { "Frobnicate", {}, "no method Frobnicate" },
        { "AddItem", { "k", "t" }, "AddItem: wrong number of arguments" },
        { "GetItemList", { "x" }, "GetItemList: wrong number of arguments" },
        { "UploadEx", {}, "UploadEx: takes the form file" },
        { "UploadEx", { "/nowhere/form.xml" }, "cannot read the form file /nowhere/form.xml" },
        { "Open", { "x" }, "Open: takes no arguments" },
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        out.clear();
        error.clear();
        EXPECT_FALSE(host->callMethod(b.name, b.arguments, error));
        EXPECT_EQ(error, b.error);
        EXPECT_TRUE(out.empty());
    }
}

TEST_F(EditorHostTest, KeysReachTheControlsAcceleratorsAndTheFocus)
{
    create();
    struct Case {
        const char* line;
        Lines commands;
    };
    // The modifiers are matched in either case. The last two lines send no command: Q has no
    // accelerator, and T needs Ctrl, not Shift.
    const Case cases[] = {
        { "Key Ctrl+T", { "command 123 1" } },
        { "Key Ctrl+Shift+A", { "command 136 1" } },
        { "Key Esc", { "command 232 1" } },
        { "Key ctrl+shift+r", { "command 32807 1" } },
        { "Key Q", {} },
        { "Key Shift+T", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        partsLog.clear();
        run(c.line);
        EXPECT_EQ(calls(), c.commands);
    }

    // Keys that no accelerator takes reach the focused window inside the control.
    WindowLog log;
    // The focus has to be on a window inside the control, as this is where a key goes once the
    // accelerators have passed it over.
    HWND child = log.create(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, host->control().window(), 9);
    SetFocus(child);
    run("Key Left");
    run("Type a한");
    std::vector<std::pair<UINT, WPARAM>> got;
    for (const LoggedMessage& m : log.only({ WM_KEYDOWN, WM_CHAR }))
        got.emplace_back(m.message, m.wParam);
    // Left is a key without a character, and a gives a key-down for its key and then the
    // character. The Korean syllable has no key of its own, so it comes as a single WM_CHAR
    // holding its UTF-16 unit rather than two CP949 bytes.
    const std::vector<std::pair<UINT, WPARAM>> expected = { { WM_KEYDOWN, VK_LEFT }, { WM_KEYDOWN, 'A' },
        { WM_CHAR, 'a' }, { WM_CHAR, WPARAM { u'\uD55C' } } };
    EXPECT_EQ(got, expected);
    DestroyWindow(child);
}

// The window system shows the page: a visible top-level window of a class,
// titled, as large as the control, which fills it. Closing it takes the
// control's window with it.
TEST_F(EditorHostTest, ThePageIsAShownWindowThatTheControlFills)
{
    create();
    const std::vector<TopLevelWindow> shown = topLevelWindows();
    const auto page
        = std::find_if(shown.begin(), shown.end(), [&](const TopLevelWindow& w) { return w.window == host->window(); });
    ASSERT_NE(page, shown.end());
    EXPECT_TRUE(page->visible);
    EXPECT_EQ(page->title, "vuzo-editor");
    EXPECT_EQ(page->rect.right - page->rect.left, EditorHost::kWidth);
    EXPECT_EQ(page->rect.bottom - page->rect.top, EditorHost::kHeight);
    // The handle is taken while the window exists, so that it can still be tested after the close.
    HWND control = host->control().window();
    EXPECT_EQ(GetParent(control), host->window());
    RECT rect {};
    ASSERT_TRUE(GetWindowRect(control, &rect));
    EXPECT_EQ(rect.left, page->rect.left);
    EXPECT_EQ(rect.top, page->rect.top);
    EXPECT_EQ(rect.right - rect.left, EditorHost::kWidth);
    EXPECT_EQ(rect.bottom - rect.top, EditorHost::kHeight);

    // SendMessage returns once the close has been handled, so both windows can be checked at once
    // without pumping messages.
    SendMessageA(host->window(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(host->window()));
    EXPECT_FALSE(IsWindow(control));
}

TEST_F(EditorHostTest, ClicksReachTheControl)
{
    create();
    // The control fills the page from its top left, so page coordinates reach the canvas
    // unchanged.
    run("Click 300 20");
    EXPECT_EQ(calls(), (Lines { "down 300 20", "up 300 20" }));
}

// A hover-tracking button holds the capture while the pointer is over it,
// also after its click asked a question. A click elsewhere moves the pointer
// there first, which lets the capture go, so the press is the other
// window's and the button is not pressed again.
TEST_F(EditorHostTest, AClickMovesThePointerBeforeItPresses)
{
    create();
    ASSERT_TRUE(registerStandardControls());
    WindowLog log;
    int clicks = 0;
    log.answers[WM_COMMAND] = [&](HWND, WPARAM wParam, LPARAM) -> LRESULT {
        if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == 7) {
            ++clicks;
            MessageBoxA(host->window(), "계속할까요?", "Vuzo", MB_OKCANCEL);
        }
        return 0;
    };
    // The panel lies at the page's origin, so the script's coordinates are also the panel's. The
    // button covers x 10 to 40 and y 10 to 30: (20, 20) hits it, while (80, 80) hits the bare
    // panel.
    HWND panel = log.create(WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, host->control().window(), 9);
    BitmapButton button;
    button.setHoverTracking(true);
    ASSERT_NE(button.create(panel, RECT { 10, 10, 40, 30 }, 7), nullptr);
    // The answer must be queued before the click, because the message box opens inside the click's
    // own WM_COMMAND handler.
    run("Answer OK");
    run("Click 20 20");
    ASSERT_EQ(clicks, 1);
    log.messages.clear();
    run("Click 80 80");
    EXPECT_EQ(clicks, 1);
    const std::vector<LoggedMessage> presses = log.only({ WM_LBUTTONDOWN });
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].window, panel);
    EXPECT_EQ(presses[0].lParam, pointLParam(80, 80));
    EXPECT_NE(GetCapture(), button.window());
    EXPECT_EQ(out, (Lines { "MessageBox OK Vuzo: " + cp949ToUtf8("계속할까요?") }));
    button.destroy();
    DestroyWindow(panel);
}

// A drag goes to its start, presses, moves in steps with the button (and
// the keys it names) held, and releases at its end.
TEST_F(EditorHostTest, ADragPressesMovesAndReleasesWithItsKeysHeld)
{
    create();
    WindowLog log;
    HWND target = log.create(WS_CHILD | WS_VISIBLE, 20, 20, 200, 200, host->control().window(), 9);
    bool ctrlAtPress = false;
    // The key state is read during the press, since Ctrl is up again by the time the drag has
    // finished.
    log.answers[WM_LBUTTONDOWN] = [&](HWND, WPARAM, LPARAM) -> LRESULT {
        ctrlAtPress = GetKeyState(VK_CONTROL) < 0;
        return 0;
    };
    run("Drag Ctrl 30 40 110 80");
    std::vector<std::tuple<UINT, WPARAM, LPARAM>> got;
    for (const LoggedMessage& m : log.only({ WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP }))
        got.emplace_back(m.message, m.wParam, m.lParam);
    // Eleven messages: the move to the start, the press, eight moves with the button held, and the
    // release.
    ASSERT_EQ(got.size(), 11u);
    EXPECT_EQ(got.front(), std::make_tuple(UINT { WM_MOUSEMOVE }, WPARAM { MK_CONTROL }, pointLParam(10, 20)));
    EXPECT_EQ(got[1],
        std::make_tuple(UINT { WM_LBUTTONDOWN }, WPARAM { MK_CONTROL | MK_LBUTTON }, pointLParam(10, 20)));
    for (std::size_t i = 2; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::get<0>(got[i]), UINT { WM_MOUSEMOVE });
        EXPECT_EQ(std::get<1>(got[i]), WPARAM { MK_CONTROL | MK_LBUTTON });
    }
    // The target lies at (20, 20), so the drag runs from (10, 20) to (90, 60) in its coordinates.
    // Eight steps over 80 by 40 are 10 by 5 each: the first ends at (20, 25), the last at the end
    // point.
    EXPECT_EQ(std::get<2>(got[2]), pointLParam(20, 25));
    EXPECT_EQ(std::get<2>(got[9]), pointLParam(90, 60));
    EXPECT_EQ(got.back(), std::make_tuple(UINT { WM_LBUTTONUP }, WPARAM { MK_CONTROL }, pointLParam(90, 60)));
    EXPECT_TRUE(ctrlAtPress);
    EXPECT_EQ(GetKeyState(VK_CONTROL), 0);

    // Without keys named nothing is held.
    log.messages.clear();
    run("Drag 30 40 31 41");
    const std::vector<LoggedMessage> press = log.only({ WM_LBUTTONDOWN });
    ASSERT_EQ(press.size(), 1u);
    EXPECT_EQ(press[0].wParam, WPARAM { MK_LBUTTON });
    // The first drag left this true, so false also shows that the handler ran again.
    EXPECT_FALSE(ctrlAtPress);
    DestroyWindow(target);
}

// The page's report of the slide's text boxes: a count line, then a line
// for each (their form is the report's own test's).
TEST_F(EditorHostTest, TextBoxesReportsTheSlidesTextBoxes)
{
    create();
    run("TextBoxes");
    EXPECT_EQ(out, (Lines { "TextBoxes 0" }));
    QV_RootComponent* slide = host->control().document()->slide();
    ASSERT_NE(slide, nullptr);
    auto box = std::make_unique<QV_TextBox>(slide, 5, 6, 70, 30);
    box->caret()->insertText("hi", nullptr);
    // The slide takes over the box, so box is null from here on.
    slide->addItem(std::move(box));
    out.clear();
    run("textboxes");
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], "TextBoxes 1");
    // Only the start of the line is compared: position, size, angle, text and the first run's
    // style. What follows the style is left open.
    EXPECT_EQ(out[1].rfind("TextBox 5 6 70 30 0 \"hi\" regular:", 0), 0u) << out[1];
    std::string error;
    EXPECT_FALSE(host->callMethod("TextBoxes", { "x" }, error));
    EXPECT_EQ(error, "TextBoxes: takes no arguments");
}

TEST_F(EditorHostTest, QuestionsTakeTheScriptsAnswersInOrderAndAreCancelledWithout)
{
    create();
    run("Answer Yes");
    run("Answer Cancel");
    // Five questions meet two answers. The first two take Yes and Cancel in order; the rest get
    // the cancelling button of their style, which is No for MB_YESNO, having no Cancel, and OK for
    // MB_OK.
    const UINT styles[] = { MB_YESNO, MB_YESNOCANCEL, MB_YESNO, MB_YESNOCANCEL, MB_OK };
    std::vector<int> answers;
    for (UINT style : styles)
        answers.push_back(MessageBoxA(host->window(), "저장할까요?", "Vuzo", style));
    EXPECT_EQ(answers, (std::vector<int> { IDYES, IDCANCEL, IDNO, IDCANCEL, IDOK }));

    run("File /tmp/앨범.kvz");
    char path[260] = {};
    OPENFILENAMEA open { host->window(), nullptr, 1, path, sizeof path, 0, nullptr, nullptr };
    EXPECT_TRUE(GetOpenFileNameA(&open));
    EXPECT_EQ(std::string(path), "/tmp/앨범.kvz");
    // The open dialog used up the only File answer, so the save dialog is cancelled.
    EXPECT_FALSE(GetSaveFileNameA(&open));
    // Several paths: a multiple selection takes them all, a single one the first.
    run("File /p/c.jpg /p/a.jpg /p/b.jpg");
    run("File /p/c.jpg /p/a.jpg");
    open.Flags = OFN_ALLOWMULTISELECT;
    EXPECT_TRUE(GetOpenFileNameA(&open));
    // The folder comes first, then the names in the script's order, each ended by a NUL, with one
    // more NUL at the end: 3 + 3 * 6 + 1 = 22 bytes. The length is given because the text would
    // otherwise stop at the first NUL.
    const std::string selection("/p\0c.jpg\0a.jpg\0b.jpg\0\0", 22);
    EXPECT_EQ(std::string(path, selection.size()), selection);
    std::vector<std::string> paths;
    // Without the multiple-selection flag the second File line yields just its first path,
    // delivered through paths.
    open.Flags = 0;
    open.paths = &paths;
    EXPECT_TRUE(GetOpenFileNameA(&open));
    EXPECT_EQ(paths, (std::vector<std::string> { "/p/c.jpg" }));

    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 40, "a");
    AppendMenuA(menu, MF_STRING | MF_GRAYED, 41, "b");
    // Choosing the greyed item 41 counts as cancelling but still uses up its answer, so the second
    // menu gets 40. The third finds no answer left and returns 0.
    run("Menu 41");
    run("Menu 40");
    EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 0, 0, host->window(), nullptr), 0);
    EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 0, 0, host->window(), nullptr), 40);
    EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 0, 0, host->window(), nullptr), 0);
    DestroyMenu(menu);

    run("Colour 0 128 255");
    COLORREF custom[16] = { RGB(1, 2, 3) };
    CHOOSECOLORA colour { host->window(), 0, custom, CC_FULLOPEN };
    EXPECT_TRUE(ChooseColorA(&colour));
    EXPECT_EQ(colour.rgbResult, RGB(0, 128, 255));
    EXPECT_EQ(custom[0], RGB(1, 2, 3));
    EXPECT_FALSE(ChooseColorA(&colour));

    const Lines expected = { "MessageBox Yes Vuzo: 저장할까요?", "MessageBox Cancel Vuzo: 저장할까요?",
        "MessageBox No Vuzo: 저장할까요?", "MessageBox Cancel Vuzo: 저장할까요?", "MessageBox OK Vuzo: 저장할까요?",
        "FileDialog open /tmp/앨범.kvz", "FileDialog save cancelled", "FileDialog open /p/c.jpg /p/a.jpg /p/b.jpg",
        "FileDialog open /p/c.jpg", "Menu cancelled", "Menu 40", "Menu cancelled",
        "ColorDialog 0 128 255", "ColorDialog cancelled" };
    // The sizes must agree before the loop indexes expected by out's length. The Answer, File,
    // Menu and Colour lines report nothing themselves; each dialog reports when it is answered or
    // cancelled.
    ASSERT_EQ(out.size(), expected.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        EXPECT_EQ(out[i], cp949ToUtf8(expected[i]));
}

} // namespace
