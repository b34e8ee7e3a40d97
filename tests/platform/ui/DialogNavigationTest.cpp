/*
 * Moves the keyboard focus through dialog controls and asks where it lands: with Tab keys sent
 * through the input routing and the message loop, with direct calls of GetNextDlgTabItem, and with
 * dialogGroupOf for radio button groups. Each test builds one TabDialog and adds controls to it;
 * the order of those calls is the tab order that the expectations count on. Expected places are
 * indexes into the fixture's controls or the window handles themselves.
 */
#include "platform/ui/DialogNavigation.h"

#include "platform/ui/ButtonControl.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/InputRouting.h"
#include "platform/ui/StandardControls.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowPlacement.h"
#include "tests/platform/ui/WindowLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Answers 0 to every message, so the dialog's own handling does all the work and no focus change
// comes from a procedure.
INT_PTR quietProcedure(HWND, UINT, WPARAM, LPARAM) { return 0; }

// A shown modeless dialog of the editor's empty template, with controls
// made in the order given.
struct TabDialog {
    // Outlives the dialog: the destructor's body destroys the dialog before the members go.
    WindowLog log;
    HWND dialog = nullptr;
    std::vector<HWND> controls;

    TabDialog()
    {
        EXPECT_TRUE(registerStandardControls());
        dialog = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(201), nullptr, quietProcedure, 0);
        EXPECT_TRUE(dialog);
        ShowWindow(dialog, SW_SHOW);
    }
    ~TabDialog() { DestroyWindow(dialog); }

    HWND add(const char* className, DWORD style)
    {
        // The index sets both place and id: the third control has index 2, so it stands at y 50
        // with id 102. Rows are 20 pixels apart and 16 high, so controls never overlap.
        const int index = static_cast<int>(controls.size());
        controls.push_back(CreateWindowExA(0, className, "", WS_CHILD | style, 10, 10 + 20 * index, 80, 16, dialog,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(100 + index)), nullptr, nullptr));
        EXPECT_TRUE(controls.back());
        return controls.back();
    }
    // Sends one press or release and then empties the queue, so the focus has settled by the time
    // the caller looks at it.
    void key(WPARAM virtualKey, bool press)
    {
        deliverKeyInput(KeyInput { press, virtualKey, false, false, u"" });
        MSG msg {};
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            dispatchLoopMessage(msg);
    }
    // Gives -1 when no added control has the focus, for instance when the dialog itself has it.
    int focusIndex() const
    {
        for (std::size_t i = 0; i < controls.size(); ++i)
            if (controls[i] == GetFocus())
                return static_cast<int>(i);
        return -1;
    }
};

} // namespace

TEST(DialogNavigation, TabAndShiftTabWalkTheShownEnabledTabStopsInTheOrderTheyWereMade)
{
    TabDialog d;
    d.add("EDIT", WS_VISIBLE | WS_TABSTOP); // 0
    d.add("STATIC", WS_VISIBLE); // 1: no tab stop
    d.add("BUTTON", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX); // 2
    d.add("BUTTON", WS_TABSTOP); // 3: hidden
    d.add("EDIT", WS_VISIBLE | WS_TABSTOP | WS_DISABLED); // 4: disabled
    d.add("EDIT", WS_VISIBLE | WS_TABSTOP); // 5
    d.add("BUTTON", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON); // 6
    // SetFocus returns the window that had the focus before, which is null if there was none, so a
    // null result is accepted when the focus did arrive.
    ASSERT_TRUE(SetFocus(d.controls[0]) || GetFocus() == d.controls[0]);
    ASSERT_EQ(d.focusIndex(), 0);
    struct Step {
        bool shift;
        int focus;
    };
    // Each step starts where the one before ended. Forward from 0 the walk passes over 1, 3 and 4,
    // and from 6 it wraps to 0; backward from 0 it wraps to 6.
    const Step steps[] = { { false, 2 }, { false, 5 }, { false, 6 }, { false, 0 }, { true, 6 }, { true, 5 },
        { true, 2 }, { true, 0 }, { true, 6 } };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.shift ? "Shift+Tab to " : "Tab to ") + std::to_string(s.focus));
        // Shift goes down before Tab and up after it, so that it is held while the Tab is handled.
        if (s.shift)
            d.key(VK_SHIFT, true);
        d.key(VK_TAB, true);
        d.key(VK_TAB, false);
        if (s.shift)
            d.key(VK_SHIFT, false);
        EXPECT_EQ(d.focusIndex(), s.focus);
    }
    // The whole value must be 0, low bit included, after five presses and releases of Shift.
    EXPECT_EQ(GetKeyState(static_cast<int>(VK_SHIFT)), 0);
}

TEST(DialogNavigation, TabFromAWindowInsideAControlAndFromNoFocus)
{
    TabDialog d;
    HWND first = d.add("BUTTON", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON);
    HWND second = d.add("BUTTON", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON);
    // Without a starting control, the search forward gives the first tab stop and the search
    // backward the last.
    EXPECT_EQ(GetNextDlgTabItem(d.dialog, nullptr, FALSE), first);
    EXPECT_EQ(GetNextDlgTabItem(d.dialog, nullptr, TRUE), second);
    EXPECT_EQ(GetNextDlgTabItem(d.dialog, first, TRUE), second);
    EnableWindow(second, FALSE);
    EXPECT_EQ(GetNextDlgTabItem(d.dialog, first, FALSE), first) << "the only tab stop left";
    EnableWindow(first, FALSE);
    // With both buttons disabled the search must end with null and neither return its starting
    // control nor run round forever.
    EXPECT_EQ(GetNextDlgTabItem(d.dialog, first, FALSE), nullptr);
}

TEST(DialogNavigation, GroupsRunFromOneWsGroupToTheNext)
{
    TabDialog d;
    d.add("BUTTON", WS_VISIBLE | BS_AUTORADIOBUTTON); // 0: before any group mark
    d.add("BUTTON", WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON); // 1
    d.add("BUTTON", WS_VISIBLE | BS_AUTORADIOBUTTON); // 2
    d.add("BUTTON", WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON); // 3
    // A group starts at the nearest WS_GROUP control at or before the one asked about and stops
    // before the next mark, so asking for 1 or for 2 gives the same list. Control 0 has no mark
    // before it and still forms a group, cut off by the mark on 1.
    const auto& c = d.controls;
    EXPECT_EQ(dialogGroupOf(d.dialog, c[0]), (std::vector<HWND> { c[0] }));
    EXPECT_EQ(dialogGroupOf(d.dialog, c[2]), (std::vector<HWND> { c[1], c[2] }));
    EXPECT_EQ(dialogGroupOf(d.dialog, c[1]), (std::vector<HWND> { c[1], c[2] }));
    EXPECT_EQ(dialogGroupOf(d.dialog, c[3]), (std::vector<HWND> { c[3] }));
    // The dialog is not one of its own controls, so it belongs to no group.
    EXPECT_TRUE(dialogGroupOf(d.dialog, d.dialog).empty());
}
