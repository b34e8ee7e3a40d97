#pragma once

// The drawing section of a component's slide, held while an item list that
// the scheduler's worker may be drawing changes. Any thread.

#include "platform/base/Sync.h"

#include <mutex>

class QV_Component;

// Holds the section of the component's render interface; holds nothing for
// a component without one.
std::unique_lock<CRITICAL_SECTION> lockDrawing(QV_Component& component);
