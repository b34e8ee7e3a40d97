/*
 * Implements a drop-down list box whose window is only the closed face; the open list is shown by
 * an installable presenter. comboProc creates a ComboState on WM_CREATE and hands later messages
 * to comboMessage, which works on that state. A click marks the combo as dropped and passes the
 * presenter a description of the list, and closeComboList later brings the pick back and tells the
 * parent. The state is used without a lock; only the presenter slot has a mutex.
 */
#include "platform/ui/ComboBoxControl.h"

#include "platform/gdi/GdiPaint.h"
#include "platform/gdi/GdiText.h"
#include "platform/ui/ControlLook.h"
#include "platform/ui/ControlWindow.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowPaint.h"
#include "platform/ui/WindowPlacement.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string_view>
#include <utility>

namespace {

constexpr DWORD kTypeMask = 0x0003;
constexpr DWORD kSorted = 0x0100;
// The drop button is as wide as a scroll bar; the face has a two-pixel edge
// and a pixel of room above and below the text.
constexpr int kButtonWidth = 17;
constexpr int kEdge = 2;
constexpr int kTextRoom = 1;

struct ComboState {
    HFONT font = nullptr; // the caller's
    std::vector<std::string> items;
    std::vector<LPARAM> data; // one per item
    // Either -1 for no selection or an index into items; no message here removes items, so it
    // stays valid once set.
    int selection = -1;
    int height = 0; // of face and list together, as the control was made or moved
    // Set by dropDown and cleared by closeComboList; while it is set the button is drawn pressed
    // and another click presents nothing.
    bool dropped = false;
};

struct PresenterSlot {
    std::mutex mutex;
    ComboListPresenter presenter; // guarded by mutex
};

PresenterSlot& presenterSlot()
{
    static PresenterSlot slot;
    return slot;
}

LRESULT comboProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

std::shared_ptr<ComboState> stateOf(HWND window) { return controlState<ComboState>(window, comboProc); }

int faceHeight(HWND window, HFONT font)
{
    HDC dc = GetDC(window);
    TEXTMETRICA metrics {};
    {
        const SelectedFont selected(dc, font);
        GetTextMetricsA(dc, &metrics);
    }
    ReleaseDC(window, dc);
    // Text 13 pixels high makes a face of 13 + 2 * (2 + 1) = 19 pixels.
    return static_cast<int>(metrics.tmHeight) + 2 * (kEdge + kTextRoom);
}

// Keeps the height it was given as face and list together, and takes the face's.
void fitFace(HWND window, ComboState& state, int height)
{
    const int face = faceHeight(window, state.font);
    // Shrinking the window below brings another WM_SIZE with the face's own height. Returning here
    // ends that round and keeps state.height: a move to 120 with a face of 19 stores 120, and the
    // 19 that follows is ignored.
    if (height == face)
        return;
    state.height = height;
    RECT r {};
    GetClientRect(window, &r);
    SetWindowPos(window, nullptr, 0, 0, r.right, face, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void paint(HWND window, const ComboState& state)
{
    paintControl(window, [&](HDC dc, const RECT& client) {
        const bool enabled = IsWindowEnabled(window) != FALSE;
        const ControlColors colors(window, dc, enabled ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC,
            enabled ? SystemColor::window : SystemColor::face);
        const RECT inner = drawEdge(dc, client, Edge::Sunken);
        // In a control narrower than the button, the button takes all the room and the text field
        // becomes empty.
        const RECT button { std::max(inner.left, inner.right - kButtonWidth), inner.top, inner.right, inner.bottom };
        RECT field { inner.left, inner.top, button.left, inner.bottom };
        FillRect(dc, &field, colors.brush());
        if (state.selection >= 0) {
            const std::string& text = state.items[static_cast<std::size_t>(state.selection)];
            const SelectedFont font(dc, state.font);
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, enabled ? colors.text() : SystemColor::grayText);
            field.left += kTextRoom + 1;
            DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &field,
                DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
        const RECT arrow = drawPushFace(dc, button, state.dropped);
        drawDropArrow(dc, arrow, enabled ? SystemColor::windowText : SystemColor::grayText);
    });
}

ComboDropDown dropDownOf(HWND window, const ComboState& state)
{
    RECT face {};
    GetWindowRect(window, &face);
    // The list hangs from the bottom of the face and ends where the full height would. A face at y
    // = 100 that is 19 high, with a height of 120, gives a list from 119 to 220. The max keeps the
    // list from ending above its top.
    ComboDropDown d { window, state.items, state.selection,
        RECT { face.left, face.bottom, face.right, face.top + std::max<int>(state.height, face.bottom - face.top) },
        state.font, 0, 0 };
    HDC dc = GetDC(window);
    const ControlColors colors(window, dc, WM_CTLCOLORLISTBOX, SystemColor::window);
    d.text = colors.text();
    d.background = colors.brushColor();
    ReleaseDC(window, dc);
    return d;
}

void dropDown(HWND window, ComboState& state)
{
    // The click takes the focus even when no presenter is installed or the list is already down.
    SetFocus(window);
    ComboListPresenter presenter;
    {
        std::scoped_lock lock(presenterSlot().mutex);
        presenter = presenterSlot().presenter;
    }
    if (!presenter || state.dropped)
        return;
    // Set before the presenter runs, so one that calls closeComboList before it returns leaves the
    // combo closed rather than stuck as dropped.
    state.dropped = true;
    InvalidateRect(window, nullptr, FALSE);
    presenter(dropDownOf(window, state));
}

LRESULT select(HWND window, ComboState& state, WPARAM index)
{
    // An index of -1 arrives as a huge unsigned number, so it clears the selection and returns
    // CB_ERR like any other index out of range. The parent is not notified.
    const bool valid = index < state.items.size();
    state.selection = valid ? static_cast<int>(index) : -1;
    InvalidateRect(window, nullptr, FALSE);
    return valid ? static_cast<LRESULT>(index) : CB_ERR;
}

LRESULT addString(HWND window, ComboState& state, LPARAM text)
{
    try {
        // Room for the data entry is reserved first, so push_back cannot fail after the item is
        // in; items and data always keep the same length.
        state.data.reserve(state.items.size() + 1);
        state.items.emplace_back(text ? reinterpret_cast<LPCSTR>(text) : "");
        state.data.push_back(0);
    } catch (const std::bad_alloc&) {
        return CB_ERRSPACE;
    }
    InvalidateRect(window, nullptr, FALSE);
    return static_cast<LRESULT>(state.items.size() - 1);
}

LRESULT itemText(const ComboState& state, WPARAM index, LPARAM buffer)
{
    if (index >= state.items.size())
        return CB_ERR;
    const std::string& text = state.items[index];
    // Without a buffer only the length is asked for.
    if (buffer)
        std::memcpy(reinterpret_cast<char*>(buffer), text.c_str(), text.size() + 1);
    return static_cast<LRESULT>(text.size());
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only ASCII letters fold: the other bytes of CP949 compare as they are.
bool beginsWith(const std::string& item, std::string_view prefix)
{
    if (item.size() < prefix.size())
        return false;
    for (std::size_t k = 0; k < prefix.size(); ++k)
        if (lowerAscii(item[k]) != lowerAscii(prefix[k]))
            return false;
    return true;
}

LRESULT findString(const ComboState& state, WPARAM after, LPARAM text)
{
    const std::size_t count = state.items.size();
    if (!text || count == 0)
        return CB_ERR;
    const std::string_view prefix = reinterpret_cast<LPCSTR>(text);
    // The search starts after the given item and wraps round to end with it: with three items and
    // after = 1 the order is 2, 0, 1. An after of -1 is out of range and starts at 0.
    const std::size_t first = after < count ? after + 1 : 0;
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t index = (first + k) % count;
        if (beginsWith(state.items[index], prefix))
            return static_cast<LRESULT>(index);
    }
    return CB_ERR;
}

LRESULT createCombo(HWND window, const CREATESTRUCTA& create)
{
    const auto style = static_cast<DWORD>(create.style);
    // Only an unsorted drop-down list is accepted. Any other style, or a state that cannot be
    // made, returns -1, which makes the window's creation fail.
    if ((style & kTypeMask) != CBS_DROPDOWNLIST || (style & kSorted) || createControlState<ComboState>(window) != 0)
        return -1;
    controlState<ComboState>(window, comboProc)->height = create.cy;
    return 0;
}

// A new font gives the face a new height.
LRESULT setFont(HWND window, ComboState& state, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // This comes first because faceHeight below measures with state.font. The resize then arrives
    // in fitFace with exactly the face's height, so the stored height for the list survives a
    // change of font.
    handleCommonMessage(window, state.font, WM_SETFONT, wParam, lParam, &result);
    RECT r {};
    GetClientRect(window, &r);
    SetWindowPos(window, nullptr, 0, 0, r.right, faceHeight(window, state.font), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window, nullptr, FALSE);
    return result;
}

LRESULT comboMessage(HWND window, ComboState& state, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        paint(window, state);
        return 0;
    case WM_SIZE:
        fitFace(window, state, HIWORD(static_cast<std::uintptr_t>(lParam)));
        return 0;
    case WM_LBUTTONDOWN:
        dropDown(window, state);
        return 0;
    case CB_ADDSTRING:
        return addString(window, state, lParam);
    case CB_GETCURSEL:
        return state.selection >= 0 ? state.selection : CB_ERR;
    case CB_SETCURSEL:
        return select(window, state, wParam);
    case CB_GETLBTEXT:
        return itemText(state, wParam, lParam);
    case CB_GETLBTEXTLEN:
        return itemText(state, wParam, 0);
    case CB_FINDSTRING:
        return findString(state, wParam, lParam);
    case CB_GETITEMDATA:
        // Item data of -1 looks the same to the caller as CB_ERR.
        return wParam < state.data.size() ? state.data[wParam] : CB_ERR;
    case CB_SETITEMDATA:
        if (wParam >= state.data.size())
            return CB_ERR;
        state.data[wParam] = lParam;
        return TRUE;
    case WM_SETFONT:
        return setFont(window, state, wParam, lParam);
    default:
        return defaultControlProc(window, state.font, message, wParam, lParam);
    }
}

LRESULT comboProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE)
        return createCombo(window, *reinterpret_cast<const CREATESTRUCTA*>(lParam));
    // Holding the shared pointer for the whole call keeps the state alive even if the handler's
    // work ends with the window being destroyed.
    auto state = stateOf(window);
    if (!state)
        return DefWindowProcA(window, message, wParam, lParam);
    return comboMessage(window, *state, message, wParam, lParam);
}

} // namespace

ComboListPresenter setComboListPresenter(ComboListPresenter presenter)
{
    std::scoped_lock lock(presenterSlot().mutex);
    std::swap(presenter, presenterSlot().presenter);
    return presenter;
}

void closeComboList(HWND combo, int picked)
{
    auto state = stateOf(combo);
    if (!state)
        return;
    state->dropped = false;
    InvalidateRect(combo, nullptr, FALSE);
    // A negative pick means that the list was dismissed: the button comes up again, but the
    // selection stays and the parent hears nothing.
    if (picked < 0 || static_cast<std::size_t>(picked) >= state->items.size())
        return;
    state->selection = picked;
    // Sent last, so a parent that answers with CB_GETCURSEL already reads the new selection.
    // Picking the item that was selected before notifies as well.
    notifyParent(combo, CBN_SELCHANGE);
}

bool registerComboBoxClass() { return registerControlClass("COMBOBOX", comboProc, IDC_ARROW); }
