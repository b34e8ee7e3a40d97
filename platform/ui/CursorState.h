#pragma once

// Cursors as recorded state: which cursor is set and where the pointer is.
// Nothing is drawn here; the window layer shows the cursor that is set and
// moves the position with the pointer, tests set both. A cursor handle names
// a standard cursor or a cursor resource of a module, and is shared: loading
// the same cursor again gives the same handle. Any thread, locked inside.

#include "platform/base/Module.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdi.h"

#include <optional>

struct HCURSOR__;
using HCURSOR = HCURSOR__*;

// The standard cursors the system sets.
inline const LPCSTR IDC_ARROW = MAKEINTRESOURCEA(32512);
inline const LPCSTR IDC_IBEAM = MAKEINTRESOURCEA(32513);
inline const LPCSTR IDC_WAIT = MAKEINTRESOURCEA(32514);
inline const LPCSTR IDC_CROSS = MAKEINTRESOURCEA(32515);
inline const LPCSTR IDC_SIZENWSE = MAKEINTRESOURCEA(32642);
inline const LPCSTR IDC_SIZENESW = MAKEINTRESOURCEA(32643);
inline const LPCSTR IDC_SIZEWE = MAKEINTRESOURCEA(32644);
inline const LPCSTR IDC_SIZENS = MAKEINTRESOURCEA(32645);
inline const LPCSTR IDC_SIZEALL = MAKEINTRESOURCEA(32646);

// With a null module one of the IDC_ cursors, else the module's cursor
// resource of that number. Null for a name that is not a number, or a
// number that is no standard cursor when module is null.
HCURSOR LoadCursorA(HINSTANCE module, LPCSTR name);
// Sets cursor (null: none) and returns the cursor set before; a handle that
// LoadCursorA did not give changes nothing and returns null.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// The pointer position in screen coordinates, (0, 0) until it is set.
BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);

// What a cursor handle was loaded as, for whoever shows it: module null and
// an IDC_ number, or a module and its resource number.
struct CursorResource {
    HINSTANCE module;
    WORD id;
};
std::optional<CursorResource> cursorResource(HCURSOR cursor);
