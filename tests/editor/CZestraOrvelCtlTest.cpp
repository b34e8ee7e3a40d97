/*
 * Drives the editor control through its automation calls, keys, window messages and real mouse
 * input, and checks what reaches its parts and its album. The first fixture gives the control
 * recording parts that write into one shared log, the second makes a fresh control with the
 * editor's canvas, and the third builds on that with the editor's own parts over a two-slide album
 * on a shown page. The control makes its parts together with its window, so a parts maker has to
 * be set before create(). The document and the borrowed part pointers are good only while that
 * window lasts. Albums come in as XML text, which is either just loaded or also built into the
 * slide.
 */
#include "editor/CZestraOrvelCtl.h"

#include "editor/CSlideWnd.h"
#include "editor/ControlSite.h"
#include "editor/EditorParts.h"
#include "editor/EditorStrip.h"
#include "editor/EditorToolHost.h"
#include "editor/QV_CAEditView.h"
#include "editor/QV_EffectPanel.h"
#include "editor/QV_TextEditPanel.h"
#include "editor/QV_RCEditView.h"
#include "editor/QV_RCPropertyDlg.h"
#include "editor/SlideInput.h"
#include "engine/document/Document.h"
#include "engine/document/PlaybackControl.h"
#include "engine/document/QV_ScenePlayer.h"
#include "engine/scene/ItemCache.h"
#include "engine/scene/QV_InputEvent.h"
#include "engine/scene/QV_InputEventManager.h"
#include "engine/scene/QV_ClipArt.h"
#include "engine/scene/QV_RootComponent.h"
#include "engine/scene/QV_TextBox.h"
#include "platform/base/Clock.h"
#include "platform/base/Cp949.h"
#include "platform/base/Files.h"
#include "platform/base/RecordingMessageBox.h"
#include "platform/gdi/GdiPaint.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ScriptedFileDialog.h"
#include "platform/ui/InputRouting.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowFocus.h"
#include "tests/editor/DialogClicks.h"
#include "tests/editor/RecordingParts.h"
#include "platform/ui/WindowPlacement.h"
#include "tests/engine/animation/PlaybackFixture.h"
#include "tests/editor/RecordingCanvasSeams.h"
#include "tests/platform/ui/WindowLog.h"
#include "tests/support/GifWriter.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/InstallationCopy.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The answer S_FALSE together with an entry in offered shows that a key passed through the control
// to its site and that the site's result came back.
class RecSite : public ControlSite {
public:
    HWND container() override { return nullptr; }
    HRESULT downloadToFile(const std::string&, const std::string&) override { return E_FAIL; }
    HRESULT translateAccelerator(const MSG& m) override
    {
        offered.push_back(m.wParam);
        return S_FALSE;
    }
    std::vector<WPARAM> offered;
};

// A 20 x 10 red GIF at "/red.gif" of server.
void serveRedPicture(HttpTestServer& server)
{
    const Bytes red = solidFrames(20, 10, { 0xFF0000 }, { 0 });
    HttpReply reply;
    reply.body.assign(red.begin(), red.end());
    server.route("/red.gif", reply);
}

// The control and its recording parts hold pointers and references to site, players and log, so
// these are members of the fixture and outlive the control, which TearDown releases before the
// members go.
class EditorControlTest : public testing::Test {
protected:
    void SetUp() override
    {
        control = makeComObject<CZestraOrvelCtl>();
        control->SetClientSite(&site);
        control->setMediaPlayerMaker(players.maker());
        // The lambda runs when the control makes its window, not here. A test or a derived fixture
        // can therefore still replace it, up to the call of create().
        control->setPartsMaker([this](HWND window, Document&) {
            ControlParts parts;
            parts.canvas = std::make_unique<RecCanvas>(log, window);
            parts.fileCommands = std::make_unique<RecFiles>(log);
            parts.upload = std::make_unique<RecUpload>(log);
            auto made = std::make_unique<RecHost>(log);
            // The pointer is taken before the move below hands the object to the control; from
            // then on it is borrowed.
            host = made.get();
            parts.toolPanelHost = std::move(made);
            return parts;
        });
        // The page has the same size as the rectangle create() gives the control, 642 x 481 at its
        // origin, so page and control coordinates agree. The mouse test relies on that.
        page = createWindow(642, 481, {});
    }
    void TearDown() override
    {
        // The control is released while its parent window still exists.
        control.reset();
        DestroyWindow(page);
    }
    void create()
    {
        HWND made = nullptr;
        ASSERT_EQ(control->CreateControlWindow(page, RECT { 0, 0, 642, 481 }, &made), S_OK);
        ASSERT_EQ(made, control->window());
    }
    // Calls a method as a script would. The arguments stand last first, as DISPPARAMS wants them,
    // so { text("u"), text("t"), text("k") } calls AddItem with k, t, u. There are no named
    // arguments.
    HRESULT invoke(DISPID id, std::vector<VARIANT> reversed, VARIANT* result = nullptr)
    {
        DISPPARAMS params { reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0 };
        const HRESULT hr = control->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, result, nullptr, nullptr);
        // The vector is this function's own copy, but the BSTRs in it are those text() allocated.
        // VARIANT has no destructor, so they are freed here, once each. The result stays with the
        // caller.
        for (VARIANT& v : reversed)
            VariantClear(&v);
        return hr;
    }
    // The BSTR belongs to the returned VARIANT. Passed through invoke(), it is cleared there; used
    // in another way, the caller has to clear it.
    static VARIANT text(const char* s)
    {
        VARIANT v {};
        v.vt = VT_BSTR;
        v.bstrVal = cp949ToBstr(s);
        return v;
    }
    // A result that holds no string becomes "(none)", so a call that gave no answer can't pass for
    // an empty list.
    std::string itemList()
    {
        ScopedVariant result;
        EXPECT_EQ(invoke(zestra::kGetItemList, {}, result.receive()), S_OK);
        return result.get().vt == VT_BSTR ? bstrToCp949(result.get().bstrVal) : "(none)";
    }
    // Needs create() first, because the document exists only with the control's window. Each call
    // overwrites the same album.xml, so a test can load one album after another into the same
    // document.
    void loadAlbum(const std::string& xml)
    {
        writeBytes(dir.file("album.xml"), xml);
        ContentDoc& album = control->document()->albumDocument();
        // The items are not built: the list reads the album document only.
        ASSERT_TRUE(album.load(dir.file("album.xml")));
    }

    InstallationCopy installation { VUZO_INSTALLATION };
    RecordingMessageBox boxes;
    TempDir dir;
    FakePlayers players;
    RecSite site;
    // One line for each recorded call, in call order across the recording parts, so comparing the
    // whole log checks the order and the absence of extra calls too.
    Log log;
    // Set by the parts maker above only; a fixture with another maker leaves it null.
    RecHost* host = nullptr; // the control's, while its window lasts
    HWND page = nullptr;
    ComPtr<CZestraOrvelCtl> control;
};

// The two address methods run before create() and so need no window. The calls that go to the
// parts come after it, since without a document they do nothing.
TEST_F(EditorControlTest, MethodsByNameAndNumber)
{
    // The lower-case setmusicmallurl has to give 7 as well: the lookup ignores case.
    const std::pair<const char16_t*, DISPID> names[] = { { u"AddItem", 1 }, { u"UploadEx", 2 }, { u"OpenURL", 4 },
        { u"SetItemMallURL", 6 }, { u"setmusicmallurl", 7 }, { u"GetItemList", 8 } };
    for (const auto& [name, id] : names) {
        SCOPED_TRACE(id);
        DISPID got = 0;
        auto* n = const_cast<LPOLESTR>(reinterpret_cast<const OLECHAR*>(name));
        EXPECT_EQ(control->GetIDsOfNames(IID_NULL, &n, 1, 0, &got), S_OK);
        EXPECT_EQ(got, id);
    }
    // The numbers 3 and 5 lie between assigned ones and have to be refused, not taken for a
    // neighbour.
    for (DISPID unassigned : { 3, 5 })
        EXPECT_EQ(invoke(unassigned, {}), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(control->itemMallAddress(), "about:blank");
    EXPECT_EQ(invoke(zestra::kSetItemMallURL, { text("http://mall/") }), S_OK);
    EXPECT_EQ(invoke(zestra::kSetMusicMallURL, { text("http://music/") }), S_OK);
    EXPECT_EQ(control->itemMallAddress(), "http://mall/");
    EXPECT_EQ(control->musicMallAddress(), "http://music/");

    create();
    // Arguments are reversed: the last first. Missing optional ones are empty strings.
    EXPECT_EQ(invoke(zestra::kAddItem, { text("u"), text("t"), text("k") }), S_OK);
    // All five arguments: the integer 7 is logged as text, giving "add k2,t2,u2,d,7".
    EXPECT_EQ(invoke(zestra::kAddItem, { makeI4Variant(7), text("d"), text("u2"), text("t2"), text("k2") }), S_OK);
    // The fifth argument is the value of makeMissingVariant() and the fourth a VT_EMPTY variant.
    // Both end as nothing after their comma: "add k3,t3,u3,,".
    EXPECT_EQ(invoke(zestra::kAddItem, { makeMissingVariant(), VARIANT {}, text("u3"), text("t3"), text("k3") }), S_OK);
    ScopedVariant uploaded;
    // The argument is a VT_DISPATCH variant with a null pointer, which the control has to accept.
    // The method's out value comes back as the result of Invoke, here 1.
    EXPECT_EQ(invoke(zestra::kUploadEx, { VARIANT { VT_DISPATCH, 0, 0, 0, { 0 } } }, uploaded.receive()), S_OK);
    EXPECT_EQ(uploaded.get().lVal, 1);
    EXPECT_EQ(invoke(zestra::kOpenURL, { text("http://a/b.kvz") }), S_OK);
    EXPECT_EQ(control->openAlbumFile(), S_OK);
    EXPECT_EQ(control->confirmSave(), S_OK);
    EXPECT_EQ(log, (Log { "add k,t,u,,", "add k2,t2,u2,d,7", "add k3,t3,u3,,", "upload", "open http://a/b.kvz",
                       "openFile", "confirmSave" }));
}

TEST_F(EditorControlTest, APendingURLIsOpenedAtCreateAndASecondCallReplacesIt)
{
    EXPECT_EQ(invoke(zestra::kOpenURL, { text("http://first") }), S_OK);
    EXPECT_EQ(invoke(zestra::kOpenURL, { text("http://second") }), S_OK);
    // Without a document these do nothing.
    EXPECT_EQ(invoke(zestra::kAddItem, { text("u"), text("t"), text("k") }), S_OK);
    EXPECT_EQ(control->openAlbumFile(), S_OK);
    EXPECT_TRUE(log.empty());
    create();
    EXPECT_NE(control->document(), nullptr);
    EXPECT_EQ(log, (Log { "open http://second" }));
}

// The control object outlives its window. Its methods then still answer S_OK but write nothing to
// their out parameters, so the test puts known values there and looks for them afterwards.
TEST_F(EditorControlTest, AfterWmDestroyMethodsLeaveTheirOutValuesAlone)
{
    create();
    DestroyWindow(control->window());
    EXPECT_EQ(control->document(), nullptr);
    // Drops what making and destroying the window may have logged, so that the final check covers
    // the calls below alone.
    log.clear();
    EXPECT_EQ(invoke(zestra::kAddItem, { text("u"), text("t"), text("k") }), S_OK);
    LONG success = 42;
    EXPECT_EQ(control->UploadEx(nullptr, &success), S_OK);
    EXPECT_EQ(success, 42);
    // This is no real BSTR, only a recognisable address that is compared and must not be read or
    // freed.
    BSTR list = reinterpret_cast<BSTR>(&success);
    EXPECT_EQ(control->GetItemList(&list), S_OK);
    EXPECT_EQ(list, reinterpret_cast<BSTR>(&success));
    EXPECT_EQ(invoke(zestra::kOpenURL, { text("http://later") }), S_OK);
    // With the document gone, OpenURL is back to storing the address, as it does before create().
    EXPECT_EQ(control->pendingURL(), "http://later");
    EXPECT_TRUE(log.empty());
}

// The list takes the keys of the remote items in slide order, joined with semicolons, and puts the
// skin last. The local pic.png between a and b is left out, giving a;b. In the last case the
// second slide has b and then a again, and the repeated a adds nothing.
TEST_F(EditorControlTest, TheItemListHoldsEachKeyOnceFirstMetFirst)
{
    struct Case {
        const char* name;
        const char* scenes;
        const char* skin;
        const char* list;
    };
    const Case cases[] = {
        { "no items, no skin", R"(<scene><image path="color://8 8 0 0 0"/><components/></scene>)", "", "" },
        { "two items", R"(<scene><image path="color://8 8 0 0 0"/><components>
            <rasterClipart type="remote" iid="a"/><rasterClipart type="local" iid="pic.png"/>
            <rasterClipart type="remote" iid="b"/></components></scene>)", "", "a;b" },
        { "and a skin", R"(<scene><image path="color://8 8 0 0 0"/><components>
            <rasterClipart type="remote" iid="a"/><rasterClipart type="remote" iid="b"/></components></scene>)", "skin",
            "a;b;skin" },
        { "a key on two slides", R"(<scene><image path="color://8 8 0 0 0"/><components>
            <rasterClipart type="remote" iid="a"/></components></scene>
            <scene><image path="color://8 8 0 0 0"/><components><rasterClipart type="remote" iid="b"/>
            <rasterClipart type="remote" iid="a"/></components></scene>)", "", "a;b" },
    };
    // One control serves all the cases, so every load has to replace the album before it
    // completely.
    create();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadAlbum(std::string(R"(<?xml version="1.0"?><vimsy><scenes width="8" height="8">)") + c.scenes
            + "</scenes></vimsy>");
        // The third case sets a skin and the fourth expects a;b without it, so loading an album
        // also has to drop the skin of the previous one.
        if (*c.skin)
            control->document()->albumDocument().setSkin(c.skin, "", "");
        EXPECT_EQ(itemList(), c.list);
    }
}

// TranslateAccelerator has three ways to go: a key in the command table becomes a WM_COMMAND for
// the tool host, a navigation key or a key with Ctrl held goes to the focused window, and what is
// left is offered to the site, whose answer is returned.
TEST_F(EditorControlTest, AcceleratorsSendTheirCommandsAndKeysGoToTheFocus)
{
    create();
    struct Row {
        WPARAM key;
        bool shift;
        bool ctrl;
        int command;
    };
    // Shift and Ctrl have to match exactly, as the same letter can stand for two commands: Ctrl+O
    // is 114 and Ctrl+Shift+O is 127.
    const Row rows[] = { { 'M', false, true, 108 }, { 'O', false, true, 114 }, { 'S', true, true, 132 },
        { 'T', false, true, 123 }, { 'B', false, true, 124 }, { 'E', false, true, 142 }, { 'O', true, true, 127 },
        { 'C', false, true, 233 }, { 'C', true, true, 236 }, { 'X', false, true, 235 }, { VK_ESCAPE, false, false, 232 },
        { 'I', true, true, 109 }, { 'I', false, true, 125 }, { 'L', false, true, 141 }, { 'V', false, true, 234 },
        { 'V', true, true, 237 }, { 'P', false, true, 144 }, { 'R', false, true, 143 }, { 'R', true, true, 32807 },
        { 'A', true, true, 136 }, { 'K', false, true, 148 }, { 'T', true, true, 110 } };
    // A key message carries only its own key, so Shift and Ctrl are set beforehand as key state
    // through the input layer. They have to be let go after each row, or they would change the
    // meaning of the next one.
    auto press = [](WPARAM key, bool down) { deliverKeyInput(KeyInput { down, key, false, false, u"" }); };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.command);
        log.clear();
        if (r.shift)
            press(VK_SHIFT, true);
        if (r.ctrl)
            press(VK_CONTROL, true);
        const MSG msg { control->window(), WM_KEYDOWN, r.key, 1 };
        EXPECT_EQ(control->TranslateAccelerator(&msg), S_OK);
        // The second number is the high word of WM_COMMAND's wParam, which is 1 for an
        // accelerator. A command sent with a high word of 0 is logged with 0.
        EXPECT_EQ(log, (Log { "command " + std::to_string(r.command) + " 1" }));
        press(VK_CONTROL, false);
        press(VK_SHIFT, false);
    }

    // Tab, paging and arrows, and every key with Ctrl held, go to the focused window.
    WindowLog focusLog;
    HWND child = focusLog.create(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, control->window(), 9);
    SetFocus(child);
    for (WPARAM key : { VK_TAB, VK_PRIOR, VK_NEXT, VK_END, VK_HOME, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN }) {
        SCOPED_TRACE(key);
        focusLog.messages.clear();
        const MSG msg { control->window(), WM_KEYDOWN, key, 1 };
        EXPECT_EQ(control->TranslateAccelerator(&msg), S_OK);
        // Exactly one message means that the key was passed on once, not both sent directly and
        // dispatched again.
        const auto got = focusLog.only({ WM_KEYDOWN });
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].wParam, key);
    }
    press(VK_CONTROL, true);
    focusLog.messages.clear();
    // Z has no row in the table above, so Ctrl alone decides here, and it does so for a key-up as
    // well as a key-down.
    const MSG ctrlZ { control->window(), WM_KEYUP, 'Z', 1 };
    EXPECT_EQ(control->TranslateAccelerator(&ctrlZ), S_OK);
    EXPECT_EQ(focusLog.only({ WM_KEYUP }).size(), 1u);
    press(VK_CONTROL, false);
    // Other keys go to the page.
    EXPECT_TRUE(site.offered.empty());
    // Up to this point the site has been offered nothing, so none of the keys above got past the
    // control. Q is no table key and no navigation key, and Ctrl is up again; the S_FALSE is the
    // answer of RecSite.
    const MSG letter { control->window(), WM_KEYDOWN, 'Q', 1 };
    EXPECT_EQ(control->TranslateAccelerator(&letter), S_FALSE);
    EXPECT_EQ(site.offered, (std::vector<WPARAM> { 'Q' }));
}

TEST_F(EditorControlTest, MessagesReachTheToolPanelHost)
{
    create();
    EXPECT_EQ(host->starts, 1) << "started once the document was initialised";
    log.clear();
    // The negative x checks that the coordinates are read as signed words: -3 travels as 0xFFFD
    // and must not arrive as 65533.
    EXPECT_EQ(SendMessageA(control->window(), WM_LBUTTONDOWN, MK_LBUTTON, pointLParam(-3, 40)), 7);
    EXPECT_EQ(SendMessageA(control->window(), WM_LBUTTONUP, 0, pointLParam(5, 6)), 8);
    SendMessageA(control->window(), WM_COMMAND, MAKEWPARAM(123, 0), 0);
    // The log shows the header's idFrom and code, 7 and 99.
    NMHDR header { control->window(), 7, 99 };
    SendMessageA(control->window(), WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&header));
    EXPECT_EQ(log, (Log { "down -3 40", "up 5 6", "command 123 0", "notify 7 99" }));
    // A control colour: the host's brush, or the default handling's answer.
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    // The label is never shown; it serves as a second window to ask a colour for and is destroyed
    // with its parent.
    HWND label = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, control->window(), nullptr, nullptr, nullptr);
    host->colouredControl = label;
    host->brush = brush;
    HDC dc = GetDC(control->window());
    EXPECT_EQ(SendMessageA(control->window(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label)),
        reinterpret_cast<LRESULT>(brush));
    // The same question for a window other than colouredControl, so the host has no brush for it
    // and the control has to fall back on DefWindowProc.
    const LRESULT other = SendMessageA(control->window(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
        reinterpret_cast<LPARAM>(control->window()));
    EXPECT_NE(other, reinterpret_cast<LRESULT>(brush));
    EXPECT_EQ(other, DefWindowProcA(control->window(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
        reinterpret_cast<LPARAM>(control->window())));
    // The host was asked both times, also when it had no brush. The direct DefWindowProcA call
    // above doesn't pass through the control and adds no entry.
    EXPECT_EQ(std::count(log.begin(), log.end(), "colour"), 2);
    ReleaseDC(control->window(), dc);
    DeleteObject(brush);
}

// The window is destroyed without stopping the player first. Apart from the null document nothing
// is compared at the end: a worker still using the document would show as a crash or a hang.
TEST_F(EditorControlTest, DestroyedWhileTheScenePlayerPlays)
{
    create();
    loadAlbum(R"(<?xml version="1.0"?><vimsy><scenes width="16" height="16">
<scene playTime="3" transEffect="fade" transPlayTime="1"><image path="color://16 16 255 0 0"/><components>
  <rasterClipart type="remote" iid="a"/></components></scene>
<scene playTime="3"><image path="color://16 16 0 255 0"/><components/></scene></scenes></vimsy>)");
    Document* document = control->document();
    // loadAlbum() fills the album document only, so the timeline has to be loaded before the
    // player has something to play.
    document->loadTimeline();
    ASSERT_NE(document->scenePlayer(), nullptr);
    ASSERT_TRUE(document->scenePlayer()->play());
    // Let the worker draw a few frames, reading the list under the render lock meanwhile.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(itemList(), "a");
        Sleep(5);
    }
    DestroyWindow(control->window());
    EXPECT_EQ(control->document(), nullptr);
}

// The control with the editor's own canvas: where it is made, the document
// on its window, the page's items applied by it, and its own keys taken
// before the accelerators.
class EditorCanvasControlTest : public EditorControlTest {
protected:
    void SetUp() override
    {
        EditorControlTest::SetUp();
        // A control as the editor makes it, with no parts maker of the test's.
        control = makeComObject<CZestraOrvelCtl>();
        // The new control knows nothing of what the base gave the old one, so the site and the
        // media players are set again. The page is reused, since the old control never had a
        // window on it.
        control->SetClientSite(&site);
        control->setMediaPlayerMaker(players.maker());
    }
    // The editor's canvas with a recording add-picture command, and the
    // recording tool panel host for the accelerators' commands.
    void useRecordingSeams()
    {
        control->setPartsMaker([this](HWND window, Document& document) {
            ControlParts parts;
            // The canvas gets borrowed pointers. addPicture is a member of the fixture and so
            // outlives the control that TearDown releases.
            auto made = makeEditorCanvas(window, document, CanvasSeams { nullptr, &addPicture, &SlideInput::instance() });
            canvas = made.get();
            parts.canvas = std::move(made);
            // The base's host pointer is not set here; tests with these parts read the host's
            // calls from the log.
            parts.toolPanelHost = std::make_unique<RecHost>(log);
            return parts;
        });
    }
    // The editor's own parts, the canvas and the strip they made kept for the test.
    void useEditorParts()
    {
        control->setPartsMaker([this](HWND window, Document& document) {
            ControlParts parts = makeEditorParts(window, document);
            // The downcasts are unchecked. They hold as long as makeEditorParts() makes its canvas
            // and its strip of exactly these classes.
            canvas = static_cast<CVimsyWnd*>(parts.canvas.get());
            strip = static_cast<EditorStrip*>(parts.strip.get());
            return parts;
        });
    }
    // Goes further than loadAlbum(): it builds the items into the slide, makes the first scene
    // current and then loads it. The scene has to be selected before loadScene(), which takes the
    // current one.
    void showAlbum(const std::string& xml)
    {
        loadAlbum(xml);
        Document& document = *control->document();
        document.albumDocument().buildComponents(document.slide());
        document.albumDocument().selectScene(0);
        document.slide()->loadScene();
    }
    std::vector<std::string> messageTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& call : boxes.calls())
            texts.push_back(call.text);
        return texts;
    }
    static void press(WPARAM key, bool down) { deliverKeyInput(KeyInput { down, key, false, false, u"" }); }

    RecordingAddPicture addPicture;
    CVimsyWnd* canvas = nullptr; // the control's
    EditorStrip* strip = nullptr; // the control's
};

TEST_F(EditorCanvasControlTest, TheCanvasIsMadeAtItsPlaceAndHoldsTheDocument)
{
    create();
    Document& document = *control->document();
    HWND canvasWindow = document.canvasWindow();
    ASSERT_TRUE(canvasWindow);
    EXPECT_NE(canvasWindow, control->window());
    EXPECT_EQ(GetParent(canvasWindow), control->window());
    RECT rect {};
    ASSERT_TRUE(GetWindowRect(canvasWindow, &rect));
    // GetWindowRect gives screen coordinates. The two corners of the RECT are mapped as two points
    // into the control's client area.
    MapWindowPoints(nullptr, control->window(), reinterpret_cast<POINT*>(&rect), 2);
    // The size is 536 - 201 = 335 by 317 - 136 = 181, the same as the scenes of the albums used on
    // this canvas, so slide positions can serve directly as mouse positions in its window.
    EXPECT_EQ((std::vector<LONG> { rect.left, rect.top, rect.right, rect.bottom }),
        (std::vector<LONG> { 201, 136, 536, 317 }));
    ASSERT_NE(document.slide(), nullptr);
    EXPECT_NE(document.scenePlayer(), nullptr);
    // The canvas's keys reach the slide's input event manager.
    SendMessageA(canvasWindow, WM_KEYDOWN, VK_SHIFT, 1);
    EXPECT_EQ(document.slide()->getInputEventManager()->modifiers() & kInputShift, kInputShift);
    SendMessageA(canvasWindow, WM_KEYUP, VK_SHIFT, 1);
    EXPECT_EQ(document.slide()->getInputEventManager()->modifiers() & kInputShift, 0u);
}

// The page's AddItem reaches the canvas, which refuses an item without a
// picture to put it on and places a clip-art from the mall centred, in edit.
TEST_F(EditorCanvasControlTest, AddItemReachesTheCanvas)
{
    // The picture is fetched over HTTP from this machine; this keeps a proxy set in the
    // environment out of the way.
    ScopedEnv noProxy { "no_proxy", "127.0.0.1" };
    HttpTestServer server;
    serveRedPicture(server);

    struct Case {
        const char* name;
        const char* scenes;
        bool placed;
        const char* message;
    };
    const Case cases[] = {
        { "an album without slides", "", false, "먼저 사진을 추가하세요" },
        { "a picture slide", R"(<scene playTime="3"><image path="color://335 181 200 40 10"/><components/></scene>)",
            true, "[빨강] 효과아이템이 적용되었습니다.\r\n아이템을 선택, 마우스 오른쪽버튼을 클릭하면 설정하실 수 있습니다" },
    };
    create();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showAlbum(std::string(R"(<?xml version="1.0"?><vimsy><scenes width="335" height="181">)") + c.scenes
            + "</scenes></vimsy>");
        // Adding an item shows a message, so those of the previous case are dropped and exactly
        // one has to be there after the call.
        boxes.clear();
        // Read from the end: the key clip, the type CA, the picture's address and the name, which
        // turns up in square brackets in the message.
        EXPECT_EQ(invoke(zestra::kAddItem, { text("빨강"), text(server.url("/red.gif").c_str()), text("CA"), text("clip") }),
            S_OK);
        EXPECT_EQ(messageTexts(), std::vector<std::string> { c.message });
        QV_RootComponent& slide = *control->document()->slide();
        const QV_Component* item = slide.getSelected();
        if (!c.placed) {
            EXPECT_EQ(item, nullptr);
            continue;
        }
        ASSERT_TRUE(item);
        EXPECT_EQ(item->getTypeName(), u"rasterClipart");
        // Elements 12 and 13 of the matrix are the item's position. The halving is done in
        // integers before the cast: an item 20 wide sits at (335 - 20) / 2 = 157, not at 157.5.
        EXPECT_EQ(item->transform().m[12], static_cast<float>((335 - item->getWidth()) / 2));
        EXPECT_EQ(item->transform().m[13], static_cast<float>((181 - item->getHeight()) / 2));
        // The item is in the album document too, not only on the shown slide, as the list is read
        // from there.
        EXPECT_EQ(itemList(), "clip");
    }
}

// Esc while the eyedropper is armed and Ctrl+P in the focused canvas are the
// canvas's; the same keys otherwise are the accelerators' 232 and 144.
TEST_F(EditorCanvasControlTest, TheCanvasTakesItsOwnKeysBeforeTheAccelerators)
{
    useRecordingSeams();
    create();
    ASSERT_TRUE(canvas);
    RecordingColours colours;
    const MSG esc { control->window(), WM_KEYDOWN, VK_ESCAPE, 1 };
    const MSG p { control->window(), WM_KEYDOWN, 'P', 1 };

    // The eyedropper takes one Esc and is disarmed by it, so the very same message sent again
    // finds nothing pending and becomes command 232.
    canvas->armEyedropper(&colours);
    log.clear();
    EXPECT_EQ(control->TranslateAccelerator(&esc), S_OK);
    EXPECT_EQ(canvas->pendingColourPick(), nullptr);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(control->TranslateAccelerator(&esc), S_OK);
    EXPECT_EQ(log, (Log { "command 232 1" }));

    // With Ctrl held all along, the focus alone decides: in the canvas Ctrl+P runs the add-picture
    // command, and on the control's window it becomes command 144 while the call count stays at 1.
    SetFocus(canvas->window());
    press(VK_CONTROL, true);
    log.clear();
    EXPECT_EQ(control->TranslateAccelerator(&p), S_OK);
    EXPECT_EQ(addPicture.calls, 1);
    EXPECT_TRUE(log.empty());
    SetFocus(control->window());
    EXPECT_EQ(control->TranslateAccelerator(&p), S_OK);
    EXPECT_EQ(addPicture.calls, 1);
    EXPECT_EQ(log, (Log { "command 144 1" }));
    press(VK_CONTROL, false);
}

// The strip is the control's child at its place over the album; a click on
// a cell through the window system makes that slide current on the canvas.
TEST_F(EditorCanvasControlTest, TheStripIsMadeAtItsPlaceAndAClickOnACellShowsThatSlide)
{
    useEditorParts();
    create();
    ASSERT_TRUE(strip && strip->window());
    EXPECT_EQ(GetParent(strip->window()), control->window());
    RECT rect {};
    ASSERT_TRUE(GetWindowRect(strip->window(), &rect));
    MapWindowPoints(nullptr, control->window(), reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ((std::vector<LONG> { rect.left, rect.top, rect.right, rect.bottom }), (std::vector<LONG> { 0, 0, 562, 89 }));

    showAlbum(R"(<?xml version="1.0"?><vimsy><scenes width="335" height="181">
<scene playTime="3"><image path="color://335 181 200 0 0"/><components/></scene>
<scene playTime="3"><image path="color://335 181 0 200 0"/><components/></scene>
<scene playTime="3"><image path="color://335 181 0 0 200"/><components/></scene></scenes></vimsy>)");
    CSlideWnd& slides = strip->strip();
    // The album was loaded straight into the document, so the strip has to rebuild its cells
    // before it can be clicked.
    slides.rebuild();
    ASSERT_EQ(slides.slideCount(), 3);
    // Mouse input is routed to the window found at the point, and a hidden window is not found.
    ShowWindow(page, SW_SHOW);
    // Inside the third cell (34 + 2 * 115, 10)-(+84, 80) of the page, where the strip is.
    const POINT cell { 34 + 2 * 115 + 40, 45 };
    ASSERT_EQ(deliverMouseInput(page, MouseInput { MouseInput::Press, MouseInput::Left, cell, MK_LBUTTON, 0 }),
        strip->window());
    deliverMouseInput(page, MouseInput { MouseInput::Release, MouseInput::Left, cell, 0, 0 });
    MessagePump pump;
    // Handles whatever the click left in the queue, so the checks below see the settled state.
    pump.runPending();
    ContentDoc& album = control->document()->albumDocument();
    // Album, strip and slide each keep their own idea of the current slide; all three have to name
    // the third, which has index 2.
    EXPECT_EQ(album.currentIndex(), 2);
    EXPECT_EQ(slides.selection(), std::vector<int> { 2 });
    QV_RootComponent& slide = *control->document()->slide();
    EXPECT_EQ(slide.shownList(), album.componentList(2));
    EXPECT_EQ(slide.backgroundSource(), "color://335 181 0 0 200");
}

// The strip's typed open sequence goes to the file commands it is attached to.
TEST_F(EditorCanvasControlTest, TheStripsOpenSequenceReachesTheFileCommands)
{
    create();
    // The test makes a strip of its own, so that it can attach a recorder for the file commands
    // instead of the editor's.
    std::unique_ptr<EditorStrip> made = EditorStrip::make(control->window(), kEditorStripRect, *control->document());
    ASSERT_TRUE(made);
    RecFiles files(log);
    EditorStripLinks links;
    links.fileCommands = &files;
    links.canvas = control->document()->canvasWindow();
    made->attach(links);
    log.clear();
    // Characters go one by one as WM_CHAR. The cast keeps a byte above 127 from being
    // sign-extended. The log must hold a single openFile, so the sequence fires once and not at
    // each character.
    for (const char* c = CSlideWnd::kOpenSequence; *c; ++c)
        SendMessageA(made->window(), WM_CHAR, static_cast<unsigned char>(*c), 1);
    EXPECT_EQ(log, (Log { "openFile" }));
}

// The canvas's slide has the edit view, with the strip for its presses: in
// item mode a drag by a clip-art's frame through the canvas's window moves
// the item and marks the slide modified.
TEST_F(EditorCanvasControlTest, TheCanvasSlideHasTheEditViewAndADragMovesAnItem)
{
    ScopedEnv noProxy { "no_proxy", "127.0.0.1" };
    HttpTestServer server;
    serveRedPicture(server);
    useEditorParts();
    create();
    ASSERT_TRUE(canvas && strip);
    QV_RootComponent& slide = *control->document()->slide();
    auto* view = dynamic_cast<QV_RCEditView*>(slide.view());
    ASSERT_TRUE(view);
    showAlbum(R"(<?xml version="1.0"?><vimsy><scenes width="335" height="181">
<scene playTime="3"><image path="color://335 181 200 0 0"/><components/></scene>
<scene playTime="3"><image path="color://335 181 0 200 0"/><components/></scene></scenes></vimsy>)");
    strip->strip().rebuild();
    // Extends the selection from the first slide to the second, so that the press further down has
    // a selection of two to reduce to one.
    strip->strip().selectRange(1, false);
    ASSERT_EQ(strip->strip().selection(), (std::vector<int> { 0, 1 }));
    view->setMode(QV_RCEditView::kItemMode);
    EXPECT_EQ(invoke(zestra::kAddItem, { text("빨강"), text(server.url("/red.gif").c_str()), text("CA"), text("clip") }),
        S_OK);
    QV_Component* item = slide.getSelected();
    ASSERT_TRUE(item);
    // Adding the item has selected it and may have set the modified flags. Both are undone, so
    // that the selection and the flag seen later come from the drag. The cast picks the overload
    // of setSelected() that takes an item.
    slide.setSelected(static_cast<QV_Component*>(nullptr));
    slide.setModified(false);
    item->setModified(false);
    const float x = item->transform().m[12], y = item->transform().m[13];
    // Just above the item's top edge, on its frame.
    const int startX = static_cast<int>(x) + item->getWidth() / 2, startY = static_cast<int>(y) - 4;

    HWND window = canvas->window();
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, pointLParam(startX, startY));
    EXPECT_EQ(view->dragKind(), QV_RCEditView::kDragMove);
    // The press makes the strip's selection the current slide alone.
    EXPECT_EQ(strip->strip().selection(), std::vector<int> { 0 });
    SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, pointLParam(startX + 20, startY + 30));
    SendMessageA(window, WM_LBUTTONUP, 0, pointLParam(startX + 20, startY + 30));
    // The item moves by the pointer's travel, 20 and 30, and doesn't jump to the pointer, although
    // it was gripped 4 above its top edge.
    EXPECT_EQ(item->transform().m[12], x + 20);
    EXPECT_EQ(item->transform().m[13], y + 30);
    EXPECT_TRUE(slide.isModified());
}

// The control's parts as the editor makes them, on a shown page over an
// album of two picture slides.
class EditorPartsControlTest : public EditorCanvasControlTest {
protected:
    void SetUp() override
    {
        EditorCanvasControlTest::SetUp();
        useEditorParts();
        create();
        // Google Test skips the test body after a fatal failure in SetUp, so the tests of this
        // fixture can use canvas and strip without checking them.
        ASSERT_TRUE(canvas && strip);
        // IsWindowVisible() also needs every parent to be visible, so on a hidden page shown()
        // would be false for all panel windows.
        ShowWindow(page, SW_SHOW);
        showAlbum(R"(<?xml version="1.0"?><vimsy><scenes width="335" height="181">
<scene playTime="3"><image path="color://335 181 200 0 0"/><components/></scene>
<scene playTime="3"><image path="color://335 181 0 200 0"/><components/></scene></scenes></vimsy>)");
        strip->strip().rebuild();
    }
    // Hides the base's host pointer, which stays null with the editor's own parts, and finds the
    // tool host as an item does, starting from the slide.
    EditorToolHost* host() const { return EditorToolHost::ofItem(*control->document()->slide()); }
    void command(WORD id) const { SendMessageA(control->window(), WM_COMMAND, id, 0); }
    // A child that doesn't exist counts as not shown, so a panel may make its windows late.
    bool shown(int id) const
    {
        HWND child = GetDlgItem(control->window(), id);
        return child && IsWindowVisible(child);
    }
};

// Each tool shows its own panel's windows and hides the others'.
TEST_F(EditorPartsControlTest, TheToolsShowTheirRealPanels)
{
    ASSERT_TRUE(host());
    struct Case {
        WORD tool;
        std::vector<int> shownIds;
    };
    const std::vector<int> textIds { QV_TextEditPanel::kAddText, QV_TextEditPanel::kBold, QV_TextEditPanel::kFaceList };
    const std::vector<int> musicIds { 156 };
    const std::vector<int> effectIds { QV_EffectPanel::kList, QV_EffectPanel::kApplyAll, QV_EffectPanel::kRemove };
    const std::vector<int> photoIds { 115 };
    // The text tool comes a second time at the end, to check that a panel which has been hidden is
    // shown again.
    const Case cases[] = {
        { EditorToolHost::kTextTool, textIds },
        { EditorToolHost::kMusicTool, musicIds },
        { EditorToolHost::kEffectTool, effectIds },
        { EditorToolHost::kPhotoTool, photoIds },
        { EditorToolHost::kTextTool, textIds },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        command(c.tool);
        EXPECT_EQ(host()->currentTool(), c.tool);
        for (const std::vector<int>* ids : { &textIds, &musicIds, &effectIds, &photoIds })
            for (int id : *ids) {
                SCOPED_TRACE(id);
                // The lists are compared by content, which works because no two of the four are
                // alike. Each case thus checks all 3 + 1 + 3 + 1 = 8 windows, the hidden ones as
                // well.
                EXPECT_EQ(shown(id), *ids == c.shownIds);
            }
    }
}

// A text box made on the canvas reaches its control's host through its
// edit view: the host switches to the text tool and the text panel enables.
TEST_F(EditorPartsControlTest, ATextBoxsViewReachesTheHostsPanels)
{
    command(EditorToolHost::kTextTool);
    HWND bold = GetDlgItem(control->window(), QV_TextEditPanel::kBold);
    ASSERT_TRUE(bold);
    EXPECT_FALSE(IsWindowEnabled(bold));
    // Leaves the text tool, so that its being current after addTextBox() can only come from the
    // new box.
    command(EditorToolHost::kPhotoTool);
    ASSERT_TRUE(canvas->addTextBox());
    QV_Component* box = control->document()->slide()->getSelected();
    ASSERT_TRUE(dynamic_cast<QV_TextBox*>(box));
    EXPECT_EQ(EditorToolHost::ofItem(*box), host());
    EXPECT_EQ(host()->currentTool(), EditorToolHost::kTextTool);
    EXPECT_TRUE(IsWindowEnabled(bold));
}

// The focus leaving the canvas for the text panel's lists and style buttons,
// or for the effect list while the effect tool is current, keeps the text
// box selected; for any other panel window it ends the selection.
TEST_F(EditorPartsControlTest, ThePanelsListsAndStyleButtonsKeepTheSelection)
{
    struct Case {
        WORD tool;
        int id;
        bool keeps;
    };
    const Case cases[] = {
        { EditorToolHost::kTextTool, QV_TextEditPanel::kFaceList, true },
        { EditorToolHost::kTextTool, QV_TextEditPanel::kSizeList, true },
        { EditorToolHost::kTextTool, QV_TextEditPanel::kItalic, true },
        { EditorToolHost::kTextTool, QV_TextEditPanel::kAlignRight, true },
        { EditorToolHost::kTextTool, QV_TextEditPanel::kAddText, false },
        { EditorToolHost::kEffectTool, QV_EffectPanel::kList, true },
        { EditorToolHost::kEffectTool, QV_EffectPanel::kApplyAll, false },
        { EditorToolHost::kMusicTool, 156, false },
    };
    QV_RootComponent& slide = *control->document()->slide();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Each case adds one more text box, which becomes the selected item; the boxes of earlier
        // cases stay on the slide.
        ASSERT_TRUE(canvas->addTextBox());
        // The tool is chosen after the box is made, because adding a text box switches the host to
        // the text tool.
        command(c.tool);
        // The canvas needs the focus first, or SetFocus(gaining) wouldn't take it away from there.
        SetFocus(canvas->window());
        ASSERT_TRUE(slide.selectedItem());
        HWND gaining = GetDlgItem(control->window(), c.id);
        ASSERT_TRUE(gaining);
        SetFocus(gaining);
        EXPECT_EQ(slide.selectedItem() != nullptr, c.keeps);
    }
}

// Copy and paste while the strip has the focus go to the strip's clipboard:
// the copied slide comes back as a new slide after the selection.
TEST_F(EditorPartsControlTest, ASlideCopiedAndPastedThroughTheStripIsANewSlide)
{
    CSlideWnd& slides = strip->strip();
    slides.selectOnly(1);
    SetFocus(strip->window());
    ASSERT_EQ(GetFocus(), strip->window());
    // 233 and 234 are the commands of Ctrl+C and Ctrl+V. They go to the strip only because it has
    // the focus, which is why that is asserted first.
    command(233);
    command(234);
    ContentDoc& album = control->document()->albumDocument();
    ASSERT_EQ(album.sceneCount(), 3);
    EXPECT_EQ(slides.slideCount(), 3);
    // Slide 1 was copied and pasted behind itself, so its picture stands at 1 and 2. The pasted
    // slide at 2 is then the selected one.
    const char* const pictures[] = { "color://335 181 200 0 0", "color://335 181 0 200 0", "color://335 181 0 200 0" };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto path = album.findScene(i).selectSingleNode(u"image").getAttribute(u"path");
        ASSERT_TRUE(path);
        EXPECT_EQ(utf16ToCp949(*path), pictures[i]);
    }
    EXPECT_EQ(slides.selection(), std::vector<int> { 2 });
}

// A clip-art item from the page is edited through the clip-art edit view:
// Delete asks its question and removes the item.
TEST_F(EditorPartsControlTest, AClipArtsViewIsTheClipArtEditView)
{
    ScopedEnv noProxy { "no_proxy", "127.0.0.1" };
    HttpTestServer server;
    serveRedPicture(server);
    command(EditorToolHost::kTextTool);
    EXPECT_EQ(invoke(zestra::kAddItem, { text("빨강"), text(server.url("/red.gif").c_str()), text("CA"), text("clip") }),
        S_OK);
    QV_RootComponent& slide = *control->document()->slide();
    auto* item = dynamic_cast<QV_ClipArt*>(slide.getSelected());
    ASSERT_TRUE(item);
    EXPECT_TRUE(dynamic_cast<QV_CAEditView*>(item->editView()));
    EXPECT_EQ(EditorToolHost::ofItem(*item), host());
    ASSERT_TRUE(slide.shownList());
    const std::size_t before = slide.shownList()->size();
    // Adding the item has already shown a message, so the question is counted from here on.
    const std::size_t asked = messageTexts().size();
    SetFocus(canvas->window());
    SendMessageA(canvas->window(), WM_KEYDOWN, VK_DELETE, 1);
    ASSERT_EQ(messageTexts().size(), asked + 1);
    EXPECT_EQ(messageTexts().back(), QV_CAEditView::kDeleteQuestion);
    EXPECT_EQ(slide.shownList()->size(), before - 1);
}

} // namespace

namespace {

// Runs act on the dialog that is active once the modal loop started by the
// caller after this call pumps.
class WhenShown {
public:
    // A modal call blocks its caller, so the action has to be queued beforehand: the constructor
    // posts a message to a hidden window of its own, and the dialog's loop dispatches it. The
    // object has to live until that modal call returns.
    explicit WhenShown(std::function<void(HWND)> act)
    {
        // The answer is in place before the message is posted. By the time the message is handled,
        // the active window is the dialog that the loop belongs to.
        m_log.answers[kAct] = [act = std::move(act)](HWND, WPARAM, LPARAM) {
            act(GetActiveWindow());
            return 0;
        };
        m_window = m_log.create(0, 0, 0, 10, 10);
        PostMessageA(m_window, kAct, 0, 0);
    }
    // Destroying the window also discards the message if no loop has picked it up, so act can't
    // run after its captures are gone.
    ~WhenShown() { DestroyWindow(m_window); }
    // A copy would destroy the same window twice.
    WhenShown(const WhenShown&) = delete;
    WhenShown& operator=(const WhenShown&) = delete;

private:
    static constexpr UINT kAct = WM_USER + 31;
    WindowLog m_log;
    HWND m_window = nullptr;
};

} // namespace

// The strip's slide property dialog changes the picture into the album's
// work folder and opens the effect dialog behind its effect buttons.
TEST_F(EditorPartsControlTest, TheSlidePropertyDialogHasItsPictureAndEffectChoosers)
{
    const std::string picture = dir.file("blue.gif");
    writeBytes(picture, solidFrames(6, 4, { 0x3366CC }, { 0 }));
    ScriptedFileDialog files;
    files.choose(FileDialogAnswer { picture, 0 });
    strip->strip().selectOnly(0);
    // Tells three outcomes apart: still empty, the effect action never ran; "(none)", it ran with
    // no active window; otherwise the title of the effect dialog.
    std::string effectTitle;
    {
        WhenShown properties([&](HWND dialog) {
            {
                // Made before the click that opens the effect dialog, since that click returns
                // only when the dialog is closed. The block ends its life before the picture is
                // changed.
                WhenShown effects([&](HWND effect) {
                    char title[128] = {};
                    if (effect)
                        GetWindowTextA(effect, title, sizeof title);
                    effectTitle = effect ? title : "(none)";
                    // Closes the effect dialog, which lets the click on its button in the property
                    // dialog return.
                    click(effect, IDCANCEL);
                });
                click(dialog, QV_RCPropertyDlg::kChangeTransEffect);
            }
            // The chooser doesn't wait for a user: it gets the answer queued in files, the path of
            // blue.gif. The field then shows the bare file name, without the folder.
            click(dialog, QV_RCPropertyDlg::kChangePicture);
            EXPECT_EQ(fieldText(dialog, QV_RCPropertyDlg::kPictureField), "blue.gif");
            click(dialog, IDOK);
        });
        // Runs the modal loop, in which the action queued above does all its clicks; it returns
        // after IDOK.
        strip->strip().showProperties();
    }
    EXPECT_FALSE(effectTitle.empty());
    EXPECT_NE(effectTitle, "(none)");
    ContentDoc& album = control->document()->albumDocument();
    const std::string source = album.getSceneMediaPath(0);
    EXPECT_EQ(source, "blue.gif");
    std::string local;
    ASSERT_TRUE(control->document()->itemCache()->localPath(source.c_str(), &local));
    // The album stores just a name, which the item cache turns into a local path. The bytes there
    // have to equal those of the source, so the picture was copied as it is and not encoded again.
    EXPECT_EQ(readWholeFile(local, 1 << 20).bytes, readWholeFile(picture, 1 << 20).bytes);
    // The streamed part is evaluated only if the check fails, and then there is at least one text,
    // so front() is valid.
    EXPECT_TRUE(messageTexts().empty()) << messageTexts().front();
}
