#pragma once

// Dialogs made from the dialog templates (platform/ui/DialogTemplate.h): a
// window of the dialog class, top-level and owned by the caller's window (a
// child of it for a template with WS_CHILD), centred on its owner,
// with the template's controls made through CreateWindowExA by class name in
// template order. Places and sizes in dialog units become pixels through the
// template font's average character size. The dialog procedure answers every
// message first; what it leaves is the dialog's own: WM_CLOSE posts the
// Cancel command, WM_GETFONT gives the dialog font, the rest goes to
// DefWindowProcA. Modal dialogs run a modal loop (platform/ui/ModalLoop.h)
// with their owner disabled; modeless ones are pumped by their caller.
// Window thread: a dialog is its thread's.

#include "platform/ui/MessageQueue.h"
#include "platform/ui/Window.h"

constexpr UINT WM_INITDIALOG = 0x0110;

constexpr DWORD DS_FIXEDSYS = 0x0008;
constexpr DWORD DS_SETFONT = 0x0040;
constexpr DWORD DS_MODALFRAME = 0x0080;
constexpr DWORD DS_CONTROL = 0x0400;

// Answers a message of its dialog: 0 leaves it to the dialog's own handling,
// anything else handles it and is the message's result. It gets WM_SETFONT
// (the dialog font) and WM_INITDIALOG (wParam: the first control with
// WS_TABSTOP, null when none; lParam: the caller's value) after the controls
// are made, but not WM_CREATE; its answer to WM_INITDIALOG says whether that
// control takes the focus once the dialog shows.
using DLGPROC = INT_PTR (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

constexpr DWORD ERROR_RESOURCE_NAME_NOT_FOUND = 1814;

// Makes the dialog of the template named (MAKEINTRESOURCEA; every module's
// templates are the program's) for owner (null: none) and runs it modally:
// the owner's top-level window is disabled while the loop runs, and enabled
// again (when it was enabled before) on every way out, before the dialog is
// destroyed. Returns what EndDialog was given; IDCANCEL when it went with its
// owner, destroyed while it ran; 0 when it went another way (destroyed from
// inside its loop, or by a WM_QUIT);
// -1 when it could not be made (no such template, a dead owner, a control
// whose class is not registered, a procedure that destroyed it at once).
INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param);

// A modeless dialog, shown when its template has WS_VISIBLE; its caller pumps
// it and destroys it. Null when it cannot be made (as for DialogBoxParamA).
HWND CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param);

// The same from a template the caller holds (it must outlive the call).
struct DialogTemplate;
HWND CreateDialogIndirectParamA(HINSTANCE instance, const DialogTemplate* dialogTemplate, HWND owner, DLGPROC proc,
    LPARAM param);

// Hides the dialog; a modal one's loop then ends with result and destroys it.
// FALSE for a window that is no dialog.
BOOL EndDialog(HWND dialog, INT_PTR result);

// Whether EndDialog was called for a dialog that is still there, and with
// what (result may be null): the caller of a modeless one learns it so.
BOOL isDialogEnded(HWND dialog, INT_PTR* result);

// The child of dialog with the id, the first made of several; null for none.
HWND GetDlgItem(HWND dialog, int id);
BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text);
// As GetWindowTextA on the item; 0 with an empty buffer when there is none.
UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int maxCount);

// Dialog units to pixels of dialog: horizontal coordinates times the dialog
// font's average character width and divided by 4, vertical ones times its
// height and divided by 8, as MulDiv rounds. The average width is that of the
// 52 Latin letters' text, over 26, halved and rounded up; the height is the
// font's cell height. FALSE for a window that is no dialog.
BOOL MapDialogRect(HWND dialog, RECT* rect);

// Moves a top-level window, keeping its size, to the centre of centre (null:
// its owner), or of the work area (platform/ui/WindowPlacement.h) when that is
// not a shown window; kept inside the work area. FALSE for a child window or
// one that is not live. A new dialog stands where this puts it.
BOOL centerWindow(HWND window, HWND centre = nullptr);

// Handles msg when it is for dialog or a window in it: Enter and Escape
// pressed become the commands IDOK and IDCANCEL (unless that control is
// disabled), Tab moves the focus to the next tab stop and Shift+Tab to the
// one before (platform/ui/DialogNavigation.h), their characters are dropped,
// and everything else is dispatched. FALSE, doing nothing, for another
// window's message.
// FIXME: no control can keep Enter or Tab for itself.
BOOL IsDialogMessageA(HWND dialog, MSG* msg);

// What the layer's own loops do with a message they take: one for a window
// that lies in a dialog goes through IsDialogMessageA, others to
// DispatchMessageA.
void dispatchLoopMessage(const MSG& msg);
