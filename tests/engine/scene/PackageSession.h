#pragma once

// The set-up of the package tests: a session over a copy of the
// installation (its work folder is the packages'), recorded message boxes,
// a folder for package files and a document for packages.

#include "platform/base/RecordingMessageBox.h"
#include "tests/engine/scene/PackageFixture.h"
#include "tests/engine/scene/WorkSession.h"
#include "tests/support/InstallationCopy.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class PackageSessionTest : public testing::Test {
public:
    void SetUp() override
    {
        work = startWorkSession(loader);
        ASSERT_FALSE(work.empty());
        doc = std::make_unique<PackageTestDocument>(64, 48, work);
    }
    void TearDown() override
    {
        doc.reset();
        endWorkSession();
    }
    // Empties the work folder.
    void clearWork() const
    {
        for (const std::string& name : folderEntries(work))
            deleteFile(work + name);
    }
    std::string workFile(const std::string& name) const { return packageFileText(work + name); }
    static std::string albumXml(const PackageTestDocument& d) { return utf16ToUtf8(d.album.document().xml()); }

    InstallationCopy installation { VUZO_INSTALLATION };
    AcceptingLoader loader;
    RecordingMessageBox boxes;
    TempDir dir;
    std::string work;
    std::unique_ptr<PackageTestDocument> doc;
};
