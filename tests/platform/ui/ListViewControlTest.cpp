/*
 * Drives a SysListView32 control with window messages alone and checks what it reports to its
 * parent. ListParent creates a parent window and a list of six rows, then turns each item change
 * into a line of text. Clicks and programmed changes go through the same notifications, so the
 * tests compare the log with the exact lines and their order. Since the log keeps growing, a test
 * clears it before each step it wants to look at alone.
 */
#include "platform/ui/ListViewControl.h"

#include "platform/ui/StandardControls.h"
#include "platform/ui/WindowPlacement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A parent that logs each LVN_ITEMCHANGED as "row old>new" in hexadecimal.
class ListParent {
public:
    // The window procedure captures this, so a ListParent must stay where it was built. It must
    // also outlive its window, which the destructor sees to by destroying top.
    explicit ListParent(DWORD style)
    {
        EXPECT_TRUE(registerStandardControls());
        top = createWindow(200, 200, [this](HWND w, UINT m, WPARAM wp, LPARAM lp) {
            if (m == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lp)->code == LVN_ITEMCHANGED) {
                const auto* c = reinterpret_cast<const NMLISTVIEW*>(lp);
                char line[64];
                std::snprintf(line, sizeof line, "%d %x>%x data %d", c->iItem, c->uOldState, c->uNewState,
                    static_cast<int>(c->lParam));
                log.push_back(line);
                // 7 is the child id given as the menu argument when the list is created below.
                EXPECT_EQ(c->hdr.idFrom, 7u);
                EXPECT_EQ(c->uChanged, LVIF_STATE);
                return LRESULT { 0 };
            }
            return DefWindowProcA(w, m, wp, lp);
        });
        list = CreateWindowExA(0, "SysListView32", "", WS_CHILD | WS_VISIBLE | style, 10, 10, 100, 60, top,
            reinterpret_cast<HMENU>(7), nullptr, nullptr);
        // Rows 0 to 5 carry the data 100 to 105, which lets a log line show that the notification
        // brings the right row's lParam. text ends with each pass, so the list can't rely on
        // pszText after the insertion.
        for (int k = 0; k < 6; ++k) {
            std::string text = "row " + std::to_string(k);
            LVITEMA item {};
            item.mask = LVIF_TEXT | LVIF_PARAM;
            item.iItem = k;
            item.pszText = text.data();
            item.lParam = 100 + k;
            EXPECT_EQ(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)), k);
        }
    }
    ~ListParent() { DestroyWindow(top); }
    // Changes only the state bits named in mask. Row -1 means all rows.
    void set(int row, UINT state, UINT mask)
    {
        LVITEMA item {};
        item.state = state;
        item.stateMask = mask;
        SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }
    // Asks the list where the row is and presses at half its height, so the tests don't depend on
    // the row height. The row must be in view for the press to land on it.
    void click(int row)
    {
        RECT r {};
        ASSERT_TRUE(SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r)));
        SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, pointLParam(5, (r.top + r.bottom) / 2));
    }
    // Finds the first row behind after that has the flags, or -1 if there is none. Passing -1
    // starts at row 0.
    int next(int after, UINT flags) { return static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(after), flags)); }

    HWND top = nullptr;
    HWND list = nullptr;
    std::vector<std::string> log;
};

TEST(ListViewControl, ClicksAndProgramStatesReportOldAndNewStates)
{
    ListParent p(LVS_REPORT | LVS_SINGLESEL | LVS_NOCOLUMNHEADER);
    EXPECT_EQ(SendMessageA(p.list, LVM_GETITEMCOUNT, 0, 0), 6);
    p.click(2);
    // 3 is LVIS_FOCUSED (1) plus LVIS_SELECTED (2): a click sets both.
    EXPECT_EQ(p.log, std::vector<std::string> { "2 0>3 data 102" });
    p.log.clear();
    p.click(4);
    // With a single selection the old row loses its state before the new row gains it, and the
    // parent hears of both in that order.
    EXPECT_EQ(p.log, (std::vector<std::string> { "2 3>0 data 102", "4 0>3 data 104" }));
    EXPECT_EQ(p.next(-1, LVNI_SELECTED), 4);
    EXPECT_EQ(p.next(4, LVNI_SELECTED), -1);

    // The state image is a state like the others; setting what is set tells nothing.
    p.log.clear();
    // The image index sits in bits 12 to 15, so image 1 is 0x1000 and row 4 goes from 3 to 1003.
    p.set(4, INDEXTOSTATEIMAGEMASK(1), LVIS_STATEIMAGEMASK);
    p.set(4, INDEXTOSTATEIMAGEMASK(1), LVIS_STATEIMAGEMASK);
    EXPECT_EQ(p.log, std::vector<std::string> { "4 3>1003 data 104" });
    EXPECT_EQ(SendMessageA(p.list, LVM_GETITEMSTATE, 4, LVIS_STATEIMAGEMASK), static_cast<LRESULT>(0x1000));

    // A selection by the program also moves the single selection.
    p.log.clear();
    p.set(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // Row 4 loses focus and selection but keeps its state image, hence 1000 and not 0.
    EXPECT_EQ(p.log, (std::vector<std::string> { "4 1003>1000 data 104", "1 0>3 data 101" }));
    // Rows outside the list are ignored.
    p.log.clear();
    p.set(6, LVIS_SELECTED, LVIS_SELECTED);
    // Row 1 is already focused and selected, so clicking it changes nothing and must not notify.
    p.click(1);
    EXPECT_TRUE(p.log.empty());
}

TEST(ListViewControl, WithoutSingleSelectionSeveralRowsStaySelected)
{
    ListParent p(LVS_REPORT);
    p.set(0, LVIS_SELECTED, LVIS_SELECTED);
    p.set(3, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(p.next(-1, LVNI_SELECTED), 0);
    EXPECT_EQ(p.next(0, LVNI_SELECTED), 3);
    p.log.clear();
    p.set(-1, 0, LVIS_SELECTED);
    // Rows 1, 2, 4 and 5 had no selection to lose and so don't appear.
    EXPECT_EQ(p.log, (std::vector<std::string> { "0 2>0 data 100", "3 2>0 data 103" }));
}

TEST(ListViewControl, ItemsGiveBackTextAndDataAndScrollIntoView)
{
    ListParent p(LVS_REPORT | LVS_SINGLESEL);
    char text[4] {};
    LVITEMA item {};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = 5;
    item.pszText = text;
    // Four bytes hold three characters and the NUL, so "row 5" is cut to "row" and still ends
    // properly.
    item.cchTextMax = sizeof text;
    ASSERT_TRUE(SendMessageA(p.list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(std::string(text), "row");
    EXPECT_EQ(item.lParam, 105);
    item.iItem = 6;
    EXPECT_FALSE(SendMessageA(p.list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)));

    RECT first {}, last {};
    SendMessageA(p.list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    // FALSE asks for the whole row to be visible, not just a part of it. The first rectangle is
    // taken before this scroll, the last one after it.
    SendMessageA(p.list, LVM_ENSUREVISIBLE, 5, FALSE);
    SendMessageA(p.list, LVM_GETITEMRECT, 5, reinterpret_cast<LPARAM>(&last));
    EXPECT_GT(last.top, first.top);
    EXPECT_LE(last.bottom, 60) << "the last row is in the 60 pixels shown";
    EXPECT_GE(last.top, 0);
}

} // namespace
