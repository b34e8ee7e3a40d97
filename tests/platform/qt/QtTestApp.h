#pragma once

// Test fixture: the process's one Qt back end, started on first use on the
// platform the environment names (offscreen when it names none), and kept
// to the end of the process.

#include "platform/qt/QtWindowSystem.h"

#include <cstdlib>

inline QtWindowSystem& qtBackEnd()
{
    static QtWindowSystem* system = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "vuzo-test";
        static char* argv[] = { name, nullptr };
        return QtWindowSystem::start(argc, argv).release();
    }();
    return *system;
}
