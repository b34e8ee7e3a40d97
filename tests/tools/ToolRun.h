#pragma once

// What the tests of the command-line tools share: running a command line
// through the shell, quoting a path for it, and reading what a tool wrote.

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// The command's exit code; -1 when it did not exit.
inline int run(const std::string& command)
{
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string quoted(const std::string& s)
{
    return "'" + s + "'";
}

// The file's bytes; empty when it cannot be read.
inline std::string fileText(const std::string& path)
{
    std::string text;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            text.append(buffer, got);
        std::fclose(f);
    }
    return text;
}

// The last line of the file, without its end.
inline std::string lastLineOf(const std::string& path)
{
    std::string text = fileText(path);
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text.substr(text.rfind('\n') + 1);
}
