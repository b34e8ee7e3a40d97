/*
 * Spawns a child with optional output redirection and one inherited descriptor, keeps its pid in
 * m_pid, and ends and reaps it in the destructor, which does nothing while m_pid is 0.
 */
#include "tests/host/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

ChildProcess::~ChildProcess()
{
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
}

bool ChildProcess::start(const std::vector<std::string>& argv, const std::string& outFile, int keep)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!outFile.empty())
        posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Duplicating a descriptor onto itself clears its close-on-exec flag in the child, so keep
    // survives the exec.
    if (keep >= 0)
        posix_spawn_file_actions_adddup2(&actions, keep, keep);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const int failed = posix_spawnp(&m_pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
        m_pid = 0;
    return !failed;
}
