#pragma once

// The "SysListView32" class in report view with one column: rows of text,
// each with a state image from the state image list, its own data and its
// states (focused, selected). A press selects and focuses the row under it,
// one row at a time with LVS_SINGLESEL; whenever a row's states change, by
// the user or by LVM_SETITEMSTATE, the parent hears LVN_ITEMCHANGED with the
// old and new states. The wheel scrolls by rows. Columns keep only their
// width and no header is drawn. Window thread.

#include "platform/ui/ImageList.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowMessages.h"

constexpr DWORD LVS_REPORT = 0x0001;
constexpr DWORD LVS_SINGLESEL = 0x0004;
constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;

constexpr UINT LVIS_FOCUSED = 0x0001;
constexpr UINT LVIS_SELECTED = 0x0002;
constexpr UINT LVIS_STATEIMAGEMASK = 0xF000;
constexpr UINT INDEXTOSTATEIMAGEMASK(UINT index) { return index << 12; }

constexpr UINT LVIF_TEXT = 0x0001;
constexpr UINT LVIF_PARAM = 0x0004;
constexpr UINT LVIF_STATE = 0x0008;
constexpr UINT LVCF_WIDTH = 0x0002;
constexpr int LVSIL_STATE = 2;
constexpr UINT LVNI_ALL = 0x0000;
constexpr UINT LVNI_FOCUSED = 0x0001;
constexpr UINT LVNI_SELECTED = 0x0002;

struct LVITEMA {
    UINT mask;
    int iItem;
    int iSubItem;
    UINT state;
    UINT stateMask;
    LPSTR pszText; // CP949; copied in, filled up to cchTextMax out
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};

struct LVCOLUMNA {
    UINT mask;
    int fmt;
    int cx;
    LPSTR pszText;
};

struct NMLISTVIEW {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged; // LVIF_STATE
    POINT ptAction;
    LPARAM lParam;
};

// wParam LVSIL_STATE, lParam the list (borrowed); returns the previous one.
constexpr UINT LVM_SETIMAGELIST = 0x1003;
constexpr UINT LVM_GETITEMCOUNT = 0x1004;
// lParam an LVITEMA whose iItem names the row; FALSE for no such row.
constexpr UINT LVM_GETITEMA = 0x1005;
// lParam an LVITEMA (iItem past the end appends); the new row's index or -1.
constexpr UINT LVM_INSERTITEMA = 0x1007;
// wParam the row to start after (-1: from the first), lParam LVNI_* flags;
// the next row with all of them, -1 for none.
constexpr UINT LVM_GETNEXTITEM = 0x100C;
// wParam the row: scrolls it into view.
constexpr UINT LVM_ENSUREVISIBLE = 0x1013;
// wParam and lParam the first and last rows to repaint.
constexpr UINT LVM_REDRAWITEMS = 0x1015;
// wParam the row, lParam a RECT that receives the row's rectangle in the
// client area (LVIR_BOUNDS); FALSE for no such row.
constexpr UINT LVM_GETITEMRECT = 0x100E;
constexpr int LVIR_BOUNDS = 0;
// wParam the column's index, lParam an LVCOLUMNA; the index or -1.
constexpr UINT LVM_INSERTCOLUMNA = 0x101B;
// wParam the row (-1: every row), lParam an LVITEMA with state and stateMask.
constexpr UINT LVM_SETITEMSTATE = 0x102B;
// wParam the row, lParam the mask; the row's states within it.
constexpr UINT LVM_GETITEMSTATE = 0x102C;

constexpr UINT LVN_ITEMCHANGED = static_cast<UINT>(-101);

// The class; once per process (registerStandardControls).
bool registerListViewClass();
