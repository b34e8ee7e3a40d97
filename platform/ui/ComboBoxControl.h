#pragma once

// The "COMBOBOX" class as a drop-down list (CBS_DROPDOWNLIST): a face that
// shows the selected string beside a drop button, and a list of strings that
// drops below it when the face is pressed. The face is drawn here, in the
// colours of the parent's answer to WM_CTLCOLOREDIT (WM_CTLCOLORSTATIC when
// disabled); whoever subclasses the control may paint over it after the
// default paint. The list is shown by the presenter that the back end
// installs (the Qt back end: a Qt list where the user picks); the pick comes
// back through closeComboList and reaches the parent as WM_COMMAND with
// CBN_SELCHANGE. The height the control is made or moved with is that of the
// face and the dropped list together; the window takes the face's height
// from its font. Other kinds of combo box, and sorted ones, are not made.
// Window thread; presenters are installed from any thread.

#include "platform/gdi/GdiFont.h"
#include "platform/ui/Window.h"

#include <functional>
#include <string>
#include <vector>

constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr DWORD CBS_AUTOHSCROLL = 0x0040; // accepted: the face shows the start of a long string
constexpr DWORD CBS_HASSTRINGS = 0x0200; // accepted: the items are strings

// lParam a string (CP949): appends it; returns its index, CB_ERRSPACE when
// it cannot be kept.
constexpr UINT CB_ADDSTRING = 0x0143;
// The selected index, CB_ERR when none is.
constexpr UINT CB_GETCURSEL = 0x0147;
// wParam an index: selects it and returns it; an index that names no item
// (-1 among them) leaves none selected and returns CB_ERR. No notification.
constexpr UINT CB_SETCURSEL = 0x014E;
// wParam an index, lParam a buffer: copies the item's string with its NUL
// and returns its length; CB_ERR for an index that names no item.
constexpr UINT CB_GETLBTEXT = 0x0148;
// wParam an index: the length of the item's string, CB_ERR for an index that
// names no item.
constexpr UINT CB_GETLBTEXTLEN = 0x0149;
// wParam the index after which the search starts (-1: from the first),
// lParam a string: the first item, going round the list once, whose string
// begins with it, ASCII letters in either case; CB_ERR when none does.
constexpr UINT CB_FINDSTRING = 0x014C;
// wParam an index: the value kept with the item (0 until set), CB_ERR for
// an index that names no item.
constexpr UINT CB_GETITEMDATA = 0x0150;
// wParam an index, lParam the value to keep with it; CB_ERR for an index
// that names no item.
constexpr UINT CB_SETITEMDATA = 0x0151;
constexpr LRESULT CB_ERR = -1;
constexpr LRESULT CB_ERRSPACE = -2;

constexpr WORD CBN_SELCHANGE = 1;

// What the dropped list shows, for the presenter.
struct ComboDropDown {
    HWND combo;
    std::vector<std::string> items; // CP949
    int selection; // -1: none
    RECT list; // on the screen: below the face, as wide as it, as high as the rest of the control's height
    HFONT font; // the control's; null: the default font
    COLORREF text; // from the parent's answer to WM_CTLCOLORLISTBOX
    COLORREF background;
};

// Shows the list; it answers later (or at once) through closeComboList.
using ComboListPresenter = std::function<void(const ComboDropDown& dropDown)>;
// Installs presenter (an empty one: pressing the face drops nothing);
// returns the previous one.
ComboListPresenter setComboListPresenter(ComboListPresenter presenter);
// The dropped list closed: picked is the index the user picked, or -1 when
// the list closed without a pick. A pick selects the item and sends
// CBN_SELCHANGE, even when it was selected already.
void closeComboList(HWND combo, int picked);

// The class; once per process (registerStandardControls).
bool registerComboBoxClass();
