/*
 * Drives the "SysTreeView32" control through window messages and checks what it answers, what it
 * notifies and what it paints. TreeParent owns a top-level window with the tree as its child and
 * turns the notifications into strings, so a test can compare a whole history at once. LongTree
 * builds on it with a tree too short for its items, for scrolling and keys. Input is sent straight
 * to the tree's procedure, so those steps need no message loop; paints are forced or pumped where
 * a test looks at them.
 */
#include "platform/ui/TreeViewControl.h"

#include "platform/ui/StandardControls.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/ui/WindowPaint.h"
#include "tests/platform/ui/WindowLog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// A parent that logs each TVN_SELCHANGED as "sel old>new action" (item
// values) and each NM_DBLCLK as "dbl".
class TreeParent {
public:
    // Registers the control classes before the tree is created, since creation looks the class up
    // by name. The parent's handler captures this, so the object has to stay where it was built
    // until the window is destroyed.
    TreeParent()
    {
        EXPECT_TRUE(registerStandardControls());
        top = createWindow(200, 200, [this](HWND w, UINT m, WPARAM wp, LPARAM lp) {
            if (m == WM_NOTIFY) {
                const auto* header = reinterpret_cast<const NMHDR*>(lp);
                // 9 is the id given to the tree below; a notification carrying another id fails
                // the test.
                EXPECT_EQ(header->idFrom, 9u);
                if (header->code == TVN_SELCHANGED) {
                    const auto* c = reinterpret_cast<const NMTREEVIEWA*>(lp);
                    log.push_back("sel " + std::to_string(c->itemOld.lParam) + ">" + std::to_string(c->itemNew.lParam)
                        + " " + std::to_string(c->action));
                } else if (header->code == NM_DBLCLK) {
                    log.push_back("dbl");
                }
                // Notifications end here with 0, which lets the selection change stand; other
                // messages get the default treatment.
                return LRESULT { 0 };
            }
            return DefWindowProcA(w, m, wp, lp);
        });
        ShowWindow(top, SW_SHOW);
        // For a child window the menu argument carries the control's id, hence the cast of 9.
        tree = CreateWindowExA(0, "SysTreeView32", "",
            WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS, 0, 0, 150, 180,
            top, reinterpret_cast<HMENU>(9), nullptr, nullptr);
    }
    // The tree is a child of top and is destroyed with it.
    ~TreeParent() { DestroyWindow(top); }

    // Inserts an item and returns its handle, or null when the tree refuses the place. The text is
    // copied because pszText is not const; the copy lives until SendMessageA has returned.
    HTREEITEM add(HTREEITEM parent, const char* text, LPARAM value, HTREEITEM after = TVI_LAST)
    {
        std::string copy = text;
        TVINSERTSTRUCTA insert {};
        insert.hParent = parent;
        insert.hInsertAfter = after;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM;
        insert.item.pszText = copy.data();
        insert.item.lParam = value;
        return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    }
    // Asks for the item standing in a TVGN_ relation to from. The root and the selection
    // (TVGN_CARET) need no starting item, so from may stay null for them.
    HTREEITEM next(UINT relation, HTREEITEM from = nullptr)
    {
        return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(from)));
    }
    LPARAM value(HTREEITEM item)
    {
        TVITEMA read {};
        read.mask = TVIF_PARAM;
        read.hItem = item;
        EXPECT_TRUE(SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&read)));
        return read.lParam;
    }
    // Reads an item's text into a buffer of room bytes, terminator included: room 3 leaves two
    // bytes of text. The buffer starts full of 'x' instead of zeros, so the terminator has to come
    // from the control. A refused handle gives "(none)".
    std::string text(HTREEITEM item, int room = 64)
    {
        std::vector<char> buffer(static_cast<std::size_t>(room), 'x');
        TVITEMA read {};
        read.mask = TVIF_TEXT;
        read.hItem = item;
        read.pszText = buffer.data();
        read.cchTextMax = room;
        if (!SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&read)))
            return "(none)";
        return buffer.data();
    }
    // True when the tree accepts the request, which includes selecting the item already selected
    // and clearing with null.
    bool select(HTREEITEM item) { return SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item)) != 0; }
    // TVM_GETITEMRECT takes the item's handle in the first bytes of the RECT that it then
    // overwrites with the answer. memcpy puts it there because a RECT is made of LONGs and need
    // not be aligned for a pointer. FALSE asks for the whole row, not just the text.
    RECT rect(HTREEITEM item)
    {
        RECT r {};
        std::memcpy(&r, &item, sizeof item);
        EXPECT_TRUE(SendMessageA(tree, TVM_GETITEMRECT, FALSE, reinterpret_cast<LPARAM>(&r)));
        return r;
    }

    HWND top = nullptr;
    HWND tree = nullptr;
    std::vector<std::string> log;
};

// A tree with "all" at the top, a category under it with two effects and
// one effect straight under "all": the shape of the effect dialog's tree.
TEST(TreeViewControl, NavigationFromTheRootWalksItemsInTheirOrder)
{
    TreeParent p;
    HTREEITEM all = p.add(TVI_ROOT, "전체", 1);
    HTREEITEM category = p.add(all, "기본", 2);
    HTREEITEM first = p.add(category, "a", 3);
    HTREEITEM last = p.add(category, "c", 5);
    // Inserted last but placed after "a", so the order is a, b, c although "c" was already there.
    HTREEITEM middle = p.add(category, "b", 4, first);
    HTREEITEM front = p.add(all, "front", 6, TVI_FIRST);
    ASSERT_TRUE(all && category && first && last && middle && front);
    EXPECT_EQ(SendMessageA(p.tree, TVM_GETCOUNT, 0, 0), 6);

    struct Step {
        const char* name;
        UINT relation;
        HTREEITEM from;
        HTREEITEM expected;
    };
    // Each row is one question to the tree. The last passes the fixture's own address, a pointer
    // that is not null but belongs to no item, and expects null back.
    const Step steps[] = {
        { "root", TVGN_ROOT, nullptr, all },
        { "no sibling of the root", TVGN_NEXT, all, nullptr },
        { "first child, inserted first", TVGN_CHILD, all, front },
        { "then the category", TVGN_NEXT, front, category },
        { "inserted after the first", TVGN_NEXT, first, middle },
        { "then the last", TVGN_NEXT, middle, last },
        { "before the middle", TVGN_PREVIOUS, middle, first },
        { "nothing before the first", TVGN_PREVIOUS, first, nullptr },
        { "parent", TVGN_PARENT, last, category },
        { "the top level has none", TVGN_PARENT, all, nullptr },
        { "a leaf has no child", TVGN_CHILD, last, nullptr },
        { "no selection yet", TVGN_CARET, nullptr, nullptr },
        { "a handle of no item", TVGN_NEXT, reinterpret_cast<HTREEITEM>(&p), nullptr },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(p.next(step.relation, step.from), step.expected);
    }
    EXPECT_EQ(p.value(middle), 4);
    EXPECT_EQ(p.text(all), "전체");
    // The text is cut to the room given, terminated.
    EXPECT_EQ(p.text(category, 3), "기");
    // cChildren is used as a flag here: the category holds three items and still answers 1.
    TVITEMA children {};
    children.mask = TVIF_CHILDREN;
    children.hItem = category;
    ASSERT_TRUE(SendMessageA(p.tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&children)));
    EXPECT_EQ(children.cChildren, 1);
    children.hItem = first;
    ASSERT_TRUE(SendMessageA(p.tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&children)));
    EXPECT_EQ(children.cChildren, 0);
    // A sibling of another parent places nothing.
    EXPECT_EQ(p.add(all, "x", 7, first), nullptr);

    // Deleting a category takes its items; their handles are refused afterwards.
    EXPECT_TRUE(SendMessageA(p.tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(category)));
    // Six items less the category and its three leave "all" and "front".
    EXPECT_EQ(SendMessageA(p.tree, TVM_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(p.text(middle), "(none)");
    // The category was the sibling after "front", so the chain now ends there.
    EXPECT_EQ(p.next(TVGN_NEXT, front), nullptr);
}

// The log proves both what is told and what is not: a repeated selection, a refused handle and a
// press below the rows must add no entry.
TEST(TreeViewControl, SelectionByProgramAndMouseNotifiesOldAndNew)
{
    TreeParent p;
    HTREEITEM all = p.add(TVI_ROOT, "all", 1);
    HTREEITEM a = p.add(all, "a", 2);
    HTREEITEM b = p.add(all, "b", 3);
    ASSERT_TRUE(p.select(a));
    EXPECT_EQ(p.next(TVGN_CARET), a);
    // Selecting the selected item again tells nothing.
    ASSERT_TRUE(p.select(a));
    // A handle of no item is refused and leaves the selection.
    EXPECT_FALSE(p.select(reinterpret_cast<HTREEITEM>(&p)));
    EXPECT_EQ(p.next(TVGN_CARET), a);

    // Rows are shown expanded in order: all, a, b; a press on the first row picks all.
    SendMessageA(p.tree, WM_LBUTTONDOWN, MK_LBUTTON, pointLParam(30, 2));
    ASSERT_EQ(p.next(TVGN_CARET), all);
    // 179 is the last pixel line of the 180 pixel high tree, far below three rows.
    SendMessageA(p.tree, WM_LBUTTONDOWN, MK_LBUTTON, pointLParam(30, 179));
    EXPECT_EQ(p.next(TVGN_CARET), all) << "a press below the rows selects nothing";
    // Clearing the selection is a change too.
    ASSERT_TRUE(p.select(nullptr));
    ASSERT_TRUE(p.select(b));
    SendMessageA(p.tree, WM_LBUTTONDBLCLK, MK_LBUTTON, pointLParam(30, 5));
    // The entries in turn: a selected by program (action 0), "all" by mouse (action 1), the
    // selection cleared, b selected, then the double click. A value of 0 stands for no item, and
    // the double click itself adds no "sel" entry.
    EXPECT_EQ(p.log, (std::vector<std::string> { "sel 0>2 0", "sel 2>1 1", "sel 1>0 0", "sel 0>3 0", "dbl" }));

    // Deleting the selected item leaves no selection and tells nothing.
    p.log.clear();
    // TVI_ROOT as the item to delete empties the whole tree.
    EXPECT_TRUE(SendMessageA(p.tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT)));
    EXPECT_EQ(p.next(TVGN_CARET), nullptr);
    EXPECT_EQ(SendMessageA(p.tree, TVM_GETCOUNT, 0, 0), 0);
    EXPECT_TRUE(p.log.empty());
}

// Forty items "1" to "40" (values 1 to 40) in a tree 100 pixels high.
class LongTree : public TreeParent {
public:
    // Shrinks the tree, fills it, then measures a row from the first item, which must exist by
    // then. The item with value k sits at items[k - 1]. The division keeps whole rows only: a row
    // of 16 pixels would give 6 shown and 4 pixels left over.
    LongTree()
    {
        MoveWindow(tree, 0, 0, 150, kHeight, TRUE);
        for (int k = 1; k <= 40; ++k)
            items.push_back(add(TVI_ROOT, std::to_string(k).c_str(), k));
        const RECT first = rect(items.front());
        row = first.bottom - first.top;
        shown = kHeight / row;
    }
    // Presses at height y and returns the value of the item selected afterwards. A press that hits
    // no row would give the previous selection's value.
    LPARAM pressed(int y)
    {
        SendMessageA(tree, WM_LBUTTONDOWN, MK_LBUTTON, pointLParam(30, y));
        return value(next(TVGN_CARET));
    }
    // Sends one wheel message for all the notches. The distance is a signed 16-bit number in the
    // high word of wParam: -2 notches are -240, stored as 0xFF10. Masking before the cast keeps
    // the negative value's low 16 bits.
    void wheel(int notches)
    {
        const auto delta = static_cast<WORD>(static_cast<unsigned>(notches * WHEEL_DELTA) & 0xFFFF);
        SendMessageA(tree, WM_MOUSEWHEEL, MAKEWPARAM(0, delta), pointLParam(30, 30));
    }
    // The item's row lies in the window and is painted as the selection.
    void expectShownSelected(HTREEITEM item)
    {
        const RECT r = rect(item);
        EXPECT_GE(r.top, 0);
        EXPECT_LE(r.bottom, kHeight);
        // A changed selection only invalidates the tree; UpdateWindow paints it now, so the pixel
        // read next is current. x = 140 lies near the right edge of the 150 pixel wide tree, so
        // the highlight has to reach across the row.
        UpdateWindow(tree);
        EXPECT_EQ(windowPixel(tree, 140, (r.top + r.bottom) / 2), RGB(51, 153, 255));
    }

    static constexpr int kHeight = 100;
    std::vector<HTREEITEM> items;
    // Height of one row in pixels.
    int row = 0;
    // Number of rows that fit completely into kHeight.
    int shown = 0;
};

TEST(TreeViewControl, TheWheelScrollsByRowsAndPressesFollowTheRows)
{
    LongTree p;
    // At least two rows are needed for the first and the last row shown to differ, and fewer than
    // 20 keep the 40 items longer than two pages.
    ASSERT_GT(p.shown, 1);
    ASSERT_LT(p.shown, 20);
    struct Case {
        const char* name;
        int notches; // away from the user positive
        int top; // the value of the item shown first
    };
    // The cases run on one tree, each starting where the one before stopped: the first row goes 1,
    // 3, 2, last page, 1. With 6 rows shown the last page starts at 41 - 6 = 35 and shows 35 to
    // 40.
    const Case cases[] = {
        { "two notches down", -2, 3 },
        { "one up", 1, 2 },
        { "far down stops at the last page", -100, 41 - p.shown },
        { "far up stops at the first row", 100, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.wheel(c.notches);
        // The last row is pressed before the first, so each case ends with the item at the top
        // selected, as the check of the log after the loop needs.
        EXPECT_EQ(p.pressed((p.shown - 1) * p.row + p.row / 2), c.top + p.shown - 1) << "the last row shown";
        EXPECT_EQ(p.pressed(p.row / 2), c.top) << "the first row shown";
        const RECT r = p.rect(p.items[static_cast<std::size_t>(c.top - 1)]);
        EXPECT_EQ(r.top, 0);
        p.expectShownSelected(p.items[static_cast<std::size_t>(c.top - 1)]);
    }
    EXPECT_EQ(p.log.back(), "sel " + std::to_string(p.shown) + ">1 1") << "a press reached by scrolling tells as any press";
}

TEST(TreeViewControl, SelectingByProgramScrollsTheItemIntoView)
{
    LongTree p;
    // items[34] has the value 35 and starts out below the window.
    ASSERT_TRUE(p.select(p.items[34]));
    p.expectShownSelected(p.items[34]);
    EXPECT_EQ(p.rect(p.items[34]).bottom, p.shown * p.row) << "scrolled just far enough: on the last row";
    // Presses land on the rows as shown: the first is the one shown first.
    const std::size_t first = static_cast<std::size_t>(35 - p.shown);
    // With 6 rows shown the window holds values 30 to 35, so the first row is items[29], which is
    // 35 - 6.
    EXPECT_EQ(p.rect(p.items[first]).top, 0);
    EXPECT_EQ(p.pressed(1), p.value(p.items[first]));

    // Scrolled back to the top, the selection is out of view below.
    EXPECT_TRUE(SendMessageA(p.tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(p.items[0])));
    EXPECT_EQ(p.rect(p.items[0]).top, 0);
    // That item lies more than a page down again once the first row is back at the top.
    EXPECT_GE(p.rect(p.items[first]).top, LongTree::kHeight);
    EXPECT_FALSE(SendMessageA(p.tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(&p)));

    // Deleting the rows below pulls the scroll back so the rest fill the window.
    p.wheel(-100);
    // Removes the values 11 to 40 while the tree is scrolled to its end. The old scroll position
    // lies past the ten items left, so without a correction the window would be empty.
    for (std::size_t k = 10; k < p.items.size(); ++k)
        SendMessageA(p.tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(p.items[k]));
    EXPECT_EQ(p.rect(p.items[9]).bottom, p.shown * p.row);
}

TEST(TreeViewControl, ArrowHomeAndEndMoveTheSelectionIntoView)
{
    LongTree p;
    struct Step {
        WPARAM key;
        LPARAM selected;
    };
    // With nothing selected Down takes the first row; Up stops at it.
    const Step steps[] = { { VK_DOWN, 1 }, { VK_END, 40 }, { VK_UP, 39 }, { VK_HOME, 1 }, { VK_UP, 1 }, { VK_DOWN, 2 },
        { VK_LEFT, 2 } };
    for (const Step& step : steps) {
        SCOPED_TRACE(static_cast<int>(step.key));
        SendMessageA(p.tree, WM_KEYDOWN, step.key, 0);
        HTREEITEM at = p.next(TVGN_CARET);
        ASSERT_EQ(p.value(at), step.selected);
        p.expectShownSelected(at);
    }
    // Seven keys give five entries, with action 2 for the keyboard. Up on the first row and Left
    // on an item without parent or children change nothing and so tell nothing.
    EXPECT_EQ(p.log, (std::vector<std::string> { "sel 0>1 2", "sel 1>40 2", "sel 40>39 2", "sel 39>1 2", "sel 1>2 2" }));
}

// A worker's invalidation reaches the window's thread as a paint.
TEST(TreeViewControl, InvalidationFromAnotherThreadBringsAPaint)
{
    TreeParent p;
    p.add(TVI_ROOT, "all", 1);
    MSG msg {};
    // Paints pending from creation have to be done first, or the later check could not tell them
    // from the worker's.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
    ASSERT_FALSE(PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE));
    // Joined at once, so the invalidation is complete before this thread looks for the paint.
    std::thread([&] { EXPECT_TRUE(InvalidateRect(p.tree, nullptr, FALSE)); }).join();
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE));
    EXPECT_EQ(msg.hwnd, p.tree);
}

} // namespace
