/*
 * Builds dialogs from templates and runs them modally or hands them to the caller. createDialog
 * makes a hidden window, records its DialogState in the thread's map, adds the controls and sends
 * WM_INITDIALOG; from the moment of recording, dialogProcedure passes the window's messages to the
 * caller's DLGPROC first. EndDialog only marks the state as ended and hides the window: runModal
 * sees the mark, leaves its loop and destroys the dialog, while the caller of a modeless one asks
 * isDialogEnded and destroys it. The state lives in a thread_local map, so these calls find a
 * dialog only on the thread that made it.
 */
#include "platform/ui/Dialog.h"

#include "platform/base/LastError.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/GdiFont.h"
#include "platform/gdi/GdiText.h"
#include "platform/ui/DialogNavigation.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/InputRouting.h"
#include "platform/ui/ModalLoop.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/ui/WindowRecord.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <new>

namespace {

constexpr char kDialogClass[] = "#32770";
// The letters whose mean width is the dialog font's average character width.
constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// WM_CTLCOLORMSGBOX to WM_CTLCOLORSTATIC: the procedure answers them with a brush, 0 included.
constexpr UINT kFirstControlColour = 0x0132;
constexpr UINT kLastControlColour = 0x0138;

// What the layer keeps of a dialog besides its window.
struct DialogState {
    // Null is allowed: dialogProcedure then treats each message as unanswered.
    DLGPROC proc = nullptr;
    HFONT font = nullptr; // owned
    // Both units stay 1 when the font cannot be measured, so mapping still gives defined numbers.
    int baseX = 1; // average character width, pixels
    int baseY = 1; // character height, pixels
    // Set by EndDialog and polled by runModal's loop; result counts only once this is true.
    bool ended = false;
    INT_PTR result = 0;

    DialogState() = default;
    // The destructor deletes the font, so a copy would delete the same handle twice.
    DialogState(const DialogState&) = delete;
    DialogState& operator=(const DialogState&) = delete;
    ~DialogState()
    {
        if (font)
            DeleteObject(font);
    }
};

// The thread's dialogs; a running call holds its own reference, so a dialog
// destroyed inside it stays readable there.
thread_local std::map<HWND, std::shared_ptr<DialogState>> t_dialogs;

// Null for a window that is no dialog of this thread. Callers keep the returned reference while
// they run foreign code, which may destroy the dialog and erase its map entry.
std::shared_ptr<DialogState> stateOf(HWND dialog)
{
    auto it = t_dialogs.find(dialog);
    return it == t_dialogs.end() ? nullptr : it->second;
}

// Maps edges, not sizes, so controls that touch in dialog units still touch in pixels after
// rounding. With baseX 6 and baseY 13, a left of 7 gives 42 / 4 = 10.5, rounded to 11, and a top
// of 10 gives 130 / 8 = 16.25, rounded to 16.
void mapDialogUnits(const DialogState& state, RECT& rect)
{
    rect.left = MulDiv(rect.left, state.baseX, 4);
    rect.right = MulDiv(rect.right, state.baseX, 4);
    rect.top = MulDiv(rect.top, state.baseY, 8);
    rect.bottom = MulDiv(rect.bottom, state.baseY, 8);
}

// Makes the template's font and measures its base units.
void makeDialogFont(const DialogTemplate& t, DialogState& state)
{
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc)
        return;
    // A negative height asks for the character height without internal leading. 9 points at 96
    // dots per inch give 9 * 96 / 72 = 12, passed as -12.
    state.font = CreateFontA(-MulDiv(t.pointSize, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, 0, 0, 0,
        DEFAULT_CHARSET, 0, 0, 0, 0, t.face);
    HGDIOBJ previous = SelectObject(dc, state.font);
    TEXTMETRICA metrics {};
    RECT extent {};
    if (GetTextMetricsA(dc, &metrics)
        && DrawTextA(dc, kLetters, 52, &extent, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX)) {
        // Dividing the width of 52 letters by 26 gives twice the average; adding 1 and halving
        // rounds it up. A width of 350 gives 13, then 14 / 2 = 7. The lower bound of 1 keeps a
        // unit from becoming 0, which would collapse every control.
        state.baseX = std::max(1, (static_cast<int>(extent.right - extent.left) / 26 + 1) / 2);
        state.baseY = std::max(1, static_cast<int>(metrics.tmHeight));
    }
    // The font outlives this DC and belongs to the state, so it is taken out of the DC before that
    // is deleted.
    SelectObject(dc, previous);
    DeleteDC(dc);
}

bool isWithin(HWND dialog, HWND window)
{
    for (; window; window = GetParent(window))
        if (window == dialog)
            return true;
    return false;
}

// The nearest dialog that window is or lies in; null for none.
HWND dialogOf(HWND window)
{
    for (; window; window = GetParent(window))
        if (t_dialogs.count(window))
            return window;
    return nullptr;
}

// What a dialog does with a message its procedure left. WM_CLOSE does not reach DefWindowProcA,
// which would destroy the window; it becomes a posted IDCANCEL command, so the procedure decides
// how to end. A disabled Cancel button makes WM_CLOSE do nothing, while a missing one still posts
// the command with a null lParam.
LRESULT defaultAnswer(const DialogState& state, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state.font);
    case WM_CLOSE: {
        HWND cancel = GetDlgItem(dialog, IDCANCEL);
        if (!cancel || IsWindowEnabled(cancel))
            PostMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(IDCANCEL), reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    default:
        return DefWindowProcA(dialog, message, wParam, lParam);
    }
}

// Messages sent while CreateWindowExA runs arrive before the map has an entry and go straight to
// DefWindowProcA, which is why a DLGPROC gets no WM_CREATE. The local reference keeps the state
// readable when the procedure destroys its own dialog.
LRESULT dialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const std::shared_ptr<DialogState> state = stateOf(dialog);
    if (!state)
        return DefWindowProcA(dialog, message, wParam, lParam);
    const INT_PTR answer = state->proc ? state->proc(dialog, message, wParam, lParam) : 0;
    // Erased after the procedure has run, so that its WM_DESTROY handling can still use
    // MapDialogRect and the like. The font goes when the last holder of the state lets go.
    if (message == WM_DESTROY)
        t_dialogs.erase(dialog);
    // For these messages 0 is an answer too, not a request for default handling: createDialog
    // reads the result of WM_INITDIALOG as whether to set the focus.
    if (answer != 0 || message == WM_INITDIALOG || (message >= kFirstControlColour && message <= kLastControlColour))
        return answer;
    return defaultAnswer(*state, dialog, message, wParam, lParam);
}

void registerDialogClass()
{
    // The flag is shared by all threads, unlike the dialog map, so the class is registered once
    // for the program.
    static std::once_flag once;
    std::call_once(once, [] {
        WNDCLASSA c {};
        c.lpfnWndProc = dialogProcedure;
        c.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        // The face colour of panels and buttons.
        c.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
        c.lpszClassName = kDialogClass;
        RegisterClassA(&c);
    });
}

// Where a width x height window goes to stand centred on centre (the work
// area when that is no shown window), kept inside the work area.
POINT centredOrigin(HWND centre, int width, int height)
{
    const RECT work = workArea();
    RECT area = work;
    if (centre && IsWindowVisible(centre))
        GetWindowRect(centre, &area);
    const LONG x = area.left + (area.right - area.left - width) / 2;
    const LONG y = area.top + (area.bottom - area.top - height) / 2;
    // The lower bound is applied last, so a window larger than the work area keeps its top left
    // corner in view. With a work area from 0 to 1024 and a centre window from 900 to 1100, a
    // width of 300 gives 900 + (200 - 300) / 2 = 850, pulled back to 1024 - 300 = 724.
    return POINT { std::max(work.left, std::min(x, work.right - width)),
        std::max(work.top, std::min(y, work.bottom - height)) };
}

// Makes the template's controls in dialog; the first with WS_TABSTOP in
// *first. False when one cannot be made.
bool makeControls(HWND dialog, const DialogTemplate& t, const DialogState& state, HINSTANCE instance, HWND* first)
{
    for (const DialogControlTemplate& c : t.controls) {
        RECT r { c.x, c.y, c.x + c.width, c.y + c.height };
        mapDialogUnits(state, r);
        // For a child window the menu argument carries the control id, which GetDlgItem later
        // compares.
        HWND control
            = CreateWindowExA(c.exStyle, c.className, c.text, c.style | WS_CHILD, r.left, r.top, r.right - r.left,
                r.bottom - r.top, dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), instance, nullptr);
        if (!control)
            return false;
        // No redraw is asked for, since the dialog is still hidden.
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
        if (!*first && (c.style & WS_TABSTOP))
            *first = control;
    }
    return true;
}

// The dialog of template t up to its WM_INITDIALOG, hidden; null when it
// cannot be made or went in the meantime. *focus: the control that takes the
// focus when it shows, if any.
HWND createDialog(const DialogTemplate& t, HINSTANCE instance, HWND owner, DLGPROC proc, LPARAM param, HWND* focus)
{
    // The class must exist before CreateWindowExA, and the font must be measured before any size
    // can be turned into pixels.
    registerDialogClass();
    auto state = std::make_shared<DialogState>();
    state->proc = proc;
    makeDialogFont(t, *state);
    RECT client { 0, 0, t.width, t.height };
    mapDialogUnits(*state, client);
    const bool child = (t.style & WS_CHILD) != 0;
    // A WS_CHILD dialog starts at its parent's origin; others are centred on the owner's top-level
    // window.
    const POINT at = child ? POINT {} : centredOrigin(topLevelWindowOf(owner), client.right, client.bottom);
    // WS_VISIBLE is held back so that nobody sees a dialog without its controls or before
    // WM_INITDIALOG has filled them.
    HWND dialog = CreateWindowExA(t.exStyle, kDialogClass, t.caption, t.style & ~WS_VISIBLE, at.x, at.y, client.right,
        client.bottom, owner, nullptr, instance, nullptr);
    if (!dialog)
        return nullptr;
    try {
        t_dialogs[dialog] = state;
    } catch (const std::bad_alloc&) {
        // Without a state the window would never reach its procedure, so it does not stay.
        DestroyWindow(dialog);
        return nullptr;
    }
    SendMessageA(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(state->font), FALSE);
    HWND first = nullptr;
    // WM_SETFONT already went to the caller's procedure, which may have destroyed the dialog.
    if (!IsWindow(dialog) || !makeControls(dialog, t, *state, instance, &first)) {
        DestroyWindow(dialog);
        return nullptr;
    }
    // The procedure may end or destroy the dialog here, or destroy the control meant for the
    // focus, hence the checks that follow.
    const LRESULT takeFocus = SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
    if (!IsWindow(dialog))
        return nullptr;
    *focus = takeFocus && IsWindow(first) ? first : nullptr;
    return dialog;
}

void showDialog(HWND dialog, HWND focus)
{
    ShowWindow(dialog, SW_SHOW);
    if (focus)
        SetFocus(focus);
}

// Disables a window for one scope and enables it again on every way out,
// unless it was disabled already.
class DisabledWindow {
public:
    // EnableWindow returns nonzero when the window was already disabled, so m_disabled is true
    // only if this object did the disabling. In nested modal dialogs over one owner, the inner one
    // therefore leaves it disabled for the outer.
    explicit DisabledWindow(HWND window)
        : m_window(window)
        , m_disabled(window && !EnableWindow(window, FALSE))
    {
    }
    ~DisabledWindow() { restore(); }
    DisabledWindow(const DisabledWindow&) = delete;
    DisabledWindow& operator=(const DisabledWindow&) = delete;

    // May run more than once: runModal calls it early, and the destructor then finds m_disabled
    // cleared. The window is checked because it can be destroyed during the loop.
    void restore()
    {
        if (m_disabled && IsWindow(m_window))
            EnableWindow(m_window, TRUE);
        m_disabled = false;
    }

private:
    HWND m_window;
    bool m_disabled;
};

INT_PTR runModal(const DialogTemplate& t, HINSTANCE instance, HWND owner, DLGPROC proc, LPARAM param)
{
    HWND focus = nullptr;
    HWND dialog = createDialog(t, instance, owner, proc, param, &focus);
    if (!dialog)
        return -1;
    // Held past DestroyWindow, which erases the map entry, so that the result can still be read
    // below.
    const std::shared_ptr<DialogState> state = stateOf(dialog);
    {
        DisabledWindow disabled(owner);
        // When the procedure called EndDialog during WM_INITDIALOG, the dialog is never shown and
        // no loop runs.
        if (!state->ended) {
            showDialog(dialog, focus);
            runModalLoop([&] { return state->ended || !IsWindow(dialog); });
        }
        // The owner comes back before its dialog goes, so that it can be activated.
        disabled.restore();
        if (IsWindow(dialog))
            DestroyWindow(dialog);
    }
    if (IsWindow(owner) && IsWindowVisible(owner) && !GetActiveWindow())
        SetActiveWindow(owner);
    // A result given to EndDialog wins, even if the owner has gone as well.
    if (state->ended)
        return state->result;
    // A dialog that went with its owner was cancelled.
    return owner && !IsWindow(owner) ? IDCANCEL : 0;
}

// Tab moves the focus to the next tab stop, Shift+Tab to the one before.
void moveTabFocus(HWND dialog)
{
    HWND from = GetFocus();
    // The focus may sit deeper than the dialog's own children; climb to the child that holds it,
    // since the tab order knows only those. Focus outside the dialog ends as null, which starts
    // from the end of the order.
    while (from && GetParent(from) != dialog)
        from = GetParent(from);
    const bool back = GetKeyState(static_cast<int>(VK_SHIFT)) < 0;
    if (HWND next = GetNextDlgTabItem(dialog, from, back ? TRUE : FALSE))
        SetFocus(next);
}

} // namespace

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param)
{
    const DialogTemplate* t = findDialogTemplate(templateName);
    if (!t) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return -1;
    }
    if (owner && !IsWindow(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return -1;
    }
    try {
        // The whole top-level window is disabled, not just the child passed as owner, so its other
        // controls cannot be used meanwhile.
        return runModal(*t, instance, topLevelWindowOf(owner), proc, param);
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

HWND CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param)
{
    const DialogTemplate* t = findDialogTemplate(templateName);
    if (!t) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return CreateDialogIndirectParamA(instance, t, owner, proc, param);
}

// Unlike the modal call, this passes owner on unchanged, so a WS_CHILD template lies in exactly
// the window given.
HWND CreateDialogIndirectParamA(HINSTANCE instance, const DialogTemplate* t, HWND owner, DLGPROC proc, LPARAM param)
{
    if (!t)
        return nullptr;
    if (owner && !IsWindow(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    try {
        HWND focus = nullptr;
        HWND dialog = createDialog(*t, instance, owner, proc, param, &focus);
        if (dialog && (t->style & WS_VISIBLE))
            showDialog(dialog, focus);
        return dialog;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// Destroys nothing, so a procedure can call it and go on using its window. A second call replaces
// the result.
BOOL EndDialog(HWND dialog, INT_PTR result)
{
    const std::shared_ptr<DialogState> state = stateOf(dialog);
    if (!state)
        return FALSE;
    state->ended = true;
    state->result = result;
    ShowWindow(dialog, SW_HIDE);
    return TRUE;
}

BOOL isDialogEnded(HWND dialog, INT_PTR* result)
{
    const std::shared_ptr<DialogState> state = stateOf(dialog);
    if (!state || !state->ended || !IsWindow(dialog))
        return FALSE;
    if (result)
        *result = state->result;
    return TRUE;
}

// Looks at direct children only. The lock covers the search, not the use of the handle returned.
HWND GetDlgItem(HWND dialog, int id)
{
    std::scoped_lock lock(windowTreeLock());
    const WindowRecord* r = recordLocked(dialog);
    if (!r)
        return nullptr;
    // Children stand front to back, the last made in front.
    for (auto it = r->children.rbegin(); it != r->children.rend(); ++it) {
        const WindowRecord* c = recordLocked(*it);
        if (c && static_cast<int>(c->id) == id)
            return *it;
    }
    return nullptr;
}

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text)
{
    HWND item = GetDlgItem(dialog, id);
    return item ? SetWindowTextA(item, text) : FALSE;
}

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int maxCount)
{
    // Emptied first, so a missing item leaves an empty string instead of old contents.
    if (buffer && maxCount > 0)
        buffer[0] = '\0';
    HWND item = GetDlgItem(dialog, id);
    return item ? static_cast<UINT>(GetWindowTextA(item, buffer, maxCount)) : 0;
}

BOOL MapDialogRect(HWND dialog, RECT* rect)
{
    const std::shared_ptr<DialogState> state = stateOf(dialog);
    if (!state || !rect)
        return FALSE;
    mapDialogUnits(*state, *rect);
    return TRUE;
}

BOOL centerWindow(HWND window, HWND centre)
{
    RECT rect {};
    if (!IsWindow(window) || GetParent(window) || !GetWindowRect(window, &rect))
        return FALSE;
    const POINT at
        = centredOrigin(centre ? centre : ownerWindow(window), rect.right - rect.left, rect.bottom - rect.top);
    // The flags make the call ignore the zero size and keep stacking order and activation as they
    // are.
    return SetWindowPos(window, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL IsDialogMessageA(HWND dialog, MSG* msg)
{
    if (!msg || !stateOf(dialog) || !isWithin(dialog, msg->hwnd))
        return FALSE;
    // wParam is a key code only in key messages, so both flags count only together with the
    // WM_KEYDOWN test.
    const bool enter = msg->wParam == VK_RETURN, escape = msg->wParam == VK_ESCAPE;
    if (msg->message == WM_KEYDOWN && (enter || escape)) {
        const int id = enter ? IDOK : IDCANCEL;
        HWND button = GetDlgItem(dialog, id);
        // The command's notification code, BN_CLICKED, is 0.
        if (!button || IsWindowEnabled(button))
            SendMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(button));
        // The key is used up even when a disabled button kept the command from being sent.
        return TRUE;
    }
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_TAB) {
        moveTabFocus(dialog);
        return TRUE;
    }
    // The characters that belong to the keys taken above; let through, they would reach the
    // focused control as typed text.
    if (msg->message == WM_CHAR && (msg->wParam == '\r' || msg->wParam == 0x1B || msg->wParam == '\t'))
        return TRUE;
    DispatchMessageA(msg);
    return TRUE;
}

void dispatchLoopMessage(const MSG& msg)
{
    MSG copy = msg;
    // The nearest dialog takes the message, so one nested in another handles its own keys.
    // IsDialogMessageA returns FALSE only without having dispatched, so nothing is dispatched
    // twice.
    if (HWND dialog = dialogOf(msg.hwnd); dialog && IsDialogMessageA(dialog, &copy))
        return;
    DispatchMessageA(&copy);
}
