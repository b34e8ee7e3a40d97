#pragma once

// The editor's keyboard accelerators, kept as data: key, modifiers and the
// editor command each one sends. Immutable.

#include "platform/base/WinTypes.h"

#include <cstddef>
#include <span>

constexpr BYTE kAccelShift = 0x04;
constexpr BYTE kAccelControl = 0x08;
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

// The table of that name among the program's resources, or null.
HACCEL loadAcceleratorTable(const char* name);
