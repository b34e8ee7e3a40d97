/*
 * Tests TrackPopupMenuEx with a scripted tracker in the user's place. A ScriptedMenuTracker is
 * installed while it lives, hands out the choices of its script in order and records each call
 * with the menu's rows at that moment. stoppedPlayerMenu() supplies a menu with grey, checked,
 * renamed and deleted items, so a scripted choice can be one the menu does not offer. With
 * TPM_RETURNCMD the choice is the call's result; without it the choice is posted to the owner as
 * WM_COMMAND.
 */
#include "platform/ui/PopupMenuTracker.h"

#include "platform/ui/ScriptedMenuTracker.h"
#include "tests/platform/ui/WindowLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The address of a static gives a handle that is not null and stays the same, but no window stands
// behind it. It serves just where nothing has to be posted to the owner.
HWND fakeOwner()
{
    static int owner;
    return reinterpret_cast<HWND>(&owner);
}

constexpr UINT kReturnCommand = TPM_RETURNCMD | TPM_NONOTIFY;

// The player's menu prepared as while stopped: the debug item deleted,
// Play keeps its text, Stop and the page items grey, quality 30 checked.
HMENU stoppedPlayerMenu()
{
    // The whole menu is returned and the caller destroys it. Callers track its first submenu,
    // which dies with it.
    HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCEA(4));
    HMENU popup = GetSubMenu(menu, 0);
    EXPECT_TRUE(DeleteMenu(popup, 32795, MF_BYCOMMAND));
    EXPECT_TRUE(ModifyMenuA(popup, 202, MF_BYCOMMAND | MF_STRING, 202, "재생"));
    EXPECT_EQ(EnableMenuItem(popup, 203, MF_BYCOMMAND | MF_GRAYED), static_cast<BOOL>(MF_ENABLED));
    for (UINT page : { 32779u, 32780u, 32811u, 32810u })
        EXPECT_EQ(EnableMenuItem(popup, page, MF_BYCOMMAND | MF_GRAYED), static_cast<BOOL>(MF_ENABLED));
    EXPECT_EQ(CheckMenuItem(popup, 32783, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(CheckMenuItem(popup, 32784, MF_BYCOMMAND | MF_CHECKED), 0xFFFFFFFFu); // not in this menu
    return menu;
}

// Finds the first row with this id, or null. The pointer leads into the given vector and is valid
// as long as that is unchanged. Popups and separators share id 0, so look for commands.
const MenuRow* rowOf(const std::vector<MenuRow>& rows, UINT id)
{
    for (const MenuRow& r : rows)
        if (r.id == id)
            return &r;
    return nullptr;
}

} // namespace

TEST(PopupMenuTracker, ScriptedChoicesComeBackOnlyWhenTheMenuOffersThem)
{
    HMENU menu = stoppedPlayerMenu();
    HMENU popup = GetSubMenu(menu, 0);
    ASSERT_TRUE(popup);
    // Grey popups hide what they hold.
    ASSERT_EQ(EnableMenuItem(popup, 9, MF_BYPOSITION | MF_GRAYED), static_cast<BOOL>(MF_ENABLED));
    struct Case {
        const char* name;
        UINT script;
        UINT returned;
    } cases[] = {
        { "an enabled command", 202, 202 },
        { "an enabled command in a submenu", 32781, 32781 },
        { "a grey command", 203, 0 },
        { "a command in a grey submenu", 32803, 0 },
        { "a deleted command", 32795, 0 },
        { "a command of no item", 32784, 0 },
        { "dismissed", 0, 0 },
    };
    ScriptedMenuTracker tracker;
    // The whole script is queued up front and used up one choice per call, so the loop below must
    // go through the cases in the same order. A 0 scripts a dismissal.
    for (const Case& c : cases)
        tracker.choose(c.script);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TrackPopupMenuEx(popup, kReturnCommand, 10, 20, fakeOwner(), nullptr),
            static_cast<BOOL>(c.returned));
    }
    // Past the end of the script the user dismisses the menu.
    EXPECT_EQ(TrackPopupMenuEx(popup, kReturnCommand, 10, 20, fakeOwner(), nullptr), 0);
    // Calls whose choice was refused are recorded too, as is the one past the end: 7 cases and 1
    // make 8.
    EXPECT_EQ(tracker.calls().size(), std::size(cases) + 1);
    DestroyMenu(menu);
}

TEST(PopupMenuTracker, EachCallIsRecordedWithTheMenuAsItStood)
{
    HMENU menu = stoppedPlayerMenu();
    HMENU popup = GetSubMenu(menu, 0);
    ScriptedMenuTracker tracker({ 202 });
    EXPECT_EQ(TrackPopupMenuEx(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON, 300, 200, fakeOwner(), nullptr), 202);
    DestroyMenu(menu); // the record outlives the menu
    ASSERT_EQ(tracker.calls().size(), 1u);
    const ScriptedMenuTracker::Call& call = tracker.calls()[0];
    EXPECT_EQ(call.flags, TPM_RETURNCMD | TPM_RIGHTBUTTON);
    EXPECT_EQ(call.x, 300);
    EXPECT_EQ(call.y, 200);
    EXPECT_EQ(call.owner, fakeOwner());
    EXPECT_EQ(call.chosen, 202u);
    EXPECT_EQ(call.rows.size(), 18u); // 19 items of the popup and its submenus, less the debug one
    // Checked before the pointer is used in the lines below.
    ASSERT_TRUE(rowOf(call.rows, 202));
    EXPECT_EQ(rowOf(call.rows, 202)->text, "재생");
    EXPECT_EQ(rowOf(call.rows, 202)->flags, MF_STRING);
    EXPECT_EQ(rowOf(call.rows, 203)->flags, MF_GRAYED);
    EXPECT_EQ(rowOf(call.rows, 32811)->flags, MF_GRAYED);
    EXPECT_EQ(rowOf(call.rows, 32783)->flags, MF_CHECKED);
    // The tracked popup has no row of its own here, so its items are at depth 0 and those of a
    // submenu at 1. Loaded as a whole, the same command stands at depth 2.
    EXPECT_EQ(rowOf(call.rows, 32783)->depth, 1);
    EXPECT_EQ(rowOf(call.rows, 32795), nullptr);
}

TEST(PopupMenuTracker, WithoutATrackerOrOnAMenuThatIsGoneNothingIsChosen)
{
    HMENU menu = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuA(menu, MF_STRING, 7, "Seven"));
    // No tracker installed: the menu is dismissed.
    EXPECT_EQ(TrackPopupMenuEx(menu, kReturnCommand, 0, 0, fakeOwner(), nullptr), 0);
    {
        ScriptedMenuTracker tracker({ 7 });
        // A choice to post needs a window to post it to: the tracker is not asked.
        EXPECT_EQ(TrackPopupMenuEx(menu, TPM_NONOTIFY, 0, 0, fakeOwner(), nullptr), 0);
        EXPECT_TRUE(tracker.calls().empty());
        HMENU gone = CreatePopupMenu();
        DestroyMenu(gone);
        EXPECT_EQ(TrackPopupMenuEx(gone, kReturnCommand, 0, 0, fakeOwner(), nullptr), 0);
        EXPECT_TRUE(tracker.calls().empty());
        // Still gets the one scripted choice, which shows that the two refused calls above did not
        // use it up.
        EXPECT_EQ(TrackPopupMenuEx(menu, kReturnCommand, 0, 0, fakeOwner(), nullptr), 7);
    }
    // The tracker's end restores what was there before it.
    EXPECT_EQ(TrackPopupMenuEx(menu, kReturnCommand, 0, 0, fakeOwner(), nullptr), 0);
    DestroyMenu(menu);
}

TEST(PopupMenuTracker, WithoutReturningTheCommandItIsPostedToTheOwner)
{
    WindowLog log;
    // A real window this time, because the choice arrives through its message queue.
    HWND owner = log.create(WS_VISIBLE, 0, 0, 100, 100);
    HMENU menu = stoppedPlayerMenu();
    HMENU popup = GetSubMenu(menu, 0);
    struct Case {
        const char* name;
        UINT script;
        // Empty where the menu does not offer the choice, so that case expects no WM_COMMAND at
        // all.
        std::vector<WPARAM> posted;
    } cases[] = {
        { "a command", 202, { 202 } },
        { "a command in a submenu", 32782, { 32782 } },
        { "a grey command", 203, {} },
        { "dismissed", 0, {} },
    };
    ScriptedMenuTracker tracker;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tracker.choose(c.script);
        log.messages.clear();
        // Without TPM_RETURNCMD the result is TRUE in every case, even for a grey command or a
        // dismissal, so it does not tell whether something was chosen.
        EXPECT_EQ(TrackPopupMenuEx(popup, TPM_RIGHTBUTTON, 10, 20, owner, nullptr), TRUE);
        // Nothing reaches the owner until its queue is pumped.
        EXPECT_TRUE(log.only({ WM_COMMAND }).empty());
        log.pump();
        const auto commands = log.only({ WM_COMMAND });
        // The sizes must match before the loop indexes both lists. For an empty list the loop does
        // not run, and this is the whole check.
        ASSERT_EQ(commands.size(), c.posted.size());
        for (std::size_t i = 0; i < commands.size(); ++i) {
            EXPECT_EQ(commands[i].window, owner);
            EXPECT_EQ(commands[i].wParam, c.posted[i]);
            EXPECT_EQ(commands[i].lParam, 0);
        }
    }
    // The tracker was asked in each case, so the missing messages come from the choice and not
    // from a refused call.
    EXPECT_EQ(tracker.calls().size(), std::size(cases));
    DestroyMenu(menu);
    DestroyWindow(owner);
}
