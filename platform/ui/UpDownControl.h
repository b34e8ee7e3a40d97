#pragma once

// The up-down control ("msctls_updown32"): two arrows, up over down, that
// step a position within a 32-bit range. A press on an arrow first asks the
// parent through WM_NOTIFY with UDN_DELTAPOS (an NMUPDOWN); a non-zero
// answer refuses the step, else the position moves by the delta, wrapping
// at the ends with UDS_WRAP and stopping there without it. The buddy is a
// window the owner pairs with it; the control itself never writes into it.
// With UDS_HOTTRACK the arrow under the pointer is drawn lit. Whoever
// subclasses it may paint its own arrows. Window thread.

#include "platform/ui/Window.h"

constexpr const char* UPDOWN_CLASSA = "msctls_updown32";

constexpr DWORD UDS_WRAP = 0x0001;
constexpr DWORD UDS_HOTTRACK = 0x0100;

// lParam low word: the position, cut to 16 bits (signed); returns the old one.
constexpr UINT UDM_SETPOS = WM_USER + 103;
// The position in the low word, 0 in the high word.
constexpr UINT UDM_GETPOS = WM_USER + 104;
// wParam the buddy window (null: none); returns the old buddy.
constexpr UINT UDM_SETBUDDY = WM_USER + 105;
constexpr UINT UDM_GETBUDDY = WM_USER + 106;
// wParam the low end, lParam the high end; the position is clamped into it.
constexpr UINT UDM_SETRANGE32 = WM_USER + 111;
// wParam and lParam point to ints that receive the ends.
constexpr UINT UDM_GETRANGE32 = WM_USER + 112;

constexpr UINT UDN_DELTAPOS = static_cast<UINT>(-722);

// WM_NOTIFY's record for UDN_DELTAPOS.
struct NMUPDOWN {
    NMHDR hdr;
    int iPos; // the position before the step
    int iDelta; // +1 for the up arrow, -1 for the down arrow
};

// The class; once per process (registerStandardControls).
bool registerUpDownClass();
