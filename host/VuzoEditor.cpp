// vuzo-editor [--param NAME=VALUE]... [--script FILE|-] [--headless] [--browser-version 5.50] [URL-or-FILE]
// The page of the editor control: its window, the page's parameters before
// the window exists, then the script's commands one line at a time, each
// outcome a line on standard output. Without --headless the window stays
// until it is closed.

#include "editor/CZestraOrvelCtl.h"
#include "host/EditorHost.h"
#include "platform/qt/QtWindowSystem.h"
#include "platform/ui/Window.h"

#include <strings.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kUsage
    = "usage: vuzo-editor [--param NAME=VALUE]... [--script FILE|-] [--headless] [--browser-version 5.50] [URL-or-FILE]";

struct Options {
    std::vector<std::pair<std::string, std::string>> params;
    std::string script; // "-": standard input
    bool headless = false;
    bool browser550 = false;
    std::string source;
};

// Compares without regard to case; the name still goes to the control as the user spelled it.
bool isPageParam(const std::string& name)
{
    for (const char* known : { "SetItemMallURL", "SetMusicMallURL", "OpenURL" })
        if (strcasecmp(name.c_str(), known) == 0)
            return true;
    return false;
}

// Fills o as it goes, so after a false return o may hold the options read before the bad one.
bool parseOptions(int argc, char** argv, Options& o, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Tested before either option is handled, so the ++i that fetches the value below stays
        // inside argv.
        if ((a == "--param" || a == "--script") && i + 1 == argc) {
            error = a + " needs a value";
            return false;
        }
        if (a == "--param") {
            const std::string p = argv[++i];
            // Splits at the first equals sign, so OpenURL=a=b gives the name OpenURL and the value
            // a=b.
            const std::size_t eq = p.find('=');
            if (eq == std::string::npos || !isPageParam(p.substr(0, eq))) {
                error = "--param takes SetItemMallURL, SetMusicMallURL or OpenURL=VALUE, not " + p;
                return false;
            }
            o.params.emplace_back(p.substr(0, eq), p.substr(eq + 1));
        } else if (a == "--script") {
            o.script = argv[++i];
        } else if (a == "--browser-version") {
            if (i + 1 == argc || std::string(argv[i + 1]) != "5.50") {
                error = "--browser-version takes 5.50";
                return false;
            }
            ++i;
            o.browser550 = true;
        } else if (a == "--headless") {
            // A lone "-" is one character long, so it passes the next test and is taken as the
            // source.
            o.headless = true;
        } else if (a.size() > 1 && a[0] == '-') {
            error = "unknown option " + a;
            return false;
        } else if (o.source.empty()) {
            o.source = a;
        } else {
            error = "more than one URL or file: " + a;
            return false;
        }
    }
    return true;
}

// Errors go to standard error, which leaves standard output to the outcome lines.
void fail(const std::string& message)
{
    std::fprintf(stderr, "vuzo-editor: %s\n", message.c_str());
}

// The script's lines until one fails; whether all went.
bool runScript(EditorHost& host, std::istream& in)
{
    std::string line;
    // Counts each line read, also those without a command, so the number in an error matches the
    // line in the script.
    for (int number = 1; std::getline(in, line); ++number) {
        const ScriptLine parsed = parseScriptLine(line);
        std::string error = parsed.error;
        // A line with neither an error nor a command is passed over. Whether a command failed is
        // judged by the error text alone, so a failing command must set it.
        if (error.empty() && parsed.command)
            host.run(*parsed.command, error);
        if (!error.empty()) {
            fail("line " + std::to_string(number) + ": " + error);
            return false;
        }
    }
    return true;
}

// The page's calls before the window, the window, the script, then (unless
// headless) the window until it closes. The exit code.
int runPage(const Options& o, QtWindowSystem& system)
{
    // Declared before the host, whose writer holds a reference to it, so that it is destroyed
    // after the host.
    std::mutex outputLock;
    EditorHost host(makeComObject<CZestraOrvelCtl>(),
        [&outputLock](const std::string& line) {
            // Held over the text, its line end and the flush, so lines from different threads
            // cannot mix. The flush lets a reader on a pipe see each outcome at once.
            std::scoped_lock lock(outputLock);
            std::fwrite(line.data(), 1, line.size(), stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
        },
        o.headless);
    if (o.browser550)
        host.setBrowserVersion({ 5, 50, 0 });
    std::string error;
    // Once ok is false the && chains make no further call, so error keeps the reason of the first
    // failure.
    bool ok = true;
    for (const auto& [name, value] : o.params)
        ok = ok && host.callMethod(name, { value }, error);
    // Comes after the parameters, so an OpenURL given with --param is called before the one for
    // the source.
    ok = ok && (o.source.empty() || host.callMethod("OpenURL", { o.source }, error));
    ok = ok && host.createWindow(error);
    // Lives at this level because runScript reads from it further down.
    std::ifstream file;
    if (ok && !o.script.empty() && o.script != "-") {
        file.open(o.script);
        if (!file)
            error = "cannot read " + o.script;
        ok = !!file;
    }
    if (!ok) {
        fail(error);
        return 1;
    }
    // The filter refers to the host, so it is taken off again below before the host goes out of
    // scope.
    system.setMessageFilter([&host](const MSG& message) { return host.offerKey(message); });
    if (!o.script.empty())
        ok = runScript(host, o.script == "-" ? std::cin : file);
    // A failed script skips the wait, so the program ends with 1 even when a window is showing.
    if (ok && !o.headless)
        system.runUntil([&host] { return !IsWindow(host.window()); }, INT_MAX);
    system.setMessageFilter({});
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) {
        fail(error);
        std::fprintf(stderr, "%s\n", kUsage);
        return 2;
    }
    // Set before the start because Qt picks its platform plugin when the application object is
    // made; the 1 replaces a value already in the environment.
    if (options.headless)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::unique_ptr<QtWindowSystem> system = QtWindowSystem::start(argc, argv);
    if (!system) {
        fail("cannot start the window system");
        return 1;
    }
    // The window system belongs to main, so it outlives the host that runPage makes.
    return runPage(options, *system);
}
