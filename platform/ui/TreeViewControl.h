#pragma once

// The "SysTreeView32" class: items with a text and a value of their own,
// each under a parent (TVI_ROOT at the top), kept in insertion order and
// shown expanded, one row each, indented by depth; the wheel scrolls by rows.
// One item at a time is selected: by a press on its row, by Up, Down, Home
// and End, or by the program with TVM_SELECTITEM; each way scrolls it into
// view and the parent hears TVN_SELCHANGED with the old and new items. A
// double click reaches the parent as NM_DBLCLK. Window thread.

#include "platform/ui/Window.h"
#include "platform/ui/WindowMessages.h"

#include <cstdint>

struct TreeItemHandle;
using HTREEITEM = TreeItemHandle*;

inline const HTREEITEM TVI_ROOT = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x10000));
inline const HTREEITEM TVI_FIRST = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFF));
inline const HTREEITEM TVI_LAST = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFE));

constexpr DWORD TVS_HASBUTTONS = 0x0001;
constexpr DWORD TVS_HASLINES = 0x0002;
constexpr DWORD TVS_LINESATROOT = 0x0004;
constexpr DWORD TVS_SHOWSELALWAYS = 0x0020;

constexpr UINT TVIF_TEXT = 0x0001;
constexpr UINT TVIF_PARAM = 0x0004;
constexpr UINT TVIF_STATE = 0x0008;
constexpr UINT TVIF_HANDLE = 0x0010;
constexpr UINT TVIF_CHILDREN = 0x0040;
constexpr UINT TVIS_SELECTED = 0x0002;

constexpr UINT TVGN_ROOT = 0x0000;
constexpr UINT TVGN_NEXT = 0x0001;
constexpr UINT TVGN_PREVIOUS = 0x0002;
constexpr UINT TVGN_PARENT = 0x0003;
constexpr UINT TVGN_CHILD = 0x0004;
constexpr UINT TVGN_CARET = 0x0009;

// How a selection came about (NMTREEVIEWA::action).
constexpr UINT TVC_UNKNOWN = 0x0000;
constexpr UINT TVC_BYMOUSE = 0x0001;
constexpr UINT TVC_BYKEYBOARD = 0x0002;

struct TVITEMA {
    UINT mask;
    HTREEITEM hItem;
    UINT state;
    UINT stateMask;
    LPSTR pszText; // CP949; copied in, filled up to cchTextMax out
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    int cChildren; // out: 1 when the item has children
    LPARAM lParam;
};

struct TVINSERTSTRUCTA {
    HTREEITEM hParent;
    HTREEITEM hInsertAfter; // TVI_FIRST, TVI_LAST or a sibling
    TVITEMA item;
};

struct NMTREEVIEWA {
    NMHDR hdr;
    UINT action;
    TVITEMA itemOld; // hItem and lParam
    TVITEMA itemNew;
    POINT ptDrag;
};

// lParam a TVINSERTSTRUCTA; the new item, null when the parent or the
// sibling is no item of this tree.
constexpr UINT TVM_INSERTITEMA = 0x1100;
// lParam the item (TVI_ROOT: all of them); FALSE for no such item.
constexpr UINT TVM_DELETEITEM = 0x1101;
// wParam TRUE for the part from the item's indent on; lParam a RECT that
// holds the item's handle in, its row in client coordinates out (above or
// below the client area when scrolled away). FALSE for no such item.
constexpr UINT TVM_GETITEMRECT = 0x1104;
constexpr UINT TVM_GETCOUNT = 0x1105;
// wParam TVGN_*, lParam the item it starts from; null for none.
constexpr UINT TVM_GETNEXTITEM = 0x110A;
// wParam TVGN_CARET, lParam the item (null: none selected).
constexpr UINT TVM_SELECTITEM = 0x110B;
// lParam a TVITEMA whose hItem names the item; FALSE for no such item.
constexpr UINT TVM_GETITEMA = 0x110C;
// lParam the item: scrolls it into view; FALSE for no such item.
constexpr UINT TVM_ENSUREVISIBLE = 0x1114;

constexpr UINT TVN_SELCHANGEDA = static_cast<UINT>(-402);
constexpr UINT TVN_SELCHANGED = TVN_SELCHANGEDA;
constexpr UINT NM_DBLCLK = static_cast<UINT>(-3);

// The class; once per process (registerStandardControls).
bool registerTreeViewClass();
