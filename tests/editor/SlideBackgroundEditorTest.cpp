/*
 * Drives the background picture's editor by mouse events, keys and panel commands, and checks the
 * picture's rectangle, the undo history, the slide's modified flag, the cursor and the band drawn
 * on screen. Events go in through the slide's edit view, which hands them to the editor in
 * background mode, while panel commands call the editor directly. The fixture loads a small album
 * and puts the picture at kD, and resetPicture restores that start between cases. Since right and
 * bottom belong to the picture, a width is right - left + 1.
 */
#include "editor/SlideBackgroundEditor.h"

#include "editor/QV_RCEditView.h"
#include "engine/scene/SlideBackground.h"
#include "platform/ui/CursorState.h"
#include "platform/ui/MessageBeep.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowPlacement.h"
#include "tests/engine/scene/SlideFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two photo scenes and one without a picture.
const std::string kAlbum = R"(<?xml version="1.0"?>
<vimsy><scenes width="160" height="120">
  <scene playTime="3"><image path="bg.bmp"/><components/></scene>
  <scene playTime="3"><image path="bg.bmp"/><components/></scene>
  <scene playTime="3"><components/></scene>
</scenes></vimsy>
)";

// The picture's place in every case: 80 x 60 inside the 160 x 120 canvas.
constexpr RECT kD { 40, 30, 119, 89 };

bool same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Rectangles are compared as text so that a failure prints both sets of edges.
std::string text(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + ","
        + std::to_string(r.bottom);
}

// Owns the editor and borrows the view, which belongs to the slide. The view is wired to the
// editor through its parts, so setParts has to come before the first event.
class BackgroundEditorTest : public SlideTest {
protected:
    static constexpr int kW = 160;
    static constexpr int kH = 120;

    void SetUp() override
    {
        SlideTest::SetUp();
        slide = std::make_unique<CanvasSlide>(kW, kH, work);
        ASSERT_TRUE(slide->ready);
        // The photo has to be on disk before showAlbum loads the scene that names it. At 160 x 120
        // it has the canvas's own 4:3 proportions, on which the Shift cases count.
        writePhoto("bg.bmp", kW, kH);
        showAlbum(kAlbum, 0);
        auto owned = std::make_unique<QV_RCEditView>(*slide);
        view = owned.get();
        slide->setView(std::move(owned));
        RCEditViewParts parts;
        parts.background = &editor;
        view->setParts(parts);
        view->setMode(QV_RCEditView::kBackgroundMode);
        resetPicture();
        // Takes away beeps left from before, so that a test counts its own.
        takeMessageBeeps();
    }
    // The picture back at kD, the slide unmodified; the commands are
    // counted from here.
    void resetPicture()
    {
        bg().setDestRect(kD, true);
        slide->setModified(false);
        // Read after the picture is put back, so whatever the history holds by then is left out of
        // commands().
        m_kept = bg().history().undoCount();
    }
    // Must not be called on the third scene, which has no background to dereference.
    SlideBackground& bg() { return *slide->background(); }
    // The commands kept since resetPicture.
    std::size_t commands() { return bg().history().undoCount() - m_kept; }

    void mouse(int kind, POINT p, unsigned state = 0)
    {
        QV_MouseEvent event;
        event.kind = kind;
        event.x = static_cast<int>(p.x);
        event.y = static_cast<int>(p.y);
        event.state = state;
        view->dispatch(event);
    }
    // The modifier state is the same for press, move and release, and the release comes at the
    // point of the one move.
    void drag(POINT from, POINT to, unsigned state = 0)
    {
        mouse(QV_MouseEvent::kLButtonDown, from, state);
        mouse(QV_MouseEvent::kMouseMove, to, state);
        mouse(QV_MouseEvent::kLButtonUp, to, state);
    }
    void key(unsigned code)
    {
        QV_KeyEvent event;
        event.kind = QV_KeyEvent::kKeyDown;
        event.keyCode = code;
        view->onKeyDown(event);
    }
    // Saving first writes the live scene into the album; without it, edits would be lost when
    // loadScene builds the next scene.
    void showScene(int index)
    {
        slide->saveScene();
        slide->album.selectScene(index);
        slide->loadScene();
    }

    // The slide is looked up at the time of a call, because SetUp makes it only after this member
    // is constructed.
    SlideBackgroundEditor editor { [this] { return static_cast<QV_RootComponent*>(slide.get()); } };
    QV_RCEditView* view = nullptr;
    std::size_t m_kept = 0;
};

// One press, move and release with the rectangle it should leave. The tests derive from that
// rectangle whether a command and the modified flag are expected.
struct DragCase {
    const char* name;
    POINT from;
    POINT to;
    unsigned state;
    RECT expected; // kD: no command
};

} // namespace

TEST_F(BackgroundEditorTest, MovesAndResizesFollowTheHandlesAndShift)
{
    // The handles sit on kD's corners and the middles of its sides. An edge dragged past its
    // opposite one swaps with it: top 100 over bottom 89 gives 90 to 100, and bottom 10 over top
    // 30 gives 10 to 30. With Shift a corner keeps 4:3. Dragged to 159,99 the height is 70, so the
    // width is cut to 70 * 4 / 3 = 93 and right is 40 + 93 - 1 = 132. Dragged to 20,0 the width is
    // 100, so the height is cut to 75 and top is 89 - 75 + 1 = 15.
    const DragCase cases[] = {
        { "a move", { 60, 50 }, { 70, 45 }, 0, { 50, 25, 129, 84 } },
        { "a move past the top", { 60, 50 }, { 100, 10 }, 0, { 80, -10, 159, 49 } },
        { "with Shift pushed back inside", { 60, 50 }, { 100, 10 }, kInputShift, { 80, 0, 159, 59 } },
        { "a point off the canvas does not move it", { 60, 50 }, { 200, 50 }, 0, kD },
        { "the right handle", { 119, 59 }, { 139, 70 }, 0, { 40, 30, 139, 89 } },
        { "Shift leaves a side handle alone", { 119, 59 }, { 139, 70 }, kInputShift, { 40, 30, 139, 89 } },
        { "the top handle below the bottom flips", { 79, 30 }, { 79, 100 }, 0, { 40, 90, 119, 100 } },
        { "the bottom handle above the top flips", { 79, 89 }, { 79, 10 }, 0, { 40, 10, 119, 30 } },
        { "the left handle past the right flips", { 40, 59 }, { 130, 59 }, 0, { 120, 30, 130, 89 } },
        { "the bottom-right corner", { 119, 89 }, { 159, 99 }, 0, { 40, 30, 159, 99 } },
        { "with Shift the picture's proportions, width cut", { 119, 89 }, { 159, 99 }, kInputShift,
            { 40, 30, 132, 99 } },
        { "with Shift by the top-left corner, height cut at the top", { 40, 30 }, { 20, 0 }, kInputShift,
            { 20, 15, 119, 89 } },
        { "a press on a handle released at once", { 119, 59 }, { 119, 59 }, 0, kD },
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetPicture();
        // A case that should change nothing sends a move only if x differs, so that the press on a
        // handle is released with no mouse move between.
        if (same(c.expected, kD)) {
            mouse(QV_MouseEvent::kLButtonDown, c.from, c.state);
            if (c.to.x != c.from.x)
                mouse(QV_MouseEvent::kMouseMove, c.to, c.state);
            mouse(QV_MouseEvent::kLButtonUp, c.to, c.state);
        } else {
            drag(c.from, c.to, c.state);
        }
        const bool moved = !same(c.expected, kD);
        EXPECT_EQ(text(bg().destRect()), text(c.expected));
        EXPECT_EQ(commands(), moved ? 1u : 0u);
        EXPECT_EQ(slide->modified(), moved);
        EXPECT_EQ(editor.state(), SlideBackgroundEditor::kIdle);
    }
}

TEST_F(BackgroundEditorTest, CropsCutTheBandOutOfThePicture)
{
    // The band becomes the picture's new place, cut to the part inside kD. With Shift it takes the
    // canvas's 4:3 and the side away from the press gives way. From 50,40 to 90,90 it is 41 wide,
    // so 41 * 3 / 4 = 30 high, and bottom is 40 + 30 - 1 = 69. From 110,80 to 50,70 it is 11 high,
    // so 14 wide, and left is 110 - 14 + 1 = 97.
    const DragCase cases[] = {
        { "a band", { 50, 40 }, { 90, 70 }, 0, { 50, 40, 90, 70 } },
        { "drawn up and left", { 90, 70 }, { 50, 40 }, 0, { 50, 40, 90, 70 } },
        { "clipped to the picture", { 20, 20 }, { 60, 50 }, 0, { 40, 30, 60, 50 } },
        { "with Shift the canvas's proportions, bottom cut", { 50, 40 }, { 90, 90 }, kInputShift,
            { 50, 40, 90, 69 } },
        { "with Shift drawn leftwards, left cut", { 110, 80 }, { 50, 70 }, kInputShift, { 97, 70, 110, 80 } },
        { "outside the picture", { 0, 0 }, { 20, 20 }, 0, kD },
        { "outside the picture with Shift", { 0, 0 }, { 20, 20 }, kInputShift, kD },
        { "released without moving", { 60, 50 }, { 60, 50 }, 0, kD },
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetPicture();
        // Armed anew for each case, since one release ends crop mode whether or not it cut
        // anything.
        editor.armCrop();
        EXPECT_EQ(editor.state(), SlideBackgroundEditor::kCropArmed);
        mouse(QV_MouseEvent::kLButtonDown, c.from, c.state);
        // Reads 1 after the press in each case, also in those that start outside the picture.
        EXPECT_EQ(editor.stepOrHandle(), 1);
        if (c.to.x != c.from.x)
            mouse(QV_MouseEvent::kMouseMove, c.to, c.state);
        mouse(QV_MouseEvent::kLButtonUp, c.to, c.state);
        const bool cut = !same(c.expected, kD);
        EXPECT_EQ(text(bg().destRect()), text(c.expected));
        EXPECT_EQ(commands(), cut ? 1u : 0u);
        EXPECT_EQ(slide->modified(), cut);
        // Crop mode ends either way: the next press moves the picture.
        EXPECT_EQ(editor.state(), SlideBackgroundEditor::kIdle);
    }
}

TEST_F(BackgroundEditorTest, UndoAndRedoBeepWhenEmptyAndTheShiftFitIsNotUndone)
{
    // With nothing to take back or repeat, each call gives the simple beep and leaves the picture
    // and the flag alone.
    editor.undoImage();
    editor.redoImage();
    EXPECT_EQ(takeMessageBeeps(), (std::vector<UINT> { 0xFFFFFFFF, 0xFFFFFFFF }));
    EXPECT_EQ(text(bg().destRect()), text(kD));
    EXPECT_FALSE(slide->modified());

    // The Shift double-click fit keeps no command: undo has nothing to take back.
    mouse(QV_MouseEvent::kLButtonDblClk, { 60, 50 });
    EXPECT_EQ(text(bg().destRect()), text(kD));
    EXPECT_FALSE(slide->modified());
    mouse(QV_MouseEvent::kLButtonDblClk, { 60, 50 }, kInputShift);
    EXPECT_EQ(text(bg().destRect()), "0,0,159,119");
    EXPECT_TRUE(slide->modified());
    editor.undoImage();
    EXPECT_EQ(text(bg().destRect()), "0,0,159,119");
    EXPECT_EQ(takeMessageBeeps().size(), 1u);

    resetPicture();
    drag({ 60, 50 }, { 70, 45 });
    // Cleared after the drag so that the check below shows undo and redo leaving the flag as it
    // was.
    slide->setModified(false);
    editor.undoImage();
    EXPECT_EQ(text(bg().destRect()), text(kD));
    editor.redoImage();
    EXPECT_EQ(text(bg().destRect()), "50,25,129,84");
    EXPECT_FALSE(slide->modified());
    EXPECT_TRUE(takeMessageBeeps().empty());

    // The panel's fit is a command.
    resetPicture();
    editor.fitToCanvas();
    EXPECT_EQ(text(bg().destRect()), "0,0,159,119");
    EXPECT_TRUE(slide->modified());
    editor.undoImage();
    EXPECT_EQ(text(bg().destRect()), text(kD));
}

TEST_F(BackgroundEditorTest, PanelCommandsNeedAPictureAndKeepTheirCommands)
{
    // A zoom step takes the height from 60 to 64 and the next one back to exactly 60.
    editor.zoomIn();
    EXPECT_EQ(rectHeight(bg().destRect()), 64);
    EXPECT_TRUE(slide->modified());
    editor.zoomOut();
    EXPECT_EQ(rectHeight(bg().destRect()), 60);
    // The rotation counts quarter turns and wraps: from 0 one turn gives 3, and the opposite turn
    // leads from 3 to 0.
    editor.rotateQuarter(false);
    EXPECT_EQ(bg().rotation(), 3);
    editor.rotateQuarter(true);
    EXPECT_EQ(bg().rotation(), 0);
    EXPECT_EQ(commands(), 4u);

    showScene(2);
    ASSERT_EQ(slide->background(), nullptr);
    // Through the face the photo panel calls.
    BackgroundEditing& panel = editor;
    // These six share one signature and can run from a list; rotateQuarter takes an argument and
    // is called by itself.
    for (void (BackgroundEditing::*command)() : { &BackgroundEditing::zoomIn, &BackgroundEditing::zoomOut,
             &BackgroundEditing::fitToCanvas, &BackgroundEditing::armCrop, &BackgroundEditing::undoImage,
             &BackgroundEditing::redoImage })
        (panel.*command)();
    panel.rotateQuarter(true);
    EXPECT_FALSE(slide->modified());
    EXPECT_EQ(editor.state(), SlideBackgroundEditor::kIdle);
    // Without a picture undo and redo stay silent, unlike on a picture with an empty history,
    // where they beep.
    EXPECT_TRUE(takeMessageBeeps().empty());
}

TEST_F(BackgroundEditorTest, NudgesAreKeptAcrossASlideChange)
{
    // Six arrows add up to one pixel right and one down, yet each is kept as its own command. The
    // letter key neither moves the picture nor adds a command.
    key(VK_RIGHT);
    key(VK_RIGHT);
    key(VK_DOWN);
    key(VK_UP);
    key(VK_DOWN);
    key(VK_LEFT);
    key('A');
    EXPECT_EQ(text(bg().destRect()), "41,31,120,90");
    EXPECT_TRUE(slide->modified());
    EXPECT_EQ(commands(), 6u);
    // Not while a crop is armed.
    editor.armCrop();
    key(VK_RIGHT);
    EXPECT_EQ(text(bg().destRect()), "41,31,120,90");

    // Going to another scene and back reads the rectangle from the album, so this checks that the
    // nudges were saved and not just held by the live picture.
    showScene(1);
    showScene(0);
    ASSERT_NE(slide->background(), nullptr);
    EXPECT_EQ(text(bg().destRect()), "41,31,120,90");
}

TEST_F(BackgroundEditorTest, MaskAppliedToAllMarksEveryScenesPicture)
{
    // The single-scene pass has to run first: a mask written to the album by the other pass would
    // still be there when the nodes are expected to have none.
    for (bool all : { false, true }) {
        SCOPED_TRACE(all);
        const std::string name = all ? "star" : "heart";
        slide->setModified(false);
        EXPECT_TRUE(editor.setMask(name, all));
        EXPECT_EQ(bg().mask(), name);
        EXPECT_TRUE(slide->modified());
        const ContentDoc& album = slide->album;
        // Covers the two scenes with a picture. Without "all" even the current scene's node stays
        // bare, as its mask is on the live background and the scene has not been saved.
        for (int i = 0; i < 2; ++i) {
            const std::optional<std::u16string> mask = album.sceneImageNode(i).getAttribute(u"mask");
            if (all) {
                EXPECT_EQ(mask, std::optional<std::u16string>(u"star")) << i;
            } else {
                EXPECT_FALSE(mask.has_value()) << i;
            }
        }
    }
}

TEST_F(BackgroundEditorTest, TheBandIsXoredAndTheCursorFollowsTheHandles)
{
    // Painted first so that the sampled pixels hold the slide. The last sample, x = 129, is where
    // the right edge lands after a move by 10.
    paint();
    const COLORREF corner = slide->pixel(40, 30), inside = slide->pixel(41, 31), oldRight = slide->pixel(119, 50),
                   newRight = slide->pixel(129, 50);
    // The press alone draws the band. XOR with 0x00FFFFFF inverts the colour, and a second XOR
    // restores it, which is how the old band goes away. The pixel at 41,31 stays as it was because
    // the outline is one pixel wide.
    mouse(QV_MouseEvent::kLButtonDown, { 60, 50 });
    EXPECT_EQ(slide->pixel(40, 30), corner ^ 0x00FFFFFFu);
    EXPECT_EQ(slide->pixel(119, 50), oldRight ^ 0x00FFFFFFu);
    EXPECT_EQ(slide->pixel(41, 31), inside);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_SIZEALL));
    EXPECT_FALSE(view->updateCursor()); // the drag's cursor stays
    // Moved on by 10: the old band is gone, the new one drawn.
    mouse(QV_MouseEvent::kMouseMove, { 70, 50 });
    EXPECT_EQ(slide->pixel(40, 30), corner);
    EXPECT_EQ(slide->pixel(119, 50), oldRight);
    EXPECT_EQ(slide->pixel(129, 50), newRight ^ 0x00FFFFFFu);
    mouse(QV_MouseEvent::kLButtonUp, { 70, 50 });
    // The release has moved the picture by 10, and the handle positions below are those of kD.
    resetPicture();

    struct Case {
        const char* name;
        POINT at;
        LPCSTR cursor;
    };
    // A handle reaches three pixels out from its point: 37,27 still takes the top-left corner at
    // 40,30, while 36,26 misses it.
    const Case cases[] = {
        { "top centre", { 79, 30 }, IDC_SIZENS },
        { "top right", { 121, 28 }, IDC_SIZENESW },
        { "right middle", { 116, 59 }, IDC_SIZEWE },
        { "bottom right", { 119, 89 }, IDC_SIZENWSE },
        { "bottom centre", { 79, 91 }, IDC_SIZENS },
        { "top left", { 37, 27 }, IDC_SIZENWSE },
        { "just off a square", { 36, 26 }, IDC_ARROW },
        { "inside the picture", { 60, 50 }, IDC_SIZEALL },
        { "outside", { 10, 10 }, IDC_ARROW },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // updateCursor takes no point, so the real pointer is moved, in screen coordinates.
        // Clearing the cursor keeps the previous case's shape from passing for this one's.
        POINT screen = c.at;
        ClientToScreen(slide->window, &screen);
        SetCursorPos(static_cast<int>(screen.x), static_cast<int>(screen.y));
        SetCursor(nullptr);
        EXPECT_TRUE(view->updateCursor());
        EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, c.cursor));
    }
    // The pointer still stands at 10,10 from the last case, where the arrow was shown, so the
    // cross comes from the armed crop.
    editor.armCrop();
    EXPECT_TRUE(view->updateCursor());
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_CROSS));
}

TEST_F(BackgroundEditorTest, APlayingSlideTakesNoMouseButStillNudges)
{
    slide->start();
    // Checked first, as the mouse steps below would prove nothing on a slide that was not locked.
    ASSERT_TRUE(slide->editingLocked());
    drag({ 60, 50 }, { 70, 45 });
    mouse(QV_MouseEvent::kLButtonDblClk, { 60, 50 }, kInputShift);
    EXPECT_EQ(text(bg().destRect()), text(kD));
    EXPECT_EQ(editor.state(), SlideBackgroundEditor::kIdle);
    EXPECT_FALSE(view->updateCursor());
    key(VK_RIGHT);
    EXPECT_EQ(text(bg().destRect()), "41,30,120,89");
    slide->stop();
}
