/*
 * Checks that menus loaded by number through LoadMenuA match a hand-written table of their items.
 * menuRows() flattens a loaded menu into depth, flags, id and text, and join() builds the expected
 * rows in the same shape, so the two lists can be compared index by index. Further tests compare
 * the ids of the compiled table with the expected ones, fix the byte encoding of a text, try names
 * that must load nothing, and show that two loads of one resource share no state. The expected
 * table is built once and never changed, while a loaded menu belongs to the test that loaded it
 * and is destroyed there.
 */
#include "platform/ui/MenuResource.h"

#include "platform/ui/Menu.h"
#include "platform/ui/ScriptedMenuTracker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

namespace {

// One menu item in flattened form. A popup comes right before its own items, which stand one level
// deeper, so order and depth together describe the whole tree.
struct Row {
    int depth;
    UINT flags;
    UINT id;
    const char* text;
};

// MF_POPUP and MF_STRING. The flags are compared for equality and MF_STRING is 0, so an S row also
// demands that the loaded command is neither grey nor checked.
constexpr UINT P = MF_POPUP;
constexpr UINT S = MF_STRING;

// Separators are compared like other rows, so the id of 0 and the empty text are part of what is
// expected.
const Row kSeparator1 { 1, MF_SEPARATOR, 0, "" };

// The order submenu that the editor's item menus share.
std::vector<Row> orderSubmenu()
{
    // The heading stands at depth 1 and its four commands at depth 2, so this block adds five rows
    // but just one item to the count of top items.
    return {
        { 1, P, 0, "순서(&O)" },
        { 2, S, 32849, "맨 앞으로 가져오기(&T)" },
        { 2, S, 32850, "맨 뒤로 보내기(&K)" },
        { 2, S, 32851, "앞으로 가져오기(&F)" },
        { 2, S, 32852, "뒤로 보내기(&B)" },
    };
}

// Cut, copy and paste, which every editor menu opens with.
std::vector<Row> editCommands()
{
    // Rows are compared in menu order and not by number, which is why 57634 follows 57635 here.
    return {
        { 1, S, 57635, "잘라내기(&X)" },
        { 1, S, 57634, "복사(&C)" },
        { 1, S, 57637, "붙여넣기(&P)" },
    };
}

// Puts the parts one after another below a nameless root popup. Menu 215, for example, passes one
// part of three rows and gets four rows back.
std::vector<Row> join(std::initializer_list<std::vector<Row>> parts)
{
    std::vector<Row> rows { { 0, P, 0, "" } }; // the one popup at the top
    for (const auto& part : parts)
        rows.insert(rows.end(), part.begin(), part.end());
    return rows;
}

// The player's menu, in Korean (4) and in English (5) with the same ids.
std::vector<Row> playerMenu(const std::array<const char*, 16>& t)
{
    // The inner braces make all rows a single part for join(). Separators take no text, so 16
    // texts and 3 separators give 19 rows, or 20 with the root. A list of fewer than 16 texts
    // would still compile and leave null pointers at its end.
    return join({ {
        { 1, S, 32780, t[0] },
        { 1, S, 32779, t[1] },
        { 1, S, 32811, t[2] },
        { 1, S, 32810, t[3] },
        kSeparator1,
        { 1, S, 202, t[4] },
        { 1, S, 203, t[5] },
        kSeparator1,
        { 1, P, 0, t[6] },
        { 2, S, 32781, t[7] },
        { 2, S, 32782, t[8] },
        { 2, S, 32783, t[9] },
        { 1, P, 0, t[10] },
        { 2, S, 32805, t[11] },
        { 2, S, 32803, t[12] },
        { 2, S, 32804, t[13] },
        kSeparator1,
        { 1, S, 32795, t[14] },
        { 1, S, 205, t[15] },
    } });
}

// The rows include the root at depth 0, so their number is one more than the items in the popup
// and its submenus.
struct Resource {
    WORD id;
    std::vector<Row> rows;
};

// Every menu resource with its items as the menus are specified: one popup
// at the top, its items at depth 1, submenu items at depth 2.
const std::vector<Resource>& expectedResources()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for each test that walks it.
    static const std::vector<Resource> table = {
        { 4, playerMenu({ "다음페이지", "이전페이지", "첫번째 페이지", "마지막 페이지", "재생(&P)", "중지(&S)", "품질", "낮음",
                 "보통", "높음", "효과제어", "애니메이션", "영상효과", "전환효과", "파일읽기(Debug)", "Vuzo Player.." }) },
        { 5, playerMenu({ "Next page", "Prev page", "First page", "Last page", "Play(&P)", "Stop(&S)", "Quality", "Low",
                 "Medium", "High", "Effect Control", "Animation", "Visual Effect", "Trans Effect", "Load File(Debug)",
                 "Vuzo Player.." }) },
        { 215, join({ {
                   { 1, S, 57637, "붙여넣기(&P)" },
                   kSeparator1,
                   { 1, S, 32856, "속성(&R)..." },
               } }) },
        { 216, join({ editCommands(),
                   {
                       { 1, S, 32859, "아이템 삭제(&D)" },
                       { 1, S, 32840, "원래 크기로 돌아가기(&O)" },
                       kSeparator1,
                       { 1, S, 32807, "자유 회전(&F)" },
                   },
                   orderSubmenu(),
                   {
                       kSeparator1,
                       { 1, S, 32842, "애니메이션 설정(&A)..." },
                       kSeparator1,
                       { 1, S, 32856, "아이템 속성(&P)..." },
                   } }) },
        { 218, join({ editCommands(),
                   {
                       kSeparator1,
                       { 1, S, 322, "속성(&R)..." },
                   } }) },
        { 219, join({ editCommands(),
                   {
                       { 1, S, 32859, "글상자 삭제(&D)" },
                       kSeparator1,
                       { 1, S, 32807, "자유 회전(&F)" },
                   },
                   orderSubmenu(),
                   {
                       { 1, S, 32861, "기본 도형으로 설정(&E)" },
                       kSeparator1,
                       { 1, S, 32790, "애니메이션 설정(&A)..." },
                       { 1, S, 32821, "문자배경효과 설정(&S)..." },
                       kSeparator1,
                       { 1, S, 32856, "글상자 속성(&R)..." },
                   } }) },
        // The balloon's menu with its ids in hex: 0xE123 is 57635, cut.
        { 220, join({ {
                          { 1, S, 0xE123, "잘라내기(&X)" },
                          { 1, S, 0xE122, "복사(&C)" },
                          { 1, S, 0xE125, "붙여넣기(&P)" },
                          { 1, S, 0x805B, "말풍선 삭제(&D)" },
                          { 1, S, 0x8027, "자유 회전(&F)" },
                      },
                   orderSubmenu(),
                   {
                       { 1, S, 0x805D, "기본 도형으로 설정(&E)" },
                       { 1, S, 0x8016, "애니메이션 설정(&A)..." },
                       { 1, S, 0x8035, "문자배경효과 설정(&S)..." },
                       { 1, S, 0x8058, "말풍선 속성(&R)..." },
                   } }) },
    };
    return table;
}

} // namespace

TEST(MenuResource, EveryResourceLoadsWithItsItemsRowByRow)
{
    for (const Resource& expected : expectedResources()) {
        // Names the menu in a failure message, as the checks below run for several menus in one
        // loop.
        SCOPED_TRACE("menu " + std::to_string(expected.id));
        HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCEA(expected.id));
        // A failed ASSERT leaves the whole test, so the menus after this one then go unchecked.
        ASSERT_TRUE(menu);
        const std::vector<MenuRow> rows = menuRows(menu);
        // The sizes must agree before the loop below indexes both lists with the same i.
        ASSERT_EQ(rows.size(), expected.rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE("row " + std::to_string(i));
            EXPECT_EQ(rows[i].depth, expected.rows[i].depth);
            EXPECT_EQ(rows[i].flags, expected.rows[i].flags);
            EXPECT_EQ(rows[i].id, expected.rows[i].id);
            EXPECT_EQ(rows[i].text, expected.rows[i].text);
        }
        // Callers track the first submenu.
        HMENU popup = GetSubMenu(menu, 0);
        ASSERT_TRUE(popup);
        // menuItems() lists one level and does not descend, so it is compared with the rows at
        // depth 1. For the player's menu that is 13 of the 20 rows.
        const auto topItems = std::count_if(
            expected.rows.begin(), expected.rows.end(), [](const Row& r) { return r.depth == 1; });
        EXPECT_EQ(menuItems(popup).size(), static_cast<std::size_t>(topItems));
        EXPECT_TRUE(DestroyMenu(menu));
        // Destroying the loaded menu takes its submenus along, so a popup handle must not be used
        // after that.
        EXPECT_FALSE(IsMenu(popup));
    }
}

TEST(MenuResource, TheTableHoldsExactlyTheCheckedResources)
{
    // Two sets of ids show a difference in either direction: a menu compiled in without expected
    // rows, or expected rows without a menu.
    std::set<WORD> compiled;
    for (const MenuResource& r : menuResources())
        compiled.insert(r.id);
    std::set<WORD> checked;
    for (const Resource& r : expectedResources())
        checked.insert(r.id);
    EXPECT_EQ(compiled, checked);
    // Checked on the table itself, because the sets above would put ids into order whatever order
    // they came in.
    EXPECT_TRUE(std::is_sorted(menuResources().begin(), menuResources().end(),
        [](const MenuResource& a, const MenuResource& b) { return a.id < b.id; }));
}

TEST(MenuResource, TextsAreCp949Bytes)
{
    HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCEA(4));
    ASSERT_TRUE(menu);
    const std::vector<MenuItem> items = menuItems(GetSubMenu(menu, 0));
    // Four page commands fill positions 0 to 3 and a separator position 4, so Play is item 5 and
    // at least six items are needed.
    ASSERT_GT(items.size(), 5u);
    // The expected rows above are ordinary literals and depend on how the compiler encodes them,
    // while these escapes fix the bytes themselves. The last escape ends at the bracket, which is
    // no hex digit.
    EXPECT_EQ(items[5].text, "\xC0\xE7\xBB\xFD(&P)"); // 재생(&P)
    DestroyMenu(menu);
}

TEST(MenuResource, UnknownNamesLoadNothing)
{
    // 217 falls into a gap between the existing menus 216 and 218. Number 0 makes a null pointer,
    // and the string is a real pointer instead of a number packed into one.
    struct Case {
        const char* name;
        LPCSTR resource;
    } cases[] = {
        { "no such number", MAKEINTRESOURCEA(217) },
        { "number 0", MAKEINTRESOURCEA(0) },
        { "a string name", "IDR_MENU" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoadMenuA(nullptr, c.resource), nullptr);
    }
    EXPECT_EQ(findMenuResource(217), nullptr);
    // Has to be an ASSERT, since the next line reads through the pointer.
    ASSERT_NE(findMenuResource(219), nullptr);
    EXPECT_EQ(findMenuResource(219)->id, 219);
}

TEST(MenuResource, EachLoadIsAMenuOfItsOwn)
{
    HMENU first = LoadMenuA(nullptr, MAKEINTRESOURCEA(218));
    HMENU second = LoadMenuA(nullptr, MAKEINTRESOURCEA(218));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    // The call returns the state before the change. It came from a fresh load, so that is
    // MF_ENABLED.
    EXPECT_EQ(EnableMenuItem(first, 57637, MF_BYCOMMAND | MF_GRAYED), static_cast<BOOL>(MF_ENABLED));
    // Item 2 is paste, 57637, the command just made grey in the first menu. In the second it still
    // has no flag set.
    EXPECT_EQ(menuItems(GetSubMenu(second, 0))[2].flags, MF_STRING);
    DestroyMenu(first);
    EXPECT_TRUE(IsMenu(second));
    DestroyMenu(second);
}
