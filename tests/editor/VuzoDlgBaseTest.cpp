/*
 * Runs a small dialog modally on the platform's window layer and checks its pixels, positions,
 * keys, focus and lifetime. A test fills in callbacks of TestDialog and calls doModal, which
 * blocks; WM_INITDIALOG builds the frame and the controls and posts a message, and that message
 * runs the test's look from inside the modal loop. look therefore has to end the dialog, post a
 * key that does, or destroy the owner, or doModal keeps running. Screen comes first in the dialog
 * tests, because it registers the standard window classes their controls are made from. The last
 * two tests check a bitmap button's states and the tool pictures' pixels.
 */
#include "editor/VuzoDlgBase.h"

#include "editor/BitmapButton.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/GdiPaint.h"
#include "platform/ui/ButtonControl.h"
#include "platform/ui/DialogNavigation.h"
#include "platform/ui/StandardControls.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowPaint.h"
#include "platform/ui/WindowPlacement.h"
#include "tests/platform/ui/WindowLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Posted from WM_INITDIALOG and taken up by the modal loop, so the checks start after the set-up
// is complete.
constexpr UINT kLook = WM_USER + 1;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBand = RGB(235, 235, 235);

// A dialog as the editor's are made: sized, framed, its own controls made,
// OK reading its fields and both ids ending it. look(dialog) runs once the
// dialog shows.
class TestDialog : public QV_VuzoDlgBase<TestDialog> {
public:
    // The size is just kept here, since there is no window to apply it to before WM_INITDIALOG.
    TestDialog(const char* title, int buttonSet, SIZE client)
        : QV_VuzoDlgBase(nullptr, title, buttonSet)
        , m_client(client)
    {
    }

    // Called inside WM_INITDIALOG after initFrame, so its controls exist before the dialog shows.
    // It may be left empty.
    std::function<void(TestDialog&)> makeControls;
    std::function<void(TestDialog&)> look;
    // Set on IDOK alone, so a test can tell OK from the endings that must not read the fields:
    // Cancel and a destroyed owner.
    bool fieldsRead = false;
    bool buttonsDestroyed = false;

    // Returns true for a message dealt with here and false for the rest. result is written for
    // WM_INITDIALOG alone; the other cases leave it as the caller passed it.
    bool handleMessage(UINT message, WPARAM wParam, LPARAM, INT_PTR& result)
    {
        switch (message) {
        case WM_INITDIALOG:
            // The size is set before the frame is made, since the buttons' places follow from the
            // client area: in a height of 260 they start at 222, 38 above the bottom.
            setClientSize(m_client.cx, m_client.cy);
            initFrame();
            if (makeControls)
                makeControls(*this);
            // Posted, not sent: a sent message would run look right here, before WM_INITDIALOG has
            // returned and the dialog is shown.
            PostMessageA(window(), kLook, 0, 0);
            result = 0;
            return true;
        case kLook:
            // The dialog and then its children are painted at once, so that look can read finished
            // pixels. Without this their WM_PAINT could still be waiting when look runs.
            UpdateWindow(window());
            for (HWND child : childrenInMadeOrder(window()))
                UpdateWindow(child);
            if (look)
                look(*this);
            return true;
        case WM_PAINT: {
            // BeginPaint also marks the window as painted; without it WM_PAINT would keep coming
            // back.
            PAINTSTRUCT ps {};
            HDC dc = BeginPaint(window(), &ps);
            paintFrame(dc);
            EndPaint(window(), &ps);
            return true;
        }
        case WM_COMMAND:
            // Enter and Escape arrive here as IDOK and IDCANCEL too. The id handed to EndDialog is
            // what doModal returns.
            if (LOWORD(wParam) == IDOK)
                fieldsRead = true;
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
                EndDialog(window(), LOWORD(wParam));
            return true;
        case WM_DESTROY:
            // WM_DESTROY comes both when the dialog is ended and when its owner's destruction
            // takes it along, so the buttons are given up on either path.
            destroyButtons();
            buttonsDestroyed = true;
            return true;
        default:
            return false;
        }
    }

    // r is in the dialog's client coordinates with right and bottom exclusive: { 118, 65, 225, 81
    // } makes a control of 107 x 16. The order of the calls matters, since Tab follows the order
    // in which the controls were made.
    HWND makeChild(const char* className, DWORD style, RECT r, int id = 0)
    {
        // For a child window the menu argument carries the control's id, by which GetDlgItem finds
        // it later.
        HWND child = CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
            r.bottom - r.top, window(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font()), TRUE);
        return child;
    }

private:
    SIZE m_client;
};

// Fixes the screen at 1024 x 768 for the length of a test. Its log makes the plain windows that
// serve as owners, parents and bystanders.
struct Screen {
    WindowLog log;
    Screen()
    {
        EXPECT_TRUE(registerStandardControls());
        setScreenSize(1024, 768);
    }
    ~Screen() { setScreenSize(1024, 768); }
};

// GetWindowRect answers in screen coordinates. Mapping from the null window takes the RECT as two
// points and moves both into parent's client area.
RECT rectIn(HWND parent, HWND child)
{
    RECT r {};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

bool sameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

TEST(VuzoDlgBase, EachDialogsClientSizeIsExactAndItsButtonsStandCentredUnderThePanel)
{
    Screen screen;
    struct Case {
        const char* name;
        SIZE client;
        int buttonSet;
        RECT ok; // empty: none
        RECT cancel;
    };
    // Both buttons are 37 x 20 with a gap of 10, so the pair is 84 wide: at a width of 360 it
    // starts at (360 - 84) / 2 = 138, and Cancel at 138 + 37 + 10 = 185. OK alone starts at 360 /
    // 2 - 37 / 2 = 180 - 18 = 162 in whole numbers, and a width of 361 gives the same 162.
    const Case cases[] = {
        { "slide", { 360, 260 }, 1, { 138, 222, 175, 242 }, { 185, 222, 222, 242 } },
        { "text box", { 360, 472 }, 1, { 138, 434, 175, 454 }, { 185, 434, 222, 454 } },
        { "effect", { 450, 322 }, 1, { 183, 284, 220, 304 }, { 230, 284, 267, 304 } },
        { "background music", { 392, 488 }, 1, { 154, 450, 191, 470 }, { 201, 450, 238, 470 } },
        { "clip-art", { 360, 396 }, 1, { 138, 358, 175, 378 }, { 185, 358, 222, 378 } },
        { "OK only", { 360, 260 }, 0, { 162, 222, 199, 242 }, {} },
        { "OK only, odd width", { 361, 260 }, 0, { 162, 222, 199, 242 }, {} },
        { "no buttons", { 360, 260 }, 7, {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDialog dialog("", c.buttonSet, c.client);
        dialog.look = [&](TestDialog& d) {
            RECT client {};
            GetClientRect(d.window(), &client);
            EXPECT_EQ(client.right, c.client.cx);
            EXPECT_EQ(client.bottom, c.client.cy);
            HWND ok = GetDlgItem(d.window(), IDOK), cancel = GetDlgItem(d.window(), IDCANCEL);
            // An empty RECT has a right of 0 and a real place a positive one, so right also tells
            // whether the button should exist.
            EXPECT_EQ(ok != nullptr, c.ok.right > 0);
            EXPECT_EQ(cancel != nullptr, c.cancel.right > 0);
            if (ok) {
                EXPECT_TRUE(sameRect(rectIn(d.window(), ok), c.ok));
            }
            if (cancel) {
                EXPECT_TRUE(sameRect(rectIn(d.window(), cancel), c.cancel));
            }
            // Ended directly, because the case without buttons has none to click.
            EndDialog(d.window(), IDCANCEL);
        };
        EXPECT_EQ(dialog.doModal(nullptr, 0), IDCANCEL);
        // doModal has returned, so WM_DESTROY must have come through handleMessage and the dialog
        // must have let go of its window.
        EXPECT_TRUE(dialog.buttonsDestroyed);
        EXPECT_EQ(dialog.window(), nullptr);
    }
}

// The sample points belong to a 360 x 260 dialog. Column 180 runs through the gap between the
// buttons, which reaches from 175 to 185, so it meets the panel and the band but no button.
TEST(VuzoDlgBase, TheFramePaintsThePanelTheBandTheTitleAndTheButtonsPictures)
{
    Screen screen;
    struct Case {
        const char* name;
        const char* title;
    };
    // Any bitmap resource serves as a title; the effect dialog has none.
    for (const Case& c : { Case { "with a title", "B_CANCEL_BTN" }, Case { "without a title", "" } }) {
        SCOPED_TRACE(c.name);
        TestDialog dialog(c.title, VuzoDialogFrame::kOkAndCancel, SIZE { 360, 260 });
        dialog.look = [&](TestDialog& d) {
            HWND w = d.window();
            EXPECT_EQ(windowPixel(w, 180, 100), kWhite) << "the panel";
            EXPECT_EQ(windowPixel(w, 15, 230), kBand) << "the band, at its left";
            EXPECT_EQ(windowPixel(w, 180, 245), kBand) << "the band's rounded bottom";
            // Rows 216 and 214 enclose the band's top edge without tying it to one exact row.
            EXPECT_EQ(windowPixel(w, 180, 216), kBand) << "the band's top";
            EXPECT_EQ(windowPixel(w, 180, 214), kWhite) << "the panel above the band";
            // The points outside the shapes are checked for what they must not be, so the dialog's
            // own background colour stays open.
            EXPECT_NE(windowPixel(w, 5, 5), kWhite) << "outside the panel";
            EXPECT_NE(windowPixel(w, 10, 10), kWhite) << "the panel's rounded corner";
            EXPECT_NE(windowPixel(w, 180, 255), kBand) << "below the band";
            if (*c.title) {
                // The title's top left corner lies at (20, 20), so its pixel (18, 10) shows at
                // (38, 30). The three points take in a corner, the middle and a place near the
                // lower right.
                for (POINT p : { POINT { 0, 0 }, POINT { 18, 10 }, POINT { 36, 19 } }) {
                    EXPECT_EQ(windowPixel(w, 20 + p.x, 20 + p.y), bitmapPixel(c.title, p.x, p.y));
                }
            } else {
                // The same place where the middle sample of a title would show; without one the
                // panel is seen there.
                EXPECT_EQ(windowPixel(w, 38, 30), kWhite);
            }
            for (auto [id, name] : { std::pair { IDOK, "B_OK_BTN" }, std::pair { IDCANCEL, "B_CANCEL_BTN" } }) {
                HWND button = GetDlgItem(w, id);
                // At rest the button shows its picture unshifted, so one point serves for both the
                // button's client area and the bitmap.
                for (POINT p : { POINT { 1, 1 }, POINT { 18, 10 }, POINT { 12, 9 } }) {
                    EXPECT_EQ(windowPixel(button, p.x, p.y), bitmapPixel(name, p.x, p.y));
                }
            }
            EndDialog(w, IDOK);
        };
        EXPECT_EQ(dialog.doModal(nullptr, 0), IDOK);
    }
}

TEST(VuzoDlgBase, ControlFramesAreDrawnJustOutsideTheControl)
{
    Screen screen;
    TestDialog dialog("", VuzoDialogFrame::kOkAndCancel, SIZE { 360, 260 });
    dialog.look = [](TestDialog& d) {
        // Made in look, after the dialog was painted, because the frame is drawn straight onto the
        // dialog and a later paint of the panel would cover it.
        HWND field = d.makeChild("STATIC", 0, RECT { 118, 65, 225, 81 });
        HDC dc = GetDC(d.window());
        d.drawControlFrame(dc, field);
        ReleaseDC(d.window(), dc);
        const COLORREF dark = RGB(151, 138, 129), light = RGB(233, 232, 230);
        struct Pixel {
            int x, y;
            COLORREF c;
        };
        // The field covers columns 118 to 224 and rows 65 to 80, as right and bottom are
        // exclusive. Its frame therefore lies on columns 117 and 225 and rows 64 and 81. The top
        // and left are dark, the right and bottom light, and the corners where they meet, (225,
        // 64) and (117, 81), are light.
        const Pixel pixels[] = {
            { 117, 64, dark }, { 200, 64, dark }, { 117, 70, dark }, { 117, 80, dark },
            { 225, 64, light }, { 225, 70, light }, { 200, 81, light }, { 117, 81, light }, { 225, 81, light },
        };
        for (const Pixel& p : pixels) {
            SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
            EXPECT_EQ(windowPixel(d.window(), p.x, p.y), p.c);
        }
        // One column further out on either side is still panel, so the frame is a single pixel
        // thick.
        EXPECT_EQ(windowPixel(d.window(), 116, 70), kWhite);
        EXPECT_EQ(windowPixel(d.window(), 226, 70), kWhite);
        EndDialog(d.window(), IDCANCEL);
    };
    EXPECT_EQ(dialog.doModal(nullptr, 0), IDCANCEL);
}

// The key goes to an edit inside the dialog, not to the dialog itself, so the test shows that the
// keys work from a focused control.
TEST(VuzoDlgBase, EnterIsOkAndEscapeIsCancel)
{
    Screen screen;
    struct Case {
        const char* name;
        WPARAM key;
        INT_PTR result;
        bool fieldsRead;
    };
    const Case cases[] = {
        { "Enter", VK_RETURN, IDOK, true },
        { "Escape", VK_ESCAPE, IDCANCEL, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDialog dialog("", VuzoDialogFrame::kOkAndCancel, SIZE { 360, 260 });
        dialog.makeControls = [](TestDialog& d) { d.makeChild("EDIT", WS_TABSTOP, RECT { 118, 65, 225, 81 }); };
        dialog.look = [&](TestDialog& d) {
            HWND edit = FindWindowExA(d.window(), nullptr, "EDIT", nullptr);
            SetFocus(edit);
            // Posted so that the modal loop picks it up and can turn the key into a command; a
            // sent message would go straight to the edit and pass the loop by.
            PostMessageA(edit, WM_KEYDOWN, c.key, 1);
        };
        EXPECT_EQ(dialog.doModal(nullptr, 0), c.result);
        EXPECT_EQ(dialog.fieldsRead, c.fieldsRead);
    }
}

// stops holds the controls that Tab must reach, in the order they were made. The check box and the
// static have no WS_TABSTOP, and the disabled edit has one but must still be passed over, so none
// of these is recorded.
TEST(VuzoDlgBase, TabWalksTheTabStopsInTheOrderTheDialogMadeThem)
{
    Screen screen;
    TestDialog dialog("", VuzoDialogFrame::kOkAndCancel, SIZE { 360, 472 });
    std::vector<HWND> stops;
    dialog.makeControls = [&](TestDialog& d) {
        // As the text-box dialog: a check box, edits with tab stops, name
        // statics without, a drop-down list.
        d.makeChild("BUTTON", BS_CHECKBOX, RECT { 24, 60, 224, 74 }, 12344);
        stops.push_back(d.makeChild("EDIT", WS_TABSTOP, RECT { 118, 86, 147, 102 }));
        d.makeChild("STATIC", 0, RECT { 118, 139, 285, 155 });
        stops.push_back(d.makeChild("EDIT", WS_TABSTOP, RECT { 118, 191, 225, 207 }));
        HWND repeat = d.makeChild("EDIT", WS_TABSTOP, RECT { 118, 217, 225, 233 });
        EnableWindow(repeat, FALSE);
        stops.push_back(d.makeChild("COMBOBOX", WS_TABSTOP | 0x0003, RECT { 118, 269, 225, 369 }));
        stops.push_back(d.makeChild("EDIT", WS_TABSTOP, RECT { 118, 386, 170, 402 }));
    };
    std::vector<HWND> forward, backward;
    dialog.look = [&](TestDialog& d) {
        SetFocus(stops[0]);
        for (std::size_t i = 0; i < stops.size(); ++i) {
            // The key is addressed to whichever control has the focus now, as the real loop would
            // do, so each round starts from where the last one ended.
            dispatchLoopMessage(MSG { GetFocus(), WM_KEYDOWN, VK_TAB, 1 });
            forward.push_back(GetFocus());
        }
        EndDialog(d.window(), IDCANCEL);
    };
    ASSERT_EQ(dialog.doModal(nullptr, 0), IDCANCEL);
    // Starting on stops[0], four presses visit the other three and come back round to the first.
    // OK and Cancel do not appear, so they are no tab stops.
    const std::vector<HWND> expected { stops[1], stops[2], stops[3], stops[0] };
    EXPECT_EQ(forward, expected);
}

TEST(VuzoDlgBase, TheDialogsCheckBoxesAndRadioButtonsAreSetAndRead)
{
    Screen screen;
    TestDialog dialog("", VuzoDialogFrame::kOkAndCancel, SIZE { 392, 488 });
    dialog.makeControls = [](TestDialog& d) {
        d.makeChild("BUTTON", BS_CHECKBOX, RECT { 24, 60, 224, 74 }, 12344);
        d.makeChild("BUTTON", BS_AUTOCHECKBOX, RECT { 251, 218, 331, 232 }, 12348);
        // WS_GROUP opens a group that the next radio button joins by being made right after it.
        // The automatic clearing works within that group, so the order of these two lines matters.
        d.makeChild("BUTTON", BS_AUTORADIOBUTTON | WS_GROUP, RECT { 34, 390, 286, 403 }, 1005);
        d.makeChild("BUTTON", BS_AUTORADIOBUTTON, RECT { 34, 409, 286, 422 }, 1006);
    };
    struct Step {
        const char* name;
        int id;
        bool click; // else BM_SETCHECK to checked
        const char* checks; // 12344, 12348, 1005, 1006
    };
    // The steps build on one another, and the string shows the four buttons after each. A click
    // changes the automatic kinds alone, and BM_SETCHECK changes nothing but its own button:
    // setting 1005 while 1006 is checked turns 1101 into 1111.
    const Step steps[] = {
        { "the dialog checks its plain box", 12344, false, "1000" },
        { "a click on the plain box leaves it to the dialog", 12344, true, "1000" },
        { "an automatic box checks itself", 12348, true, "1100" },
        { "sync 1", 1005, true, "1110" },
        { "sync 2 clears sync 1", 1006, true, "1101" },
        { "the dialog sets sync 1 and clears the other itself", 1005, false, "1111" },
    };
    dialog.look = [&](TestDialog& d) {
        HWND w = d.window();
        for (const Step& s : steps) {
            SCOPED_TRACE(s.name);
            HWND button = GetDlgItem(w, s.id);
            if (s.click) {
                // A click needs both halves, the press and the release, inside the button.
                SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, pointLParam(2, 2));
                SendMessageA(button, WM_LBUTTONUP, 0, pointLParam(2, 2));
            } else {
                SendMessageA(button, BM_SETCHECK, BST_CHECKED, 0);
            }
            std::string checks;
            for (int id : { 12344, 12348, 1005, 1006 })
                checks += SendMessageA(GetDlgItem(w, id), BM_GETCHECK, 0, 0) == static_cast<LRESULT>(BST_CHECKED) ? '1' : '0';
            EXPECT_EQ(checks, s.checks);
        }
        EndDialog(w, IDOK);
    };
    EXPECT_EQ(dialog.doModal(nullptr, 0), IDOK);
}

TEST(VuzoDlgBase, ItStandsCentredOverItsOwnerOrTheWorkArea)
{
    Screen screen;
    struct Case {
        const char* name;
        bool owner;
        RECT work;
        POINT expected; // for the 360 x 260 window
    };
    // Over an owner of 600 x 400 the corner is at (600 - 360) / 2 = 120 and (400 - 260) / 2 = 70.
    // In a work area from 100 to 768 it is at (1024 - 360) / 2 = 332 and 100 + (668 - 260) / 2 =
    // 304. In the last case the centred top of 70 lies above the work area, so it is moved down to
    // 200.
    const Case cases[] = {
        { "over its owner", true, { 0, 0, 1024, 768 }, { 120, 70 } },
        { "without an owner, in the work area", false, { 0, 100, 1024, 768 }, { 332, 304 } },
        { "an owner above the work area", true, { 0, 200, 1024, 768 }, { 120, 200 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setWorkArea(c.work);
        HWND owner = c.owner ? screen.log.create(WS_VISIBLE, 0, 0, 600, 400) : nullptr;
        TestDialog dialog("", VuzoDialogFrame::kOkAndCancel, SIZE { 360, 260 });
        dialog.look = [&](TestDialog& d) {
            RECT r {};
            GetWindowRect(d.window(), &r);
            EXPECT_EQ(r.left, c.expected.x);
            EXPECT_EQ(r.top, c.expected.y);
            if (owner) {
                EXPECT_FALSE(IsWindowEnabled(owner));
            }
            EndDialog(d.window(), IDOK);
        };
        EXPECT_EQ(dialog.doModal(owner, 0), IDOK);
        if (owner) {
            // The owner is disabled while the dialog runs and must be usable again once doModal
            // returns.
            EXPECT_TRUE(IsWindowEnabled(owner));
            DestroyWindow(owner);
        }
    }
}

// The bystander is a window with no tie to the dialog. It shows that a run cut short leaves no
// unrelated window disabled.
TEST(VuzoDlgBase, AnOwnerDestroyedWhileItRunsEndsItWithCancelAndLeavesNothingDisabled)
{
    Screen screen;
    HWND bystander = screen.log.create(WS_VISIBLE, 700, 0, 100, 100);
    struct Case {
        const char* name;
        bool childOwner; // the dialog is given a child of the destroyed window
    };
    for (const Case& c : { Case { "a top-level owner", false }, Case { "the top-level of a child owner", true } }) {
        SCOPED_TRACE(c.name);
        HWND top = screen.log.create(WS_VISIBLE, 0, 0, 600, 400);
        // With a child as owner, it is the child's top-level window that gets disabled and whose
        // destruction ends the dialog.
        HWND owner = c.childOwner ? screen.log.create(WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, top) : top;
        TestDialog dialog("B_OK_BTN", VuzoDialogFrame::kOkAndCancel, SIZE { 360, 260 });
        // Destroying the owner takes the dialog's window with it while this callback is still
        // running, so nothing here touches the dialog afterwards.
        dialog.look = [&](TestDialog&) {
            EXPECT_FALSE(IsWindowEnabled(top));
            DestroyWindow(top);
        };
        EXPECT_EQ(dialog.doModal(owner, 0), IDCANCEL);
        EXPECT_FALSE(IsWindow(top));
        EXPECT_TRUE(dialog.buttonsDestroyed);
        EXPECT_FALSE(dialog.fieldsRead);
        EXPECT_EQ(dialog.window(), nullptr);
        EXPECT_TRUE(IsWindowEnabled(bystander));
        // Another dialog runs afterwards as usual.
        TestDialog next("", VuzoDialogFrame::kOkOnly, SIZE { 360, 260 });
        // Enter is posted to the dialog window itself this time, and must work with an OK button
        // alone.
        next.look = [](TestDialog& d) { PostMessageA(d.window(), WM_KEYDOWN, VK_RETURN, 1); };
        EXPECT_EQ(next.doModal(bystander, 0), IDOK);
        EXPECT_TRUE(IsWindowEnabled(bystander));
    }
    DestroyWindow(bystander);
}

TEST(VuzoDlgBase, ABitmapButtonShowsTheFrameOfEachStateFromItsStrip)
{
    Screen screen;
    // The quarters of a two-state button's strip serve as four frames.
    const char* strip = "B_ZOOM_IN";
    // A quarter is 24 wide, so the frames start at 0, 24, 48 and 72 and end at 96, within the
    // strip's two pictures of 49 pixels.
    constexpr int kWidth = 24, kHeight = 20;
    enum Frame { kNormal, kPushed, kHover, kDisabled };
    std::vector<COLORREF> frames[4];
    for (int frame = kNormal; frame <= kDisabled; ++frame)
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                frames[frame].push_back(bitmapPixel(strip, frame * kWidth + x, y));
    // Each frame differs from the others, so a face matches one frame only.
    for (int a = kNormal; a <= kDisabled; ++a)
        for (int b = a + 1; b <= kDisabled; ++b)
            ASSERT_NE(frames[a], frames[b]) << a << " " << b;
    // The number of pixels of the button's face that differ from frame's.
    auto differing = [&](HWND button, int frame) {
        int count = 0;
        // The index y * kWidth + x matches the order in which frames was filled, row by row.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                count += windowPixel(button, x, y) != frames[frame][static_cast<std::size_t>(y * kWidth + x)];
        return count;
    };
    HWND parent = screen.log.create(WS_VISIBLE, 0, 0, 200, 100);
    BitmapButton button;
    ASSERT_TRUE(button.loadImages(strip, kWidth));
    button.setImages(kNormal, kPushed, -1, kDisabled);
    button.setHoverImage(kHover);
    button.setHoverTracking(true);
    // The rectangle gives just the top left corner; the size is taken from the loaded frame, as
    // the 24 x 20 checks below confirm.
    HWND w = button.create(parent, RECT { 10, 10, 0, 0 }, 77);
    ASSERT_NE(w, nullptr);
    struct Step {
        const char* name;
        std::function<void()> act;
        int frame;
    };
    // The steps share one button, so their order counts. The pointer leaves by a move to x = 29,
    // past the width of 24. A move sent while the button is disabled must not be remembered as
    // hovering, which is why enabling it shows the normal frame.
    const Step steps[] = {
        { "at rest", [] {}, kNormal },
        { "the pointer comes over it", [&] { SendMessageA(w, WM_MOUSEMOVE, 0, pointLParam(5, 5)); }, kHover },
        { "pressed", [&] { SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, pointLParam(5, 5)); }, kPushed },
        { "released over it", [&] { SendMessageA(w, WM_LBUTTONUP, 0, pointLParam(5, 5)); }, kHover },
        { "the pointer leaves", [&] { SendMessageA(w, WM_MOUSEMOVE, 0, pointLParam(kWidth + 5, 5)); }, kNormal },
        { "disabled", [&] { EnableWindow(w, FALSE); }, kDisabled },
        { "disabled with the pointer over it", [&] { SendMessageA(w, WM_MOUSEMOVE, 0, pointLParam(5, 5)); },
            kDisabled },
        { "enabled again", [&] { EnableWindow(w, TRUE); }, kNormal },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        // Paints the new state now; otherwise the pixels of the state before could be read.
        UpdateWindow(w);
        RECT r {};
        GetClientRect(w, &r);
        EXPECT_EQ(r.right, kWidth);
        EXPECT_EQ(r.bottom, kHeight);
        EXPECT_EQ(differing(w, s.frame), 0);
    }
    // The button lets go of its window before the parent is destroyed, which would take its
    // children along.
    button.destroy();
    DestroyWindow(parent);
}

// The tool buttons' and the photo panel's pictures hold their icon whole in
// each frame: ink on the face (inside the one-pixel rim), none of it
// against the rim.
TEST(ToolPanelPictures, EachFrameHoldsItsIconWhole)
{
    // width is that of one frame; the bitmap holds two side by side, so the second starts at x =
    // width.
    struct Case {
        const char* name;
        int width;
        int height;
    };
    const Case cases[] = { { "B_PHOTO", 60, 26 }, { "B_IMG_EFFECT", 60, 26 }, { "B_TEXT", 60, 26 },
        { "B_MUSIC", 60, 26 }, { "B_ZOOM_IN", 49, 20 }, { "B_ZOOM_OUT", 49, 20 }, { "B_ZOOM_MAX", 49, 20 },
        { "B_IMG_CUT", 49, 20 }, { "B_ROTATE_RIGHT", 49, 20 }, { "B_ROTATE_LEFT", 49, 20 }, { "B_UNDO", 49, 20 },
        { "B_REDO", 49, 20 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int frame = 0; frame < 2; ++frame) {
            SCOPED_TRACE(frame);
            const int left = frame * c.width;
            // The first pixel inside the rim gives the face colour. What differs from it counts as
            // ink, so the face has to be of one flat colour.
            const COLORREF face = bitmapPixel(c.name, left + 1, 1);
            int ink = 0;
            int againstRim = 0;
            for (int y = 1; y < c.height - 1; ++y)
                for (int x = 1; x < c.width - 1; ++x) {
                    const COLORREF p = bitmapPixel(c.name, left + x, y);
                    if (p == face)
                        continue;
                    ++ink;
                    // Adds one for ink in the outermost ring of the face: for a 60 x 26 frame that
                    // is columns 1 and 58 and rows 1 and 24. Ink there would mean an icon cut off
                    // at the edge.
                    againstRim += x == 1 || y == 1 || x == c.width - 2 || y == c.height - 2;
                }
            EXPECT_GE(ink, 5);
            EXPECT_EQ(againstRim, 0);
        }
    }
}
