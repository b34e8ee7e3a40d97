#pragma once

// The editor's keyboard accelerators, kept as data: key, modifiers and the
// editor command each one sends (platform/ui/Accelerator.h translates them).
// Immutable.

#include "platform/ui/Accelerator.h"

// The table of that name among the program's resources, or null.
HACCEL loadAcceleratorTable(const char* name);
