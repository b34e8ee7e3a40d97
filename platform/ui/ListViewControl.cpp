#include "platform/ui/ListViewControl.h"

#include "platform/gdi/GdiText.h"
#include "platform/ui/ControlLook.h"
#include "platform/ui/ControlWindow.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowPaint.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr COLORREF kSelection = RGB(51, 153, 255);
constexpr int kTextLeft = 2;

struct Row {
    std::string text;
    LPARAM data = 0;
    UINT state = 0;
};

struct ListState {
    HFONT font = nullptr; // the caller's
    HIMAGELIST stateImages = nullptr; // borrowed
    std::vector<Row> rows;
    std::vector<int> columns;
    int top = 0; // the first row shown
};

LRESULT listProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

int rowHeight(HWND window, const ListState& state)
{
    HDC dc = GetDC(window);
    const SelectedFont font(dc, state.font);
    TEXTMETRICA metrics {};
    GetTextMetricsA(dc, &metrics);
    ReleaseDC(window, dc);
    return std::max(static_cast<int>(metrics.tmHeight) + 2, 14);
}

int visibleRows(HWND window, const ListState& state)
{
    RECT client {};
    GetClientRect(window, &client);
    return std::max(1, static_cast<int>(client.bottom - client.top) / rowHeight(window, state));
}

bool valid(const ListState& state, WPARAM index)
{
    return static_cast<std::size_t>(index) < state.rows.size();
}

void paint(HWND window, const ListState& state)
{
    const int height = rowHeight(window, state);
    paintControl(window, [&](HDC dc, const RECT& client) {
        const ControlColors colors(window, dc, WM_CTLCOLORSTATIC, SystemColor::window);
        fillColor(dc, client, SystemColor::window);
        const SelectedFont font(dc, state.font);
        SetBkMode(dc, TRANSPARENT);
        const bool enabled = IsWindowEnabled(window);
        int y = 0;
        for (std::size_t k = static_cast<std::size_t>(state.top); k < state.rows.size() && y < client.bottom; ++k, y += height) {
            const Row& row = state.rows[k];
            int x = kTextLeft;
            if (state.stateImages) {
                const int image = static_cast<int>((row.state & LVIS_STATEIMAGEMASK) >> 12) - 1;
                ImageList_Draw(state.stateImages, image, dc, x, y + 1, ILD_NORMAL);
                x += 14;
            }
            const bool selected = row.state & LVIS_SELECTED;
            if (selected)
                fillColor(dc, RECT { x, y, client.right, y + height }, kSelection);
            SetTextColor(dc, !enabled ? SystemColor::grayText : selected ? RGB(255, 255, 255) : SystemColor::windowText);
            TextOutA(dc, x + 2, y + 1, row.text.c_str(), static_cast<int>(row.text.size()));
        }
    });
}

// Gives row index the states within mask, telling the parent when they change.
void changeState(HWND window, ListState& state, int index, UINT value, UINT mask)
{
    Row& row = state.rows[static_cast<std::size_t>(index)];
    const UINT old = row.state;
    row.state = (old & ~mask) | (value & mask);
    if (row.state == old)
        return;
    InvalidateRect(window, nullptr, FALSE);
    NMLISTVIEW change {};
    change.hdr = NMHDR { window, static_cast<UINT_PTR>(GetWindowLongPtrA(window, GWLP_ID)), LVN_ITEMCHANGED };
    change.iItem = index;
    change.uNewState = row.state;
    change.uOldState = old;
    change.uChanged = LVIF_STATE;
    change.lParam = row.data;
    if (HWND parent = GetParent(window))
        SendMessageA(parent, WM_NOTIFY, change.hdr.idFrom, reinterpret_cast<LPARAM>(&change));
}

// Selected and focused states stay on one row at a time.
void setState(HWND window, ListState& state, WPARAM index, const LVITEMA& item)
{
    const bool all = static_cast<int>(index) == -1;
    if (!all && !valid(state, index))
        return;
    const bool single = GetWindowLongPtrA(window, GWL_STYLE) & LVS_SINGLESEL;
    const UINT exclusive = item.state & item.stateMask & (LVIS_FOCUSED | (single ? LVIS_SELECTED : 0));
    for (int k = 0; k < static_cast<int>(state.rows.size()); ++k) {
        if (all || k == static_cast<int>(index))
            continue;
        if (exclusive && (state.rows[static_cast<std::size_t>(k)].state & exclusive))
            changeState(window, state, k, 0, exclusive);
    }
    if (all) {
        for (int k = 0; k < static_cast<int>(state.rows.size()); ++k)
            changeState(window, state, k, item.state, item.stateMask);
    } else {
        changeState(window, state, static_cast<int>(index), item.state, item.stateMask);
    }
}

LRESULT insert(HWND window, ListState& state, const LVITEMA* item)
{
    if (!item || item->iItem < 0)
        return -1;
    Row row;
    if ((item->mask & LVIF_TEXT) && item->pszText)
        row.text = item->pszText;
    if (item->mask & LVIF_PARAM)
        row.data = item->lParam;
    if (item->mask & LVIF_STATE)
        row.state = item->state & item->stateMask;
    const std::size_t at = std::min(static_cast<std::size_t>(item->iItem), state.rows.size());
    try {
        state.rows.insert(state.rows.begin() + static_cast<std::ptrdiff_t>(at), std::move(row));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    InvalidateRect(window, nullptr, FALSE);
    return static_cast<LRESULT>(at);
}

LRESULT getItem(const ListState& state, LVITEMA* item)
{
    if (!item || item->iItem < 0 || !valid(state, static_cast<WPARAM>(item->iItem)))
        return FALSE;
    const Row& row = state.rows[static_cast<std::size_t>(item->iItem)];
    if (item->mask & LVIF_PARAM)
        item->lParam = row.data;
    if (item->mask & LVIF_STATE)
        item->state = row.state & item->stateMask;
    if ((item->mask & LVIF_TEXT) && item->pszText && item->cchTextMax > 0) {
        const std::size_t n = std::min(row.text.size(), static_cast<std::size_t>(item->cchTextMax - 1));
        std::memcpy(item->pszText, row.text.data(), n);
        item->pszText[n] = '\0';
    }
    return TRUE;
}

LRESULT nextItem(const ListState& state, WPARAM start, LPARAM flags)
{
    const UINT wanted = static_cast<UINT>(flags) & (LVNI_FOCUSED | LVNI_SELECTED);
    for (int k = static_cast<int>(start) + 1; k < static_cast<int>(state.rows.size()); ++k)
        if ((state.rows[static_cast<std::size_t>(k)].state & wanted) == wanted)
            return k;
    return -1;
}

void ensureVisible(HWND window, ListState& state, WPARAM index)
{
    if (!valid(state, index))
        return;
    const int row = static_cast<int>(index), shown = visibleRows(window, state);
    if (row < state.top)
        state.top = row;
    else if (row >= state.top + shown)
        state.top = row - shown + 1;
    InvalidateRect(window, nullptr, FALSE);
}

void press(HWND window, ListState& state, LPARAM point)
{
    SetFocus(window);
    const int row = state.top + GET_Y_LPARAM(point) / rowHeight(window, state);
    if (row < 0 || row >= static_cast<int>(state.rows.size()))
        return;
    LVITEMA item {};
    item.state = item.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
    setState(window, state, static_cast<WPARAM>(row), item);
}

void wheel(HWND window, ListState& state, WPARAM wParam)
{
    const int notches = static_cast<short>(HIWORD(wParam)) / WHEEL_DELTA;
    const int last = std::max(0, static_cast<int>(state.rows.size()) - visibleRows(window, state));
    state.top = std::clamp(state.top - notches, 0, last);
    InvalidateRect(window, nullptr, FALSE);
}

LRESULT itemRect(HWND window, const ListState& state, WPARAM index, RECT* r)
{
    if (!r || !valid(state, index))
        return FALSE;
    RECT client {};
    GetClientRect(window, &client);
    const int height = rowHeight(window, state), top = (static_cast<int>(index) - state.top) * height;
    *r = RECT { 0, top, client.right, top + height };
    return TRUE;
}

// Only the width is kept: one column and no header are drawn.
LRESULT insertColumn(ListState& state, WPARAM index, const LVCOLUMNA* column)
{
    if (!column)
        return -1;
    const std::size_t at = std::min(static_cast<std::size_t>(index), state.columns.size());
    try {
        state.columns.insert(state.columns.begin() + static_cast<std::ptrdiff_t>(at), column->mask & LVCF_WIDTH ? column->cx : 0);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return static_cast<LRESULT>(at);
}

LRESULT listProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE)
        return createControlState<ListState>(window);
    auto state = controlState<ListState>(window, listProc);
    if (!state)
        return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
    case WM_PAINT:
        paint(window, *state);
        return 0;
    case WM_LBUTTONDOWN:
        if (IsWindowEnabled(window))
            press(window, *state, lParam);
        return 0;
    case WM_MOUSEWHEEL:
        wheel(window, *state, wParam);
        return 0;
    case LVM_SETIMAGELIST:
        if (wParam != LVSIL_STATE)
            return 0;
        InvalidateRect(window, nullptr, FALSE);
        return reinterpret_cast<LRESULT>(std::exchange(state->stateImages, reinterpret_cast<HIMAGELIST>(lParam)));
    case LVM_GETITEMCOUNT:
        return static_cast<LRESULT>(state->rows.size());
    case LVM_GETITEMA:
        return getItem(*state, reinterpret_cast<LVITEMA*>(lParam));
    case LVM_INSERTITEMA:
        return insert(window, *state, reinterpret_cast<const LVITEMA*>(lParam));
    case LVM_GETNEXTITEM:
        return nextItem(*state, wParam, lParam);
    case LVM_ENSUREVISIBLE:
        ensureVisible(window, *state, wParam);
        return TRUE;
    case LVM_GETITEMRECT:
        return itemRect(window, *state, wParam, reinterpret_cast<RECT*>(lParam));
    case LVM_REDRAWITEMS:
        InvalidateRect(window, nullptr, FALSE);
        return TRUE;
    case LVM_INSERTCOLUMNA:
        return insertColumn(*state, wParam, reinterpret_cast<const LVCOLUMNA*>(lParam));
    case LVM_SETITEMSTATE:
        if (const auto* item = reinterpret_cast<const LVITEMA*>(lParam))
            setState(window, *state, wParam, *item);
        return TRUE;
    case LVM_GETITEMSTATE:
        return valid(*state, wParam) ? static_cast<LRESULT>(state->rows[wParam].state & static_cast<UINT>(lParam)) : 0;
    default:
        return defaultControlProc(window, state->font, message, wParam, lParam);
    }
}

} // namespace

bool registerListViewClass() { return registerControlClass("SysListView32", listProc, IDC_ARROW); }
