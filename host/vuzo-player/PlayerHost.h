#pragma once

// The page of vuzo-player: its command line, and a run that opens the page
// window, creates one player control per group in it with the group's
// parameters put in the order given, answers the players' questions about
// the page, prints every PlayState event as a line and, with --once, ends
// when every album has played once. The controls come from a maker (the
// player's class factory, or a test's). Main thread.

#include "platform/com/ComPtr.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

struct HostOptions {
    // One list of (NAME, VALUE) per player, UTF-8, in the order given.
    std::vector<std::vector<std::pair<std::string, std::string>>> players;
    bool headless = false;
    bool once = false;
};

// False, with a one-line error, for an option it does not know or a
// parameter without "=".
bool parseHostArguments(const std::vector<std::string>& arguments, HostOptions& options, std::string& error);

// False, with a one-line error on err, when a player's URL is a local file
// that is not there.
bool checkHostFiles(const HostOptions& options, std::ostream& err);

// A new control, or null when none can be made.
using ControlMaker = std::function<ComPtr<IUnknown>()>;
// Runs the page's messages until done holds or ms pass; whether done held.
using PageLoop = std::function<bool(const std::function<bool()>& done, int ms)>;

// 0 when the page ran and closed (or, with --once, every album played to
// its end); 1 when a control could not be made or set up, or an album
// could not be opened; 2 for a local file that is not there. Errors are one
// line each on err.
int runPlayerHost(const HostOptions& options, const ControlMaker& makeControl, const PageLoop& loop, std::ostream& out,
    std::ostream& err);
