#pragma once

// The "STATIC" class: a text, drawn from the left in the font of
// WM_SETFONT, or with SS_BITMAP a bitmap at its top left, which the control
// takes the size of: the bitmap resource its window text names (loaded from
// the creation's module), or the one STM_SETIMAGE gives it. With
// SS_CENTERIMAGE the control keeps its size and centres the bitmap in it.
// Its colours are its parent's answer to WM_CTLCOLORSTATIC. Other kinds of
// static are not made (creation fails). Window thread.

#include "platform/ui/Window.h"

constexpr DWORD SS_LEFT = 0x00000000;
constexpr DWORD SS_BITMAP = 0x0000000E;
constexpr DWORD SS_TYPEMASK = 0x0000001F;
constexpr DWORD SS_CENTERIMAGE = 0x00000200;

// An SS_BITMAP static's bitmap: wParam IMAGE_BITMAP (platform/ui/ButtonControl.h),
// lParam the bitmap, the caller's, which must outlive its use (null: none).
// Returns the bitmap shown before; one the control loaded from its resource
// stays the control's and goes with it. Other statics answer 0.
constexpr UINT STM_SETIMAGE = 0x0172;
constexpr UINT STM_GETIMAGE = 0x0173;

// The class; once per process (registerStandardControls).
bool registerStaticClass();
