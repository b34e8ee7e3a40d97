#pragma once

// Test fixture: runs a build step that turns resource files into a table
// (MenuTable.cmake, DialogTable.cmake) over files written from texts, and
// gives back what it wrote and printed.

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct ScriptRun {
    int status;
    std::string output; // the generated source
    std::string messages; // what cmake printed, white space folded (it wraps long lines)
};

inline std::string foldedSpace(const std::string& text)
{
    std::string out;
    for (char c : text) {
        const bool space = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (!space)
            out += c;
        else if (!out.empty() && out.back() != ' ')
            out += ' ';
    }
    return out;
}

inline std::string readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs script with the files (named m0.EXTENSION, m1... in dir) in -DARGUMENT.
inline ScriptRun runResourceScript(const TempDir& dir, const char* script, const char* argument, const char* extension,
    const std::vector<std::string>& texts)
{
    std::string files;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string path = dir.file("m" + std::to_string(i) + "." + extension);
        writeBytes(path, texts[i]);
        files += (i ? "|" : "") + path;
    }
    const std::string out = dir.file("table.cpp");
    const std::string log = dir.file("log.txt");
    const std::string command = std::string("'") + VUZO_CMAKE_COMMAND + "' '-D" + argument + "=" + files
        + "' '-DOUTPUT=" + out + "' -P '" + script + "' > '" + log + "' 2>&1";
    const int status = std::system(command.c_str());
    return { status, readWholeFile(out), foldedSpace(readWholeFile(log)) };
}

// A set of files that the script must refuse, with what it must say.
struct MalformedResource {
    const char* name;
    std::vector<std::string> files;
    const char* message;
};

// Each case stops the script with its message and writes no table.
inline void expectEachRefused(
    const char* script, const char* argument, const char* extension, const std::vector<MalformedResource>& cases)
{
    for (const MalformedResource& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const ScriptRun run = runResourceScript(dir, script, argument, extension, c.files);
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.messages.find(c.message), std::string::npos) << run.messages;
        EXPECT_TRUE(run.output.empty());
    }
}
