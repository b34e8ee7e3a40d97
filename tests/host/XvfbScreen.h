#pragma once

// An X server of a test's own (Xvfb, one 800 x 600 screen of 24 bits) and
// what the test reads of it: where a window lies (xwininfo) and the
// screen's pixels (ImageMagick's import). The server ends with the object.
// The test's thread.

#include "platform/gdi/Gdi.h"
#include "tests/host/ChildProcess.h"
#include "tests/support/PamImage.h"
#include "tests/support/TempDir.h"

#include <string>

class XvfbScreen {
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    // Whether Xvfb is on the PATH.
    static bool installed();

    // Starts the server on a free display; false when it named none
    // within 10 s.
    bool start();
    // ":N"; empty until started.
    const std::string& display() const { return m_display; }

    // Where the window titled title of width x height lies on the screen;
    // false when the window tree (kept in tree) lists none.
    bool findWindow(const std::string& title, int width, int height, POINT& at);
    const std::string& tree() const { return m_tree; }

    // The whole screen, also written to path (a PPM file); empty (width 0)
    // when it cannot be taken.
    PamImage grab(const std::string& path) const;

private:
    ChildProcess m_server;
    std::string m_display;
    std::string m_tree;
    TempDir m_dir;
};
