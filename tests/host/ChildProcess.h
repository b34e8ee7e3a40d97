#pragma once

// A process that a test starts (a host program, an X server), ended with
// the object: TERM, then waited for. The test's thread.

#include <sys/types.h>

#include <string>
#include <vector>

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Runs argv (argv[0] looked up on PATH) with its standard output to
    // outFile (empty: the test's) and the descriptor keep (-1: none) left
    // open in it.
    bool start(const std::vector<std::string>& argv, const std::string& outFile, int keep = -1);

private:
    pid_t m_pid = 0;
};
