#pragma once

// What the item cache tests share: a set-up session over a copy of the
// installation (its work folder is the cache's), a scripted server on
// loopback reached without a proxy, recorded message boxes, and a cache.

#include "engine/scene/ItemCache.h"
#include "engine/scene/Session.h"
#include "platform/base/Files.h"
#include "platform/base/RecordingMessageBox.h"
#include "tests/engine/scene/WorkSession.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/InstallationCopy.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

inline std::string fileText(const std::string& cp949Path)
{
    const FileBytes file = readWholeFile(cp949Path, 1 << 20);
    return file.ok() ? std::string(file.bytes.begin(), file.bytes.end()) : "(no file)";
}

class ItemCacheTest : public testing::Test {
protected:
    InstallationCopy installation { VUZO_INSTALLATION };
    ScopedEnv noProxy { "no_proxy", "127.0.0.1" };
    HttpTestServer server;
    AcceptingLoader loader;
    RecordingMessageBox boxes;
    std::string work;
    std::unique_ptr<ItemCache> cache;

    void SetUp() override
    {
        work = startWorkSession(loader);
        ASSERT_FALSE(work.empty());
        cache = std::make_unique<ItemCache>(work);
    }
    void TearDown() override
    {
        cache.reset();
        endWorkSession();
    }

    // The names of the work folder's files, sorted.
    std::vector<std::string> workFiles() const
    {
        std::vector<std::string> names = listPlainFiles(work);
        std::sort(names.begin(), names.end());
        return names;
    }
    std::size_t requestsFor(const std::string& path) const
    {
        const auto all = server.requests();
        return static_cast<std::size_t>(
            std::count_if(all.begin(), all.end(), [&](const HttpRequestRecord& r) { return r.path == path; }));
    }
    HttpReply body(const std::string& text) const
    {
        HttpReply reply;
        reply.body = text;
        return reply;
    }
};

constexpr const char* kDownloadFailed = "웹상에 존재하는 파일을 다운로드하지 못했습니다. 인터넷에 연결되어 있는지 확인하세요";
