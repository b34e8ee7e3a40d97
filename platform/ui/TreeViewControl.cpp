/*
 * Keeps a tree of items and shows it as a flat list of rows, always fully expanded. The children
 * vectors own the items; a second index of the same nodes lets a handle from a message be checked
 * before it is followed, so inserting and removing have to keep both in step. Rows, heights and
 * visible counts are worked out afresh for each use; only the first shown row and the selection
 * are stored. Mouse and keys go through select, which scrolls, stores and then notifies the
 * parent, and scrolling goes through scrollTo, which clamps.
 */
#include "platform/ui/TreeViewControl.h"

#include "platform/gdi/GdiText.h"
#include "platform/ui/ControlLook.h"
#include "platform/ui/ControlWindow.h"
#include "platform/ui/CursorState.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowClass.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowPaint.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <unordered_set>
#include <vector>

// One item; its address is the handle callers hold. The unique_ptr keeps that address fixed while
// the vector around it grows or shifts, and destroying an item destroys everything under it.
struct TreeItemHandle {
    std::string text;
    LPARAM data = 0;
    // Null for the root; a top-level item points at TreeState::root, so the state must not move
    // while items exist.
    TreeItemHandle* parent = nullptr;
    std::vector<std::unique_ptr<TreeItemHandle>> children;
};

namespace {

constexpr COLORREF kSelection = RGB(51, 153, 255);
constexpr int kIndent = 16;

struct TreeState {
    HFONT font = nullptr; // the caller's
    TreeItemHandle root; // the invisible parent of the top level
    std::unordered_set<const TreeItemHandle*> items; // every live item, for checking handles
    TreeItemHandle* selected = nullptr;
    int top = 0; // the first row shown
};

struct Row {
    TreeItemHandle* item;
    int depth;
};

LRESULT treeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Depth first, a parent before its children: A with A1 and A2, then B, gives rows A, A1, A2, B
// with depths 0, 1, 1, 0. A row's index in this list is what state.top counts in.
void addRows(const TreeItemHandle& parent, int depth, std::vector<Row>& rows)
{
    for (const auto& child : parent.children) {
        rows.push_back(Row { child.get(), depth });
        addRows(*child, depth + 1, rows);
    }
}

std::vector<Row> rowsOf(const TreeState& state)
{
    std::vector<Row> rows;
    addRows(state.root, 0, rows);
    return rows;
}

int rowHeight(HWND window, const TreeState& state)
{
    HDC dc = GetDC(window);
    const SelectedFont font(dc, state.font);
    TEXTMETRICA metrics {};
    GetTextMetricsA(dc, &metrics);
    ReleaseDC(window, dc);
    // Two pixels of room, and at least 16: a text height of 12 gives 16, one of 20 gives 22.
    return std::max(static_cast<int>(metrics.tmHeight) + 2, 16);
}

// An item handle of this tree; TVI_ROOT is the invisible root when root is allowed.
TreeItemHandle* itemOf(TreeState& state, HTREEITEM handle, bool root)
{
    if (root && (handle == TVI_ROOT || !handle))
        return &state.root;
    // The pointer is only compared, not followed, so a handle that is not in the tree yields null.
    return state.items.count(handle) ? handle : nullptr;
}

int visibleRows(HWND window, const TreeState& state)
{
    RECT client {};
    GetClientRect(window, &client);
    // Counts whole rows: 100 pixels at 16 a row are 6. The minimum of 1 keeps the scroll sums
    // usable in a window lower than one row.
    return std::max(1, static_cast<int>(client.bottom - client.top) / rowHeight(window, state));
}

// The first row shown becomes top, kept where the last row can still fill the window.
void scrollTo(HWND window, TreeState& state, int top)
{
    // 10 rows with 6 visible allow tops 0 to 4. With fewer rows than fit, the difference is
    // negative and max makes it 0, as clamp needs a range that is not reversed.
    const int last = std::max(0, static_cast<int>(rowsOf(state).size()) - visibleRows(window, state));
    state.top = std::clamp(top, 0, last);
    InvalidateRect(window, nullptr, FALSE);
}

int rowOf(const std::vector<Row>& rows, const TreeItemHandle* item)
{
    const auto at = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.item == item; });
    return at == rows.end() ? -1 : static_cast<int>(at - rows.begin());
}

// Scrolls as little as needed: with top 0 and 6 rows shown, row 8 gives top 3 and so becomes the
// last whole row. An item above the window moves to its first line.
void ensureVisible(HWND window, TreeState& state, const TreeItemHandle* item)
{
    const int row = rowOf(rowsOf(state), item), shown = visibleRows(window, state);
    if (row < 0)
        return;
    if (row < state.top)
        scrollTo(window, state, row);
    else if (row >= state.top + shown)
        scrollTo(window, state, row - shown + 1);
}

int rootStep(HWND window)
{
    // Lines at the root give the top level a step of its own, as its children have.
    return GetWindowLongPtrA(window, GWL_STYLE) & TVS_LINESATROOT ? kIndent : 0;
}

void paint(HWND window, const TreeState& state)
{
    const int height = rowHeight(window, state);
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE));
    const int step = rootStep(window);
    const std::vector<Row> rows = rowsOf(state);
    paintControl(window, [&](HDC dc, const RECT& client) {
        const ControlColors colors(window, dc, WM_CTLCOLORSTATIC, SystemColor::window);
        fillColor(dc, client, SystemColor::window);
        const SelectedFont font(dc, state.font);
        SetBkMode(dc, TRANSPARENT);
        const bool shown = GetFocus() == window || (style & TVS_SHOWSELALWAYS);
        int y = 0;
        // Runs on while a row starts inside the client area, so a partly visible last row is drawn
        // though visibleRows does not count it.
        for (std::size_t k = static_cast<std::size_t>(state.top); k < rows.size() && y < client.bottom; ++k, y += height) {
            const Row& row = rows[k];
            const int x = step + row.depth * kIndent;
            if ((style & TVS_HASBUTTONS) && !row.item->children.empty()) {
                // An expanded item's button: a box with a minus.
                const RECT box { x - 12, y + height / 2 - 4, x - 3, y + height / 2 + 5 };
                // At the top level without TVS_LINESATROOT x is 0 and the box would start at -12,
                // so it is left out. With the root step, x = 16 gives a box from 4 to 13.
                if (box.left >= 0) {
                    fillColor(dc, box, SystemColor::grayText);
                    fillColor(dc, RECT { box.left + 1, box.top + 1, box.right - 1, box.bottom - 1 }, SystemColor::window);
                    fillColor(dc, RECT { box.left + 2, box.top + 4, box.right - 2, box.top + 5 }, SystemColor::windowText);
                }
            }
            const bool selected = row.item == state.selected && shown;
            if (selected)
                fillColor(dc, RECT { x, y, client.right, y + height }, kSelection);
            SetTextColor(dc, selected ? RGB(255, 255, 255) : SystemColor::windowText);
            TextOutA(dc, x + 2, y + 1, row.item->text.c_str(), static_cast<int>(row.item->text.size()));
        }
    });
}

// The parent gets both handles with their data values but no text. The structure lives on this
// stack, which works because SendMessageA returns only after the parent has handled it.
void notifyItems(HWND window, UINT code, UINT action, const TreeItemHandle* old, const TreeItemHandle* now)
{
    NMTREEVIEWA change {};
    change.hdr = NMHDR { window, static_cast<UINT_PTR>(GetWindowLongPtrA(window, GWLP_ID)), code };
    change.action = action;
    change.itemOld.mask = change.itemNew.mask = TVIF_HANDLE | TVIF_PARAM;
    change.itemOld.hItem = const_cast<HTREEITEM>(old);
    change.itemOld.lParam = old ? old->data : 0;
    change.itemNew.hItem = const_cast<HTREEITEM>(now);
    change.itemNew.lParam = now ? now->data : 0;
    if (HWND parent = GetParent(window))
        SendMessageA(parent, WM_NOTIFY, change.hdr.idFrom, reinterpret_cast<LPARAM>(&change));
}

// The new selection is scrolled into view, as the old one was.
void select(HWND window, TreeState& state, TreeItemHandle* item, UINT action)
{
    if (item)
        ensureVisible(window, state, item);
    if (item == state.selected)
        return;
    TreeItemHandle* old = state.selected;
    // Stored before the parent is told, so a TVGN_CARET query from its handler gets the new item.
    // The notification comes last because that handler may change the tree, even remove the item.
    state.selected = item;
    InvalidateRect(window, nullptr, FALSE);
    notifyItems(window, TVN_SELCHANGED, action, old, item);
}

LRESULT insert(HWND window, TreeState& state, const TVINSERTSTRUCTA* insert)
{
    if (!insert)
        return 0;
    TreeItemHandle* parent = itemOf(state, insert->hParent, true);
    if (!parent)
        return 0;
    auto& siblings = parent->children;
    auto at = siblings.end();
    if (insert->hInsertAfter == TVI_FIRST) {
        at = siblings.begin();
    } else if (insert->hInsertAfter != TVI_LAST && insert->hInsertAfter) {
        // Only this parent's children are searched, so an item of another branch is refused. The
        // step past the found one puts the new item behind it; a null hInsertAfter appends like
        // TVI_LAST.
        at = std::find_if(siblings.begin(), siblings.end(), [&](const auto& s) { return s.get() == insert->hInsertAfter; });
        if (at == siblings.end())
            return 0;
        ++at;
    }
    try {
        auto item = std::make_unique<TreeItemHandle>();
        if ((insert->item.mask & TVIF_TEXT) && insert->item.pszText)
            item->text = insert->item.pszText;
        if (insert->item.mask & TVIF_PARAM)
            item->data = insert->item.lParam;
        item->parent = parent;
        TreeItemHandle* made = item.get();
        state.items.insert(made);
        siblings.insert(at, std::move(item));
        InvalidateRect(window, nullptr, FALSE);
        return reinterpret_cast<LRESULT>(made);
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

// Has to run while the items still exist, as it walks their children; it drops handles from the
// index and frees nothing.
void forget(TreeState& state, const TreeItemHandle& item)
{
    for (const auto& child : item.children)
        forget(state, *child);
    state.items.erase(&item);
}

// Removes the item and what is under it; a selection among them goes, quietly.
LRESULT remove(HWND window, TreeState& state, HTREEITEM handle)
{
    // A null handle or TVI_ROOT stands for the root here and empties the whole tree.
    TreeItemHandle* item = itemOf(state, handle, true);
    if (!item)
        return FALSE;
    // Climbs from the selection to the root: with A1 selected, removing its parent A finds A on
    // the second step and clears the selection. This reads parent links, so it comes before
    // anything is freed.
    for (const TreeItemHandle* s = state.selected; s; s = s->parent)
        if (s == item)
            state.selected = nullptr;
    if (item == &state.root) {
        forget(state, state.root);
        state.root.children.clear();
        state.top = 0;
    } else {
        forget(state, *item);
        auto& siblings = item->parent->children;
        siblings.erase(std::find_if(siblings.begin(), siblings.end(), [&](const auto& s) { return s.get() == item; }));
    }
    // Fewer rows may leave the old top too far down; this clamps it and repaints.
    scrollTo(window, state, state.top);
    return TRUE;
}

TreeItemHandle* sibling(const TreeItemHandle& item, int step)
{
    const auto& siblings = item.parent->children;
    for (std::size_t k = 0; k < siblings.size(); ++k)
        if (siblings[k].get() == &item) {
            // A step of -1 becomes the largest size_t and the sum wraps: k = 2 gives 1, while k =
            // 0 gives a huge index that the next test refuses.
            const std::size_t next = k + static_cast<std::size_t>(step);
            return next < siblings.size() ? siblings[next].get() : nullptr;
        }
    return nullptr;
}

LRESULT nextItem(TreeState& state, WPARAM relation, HTREEITEM from)
{
    TreeItemHandle* item = nullptr;
    switch (relation) {
    case TVGN_ROOT:
        item = state.root.children.empty() ? nullptr : state.root.children.front().get();
        break;
    case TVGN_CARET:
        item = state.selected;
        break;
    case TVGN_CHILD:
        if (TreeItemHandle* parent = itemOf(state, from, true))
            item = parent->children.empty() ? nullptr : parent->children.front().get();
        break;
    case TVGN_PARENT:
        // The root is internal, so a top-level item answers that it has no parent.
        if (TreeItemHandle* child = itemOf(state, from, false))
            item = child->parent == &state.root ? nullptr : child->parent;
        break;
    case TVGN_NEXT:
    case TVGN_PREVIOUS:
        if (TreeItemHandle* at = itemOf(state, from, false))
            item = sibling(*at, relation == TVGN_NEXT ? 1 : -1);
        break;
    default:
        break;
    }
    return reinterpret_cast<LRESULT>(item);
}

LRESULT getItem(TreeState& state, TVITEMA* out)
{
    TreeItemHandle* item = out ? itemOf(state, out->hItem, false) : nullptr;
    if (!item)
        return FALSE;
    if (out->mask & TVIF_PARAM)
        out->lParam = item->data;
    if (out->mask & TVIF_CHILDREN)
        out->cChildren = item->children.empty() ? 0 : 1;
    if (out->mask & TVIF_STATE)
        out->state = (item == state.selected ? TVIS_SELECTED : 0) & out->stateMask;
    if ((out->mask & TVIF_TEXT) && out->pszText && out->cchTextMax > 0) {
        // One byte is kept for the terminator: with cchTextMax 5, "folder" comes out as "fold".
        const std::size_t n = std::min(item->text.size(), static_cast<std::size_t>(out->cchTextMax - 1));
        std::memcpy(out->pszText, item->text.data(), n);
        out->pszText[n] = '\0';
    }
    return TRUE;
}

TreeItemHandle* itemAt(HWND window, const TreeState& state, LPARAM point)
{
    const std::vector<Row> rows = rowsOf(state);
    const int y = GET_Y_LPARAM(point);
    // Division rounds towards zero, so y = -5 would otherwise land on the first row shown.
    if (y < 0)
        return nullptr;
    // Top 3, y = 40 and rows of 16 give row 5; x plays no part, so a press anywhere along a row
    // hits it.
    const int row = state.top + y / rowHeight(window, state);
    return row < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row)].item : nullptr;
}

void wheel(HWND window, TreeState& state, WPARAM wParam)
{
    // The delta is signed: +120 moves up one row, -240 down two, and less than a full notch gives
    // 0.
    scrollTo(window, state, state.top - static_cast<short>(HIWORD(wParam)) / WHEEL_DELTA);
}

// Up and Down step the selection a row, Home and End take the first and last.
bool key(HWND window, TreeState& state, WPARAM code)
{
    if (code != VK_UP && code != VK_DOWN && code != VK_HOME && code != VK_END)
        return false;
    const std::vector<Row> rows = rowsOf(state);
    if (rows.empty())
        return true;
    // rowOf gives -1 without a selection; Up and Down then start at the first row, while End still
    // goes to the last.
    const int at = rowOf(rows, state.selected), last = static_cast<int>(rows.size()) - 1;
    int row = at;
    if (code == VK_HOME || (at < 0 && (code == VK_UP || code == VK_DOWN)))
        row = 0;
    else if (code == VK_END)
        row = last;
    else if (code == VK_UP)
        row = std::max(0, at - 1);
    else
        row = std::min(last, at + 1);
    select(window, state, rows[static_cast<std::size_t>(row)].item, TVC_BYKEYBOARD);
    return true;
}

// The item's row where the scroll has put it (text only: from its indent on).
LRESULT itemRect(HWND window, TreeState& state, BOOL textOnly, RECT* r)
{
    if (!r)
        return FALSE;
    HTREEITEM handle = nullptr; // the caller puts the item in the rectangle's place
    // Copied bytewise, since a RECT may be less strictly aligned than a pointer, and before the
    // answer overwrites it.
    std::memcpy(&handle, r, sizeof handle);
    const std::vector<Row> rows = rowsOf(state);
    // No row holds a null item, so a handle that itemOf refuses comes out as -1.
    const int row = rowOf(rows, itemOf(state, handle, false));
    if (row < 0)
        return FALSE;
    RECT client {};
    GetClientRect(window, &client);
    // Rows scrolled off still get a rectangle: row 1 with top 3 and height 16 starts at -32.
    const int height = rowHeight(window, state), top = (row - state.top) * height;
    const int left = textOnly ? rootStep(window) + rows[static_cast<std::size_t>(row)].depth * kIndent : 0;
    *r = RECT { left, top, client.right, top + height };
    return TRUE;
}

LRESULT treeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE)
        return createControlState<TreeState>(window);
    auto state = controlState<TreeState>(window, treeProc);
    if (!state)
        return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
    case WM_PAINT:
        paint(window, *state);
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(window);
        if (TreeItemHandle* item = itemAt(window, *state, lParam))
            select(window, *state, item, TVC_BYMOUSE);
        return 0;
    case WM_LBUTTONDBLCLK:
        notifyParentOfChange(window, NM_DBLCLK);
        return 0;
    case WM_MOUSEWHEEL:
        wheel(window, *state, wParam);
        return 0;
    case WM_KEYDOWN:
        if (key(window, *state, wParam))
            return 0;
        return defaultControlProc(window, state->font, message, wParam, lParam);
    case TVM_GETITEMRECT:
        return itemRect(window, *state, static_cast<BOOL>(wParam), reinterpret_cast<RECT*>(lParam));
    case TVM_ENSUREVISIBLE:
        if (TreeItemHandle* item = itemOf(*state, reinterpret_cast<HTREEITEM>(lParam), false)) {
            ensureVisible(window, *state, item);
            return TRUE;
        }
        return FALSE;
    case TVM_INSERTITEMA:
        return insert(window, *state, reinterpret_cast<const TVINSERTSTRUCTA*>(lParam));
    case TVM_DELETEITEM:
        return remove(window, *state, reinterpret_cast<HTREEITEM>(lParam));
    case TVM_GETCOUNT:
        // The root is not in the index, so it is not counted.
        return static_cast<LRESULT>(state->items.size());
    case TVM_GETNEXTITEM:
        return nextItem(*state, wParam, reinterpret_cast<HTREEITEM>(lParam));
    case TVM_SELECTITEM: {
        if (wParam != TVGN_CARET)
            return FALSE;
        // Null clears the selection; a handle that is not in the tree is refused instead of being
        // taken for null.
        TreeItemHandle* item = lParam ? itemOf(*state, reinterpret_cast<HTREEITEM>(lParam), false) : nullptr;
        if (lParam && !item)
            return FALSE;
        select(window, *state, item, TVC_UNKNOWN);
        return TRUE;
    }
    case TVM_GETITEMA:
        return getItem(*state, reinterpret_cast<TVITEMA*>(lParam));
    default:
        return defaultControlProc(window, state->font, message, wParam, lParam);
    }
}

} // namespace

bool registerTreeViewClass()
{
    WNDCLASSA c {};
    // Without CS_DBLCLKS the second press would arrive as another WM_LBUTTONDOWN, and the
    // WM_LBUTTONDBLCLK case would not run.
    c.style = CS_DBLCLKS;
    c.lpfnWndProc = treeProc;
    c.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    c.lpszClassName = "SysTreeView32";
    return RegisterClassA(&c) != 0;
}
