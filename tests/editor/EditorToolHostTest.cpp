// The tool panel host over the canvas fixture with a real slide strip and
// recording panels: where each command goes, the tools' switching and looks,
// the refresh rules, the enabling around a preview, the panel area's clicks,
// the strip's stop of a preview, the photo buttons through a recording
// background editing, and the frame and the built-in skin as painted.

#include "editor/EditorToolHost.h"

#include "editor/CSlideWnd.h"
#include "editor/QV_PhotoEditPanel.h"
#include "editor/QV_RCEditView.h"
#include "engine/document/QV_ScenePlayer.h"
#include "engine/scene/SkinData.h"
#include "platform/gdi/FramebufferWindow.h"
#include "platform/ui/ButtonControl.h"
#include "platform/ui/ClipboardStore.h"
#include "platform/ui/ScriptedFileDialog.h"
#include "platform/ui/StandardControls.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowMessages.h"
#include "platform/ui/WindowPaint.h"
#include "tests/editor/CanvasFixture.h"
#include "tests/engine/scene/SceneItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// A panel that writes every call into the test's log under its tool.
class RecordingPanel : public QV_ToolPanel {
public:
    // The tool number is turned to text once and put before each entry, so a call to show() on the
    // panel for tool 106 is logged as "106 show". The log is held by reference, so it must outlive
    // the panel.
    RecordingPanel(EditorToolHost& host, int tool, Log& log)
        : QV_ToolPanel(host)
        , m_tool(std::to_string(tool))
        , m_log(log)
    {
    }
    void show() override { note("show"); }
    void hide() override { note("hide"); }
    void refresh() override { note("refresh"); }
    void enable(bool on) override { note(on ? "enable 1" : "enable 0"); }
    // Id and code are both logged, so command 300 with code 2 at tool 108 reads "108 command 300
    // 2". The result is true for any id, which means this panel claims each command it is given.
    bool onCommand(int id, int code) override
    {
        note("command " + std::to_string(id) + " " + std::to_string(code));
        return true;
    }
    bool onNotify(WPARAM id, const NMHDR* header) override
    {
        note("notify " + std::to_string(id) + " " + std::to_string(header->code));
        return true;
    }
    // The result 7 here and 8 in onLButtonUp are arbitrary but distinct and non-zero. A test can
    // thus tell that the host passed the panel's own result back, and not its plain 0.
    LRESULT onLButtonDown(WPARAM, const POINT* p) override
    {
        note("down " + std::to_string(p->x) + " " + std::to_string(p->y));
        return 7;
    }
    LRESULT onLButtonUp(WPARAM, const POINT* p) override
    {
        note("up " + std::to_string(p->x) + " " + std::to_string(p->y));
        return 8;
    }

private:
    void note(const std::string& what) { m_log.push_back(m_tool + " " + what); }
    std::string m_tool;
    Log& m_log;
};

// Writes into the same log as the panels, so a single comparison shows both who was called and in
// what order. canPaste() is fixed to false and leaves no entry.
class RecordingSlideClipboard : public SlideClipboard {
public:
    explicit RecordingSlideClipboard(Log& log)
        : m_log(log)
    {
    }
    void copySlides() override { m_log.push_back("copy slides"); }
    void cutSlides() override { m_log.push_back("cut slides"); }
    void pasteSlides() override { m_log.push_back("paste slides"); }
    bool canPaste() override { return false; }

private:
    Log& m_log;
};

// An item whose clipboard operations are written into the log.
class ClipItem : public SceneItem {
public:
    ClipItem(QV_Component* parent, Log& log)
        : SceneItem(parent, 10, 10, 0, 40, 30)
        , m_log(log)
    {
    }
    // std::to_string promotes the bool to an integer, so a plain copy is logged as "item copy 0"
    // and a copy with properties as "item copy 1".
    void copy(bool properties) override { m_log.push_back("item copy " + std::to_string(properties)); }
    void cut() override { m_log.push_back("item cut"); }
    void paste(bool properties) override { m_log.push_back("item paste " + std::to_string(properties)); }

private:
    Log& m_log;
};

// Keeps a log of its own, apart from the fixture's. That lets a test show that a photo button
// reached the background while no panel was called, and the reverse. The mouse, key and cursor
// calls leave no entry.
class RecordingBackground : public BackgroundEditing {
public:
    void dispatch(const QV_MouseEvent&) override { }
    void onKeyDown(const QV_KeyEvent&) override { }
    bool updateCursor() override { return false; }
    void zoomIn() override { log.push_back("zoom in"); }
    void zoomOut() override { log.push_back("zoom out"); }
    void fitToCanvas() override { log.push_back("fit"); }
    void armCrop() override { log.push_back("crop"); }
    void rotateQuarter(bool clockwise) override { log.push_back(clockwise ? "rotate right" : "rotate left"); }
    void undoImage() override { log.push_back("undo"); }
    void redoImage() override { log.push_back("redo"); }
    Log log;
};

// The colour at (x, y) of a window as painted.
COLORREF pixelOf(HWND window, int x, int y)
{
    // UpdateWindow paints only what is already invalid, and nothing is invalidated here. A button
    // whose look changed without the tested code asking for a repaint would therefore still give
    // its old colour.
    UpdateWindow(window);
    HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
}

// The chosen look's rim and the normal one's, at a tool button's corner.
constexpr COLORREF kChosenRim = RGB(0x13, 0x9C, 0xA6);
// Only the corner pixel (0, 0) is compared, so the two rims must differ there for the chosen and
// the normal image to be told apart.
constexpr COLORREF kNormalRim = RGB(0xB4, 0xB4, 0xB4);

// An album that has a size but no scene element, used for the states in which there is no slide to
// edit.
const std::string kEmptyAlbum = R"(<?xml version="1.0"?>
<vimsy><scenes width="335" height="181"></scenes></vimsy>
)";

} // namespace

// Wires a real strip, canvas and tool host together and replaces only the ends: the panels, both
// clipboards' operations and the background editing write to logs. Tests send commands to the host
// and compare what arrived.
class ToolHostTest : public CanvasTest {
protected:
    void SetUp() override
    {
        CanvasTest::SetUp();
        // A failed ASSERT in the base's SetUp returns from that function alone. Without this check
        // the code below would go on with a document or canvas that may not be there.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(registerStandardControls());
        strip = std::make_unique<CSlideWnd>();
        // The strip's window comes before the host because the host's links take the strip, while
        // the strip gets its link back to the host later, through attach().
        ASSERT_TRUE(strip->create(control, RECT { 0, 0, 562, 89 }));
        // The host calls this maker when it needs a panel. Each call is noted in made, so a panel
        // made twice would show up as a repeated tool number.
        tools = std::make_unique<EditorToolHost>(doc, [this](int tool, EditorToolHost& owner) {
            made.push_back(tool);
            return std::make_unique<RecordingPanel>(owner, tool, log);
        });
        ASSERT_TRUE(tools->create(ToolHostLinks { control, canvas->window(), strip.get(), &slideClipboard }));
        SlideStripLinks links;
        links.album = &doc.albumDocument();
        links.host = tools.get();
        links.clipboard = &slideClipboard;
        links.canvas = canvas->window();
        // The player is looked up at each call and not captured here, since the document may have
        // none at this point; without a player the answer is false.
        links.previewPlaying = [this] { return doc.scenePlayer() && doc.scenePlayer()->playing(); };
        strip->attach(links);
        // One host object fills both of the canvas's roles, and the canvas gets plain pointers to
        // it. This is why the host has to be the last of the three to go.
        canvas->setHost(tools.get(), tools.get());
        auto view = std::make_unique<QV_RCEditView>(slide());
        // The raw pointer is taken before the move hands the view to the slide. It stays good only
        // as long as the slide keeps this view.
        editView = view.get();
        slide().setView(std::move(view));
        RCEditViewParts parts;
        parts.background = &background;
        editView->setParts(parts);
        // Comes last, when the strip, the canvas and the edit view are all linked, so that
        // whatever the host does on starting finds them in place.
        tools->start();
    }
    void TearDown() override
    {
        // The canvas and the strip call the host to their end.
        canvas.reset();
        strip.reset();
        tools.reset();
        CanvasTest::TearDown();
    }
    // The slide's first item, selected and, when active, in edit.
    QV_Component* addClipItem(bool active)
    {
        auto item = std::make_unique<ClipItem>(&slide(), log);
        QV_Component* raw = item.get();
        // EXPECT and not ASSERT, because a googletest ASSERT can only be used in a function that
        // returns void, and this one returns the item. The slide owns the item from here on; raw
        // is only borrowed.
        EXPECT_TRUE(slide().addItem(std::move(item)));
        if (active)
            slide().setActive(raw);
        else
            slide().setSelected(raw);
        return raw;
    }
    HWND button(int id) const { return tools->toolButton(id); }

    Log log;
    std::vector<int> made;
    // Declared after log, which it refers to. Members are destroyed in reverse order, so the log
    // outlives the clipboard, the panels and the host that write to it.
    RecordingSlideClipboard slideClipboard { log };
    RecordingBackground background;
    std::unique_ptr<CSlideWnd> strip;
    std::unique_ptr<EditorToolHost> tools;
    QV_RCEditView* editView = nullptr; // the slide's
};

TEST_F(ToolHostTest, StripCommandsGoToTheStrip)
{
    loadAlbum(kCanvasAlbum, 0);
    // The strip runs its add-picture dialog, cancelled here.
    ScriptedFileDialog files;
    tools->command(CSlideWnd::kAddPicture, 0);
    EXPECT_EQ(files.requests().size(), 1u);
    EXPECT_TRUE(boxes.calls().empty());
    // The strip's delete button asks before it deletes.
    tools->command(CSlideWnd::kDeleteButton, 0);
    EXPECT_EQ(boxes.calls().size(), 1u);
    // The count is still the 1 from the add-picture command, so the delete button opened no file
    // dialog of its own.
    EXPECT_EQ(files.requests().size(), 1u);
    EXPECT_TRUE(log.empty());
}

TEST_F(ToolHostTest, EditCommandsFollowTheFocusAndTheEditedItem)
{
    enum Focus { kStrip, kCanvas, kControl };
    struct Case {
        const char* name;
        int id;
        Focus focus;
        bool active;
        Log expected;
    };
    // The first two rows have an item in edit and still expect the slide operations: with the
    // focus in the strip, the strip wins over the edited item. With the focus on the canvas or the
    // control, 233 to 235 go to the item, and without properties, hence the 0. The property
    // commands 236 and 237 expect nothing in either row, as neither has the focus on the canvas.
    const Case cases[] = {
        { "copy in the strip", 233, kStrip, true, { "copy slides" } },
        { "paste in the strip", 234, kStrip, true, { "paste slides" } },
        { "cut in the strip", 235, kStrip, false, { "cut slides" } },
        { "copy of the edited item", 233, kCanvas, true, { "item copy 0" } },
        { "paste of the edited item", 234, kControl, true, { "item paste 0" } },
        { "cut of the edited item", 235, kCanvas, true, { "item cut" } },
        // Not in edit: the slide's own copy, which is not the item's.
        { "copy of the slide", 233, kCanvas, false, {} },
        { "property copy off the canvas", 236, kControl, true, {} },
        { "property paste off the canvas", 237, kStrip, true, {} },
    };
    loadAlbum(kCanvasAlbum, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QV_Component* item = addClipItem(c.active);
        // Moving the focus off the canvas ends an edit or clears the selection, so the item is
        // made active again below, once the focus has settled. Without that, the row with the
        // focus on the control after one on the canvas would have no edited item.
        SetFocus(c.focus == kStrip ? strip->window() : c.focus == kCanvas ? canvas->window() : control);
        if (c.active)
            slide().setActive(item);
        log.clear();
        tools->command(c.id, 0);
        EXPECT_EQ(log, c.expected);
        // The item goes before the next row, so that row's own item is the only one that can be
        // selected or in edit.
        slide().removeItem(item);
    }
}

TEST_F(ToolHostTest, EndEditAndPropertyCopyOnTheCanvas)
{
    loadAlbum(kCanvasAlbum, 0);
    QV_Component* item = addClipItem(true);
    tools->command(232, 0);
    // Command 232 ends the edit but keeps the selection: getSelected() gives null while
    // selectedItem() still gives the item.
    EXPECT_EQ(slide().getSelected(), nullptr);
    EXPECT_EQ(slide().selectedItem(), item);
    // The slide's copy with properties reaches the clipboard only from the canvas.
    const UINT format = clipboardFormat(kComponentFormatId);
    ASSERT_NE(format, 0u);
    SetFocus(control);
    tools->command(236, 0);
    EXPECT_FALSE(IsClipboardFormatAvailable(format));
    SetFocus(canvas->window());
    // Selected again after the focus has moved, so the copy has an item to work on whatever the
    // focus change did to the selection.
    slide().setSelected(item);
    tools->command(236, 0);
    EXPECT_TRUE(IsClipboardFormatAvailable(format));
}

TEST_F(ToolHostTest, ToolButtonsSwitchThePanels)
{
    loadAlbum(kCanvasAlbum, 0);
    // Disabled buttons show their normal image, chosen or not.
    tools->refresh();
    SetFocus(canvas->window());
    log.clear();
    struct Step {
        int id;
        Log expected;
        int mode; // the edit view's after the step
    };
    // The photo panel is the host's own and writes no log, so a step to 105 shows at most the hide
    // of the panel left, and a step away from it only the show. 105 sets the background mode and
    // 106 the item mode, while 108 and 109 leave the mode alone: 108 after 106 stays in item mode,
    // but after 105 it stays in background mode. The rows build on each other, so their order
    // matters.
    const Step steps[] = {
        { 105, {}, QV_RCEditView::kBackgroundMode },
        { 106, { "106 show" }, QV_RCEditView::kItemMode },
        // Pressed again: nothing.
        { 106, {}, QV_RCEditView::kItemMode },
        { 108, { "106 hide", "108 show" }, QV_RCEditView::kItemMode },
        { 109, { "108 hide", "109 show" }, QV_RCEditView::kItemMode },
        { 105, { "109 hide" }, QV_RCEditView::kBackgroundMode },
        { 108, { "108 show" }, QV_RCEditView::kBackgroundMode },
    };
    // Starts in the other mode, so that the background mode expected after the first step is a
    // real change and not a leftover.
    editView->setMode(QV_RCEditView::kItemMode);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.id);
        log.clear();
        tools->command(s.id, 0);
        EXPECT_EQ(log, s.expected);
        EXPECT_EQ(tools->currentTool(), s.id);
        EXPECT_EQ(editView->mode(), s.mode);
        for (int id : { 105, 106, 108, 109 }) {
            SCOPED_TRACE(id);
            // All four buttons are read after each step, which proves both that the pressed one
            // took the chosen rim and that the one left went back to the normal rim.
            EXPECT_EQ(pixelOf(button(id), 0, 0), id == s.id ? kChosenRim : kNormalRim);
        }
    }
    // Each panel was made once, the photo panel by the host itself.
    EXPECT_EQ(made, (std::vector<int> { 106, 108, 109 }));
    // Other ids go to the current panel.
    log.clear();
    // 108 is the current tool after the last step, so both ids end at its panel, with the code
    // passed on unchanged.
    tools->command(300, 2);
    tools->command(131, 0);
    EXPECT_EQ(log, (Log { "108 command 300 2", "108 command 131 0" }));
}

TEST_F(ToolHostTest, PhotoPanelShowsItsButtonsAndDeselects)
{
    loadAlbum(kCanvasAlbum, 0);
    QV_Component* item = addClipItem(false);
    ASSERT_EQ(slide().selectedItem(), item);
    tools->command(106, 0);
    tools->command(105, 0);
    EXPECT_EQ(slide().selectedItem(), nullptr);
    // The cast finds the real photo panel; a panel from the fixture's maker would be a
    // RecordingPanel and give null here.
    auto* photo = dynamic_cast<QV_PhotoEditPanel*>(tools->currentPanel());
    ASSERT_NE(photo, nullptr);
    for (int id = 115; id <= 122; ++id)
        EXPECT_TRUE(IsWindowVisible(photo->button(id))) << id;
    // The photo pointer is used again after this switch, which relies on the host hiding a panel
    // it leaves and keeping it alive.
    tools->command(106, 0);
    for (int id = 115; id <= 122; ++id)
        EXPECT_FALSE(IsWindowVisible(photo->button(id))) << id;
}

TEST_F(ToolHostTest, PhotoButtonsReachTheBackgroundEditing)
{
    loadAlbum(kCanvasAlbum, 0);
    tools->command(105, 0);
    // The clockwise turn comes first: 119 calls rotateQuarter(true), logged as "rotate right", and
    // 120 calls it with false.
    const std::pair<int, const char*> cases[] = { { 115, "zoom in" }, { 116, "zoom out" }, { 117, "fit" },
        { 118, "crop" }, { 119, "rotate right" }, { 120, "rotate left" }, { 121, "undo" }, { 122, "redo" } };
    for (const auto& [id, operation] : cases) {
        SCOPED_TRACE(id);
        background.log.clear();
        tools->command(id, BN_CLICKED);
        EXPECT_EQ(background.log, Log { operation });
    }
    // Not the photo panel's: nothing.
    background.log.clear();
    // 123 and 114 lie just outside the photo buttons' range of 115 to 122, so they test both of
    // its ends.
    tools->command(123, 0);
    tools->command(114, 0);
    EXPECT_TRUE(background.log.empty());
    // Under another tool the buttons are hidden and their ids the panel's.
    tools->command(106, 0);
    log.clear();
    tools->command(115, 0);
    EXPECT_TRUE(background.log.empty());
    EXPECT_EQ(log, Log { "106 command 115 0" });
}

TEST_F(ToolHostTest, RefreshFollowsTheAlbumAndTheSlide)
{
    struct Case {
        const char* name;
        const std::string* album;
        int scene;
        bool selectItem;
        bool toolsEnabled;
        bool effectEnabled;
        int toolAfter;
        Log expected;
    };
    // Without a scene the refresh disables the four tool buttons and does not call the panel at
    // all. With a scene the panel first gets command 131 and then refresh(), in that order. A
    // selected item makes the host switch to 106 first, so the new panel gets both calls. Button
    // 109 has its own column because it is off for the movie slide even though the other tools are
    // on.
    const Case cases[] = {
        { "no scene", &kEmptyAlbum, 0, false, false, false, 108, {} },
        { "a movie slide", &kCanvasAlbum, 2, false, true, false, 108, { "108 command 131 0", "108 refresh" } },
        { "a picture slide", &kCanvasAlbum, 0, false, true, true, 108, { "108 command 131 0", "108 refresh" } },
        { "a selected item", &kCanvasAlbum, 0, true, true, true, 106,
            { "108 hide", "106 show", "106 command 131 0", "106 refresh" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadAlbum(*c.album, c.scene);
        tools->command(108, 0);
        if (c.selectItem)
            addClipItem(false);
        // Drops the entries from pressing 108 and adding the item, so that what is compared comes
        // from the refresh alone.
        log.clear();
        tools->refresh();
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(tools->currentTool(), c.toolAfter);
        for (int id : { 105, 106, 108 })
            EXPECT_EQ(IsWindowEnabled(button(id)) != 0, c.toolsEnabled) << id;
        EXPECT_EQ(IsWindowEnabled(button(109)) != 0, c.effectEnabled);
    }
}

TEST_F(ToolHostTest, PhotoPanelIsUsableWithAScene)
{
    loadAlbum(kCanvasAlbum, 0);
    tools->command(105, 0);
    auto* photo = dynamic_cast<QV_PhotoEditPanel*>(tools->currentPanel());
    ASSERT_NE(photo, nullptr);
    tools->refresh();
    EXPECT_TRUE(IsWindowEnabled(photo->button(117)));
    loadAlbum(kEmptyAlbum, 0);
    // Called on the panel itself: as the case without a scene in RefreshFollowsTheAlbumAndTheSlide
    // shows, the host's refresh does not reach the current panel then.
    photo->refresh();
    EXPECT_FALSE(IsWindowEnabled(photo->button(117)));
}

TEST_F(ToolHostTest, EnableEditorWindowsByMode)
{
    loadAlbum(kCanvasAlbum, 0);
    tools->command(108, 0);
    // One button stands for the strip's children; its enabled state is compared with the canvas
    // and the other tools in each row.
    HWND stripButton = strip->button(CSlideWnd::kAddPicture);
    ASSERT_TRUE(stripButton);
    struct Case {
        int mode;
        bool others; // the strip's children, the other tools, the canvas
        bool currentTool;
        Log expected;
    };
    // Mode 1 turns everything off, 0 turns everything on, and 2 leaves only the current tool's
    // button usable while its panel is disabled. The rows share state: 3 and -1 expect exactly
    // what mode 2 left behind, so they must stay after it.
    const Case cases[] = {
        { 1, false, false, { "108 enable 0" } },
        { 0, true, true, { "108 enable 1" } },
        { 2, false, true, { "108 enable 0" } },
        // Any other mode changes nothing.
        { 3, false, true, {} },
        { -1, false, true, {} },
        { 0, true, true, { "108 enable 1" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        log.clear();
        tools->enableEditorWindows(c.mode);
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(IsWindowEnabled(stripButton) != 0, c.others);
        EXPECT_EQ(IsWindowEnabled(canvas->window()) != 0, c.others);
        for (int id : { 105, 106, 109 })
            EXPECT_EQ(IsWindowEnabled(button(id)) != 0, c.others) << id;
        EXPECT_EQ(IsWindowEnabled(button(108)) != 0, c.currentTool);
    }
}

TEST_F(ToolHostTest, ClicksInThePanelAreaReachThePanel)
{
    loadAlbum(kCanvasAlbum, 0);
    // No tool command has been sent yet, so there is no panel to take the click and the host
    // answers 0.
    EXPECT_EQ(tools->onLButtonDown(80, 100, MK_LBUTTON), 0);
    tools->command(106, 0);
    log.clear();
    EXPECT_EQ(tools->onLButtonDown(80, 100, MK_LBUTTON), 7);
    EXPECT_EQ(tools->onLButtonUp(80, 100, 0), 8);
    // x = 200 is right of the panel area, whose frame lines run at x = 76 and x = 187, while x =
    // 80 lies inside. The host answers 0 and the panel logs nothing.
    EXPECT_EQ(tools->onLButtonDown(200, 100, MK_LBUTTON), 0);
    EXPECT_EQ(tools->onLButtonUp(200, 100, 0), 0);
    EXPECT_EQ(log, (Log { "106 down 80 100", "106 up 80 100" }));
    NMHDR header {};
    header.code = 42;
    tools->onNotify(5, header);
    EXPECT_EQ(log.back(), "106 notify 5 42");
}

// A press on the strip during a preview ends it, waits for the worker and
// shows the slide's scene again before the press is handled.
TEST_F(ToolHostTest, AStripPressDuringAPreviewStopsIt)
{
    loadAlbum(kCanvasAlbum, 1);
    tools->command(109, 0);
    struct Case {
        const char* name;
        std::function<void()> press;
    };
    // Three ways to the same stop: the command sent straight to the host, and a mouse and a key
    // message that the strip receives and has to act on first.
    const Case cases[] = {
        { "the command", [&] { tools->command(EditorToolHost::kStopPreview, 0); } },
        { "a click", [&] { SendMessageA(strip->window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 30)); } },
        { "a key", [&] { SendMessageA(strip->window(), WM_KEYDOWN, VK_UP, 0); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(canvas->startPreview("null"));
        ASSERT_TRUE(doc.scenePlayer()->playing());
        // A running preview has the canvas disabled while the current tool's button, 109, stays
        // usable, as in mode 2 of enableEditorWindows().
        EXPECT_FALSE(IsWindowEnabled(canvas->window()));
        EXPECT_TRUE(IsWindowEnabled(button(109)));
        c.press();
        // Checked before any pending work is run, so the stop and the enabling must be complete by
        // the time the press returns.
        EXPECT_FALSE(doc.scenePlayer()->playing());
        EXPECT_TRUE(IsWindowEnabled(canvas->window()));
        EXPECT_TRUE(IsWindowEnabled(button(105)));
        // The scene of the preview, before the press moved on.
        ASSERT_TRUE(slide().shownList());
        EXPECT_EQ(slide().shownList(), doc.albumDocument().componentList(1));
        // Work left over from the press is run now and scene 1 shown again, so each way of
        // stopping starts from the same slide.
        pump.runPending();
        showScene(1);
    }
}

// The frame of the panel area and the built-in skin's ten images, each at
// its place around the canvas.
TEST_F(ToolHostTest, PaintsTheFrameAndTheSkinPreview)
{
    const SkinData& skin = *doc.skin();
    ASSERT_TRUE(skin.frameBitmaps[0]);
    // The skin reaches below the control's window of the fixture.
    HWND window = createWindow(900, 900, {});
    ASSERT_TRUE(window);
    ShowWindow(window, SW_SHOW);
    HDC dc = GetDC(window);
    RECT all { 0, 0, 900, 900 };
    // A black ground makes unpainted pixels recognisable: the points just outside the frame are
    // later expected to be 0 still.
    HBRUSH black = CreateSolidBrush(0);
    FillRect(dc, &all, black);
    DeleteObject(black);
    tools->paint(dc);
    struct Piece {
        const char* name;
        HBITMAP bitmap;
        RECT rect;
        bool onBottom;
    };
    // Listed in the order in which they overlap, later pieces on top; the check of covered pixels
    // below depends on this order. The last six have positions relative to the bottom piece.
    const Piece pieces[] = {
        { "top", skin.frameBitmaps[0], skin.top, false },
        { "left", skin.frameBitmaps[1], skin.left, false },
        { "right", skin.frameBitmaps[2], skin.right, false },
        { "bottom", skin.frameBitmaps[3], skin.bottom, false },
        { "prev", skin.prevBitmaps[0], skin.prev, true },
        { "play", skin.playBitmaps[0], skin.play, true },
        { "stop", skin.stopBitmaps[0], skin.stop, true },
        { "next", skin.nextBitmaps[0], skin.next, true },
        { "speaker", skin.speakerOnBitmaps[0], skin.speaker, true },
        { "dragbar", skin.dragbarBitmap, skin.dragbar, true },
    };
    std::vector<RECT> placed;
    for (const Piece& p : pieces) {
        // (194, 107) is the canvas's origin in the window. A piece on the bottom also adds the
        // bottom's own corner: with bottom.left at 5, a button whose left is 10 lands at x = 10 +
        // 5 + 194 = 209.
        const int dx = 194 + (p.onBottom ? skin.bottom.left : 0), dy = 107 + (p.onBottom ? skin.bottom.top : 0);
        placed.push_back(RECT { p.rect.left + dx, p.rect.top + dy, p.rect.right + dx, p.rect.bottom + dy });
    }
    // Whether a piece from first on lies over (x, y).
    auto coveredFrom = [&](std::size_t first, int x, int y) {
        // Right and bottom edges are exclusive, as usual for a RECT, so two pieces that merely
        // touch do not count as covering each other.
        for (std::size_t k = first; k < placed.size(); ++k)
            if (x >= placed[k].left && x < placed[k].right && y >= placed[k].top && y < placed[k].bottom)
                return true;
        return false;
    };
    HDC memory = CreateCompatibleDC(dc);
    for (std::size_t k = 0; k < std::size(pieces); ++k) {
        const Piece& p = pieces[k];
        SCOPED_TRACE(p.name);
        EXPECT_TRUE(p.bitmap);
        const RECT& at = placed[k];
        EXPECT_GT(at.right - at.left, 0);
        HGDIOBJ old = SelectObject(memory, p.bitmap);
        int checked = 0, wrong = 0;
        // Every third pixel in both directions is compared, about one in nine, which keeps the
        // slow GetPixel calls down.
        for (int y = at.top; y < at.bottom; y += 3)
            for (int x = at.left; x < at.right; x += 3) {
                // A pixel under a later piece shows that piece's colour, so it says nothing about
                // this one and is left out.
                if (coveredFrom(k + 1, x, y))
                    continue;
                ++checked;
                // The bitmap is read at the same offset from its own corner, so the piece must be
                // drawn unscaled and unshifted to match.
                if (GetPixel(dc, x, y) != GetPixel(memory, x - at.left, y - at.top))
                    ++wrong;
            }
        // Without this, a piece that is wholly covered or has an empty height would pass with
        // nothing compared.
        EXPECT_GT(checked, 0);
        EXPECT_EQ(wrong, 0);
        // The bitmap is taken out of the memory DC before the next one and before DeleteDC, since
        // GDI lets a bitmap be selected into only one DC at a time and the skin goes on using it.
        SelectObject(memory, old);
    }
    DeleteDC(memory);
    // The frame where no skin image lies: its pen and its fill.
    const COLORREF pen = RGB(221, 221, 221), fill = RGB(245, 245, 245);
    // The points pin the frame to the pixel: x = 76 and x = 549 carry the pen while 75 and 550 are
    // still black, and y = 348 carries it while 349 is black. x = 187 is the inner line beside the
    // panel area, and (100, 300) lies in the fill.
    const struct {
        int x, y;
        COLORREF colour;
    } frame[] = { { 76, 98, pen }, { 549, 348, pen }, { 76, 300, pen }, { 187, 300, pen }, { 100, 300, fill },
        { 75, 300, 0 }, { 550, 300, 0 }, { 100, 349, 0 } };
    for (const auto& f : frame) {
        SCOPED_TRACE(std::to_string(f.x) + "," + std::to_string(f.y));
        // Guards the choice of points: if a skin piece lay over one, its colour would tell nothing
        // about the frame.
        EXPECT_FALSE(coveredFrom(0, f.x, f.y));
        EXPECT_EQ(GetPixel(dc, f.x, f.y), f.colour);
    }
    ReleaseDC(window, dc);
    DestroyWindow(window);
}
