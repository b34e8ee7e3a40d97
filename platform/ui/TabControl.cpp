/*
 * Keeps the tabs as texts plus a selected index and draws them itself, the selected tab last so
 * that it overlaps its neighbours. No tab positions are stored: painting and mouse presses both
 * measure the texts afresh through layoutOf, so what is hit agrees with what is drawn. Insertions
 * and presses change the window's TabState and repaint; a press on another tab also tells the
 * parent, while an insertion does not.
 */
#include "platform/ui/TabControl.h"

#include "platform/gdi/GdiText.h"
#include "platform/ui/ControlLook.h"
#include "platform/ui/ControlWindow.h"
#include "platform/ui/WindowPaint.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

// Room around a tab's text, and how far the selected tab stands out.
constexpr int kTextRoomX = 6;
constexpr int kTextRoomY = 3;
constexpr int kLift = 2;

struct TabState {
    HFONT font = nullptr; // the caller's
    std::vector<std::string> tabs;
    // Index into tabs; -1 exactly while tabs is empty, since the first insertion selects its tab
    // and no message here removes one.
    int selected = -1;
};

LRESULT tabProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Where the tabs stand (the selected one before it stands out), and the row's height.
struct TabLayout {
    std::vector<RECT> tabs;
    int rowHeight = 0;
};

// Places the tabs left to right without gaps, each as wide as its measured text plus kTextRoomX on
// both sides. The row starts kLift in from the left and the top, which leaves the selected tab
// room to grow.
TabLayout layoutOf(HDC dc, const TabState& state)
{
    TabLayout layout;
    const SelectedFont font(dc, state.font);
    TEXTMETRICA metrics {};
    GetTextMetricsA(dc, &metrics);
    // With a text height of 12 the row is 12 + 2 * 3 + 2 = 20 high; a first text 30 wide then
    // takes x from 2 to 44, and the next tab starts at 44.
    layout.rowHeight = static_cast<int>(metrics.tmHeight) + 2 * kTextRoomY + kLift;
    int x = kLift;
    for (const std::string& text : state.tabs) {
        RECT box { 0, 0, 0, 0 };
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &box, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        const int width = static_cast<int>(box.right) + 2 * kTextRoomX;
        layout.tabs.push_back(RECT { x, kLift, x + width, layout.rowHeight });
        x += width;
    }
    return layout;
}

void drawTab(HDC dc, RECT r, const std::string& text, bool selected)
{
    // The selected tab grows by kLift to the left, top and right, so 2..44 becomes 0..46. The
    // extra pixel at the bottom covers the first line of the page's edge, which makes tab and page
    // look joined.
    if (selected)
        r = RECT { r.left - kLift, r.top - kLift, r.right + kLift, r.bottom + 1 };
    fillColor(dc, r, SystemColor::face);
    fillColor(dc, RECT { r.left, r.top, r.right - 1, r.top + 1 }, SystemColor::highlight);
    fillColor(dc, RECT { r.left, r.top, r.left + 1, r.bottom }, SystemColor::highlight);
    fillColor(dc, RECT { r.right - 2, r.top + 1, r.right - 1, r.bottom }, SystemColor::shadow);
    fillColor(dc, RECT { r.right - 1, r.top + 1, r.right, r.bottom }, SystemColor::darkShadow);
    RECT box = r;
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void paint(HWND window, const TabState& state)
{
    paintControl(window, [&](HDC dc, const RECT& client) {
        fillColor(dc, client, SystemColor::face);
        const TabLayout layout = layoutOf(dc, state);
        drawEdge(dc, RECT { client.left, layout.rowHeight, client.right, client.bottom }, Edge::Raised);
        const SelectedFont font(dc, state.font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, SystemColor::windowText);
        for (std::size_t i = 0; i < layout.tabs.size(); ++i)
            if (static_cast<int>(i) != state.selected)
                drawTab(dc, layout.tabs[i], state.tabs[i], false);
        // The selected tab stands over its neighbours and the page's edge.
        if (state.selected >= 0) {
            const auto selected = static_cast<std::size_t>(state.selected);
            drawTab(dc, layout.tabs[selected], state.tabs[selected], true);
        }
    });
}

LRESULT insert(HWND window, TabState& state, WPARAM index, const TCITEMA* item)
{
    if (!item)
        return -1;
    // An index past the end appends: 9 with 3 tabs gives 3, which is also what is returned.
    const std::size_t at = std::min<std::size_t>(index, state.tabs.size());
    try {
        // A missing text still makes a tab, with an empty label. This step can throw, so selected
        // is changed only after it.
        state.tabs.insert(state.tabs.begin() + static_cast<std::ptrdiff_t>(at),
            (item->mask & TCIF_TEXT) && item->pszText ? item->pszText : "");
    } catch (const std::bad_alloc&) {
        return -1;
    }
    // The selected tab stays selected; the first one becomes so.
    if (state.selected < 0)
        state.selected = 0;
    else if (static_cast<std::size_t>(state.selected) >= at)
        ++state.selected;
    InvalidateRect(window, nullptr, FALSE);
    return static_cast<LRESULT>(at);
}

void press(HWND window, TabState& state, LPARAM point)
{
    HDC dc = GetDC(window);
    const TabLayout layout = layoutOf(dc, state);
    ReleaseDC(window, dc);
    const LONG x = GET_X_LPARAM(point), y = GET_Y_LPARAM(point);
    for (std::size_t i = 0; i < layout.tabs.size(); ++i) {
        const RECT& r = layout.tabs[i];
        // Boxes are half open, so x = 44 belongs to the second tab only. Testing y against 0 lets
        // the strip above an unlifted tab count too, and skipping the selected tab keeps a
        // repeated press from notifying again.
        if (x < r.left || x >= r.right || y < 0 || y >= r.bottom || static_cast<int>(i) == state.selected)
            continue;
        // Stored before the parent is told, so a handler that asks TCM_GETCURSEL gets the new
        // index.
        state.selected = static_cast<int>(i);
        InvalidateRect(window, nullptr, FALSE);
        notifyParentOfChange(window, TCN_SELCHANGE);
        return;
    }
}

LRESULT tabProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE)
        return createControlState<TabState>(window);
    auto state = controlState<TabState>(window, tabProc);
    if (!state)
        return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
    case WM_PAINT:
        paint(window, *state);
        return 0;
    case WM_LBUTTONDOWN:
        press(window, *state, lParam);
        return 0;
    case TCM_INSERTITEMA:
        return insert(window, *state, wParam, reinterpret_cast<const TCITEMA*>(lParam));
    case TCM_GETCURSEL:
        return state->selected;
    default:
        return defaultControlProc(window, state->font, message, wParam, lParam);
    }
}

} // namespace

bool registerTabClass() { return registerControlClass("SysTabControl32", tabProc, IDC_ARROW); }
