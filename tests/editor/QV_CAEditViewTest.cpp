/*
 * Exercises the clip-art edit view and its property dialog on a slide with two small raster items.
 * Keys, mouse events and menu commands go straight to an item's view, and the results are read
 * from the item, the slide, the slide's view and a log of panel requests. The dialog tests build
 * on the same fixture and replace the modal loop, so that a script runs once a dialog is up and
 * has to close it. Items belong to the slide and the fixture holds only raw pointers, which end
 * with the item they point to.
 */
#include "editor/QV_CAEditView.h"

#include "editor/QV_CAPropertyDlg.h"
#include "editor/QV_RCEditView.h"
#include "engine/animation/QV_MotionBlock.h"
#include "engine/animation/RegistryLoader.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/ui/ButtonControl.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ModalLoop.h"
#include "platform/ui/ScriptedMenuTracker.h"
#include "platform/ui/StandardControls.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowPlacement.h"
#include "tests/engine/scene/ClipArtFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The fixture hands this one object to every item's view, so the log mixes the requests of all
// items in call order.
class RecordingPanels : public ClipArtPanels {
public:
    void refresh() override { log.push_back("refresh"); }
    void showPanel(int id) override { log.push_back("panel " + std::to_string(id)); }
    std::vector<std::string> log;
};

// Answers the modal dialog with script once it is up, then runs its messages.
class ScriptedDialogs {
public:
    explicit ScriptedDialogs(std::function<void()> script)
        : m_script(std::move(script))
    {
        // The former loop is kept for the destructor to put back. The replacement captures this,
        // so it must not stay installed after the object is gone.
        m_previous = setModalLoop([this](const std::function<bool()>& done) {
            if (m_script)
                std::exchange(m_script, nullptr)();
            MSG message {};
            // The loop also ends when the queue is empty, even if done() is still false. A script
            // therefore has to end its dialog itself.
            while (!done() && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
                dispatchLoopMessage(message);
            return true;
        });
    }
    ~ScriptedDialogs() { setModalLoop(std::move(m_previous)); }

private:
    std::function<void()> m_script;
    ModalLoop m_previous;
};

class CAEditViewTest : public ClipArtTest {
protected:
    void SetUp() override
    {
        ClipArtTest::SetUp();
        ASSERT_TRUE(registerStandardControls());
        installRegistryLoader();
        // The parts are installed before any item is made, and the panels lambda captures the
        // fixture.
        CAEditViewParts parts;
        parts.panels = [this](QV_ClipArt&) -> ClipArtPanels* { return &panels; };
        QV_CAEditView::install(parts);
        auto owned = std::make_unique<QV_RCEditView>(slide);
        // The slide takes ownership of the view; the raw pointer is kept for reading the mode and
        // the drag.
        slideView = owned.get();
        slide.setView(std::move(owned));
        slideView->setMode(QV_RCEditView::kItemMode);
        // The picture is stored under the id that the items' iid attribute names, before the items
        // are read.
        addMemory("g", solidGif(10, 8, 0xFF0000));
        first = add(4, 3);
        second = add(20, 12);
        // Clears any mark left by adding the items, so a test that finds the slide modified knows
        // its own action did it.
        slide.setModified(false);
    }
    void TearDown() override
    {
        // The installed parts refer to this fixture, so the view maker is cleared before the
        // fixture goes.
        setClipArtViewMaker(nullptr);
        ClipArtTest::TearDown();
    }
    QV_ClipArt* add(int x, int y)
    {
        auto item = readAs<QV_RasterClipArt>("<rasterClipart x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y)
            + "\" width=\"10\" height=\"8\" type=\"remote\" iid=\"g\"><property alpha=\"255\"/></rasterClipart>");
        // Taken before the move, since the unique_ptr is empty afterwards.
        QV_ClipArt* raw = item.get();
        EXPECT_TRUE(slide.addItem(std::move(item)));
        return raw;
    }
    // The cast is not checked: the item must still be alive and have a QV_CAEditView.
    QV_CAEditView& viewOf(QV_ClipArt* item) { return *dynamic_cast<QV_CAEditView*>(item->editView()); }
    void key(QV_ClipArt* item, unsigned code, unsigned modifiers = 0)
    {
        QV_KeyEvent event;
        event.kind = 1;
        event.keyCode = code;
        event.modifiers = modifiers;
        viewOf(item).onKeyDown(event);
    }
    // Maps the item's own point 0, 0 through its transform, which gives its place on the slide
    // even when it is turned.
    static POINT origin(const QV_Component& item)
    {
        int x = 0, y = 0;
        Matrix4::transformPoint(&item.transform(), &x, &y);
        return { x, y };
    }
    // A higher index is nearer the front; -1 means the item is no longer on the slide.
    int indexOf(const QV_Component* item) const
    {
        const auto& items = slide.items();
        for (std::size_t k = 0; k < items.size(); ++k)
            if (items[k].get() == item)
                return static_cast<int>(k);
        return -1;
    }

    RecordingPanels panels;
    QV_RCEditView* slideView = nullptr;
    QV_ClipArt* first = nullptr;
    QV_ClipArt* second = nullptr;
};

TEST_F(CAEditViewTest, KeysMoveAndSizeInItemSpace)
{
    // A quarter turn: the item's own x axis runs down the slide.
    first->rotateBy(90);
    struct Case {
        const char* name;
        unsigned key, modifiers;
        int ownX, ownY, dw, dh;
    };
    const Case cases[] {
        { "left", VK_LEFT, 0, -1, 0, 0, 0 },
        { "up", VK_UP, 0, 0, -1, 0, 0 },
        { "right", VK_RIGHT, 0, 1, 0, 0, 0 },
        { "down", VK_DOWN, 0, 0, 1, 0, 0 },
        { "narrower", VK_LEFT, kInputShift, 0, 0, -1, 0 },
        { "lower", VK_UP, kInputShift, 0, 0, 0, -1 },
        { "wider", VK_RIGHT, kInputShift, 0, 0, 1, 0 },
        { "taller", VK_DOWN, kInputShift, 0, 0, 0, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases build on each other, so the transform and size are read afresh before each
        // key.
        const Matrix4 before = first->transform();
        const int width = first->getWidth(), height = first->getHeight();
        int x = c.ownX, y = c.ownY;
        // The expected place is the key's step in item space sent through the old transform. For
        // Left that is the point -1, 0, which after the quarter turn lies along the slide's y axis
        // and not its x axis.
        Matrix4::transformPoint(&before, &x, &y);
        // Cleared for each case, so that every key has to mark the slide by itself.
        slide.setModified(false);
        key(first, c.key, c.modifiers);
        // The place is compared for plain moves only; with Shift held, the size is checked
        // instead.
        if (c.dw == 0 && c.dh == 0) {
            EXPECT_EQ(origin(*first).x, x);
            EXPECT_EQ(origin(*first).y, y);
        }
        EXPECT_EQ(first->getWidth(), width + c.dw);
        EXPECT_EQ(first->getHeight(), height + c.dh);
        EXPECT_TRUE(slide.modified());
    }
    slide.setSelected(first);
    // Tab moves the selection to the next item and wraps from the last to the first.
    key(first, VK_TAB);
    EXPECT_EQ(slide.selectedItem(), second);
    key(second, VK_TAB);
    EXPECT_EQ(slide.selectedItem(), first);
}

TEST_F(CAEditViewTest, APressStartsAMoveInItemModeOnly)
{
    QV_MouseEvent press;
    press.kind = QV_MouseEvent::kLButtonDown;
    press.x = 7;
    press.y = 5;
    viewOf(first).dispatch(press);
    EXPECT_EQ(slideView->dragKind(), QV_RCEditView::kDragMove);

    slideView->setMode(QV_RCEditView::kBackgroundMode);
    // No release is sent in between, so kDragNone also shows that the move begun above does not
    // survive the change to background mode.
    viewOf(first).dispatch(press);
    EXPECT_EQ(slideView->dragKind(), QV_RCEditView::kDragNone);
}

TEST_F(CAEditViewTest, MenuCommandsRotateReorderResizeAndDelete)
{
    viewOf(first).showContextMenu(false, 0, 0, QV_CAEditView::kFreeRotation);
    EXPECT_EQ(slideView->dragKind(), QV_RCEditView::kDragRotateArmed);

    struct Order {
        UINT command;
        QV_ClipArt* item;
        int index;
    };
    // The order carries over from row to row: first starts at index 0, goes to 1, back to 0, to 1
    // and to 0 again. With two items, one step forward is the same as going to the front.
    for (const Order& o : { Order { QV_CAEditView::kToFront, first, 1 }, Order { QV_CAEditView::kToBack, first, 0 },
             Order { QV_CAEditView::kForward, first, 1 }, Order { QV_CAEditView::kBackward, first, 0 } }) {
        SCOPED_TRACE(o.command);
        viewOf(o.item).onCommand(o.command);
        EXPECT_EQ(indexOf(o.item), o.index);
    }

    // The item grows from 10 by 8 to 15 by 12, and the command must bring back the picture's size.
    first->resizeBy(5, 4);
    viewOf(first).onCommand(QV_CAEditView::kOriginalSize);
    EXPECT_EQ(first->getWidth(), 10);
    EXPECT_EQ(first->getHeight(), 8);

    viewOf(first).onCommand(QV_CAEditView::kAnimation);
    // The whole log is compared, so the commands before this one must not have asked for a panel
    // or a refresh.
    EXPECT_EQ(panels.log, std::vector<std::string> { "panel 131" });

    {
        // The braces limit the No answer to this attempt; the deletion by menu further down has to
        // go through.
        RecordingMessageBox no(IDNO);
        key(first, VK_DELETE);
        ASSERT_EQ(no.calls().size(), 1u);
        EXPECT_EQ(no.calls()[0].caption + ": " + no.calls()[0].text, "확인: 아이템을 삭제하시겠습니까?");
        EXPECT_EQ(no.calls()[0].style, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
        EXPECT_EQ(slide.items().size(), 2u);
    }
    slide.setSelected(first);
    // Yes: the item goes, with its view.
    ScriptedMenuTracker menu({ QV_CAEditView::kDeleteItem });
    QV_MouseEvent up;
    up.kind = QV_MouseEvent::kRButtonUp;
    // This destroys the item while its own view is handling the event. From here first dangles, so
    // the checks use only the slide and second.
    viewOf(first).dispatch(up);
    ASSERT_EQ(menu.calls().size(), 1u);
    EXPECT_EQ(menu.calls()[0].rows.size(), 16u);
    // With TPM_RETURNCMD the menu call itself returns the chosen id, which is how the scripted
    // choice reaches the view.
    EXPECT_EQ(menu.calls()[0].flags, static_cast<UINT>(TPM_RETURNCMD | TPM_NONOTIFY));
    ASSERT_EQ(slide.items().size(), 1u);
    EXPECT_EQ(slide.items()[0].get(), second);
    EXPECT_EQ(slide.selectedItem(), nullptr);
}

// Picks the next name, or cancels when there is none.
class ScriptedChooser : public MotionEffectChooser {
public:
    // The incoming name is recorded before anything else, so offered also lists the refused
    // choices. On a refusal name is left as it was; a name in next serves one choice and is then
    // used up.
    bool choose(HWND, std::string& name) override
    {
        offered.push_back(name);
        if (next.empty())
            return false;
        name = std::exchange(next, std::string());
        return true;
    }
    std::string next;
    std::vector<std::string> offered;
};

// Tests of the dialog alone use run, which gives the script the dialog object. Where the view
// opens the dialog itself, the script has to find it through GetActiveWindow.
class CAPropertyDlgTest : public CAEditViewTest {
protected:
    // The dialog over first, with script run once it shows; its result.
    INT_PTR run(const std::function<void(QV_CAPropertyDlg&)>& script, MotionEffectChooser* chooser = nullptr)
    {
        QV_CAPropertyDlg dialog(*first, chooser);
        // Declared after dialog and so destroyed first: the former loop is back before the dialog
        // the script refers to is gone.
        ScriptedDialogs scripted([&] { script(dialog); });
        return dialog.doModal(nullptr, 0);
    }
    static std::string textOf(HWND window)
    {
        char buffer[64] {};
        GetWindowTextA(window, buffer, sizeof buffer);
        return buffer;
    }
    // Sends the notification a clicked button would send to its dialog. It takes a control id such
    // as kAttachBox, whereas field() takes a Field such as kAttach.
    static void click(QV_CAPropertyDlg& d, int id)
    {
        SendMessageA(d.window(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    }
    // Requires the item to have a QV_MotionBlock, as the cast result is used unchecked.
    AnimVectorContext& context() { return dynamic_cast<QV_MotionBlock*>(first->motionBlock())->context; }
};

TEST_F(CAPropertyDlgTest, FillsTheFieldsAndOKWritesThemBack)
{
    context().startTime = 1.26f;
    context().duration = 2.0f;
    // A repeat count of 0 means endless, which is why the endless box is expected to be checked
    // below.
    context().repeatCount = 0;
    context().repeatInterval = 0.5f;
    first->setAlpha(128);
    first->setFixToImage(true);
    const INT_PTR result = run([&](QV_CAPropertyDlg& d) {
        using F = QV_CAPropertyDlg;
        EXPECT_EQ(textOf(d.field(F::kStart)), "1.3");
        EXPECT_EQ(textOf(d.field(F::kDuration)), "2.0");
        EXPECT_EQ(textOf(d.field(F::kInterval)), "0.5");
        // Alpha 128 leaves 127 of 255, which is 49.8 per cent and is cut to 49.
        EXPECT_EQ(textOf(d.field(F::kTransparency)), "49");
        EXPECT_EQ(SendMessageA(d.field(F::kAttach), BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED));
        EXPECT_EQ(SendMessageA(d.field(F::kEndless), BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED));
        for (F::Field f : { F::kStart, F::kDuration, F::kRepeat, F::kEndless, F::kInterval }) {
            EXPECT_FALSE(IsWindowEnabled(d.field(f))) << f;
        }
        click(d, F::kAttachBox);
        EXPECT_TRUE(IsWindowEnabled(d.field(F::kStart)));
        // Clearing the attach box frees the time fields, but the repeat count stays disabled while
        // endless is still checked.
        EXPECT_FALSE(IsWindowEnabled(d.field(F::kRepeat)));
        click(d, F::kEndlessBox);
        EXPECT_TRUE(IsWindowEnabled(d.field(F::kRepeat)));
        EXPECT_EQ(textOf(d.field(F::kRepeat)), "1");
        // The leading number is read and the text after it ignored, so this gives 4.5, while the x
        // below has no number and gives 0.
        SetWindowTextA(d.field(F::kStart), "4.5 초");
        SetWindowTextA(d.field(F::kDuration), "x");
        SetWindowTextA(d.field(F::kRepeat), "3");
        SetWindowTextA(d.field(F::kTransparency), "0");
        click(d, IDOK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(first->fixToImage());
    EXPECT_FLOAT_EQ(context().startTime, 4.5f);
    EXPECT_FLOAT_EQ(context().duration, 0.0f);
    EXPECT_EQ(context().repeatCount, 3);
    // The interval was not edited, so it has to survive the trip through its text.
    EXPECT_FLOAT_EQ(context().repeatInterval, 0.5f);
    EXPECT_EQ(first->alpha(), 255);
}

TEST_F(CAPropertyDlgTest, TheLabelStripHoldsTheLastLabelWhole)
{
    HBITMAP labels = LoadBitmapA(nullptr, "B_CLIPART_ITEM");
    ASSERT_TRUE(labels);
    BITMAP info {};
    ASSERT_TRUE(GetObjectA(labels, sizeof info, &info));
    // The bitmap can be deleted here because info holds its own copy of the measurements.
    DeleteObject(labels);
    // The last label is cut from x 402, 31 wide.
    EXPECT_GE(info.bmWidth, 402 + 31);
    EXPECT_EQ(info.bmHeight, 13);
    for (const char* name : { "B_CLIPART_TITLE", "B_CHANGE_BTN" }) {
        HBITMAP bitmap = LoadBitmapA(nullptr, name);
        EXPECT_TRUE(bitmap) << name;
        DeleteObject(bitmap);
    }
}

TEST_F(CAPropertyDlgTest, TransparencyIsHeldToAPercentage)
{
    struct Case {
        const char* typed;
        int alpha;
    };
    // Values outside 0 to 100 are held to the nearer end: 101 counts as 100 and gives alpha 0, -10
    // counts as 0 and gives 255. For 50 the alpha is 127.5, cut to 127.
    for (const Case& c : { Case { "0", 255 }, Case { "100", 0 }, Case { "101", 0 }, Case { "-10", 255 }, Case { "50", 127 } }) {
        SCOPED_TRACE(c.typed);
        // 9 is none of the expected results, so a dialog that wrote nothing back would fail in
        // every case.
        first->setAlpha(9);
        run([&](QV_CAPropertyDlg& d) {
            SetWindowTextA(d.field(QV_CAPropertyDlg::kTransparency), c.typed);
            click(d, IDOK);
        });
        EXPECT_EQ(first->alpha(), c.alpha);
    }
}

TEST_F(CAPropertyDlgTest, TheChangeButtonSetsTheChosenMotion)
{
    ScriptedChooser chooser;
    first->setMotion("spin");
    run(
        [&](QV_CAPropertyDlg& d) {
            // The chooser has no next name yet, so this click is a refusal and the motion must
            // stay.
            click(d, QV_CAPropertyDlg::kChangeButton);
            EXPECT_EQ(first->getMotion(), "spin");
            chooser.next = "bounce";
            SetWindowTextA(d.field(QV_CAPropertyDlg::kStart), "7");
            click(d, QV_CAPropertyDlg::kChangeButton);
            EXPECT_EQ(first->getMotion(), "bounce");
            // The fields are refilled from the item.
            EXPECT_EQ(textOf(d.field(QV_CAPropertyDlg::kStart)), "0.0");
            click(d, IDCANCEL);
        },
        &chooser);
    EXPECT_EQ(chooser.offered, (std::vector<std::string> { "spin", "spin" }));
    // The change button writes to the item at once, so Cancel does not bring the old motion back.
    EXPECT_EQ(first->getMotion(), "bounce");
}

TEST_F(CAPropertyDlgTest, CancelFromTheViewLeavesTheSlideUnmarked)
{
    first->setAlpha(128);
    {
        ScriptedDialogs scripted([] {
            HWND dialog = GetActiveWindow();
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        });
        // The view creates the dialog itself, and the call returns once the script has cancelled
        // it.
        viewOf(first).onCommand(QV_CAEditView::kProperties);
    }
    EXPECT_EQ(first->alpha(), 128);
    EXPECT_FALSE(slide.modified());

    {
        ScriptedDialogs scripted([] { SendMessageA(GetActiveWindow(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); });
        QV_MouseEvent twice;
        twice.kind = QV_MouseEvent::kLButtonDblClk;
        // A double click opens the same kind of dialog; here OK is pressed with no field touched.
        viewOf(first).dispatch(twice);
    }
    // 49 per cent gives back 130, not 128: the two conversions truncate.
    EXPECT_EQ(first->alpha(), 130);
    EXPECT_TRUE(slide.modified());
}

} // namespace
