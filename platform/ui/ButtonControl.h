#pragma once

// The "BUTTON" class: push buttons that draw their face with their text or,
// with BS_BITMAP, the bitmap of BM_SETIMAGE; owner-drawn buttons
// (BS_OWNERDRAW) whose parent draws each state of them through WM_DRAWITEM;
// check boxes and radio buttons, which keep a check state; and group boxes,
// a frame with a title that takes no input. A press released over the button
// is a click: WM_COMMAND with BN_CLICKED to the parent. A check box checks
// itself on a click only with BS_AUTOCHECKBOX, a radio button only with
// BS_AUTORADIOBUTTON, which also clears the other radio buttons of its group
// among its siblings (platform/ui/DialogNavigation.h); the others leave it to
// the parent. The button takes the focus when pressed. Other kinds of button
// are not made (creation fails). Window thread.

#include "platform/ui/Window.h"

constexpr DWORD BS_PUSHBUTTON = 0x00000000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x00000001; // framed as the default button
constexpr DWORD BS_CHECKBOX = 0x00000002;
constexpr DWORD BS_AUTOCHECKBOX = 0x00000003;
constexpr DWORD BS_RADIOBUTTON = 0x00000004;
constexpr DWORD BS_GROUPBOX = 0x00000007;
constexpr DWORD BS_AUTORADIOBUTTON = 0x00000009;
constexpr DWORD BS_OWNERDRAW = 0x0000000B;
constexpr DWORD BS_TYPEMASK = 0x0000000F;
constexpr DWORD BS_BITMAP = 0x00000080;

constexpr WORD BN_CLICKED = 0;

// A check box's or radio button's state: BM_GETCHECK answers it, BM_SETCHECK
// (wParam) sets it and repaints; other buttons answer BST_UNCHECKED.
constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr WPARAM BST_UNCHECKED = 0x0000;
constexpr WPARAM BST_CHECKED = 0x0001;
// Any button: its check state, BST_PUSHED while pushed and BST_FOCUS with the focus.
constexpr UINT BM_GETSTATE = 0x00F2;
constexpr LRESULT BST_PUSHED = 0x0004;
constexpr LRESULT BST_FOCUS = 0x0008;

// wParam IMAGE_BITMAP, lParam the bitmap (the caller's; it must outlive its
// use); returns the bitmap it replaces.
constexpr UINT BM_GETIMAGE = 0x00F6;
constexpr UINT BM_SETIMAGE = 0x00F7;
constexpr WPARAM IMAGE_BITMAP = 0;

// WM_DRAWITEM's lParam (wParam: the control's id): draw the button's face,
// as itemState has it, into hDC (the button's own client area) over rcItem.
struct DRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    UINT_PTR itemData;
};
constexpr UINT ODT_BUTTON = 4;
// Every paint draws all of the face.
constexpr UINT ODA_DRAWENTIRE = 0x0001;
constexpr UINT ODS_SELECTED = 0x0001; // pushed: pressed with the pointer over it
constexpr UINT ODS_DISABLED = 0x0004;
constexpr UINT ODS_FOCUS = 0x0010;

// The class; once per process (registerStandardControls).
bool registerButtonClass();
