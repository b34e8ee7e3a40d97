#pragma once

// Keyboard accelerators: tables of keys with their modifiers and the command
// each one sends, and their translation against a window. The tables are
// immutable data; translation runs on the window's thread.

#include "platform/ui/MessageQueue.h"

#include <span>

constexpr BYTE kAccelShift = 0x04;
constexpr BYTE kAccelControl = 0x08;
constexpr BYTE kAccelAlt = 0x10;
constexpr WORD kKeyEscape = 0x1B;

struct Accelerator {
    WORD key; // a virtual-key code: the upper-case letter, or kKeyEscape
    BYTE modifiers;
    WORD command;
};

struct AcceleratorTable {
    const char* name;
    std::span<const Accelerator> rows;
};

using HACCEL = const AcceleratorTable*;

// A key-down (or system key-down) that matches a row, the first of equal
// rows, with exactly its modifiers held (GetAsyncKeyState) sends
// WM_COMMAND (command, 1) to window and answers TRUE; anything else FALSE.
int TranslateAcceleratorA(HWND window, HACCEL table, const MSG* message);
