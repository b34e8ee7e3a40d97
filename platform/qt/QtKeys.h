#pragma once

// Qt's keys as virtual-key codes, laid out as a US keyboard: letters and the
// main row's digits (shifted or not) as their ASCII codes, punctuation as the
// OEM codes, and the numeric keypad's digits and operators as codes of their
// own. Pure; any thread.

#include "platform/base/WinTypes.h"

// key: a Qt::Key; keypad: Qt's KeypadModifier was set. 0 for a key that has
// no code.
WPARAM virtualKeyOfQtKey(int key, bool keypad);
