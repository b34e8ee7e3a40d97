#pragma once

// The "STATIC" class: a text, drawn from the left in the font of
// WM_SETFONT, or with SS_BITMAP the bitmap resource its window text names
// (loaded from the creation's module), which the control takes the size of.
// Its colours are its parent's answer to WM_CTLCOLORSTATIC. Other kinds of
// static are not made (creation fails). Window thread.

#include "platform/ui/Window.h"

constexpr DWORD SS_LEFT = 0x00000000;
constexpr DWORD SS_BITMAP = 0x0000000E;
constexpr DWORD SS_TYPEMASK = 0x0000001F;

// The class; once per process (registerStandardControls).
bool registerStaticClass();
