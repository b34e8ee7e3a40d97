#pragma once

// What the network tests share: a settings folder of their own, no proxy for
// loopback, a scripted server, and a reader that takes a source whole.

#include "platform/net/InternetError.h"
#include "platform/net/WinInet.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// A body whose bytes differ from their neighbours, so that a lost or
// repeated piece shows.
inline std::string patternBody(std::size_t size)
{
    std::string body(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        body[i] = static_cast<char>((i * 31 + i / 251) & 0xFF);
    return body;
}

struct Transfer {
    bool opened = false;
    bool ok = false; // opened, and read to its end without a failure
    DWORD error = 0;
    std::string body;
    std::vector<DWORD> reads; // what each successful read gave
};

// Opens source on a session of its own and reads it in reads of readSize
// until the data ends or a read fails.
inline Transfer readWhole(const std::string& source, DWORD readSize, const char* agent = "Zestra")
{
    Transfer t;
    InternetHandlePtr session(InternetOpenA(agent, INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
    if (!session) {
        t.error = GetLastError();
        return t;
    }
    InternetHandlePtr url(InternetOpenUrlA(session.get(), source.c_str(), nullptr, 0, 0, 0));
    if (!url) {
        t.error = GetLastError();
        return t;
    }
    t.opened = true;
    std::vector<char> buffer(readSize);
    for (;;) {
        DWORD got = 0;
        if (!InternetReadFile(url.get(), buffer.data(), readSize, &got)) {
            t.error = GetLastError();
            return t;
        }
        t.reads.push_back(got);
        if (got == 0)
            break;
        t.body.append(buffer.data(), got);
    }
    t.ok = true;
    return t;
}

class NetTest : public testing::Test {
protected:
    TempDir config;
    ScopedEnv configHome { "XDG_CONFIG_HOME", config.path() };
    ScopedEnv noProxy { "no_proxy", "127.0.0.1" };
    HttpTestServer server;

    // The settings file's text (the product key's values).
    void writeSettings(const std::string& text)
    {
        std::filesystem::create_directories(config.path() + "/Corvantis");
        writeBytes(config.path() + "/Corvantis/Vuzo.conf", text);
    }
};
