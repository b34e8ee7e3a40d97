#include "tests/host/XvfbScreen.h"

#include "tests/tools/ToolRun.h"

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

bool XvfbScreen::installed()
{
    return run("command -v Xvfb >/dev/null 2>&1") == 0;
}

bool XvfbScreen::start()
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    const std::string screen = std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24";
    const bool started = m_server.start(
        { "Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp" }, "/dev/null",
        fds[1]);
    close(fds[1]);
    // The server writes its display's number and a line end once it listens.
    std::string number;
    pollfd wait { fds[0], POLLIN, 0 };
    char c = 0;
    while (started && poll(&wait, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    m_display = number.empty() ? std::string() : ":" + number;
    return !m_display.empty();
}

bool XvfbScreen::findWindow(const std::string& title, int width, int height, POINT& at)
{
    const std::string file = m_dir.file("tree.txt");
    const int listed = run("xwininfo -display " + m_display + " -root -tree >" + quoted(file));
    m_tree = fileText(file);
    if (listed != 0)
        return false;
    std::istringstream lines(m_tree);
    const std::string size = std::to_string(width) + "x" + std::to_string(height) + "+";
    for (std::string line; std::getline(lines, line);) {
        if (line.find("\"" + title + "\": (") == std::string::npos || line.find(size) == std::string::npos)
            continue;
        // "... 642x481+0+0  +X+Y": the last pair is the place on the screen.
        const std::size_t plus = line.rfind(" +");
        int x = 0;
        int y = 0;
        if (plus == std::string::npos || std::sscanf(line.c_str() + plus, " +%d+%d", &x, &y) != 2)
            return false;
        at = POINT { x, y };
        return true;
    }
    return false;
}

PamImage XvfbScreen::grab(const std::string& path) const
{
    if (run("import -display " + m_display + " -window root -depth 8 " + quoted(path)) != 0)
        return {};
    return readPam(path);
}
