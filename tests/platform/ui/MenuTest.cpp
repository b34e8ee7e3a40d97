/*
 * Drives the menu functions on a small popup with one submenu and reads the outcome back as a
 * single string. SampleMenu builds that popup for a test and destroys it at the end, and its
 * rows() writes out each item with its flags, so a comparison also shows changes to items the test
 * did not mean to touch. The tests cover lookup by command and by position, replacing and
 * deleting, refused arguments, destroyed handles and menus of another thread. Ownership runs
 * through all of it: a menu destroys the submenus attached to it.
 */
#include "platform/ui/Menu.h"

#include "platform/ui/ScriptedMenuTracker.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// For MF_POPUP the item argument carries the submenu's handle as an integer in place of a command
// id.
UINT_PTR asItem(HMENU menu)
{
    return reinterpret_cast<UINT_PTR>(menu);
}

// A popup as the item menus have it: Cut 1, a separator, a submenu "Order"
// with Front 11 and Back 12, then Properties 2.
struct SampleMenu {
    // Both handles exist before the constructor body runs. Once the submenu is attached there,
    // destroying menu destroys order as well.
    HMENU menu = CreatePopupMenu();
    HMENU order = CreatePopupMenu();

    SampleMenu()
    {
        EXPECT_TRUE(AppendMenuA(menu, MF_STRING, 1, "Cut"));
        EXPECT_TRUE(AppendMenuA(menu, MF_SEPARATOR, 0, nullptr));
        EXPECT_TRUE(AppendMenuA(order, MF_STRING, 11, "Front"));
        // Starts out checked so that tests can see whether a change to something else leaves the
        // mark alone.
        EXPECT_TRUE(AppendMenuA(order, MF_STRING | MF_CHECKED, 12, "Back"));
        EXPECT_TRUE(AppendMenuA(menu, MF_POPUP, asItem(order), "Order"));
        EXPECT_TRUE(AppendMenuA(menu, MF_STRING, 2, "Properties"));
    }
    // Destroys the parent alone, since the submenu goes with it. This also works after a test has
    // deleted or replaced the submenu.
    ~SampleMenu() { DestroyMenu(menu); }

    // (flags, id, text) of every row, submenus included.
    std::string rows() const
    {
        // A row reads as one '>' per level, then flags, id and text, then a space. ">8:12:Back "
        // is a checked command 12 in the submenu; 1 stands for grey, 16 for a popup and 2048 for a
        // separator. Expected strings therefore end with a space.
        std::string out;
        for (const MenuRow& r : menuRows(menu))
            out += std::string(static_cast<std::size_t>(r.depth), '>') + std::to_string(r.flags) + ":"
                + std::to_string(r.id) + ":" + r.text + " ";
        return out;
    }
};

} // namespace

TEST(Menu, AppendedItemsKeepTheirOrderFlagsAndSubmenu)
{
    SampleMenu m;
    EXPECT_EQ(m.rows(), "0:1:Cut 2048:0: 16:0:Order >0:11:Front >8:12:Back 0:2:Properties ");
    // Position 2 holds the popup. A plain command at 0, the position just past the end at 4 and a
    // negative position give null.
    EXPECT_EQ(GetSubMenu(m.menu, 2), m.order);
    EXPECT_EQ(GetSubMenu(m.menu, 0), nullptr);
    EXPECT_EQ(GetSubMenu(m.menu, 4), nullptr);
    EXPECT_EQ(GetSubMenu(m.menu, -1), nullptr);
}

TEST(Menu, GreyingFindsItemsByCommandThroughSubmenusAndByPosition)
{
    SampleMenu m;
    // The steps build on each other, since each expected previous state is what an earlier step
    // left behind. The number 2 is used both ways: as a position it means Order, as a command it
    // means Properties. A missing item gives -1.
    struct Step {
        const char* name;
        UINT item;
        UINT enable;
        BOOL previous;
    } steps[] = {
        { "grey a command of the submenu", 12, MF_BYCOMMAND | MF_GRAYED, MF_ENABLED },
        { "grey it again: it was grey", 12, MF_BYCOMMAND | MF_GRAYED, MF_GRAYED },
        { "disable it", 12, MF_BYCOMMAND | MF_DISABLED, MF_GRAYED },
        { "enable it", 12, MF_BYCOMMAND | MF_ENABLED, MF_DISABLED },
        { "grey the popup by position", 2, MF_BYPOSITION | MF_GRAYED, MF_ENABLED },
        { "grey a top command", 2, MF_BYCOMMAND | MF_GRAYED, MF_ENABLED },
        { "no such command", 99, MF_BYCOMMAND | MF_GRAYED, -1 },
        { "no such position", 4, MF_BYPOSITION | MF_GRAYED, -1 },
    };
    // Afterwards Order reads 17, which is 16 for a popup plus 1 for grey.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(EnableMenuItem(m.menu, s.item, s.enable), s.previous);
    }
    // The check mark of Back stayed; Properties and the popup are grey.
    EXPECT_EQ(m.rows(), "0:1:Cut 2048:0: 17:0:Order >0:11:Front >8:12:Back 1:2:Properties ");
}

TEST(Menu, CheckingReportsThePreviousMark)
{
    SampleMenu m;
    EXPECT_EQ(CheckMenuItem(m.menu, 11, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(CheckMenuItem(m.menu, 12, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(CheckMenuItem(m.menu, 0, MF_BYPOSITION | MF_CHECKED), MF_UNCHECKED);
    // A missing item is reported as all bits set, the unsigned counterpart of the -1 that
    // EnableMenuItem returns.
    EXPECT_EQ(CheckMenuItem(m.menu, 98, MF_BYCOMMAND | MF_CHECKED), 0xFFFFFFFFu);
    // The item was checked above, yet the result tells just the enabled state. Grey is added to
    // the mark, so the row ends with flags 8 + 1 = 9.
    EXPECT_EQ(EnableMenuItem(m.menu, 11, MF_BYCOMMAND | MF_GRAYED), static_cast<BOOL>(MF_ENABLED));
    EXPECT_EQ(m.rows(), "8:1:Cut 2048:0: 16:0:Order >9:11:Front >0:12:Back 0:2:Properties ");
}

TEST(Menu, ModifyReplacesTheItemInPlace)
{
    SampleMenu m;
    // Greyed first so that the rename below has a flag to clear; without it the reset of the flags
    // would not show.
    ASSERT_EQ(EnableMenuItem(m.menu, 11, MF_BYCOMMAND | MF_GRAYED), static_cast<BOOL>(MF_ENABLED));
    // Renamed by command: the flags given replace the old ones, the grey too.
    EXPECT_TRUE(ModifyMenuA(m.menu, 11, MF_BYCOMMAND | MF_STRING, 11, "To front"));
    // By position, with a new command.
    EXPECT_TRUE(ModifyMenuA(m.menu, 0, MF_BYPOSITION | MF_STRING | MF_GRAYED, 5, "Copy"));
    EXPECT_EQ(m.rows(), "1:5:Copy 2048:0: 16:0:Order >0:11:To front >8:12:Back 0:2:Properties ");
    EXPECT_FALSE(ModifyMenuA(m.menu, 1, MF_BYCOMMAND | MF_STRING, 1, "Cut")); // 1 is gone
    // The menu has four items, so position 7 names none and the call adds nothing.
    EXPECT_FALSE(ModifyMenuA(m.menu, 7, MF_BYPOSITION | MF_STRING, 7, "Nothing"));
}

TEST(Menu, ModifyAwayFromAPopupDestroysItsSubmenu)
{
    SampleMenu m;
    // The same submenu again keeps it.
    EXPECT_TRUE(ModifyMenuA(m.menu, 2, MF_BYPOSITION | MF_POPUP, asItem(m.order), "Arrange"));
    EXPECT_TRUE(IsMenu(m.order));
    // Belongs to this test until it is attached below; from then on the menu destroys it.
    HMENU other = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuA(other, MF_STRING, 21, "Left"));
    EXPECT_TRUE(ModifyMenuA(m.menu, 2, MF_BYPOSITION | MF_POPUP, asItem(other), "Align"));
    // Putting another submenu in its place has destroyed the old one, so the old handle is dead.
    EXPECT_FALSE(IsMenu(m.order));
    EXPECT_EQ(m.rows(), "0:1:Cut 2048:0: 16:0:Align >0:21:Left 0:2:Properties ");
    EXPECT_TRUE(ModifyMenuA(m.menu, 2, MF_BYPOSITION | MF_STRING, 3, "Plain"));
    // Turning the popup into a plain command destroys the submenu too, although no new one takes
    // its place.
    EXPECT_FALSE(IsMenu(other));
    EXPECT_EQ(m.rows(), "0:1:Cut 2048:0: 0:3:Plain 0:2:Properties ");
}

TEST(Menu, DeleteRemovesItemsAndTheirSubmenus)
{
    SampleMenu m;
    // Command 12 sits in the submenu and is found from the parent. The second call fails because
    // the item is already gone.
    EXPECT_TRUE(DeleteMenu(m.menu, 12, MF_BYCOMMAND));
    EXPECT_FALSE(DeleteMenu(m.menu, 12, MF_BYCOMMAND));
    EXPECT_TRUE(DeleteMenu(m.menu, 1, MF_BYPOSITION)); // the separator
    EXPECT_EQ(m.rows(), "0:1:Cut 16:0:Order >0:11:Front 0:2:Properties ");
    // The positions closed up when the separator went, so Order has moved from 2 to 1 and the same
    // position now names the popup.
    EXPECT_TRUE(DeleteMenu(m.menu, 1, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(m.order));
    EXPECT_EQ(m.rows(), "0:1:Cut 0:2:Properties ");
    // Two items are left at 0 and 1, so 2 is just past the end.
    EXPECT_FALSE(DeleteMenu(m.menu, 2, MF_BYPOSITION));
}

TEST(Menu, AppendRefusesWhatMakesNoItem)
{
    SampleMenu m;
    // An empty popup without a parent, used below both as a submenu to attach and as a menu to
    // append to.
    HMENU loose = CreatePopupMenu();
    // The cases on submenus keep the menus a tree: a submenu has one parent, which destroys it,
    // and no menu may come to hold itself, directly or through its own submenu.
    struct Case {
        const char* name;
        HMENU menu;
        UINT flags;
        UINT_PTR item;
        const char* text;
    } cases[] = {
        { "popup and separator at once", m.menu, MF_POPUP | MF_SEPARATOR, asItem(loose), "x" },
        { "a flag of no item kind here", m.menu, 0x0004, 7, "x" },
        { "a position flag", m.menu, MF_BYPOSITION, 7, "x" },
        { "a string without text", m.menu, MF_STRING, 7, nullptr },
        { "a popup of no menu", m.menu, MF_POPUP, 12345, "x" },
        { "a submenu another menu holds", loose, MF_POPUP, asItem(m.order), "x" },
        { "a menu into itself", loose, MF_POPUP, asItem(loose), "x" },
        { "a menu into its own submenu", m.order, MF_POPUP, asItem(m.menu), "x" },
        { "into no menu", nullptr, MF_STRING, 7, "x" },
    };
    // Taken before the refused calls, so that one which fails but still changes the menu is
    // caught.
    const std::string before = m.rows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(AppendMenuA(c.menu, c.flags, c.item, c.text));
    }
    EXPECT_EQ(m.rows(), before);
    EXPECT_TRUE(menuItems(loose).empty());
    // Success here shows that the refused calls neither destroyed this menu nor attached it
    // anywhere.
    EXPECT_TRUE(DestroyMenu(loose));
}

TEST(Menu, DestroyedHandlesAreRefusedEverywhere)
{
    HMENU menu = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuA(sub, MF_STRING, 11, "Front"));
    ASSERT_TRUE(AppendMenuA(menu, MF_POPUP, asItem(sub), "Order"));
    ASSERT_TRUE(DestroyMenu(menu));
    // Only the parent was destroyed by hand, and the submenu's handle must be just as dead.
    // Failure looks different from call to call: FALSE, -1, 0xFFFFFFFF, null or an empty list.
    for (HMENU gone : { menu, sub }) {
        EXPECT_FALSE(IsMenu(gone));
        EXPECT_FALSE(DestroyMenu(gone));
        EXPECT_FALSE(AppendMenuA(gone, MF_STRING, 1, "x"));
        EXPECT_FALSE(ModifyMenuA(gone, 0, MF_BYPOSITION, 1, "x"));
        EXPECT_FALSE(DeleteMenu(gone, 0, MF_BYPOSITION));
        EXPECT_EQ(EnableMenuItem(gone, 11, MF_BYCOMMAND | MF_GRAYED), -1);
        EXPECT_EQ(CheckMenuItem(gone, 11, MF_BYCOMMAND), 0xFFFFFFFFu);
        EXPECT_EQ(GetSubMenu(gone, 0), nullptr);
        EXPECT_TRUE(menuItems(gone).empty());
    }
}

TEST(Menu, ASubmenuDestroyedOnItsOwnLeavesItsParentWorking)
{
    SampleMenu m;
    ASSERT_TRUE(DestroyMenu(m.order));
    // With its submenu gone, command 11 can no longer be reached from the parent. The Order item
    // itself stays, as a popup row with nothing below it.
    EXPECT_EQ(EnableMenuItem(m.menu, 11, MF_BYCOMMAND | MF_GRAYED), -1);
    EXPECT_EQ(EnableMenuItem(m.menu, 2, MF_BYCOMMAND | MF_GRAYED), static_cast<BOOL>(MF_ENABLED));
    EXPECT_EQ(m.rows(), "0:1:Cut 2048:0: 16:0:Order 1:2:Properties ");
}

TEST(Menu, MenusBelongToTheThreadThatMadeThem)
{
    SampleMenu m;
    HMENU theirs = nullptr;
    // Starts as true so that the test cannot pass unless the thread ran and was refused.
    bool oursSeenThere = true;
    std::thread other([&] {
        // The attempt to grey Cut is made just when IsMenu has said no. The last check of the test
        // then shows that it changed nothing.
        oursSeenThere = IsMenu(m.menu) != FALSE || EnableMenuItem(m.menu, 1, MF_BYCOMMAND | MF_GRAYED) != -1;
        theirs = CreatePopupMenu();
        AppendMenuA(theirs, MF_STRING, 1, "Left to the thread's end");
    });
    // The join comes before the plain variables are read, and it is also what ends the other
    // thread and its menu.
    other.join();
    EXPECT_FALSE(oursSeenThere);
    ASSERT_TRUE(theirs);
    EXPECT_NE(theirs, m.menu);
    EXPECT_FALSE(IsMenu(theirs));
    EXPECT_EQ(m.rows(), "0:1:Cut 2048:0: 16:0:Order >0:11:Front >8:12:Back 0:2:Properties ");
}
