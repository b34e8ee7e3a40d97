#include "platform/base/Registry.h"

#include "platform/base/Files.h"
#include "tests/support/TempDir.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

const char* kKey = "SOFTWARE\\Corvantis\\Vuzo";

class RegistryTest : public testing::Test {
protected:
    TempDir config;
    ScopedEnv env { "XDG_CONFIG_HOME", config.path() };

    void writeSettings(const std::string& text) { writeBytes(config.path() + "/Corvantis/Vuzo.conf", text); }
    void SetUp() override { std::filesystem::create_directories(config.path() + "/Corvantis"); }
};

} // namespace

TEST_F(RegistryTest, TheKeyIsMissingWithoutTheSettingsFile)
{
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);
    EXPECT_EQ(registryFilePath(), config.path() + "/Corvantis/Vuzo.conf");
}

TEST_F(RegistryTest, ReadsValuesWithWindowsSizeRules)
{
    writeSettings("# installation\nInstallDir=/opt/vuzo/\n");
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ | KEY_WRITE, &key), ERROR_SUCCESS);
    DWORD type = REG_NONE;
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(key, "InstallDir", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 11u); // with the terminating zero
    char small[5];
    size = sizeof small;
    EXPECT_EQ(RegQueryValueExA(key, "InstallDir", nullptr, &type, reinterpret_cast<BYTE*>(small), &size), ERROR_MORE_DATA);
    char buffer[100];
    size = sizeof buffer;
    ASSERT_EQ(RegQueryValueExA(key, "InstallDir", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size), ERROR_SUCCESS);
    EXPECT_STREQ(buffer, "/opt/vuzo/");
    EXPECT_EQ(RegQueryValueExA(key, "Missing", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(RegistryTest, OnlyTheProductKeyExists)
{
    writeSettings("InstallDir=/x\n");
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Other", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegOpenKeyExA(nullptr, kKey, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegQueryValueExA(HKEY_LOCAL_MACHINE, "InstallDir", nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, WrittenValuesSurviveAndKeepOtherValues)
{
    writeSettings("InstallDir=/opt/vuzo\n");
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ | KEY_WRITE, &key), ERROR_SUCCESS);
    // A Korean folder name with a newline and a backslash in it.
    std::string value = "/home/사용자/a\\b\nc";
    ASSERT_EQ(RegSetValueExA(key, "LastOpenKVZPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                  static_cast<DWORD>(value.size() + 1)),
        ERROR_SUCCESS);
    RegCloseKey(key);

    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    char buffer[100] = {};
    DWORD size = sizeof buffer;
    ASSERT_EQ(RegQueryValueExA(key, "LastOpenKVZPath", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size), ERROR_SUCCESS);
    EXPECT_EQ(std::string(buffer), value);
    size = sizeof buffer;
    ASSERT_EQ(RegQueryValueExA(key, "InstallDir", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size), ERROR_SUCCESS);
    EXPECT_STREQ(buffer, "/opt/vuzo");
    // Opened for reading only: writing is refused.
    EXPECT_EQ(RegSetValueExA(key, "X", 0, REG_SZ, reinterpret_cast<const BYTE*>("1"), 2), ERROR_ACCESS_DENIED);
    RegCloseKey(key);
}

namespace {

LONG setValue(HKEY key, const char* name, const std::string& value)
{
    return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), static_cast<DWORD>(value.size() + 1));
}

std::string fileText(const std::string& path)
{
    auto file = readWholeFileUtf8(path, 4 << 20);
    return std::string(file.bytes.begin(), file.bytes.end());
}

} // namespace

TEST_F(RegistryTest, WritingOverAnUnreadableFileFailsAndLeavesIt)
{
    const std::string path = config.path() + "/Corvantis/Vuzo.conf";
    const std::string tooLarge = "InstallDir=/opt/vuzo\n#" + std::string(1 << 20, 'x') + "\n";
    const struct {
        const char* name;
        bool folder; // a folder in the file's place, else tooLarge
    } cases[] = { { "past the size cap", false }, { "a folder in its place", true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(path);
        writeSettings("InstallDir=/opt/vuzo\n");
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ | KEY_WRITE, &key), ERROR_SUCCESS);
        // Spoilt after the key was opened: another writer, a damaged file.
        std::filesystem::remove(path);
        if (c.folder)
            std::filesystem::create_directory(path);
        else
            writeSettings(tooLarge);
        EXPECT_NE(setValue(key, "LastOpenKVZPath", "/tmp/x"), ERROR_SUCCESS);
        if (c.folder)
            EXPECT_TRUE(isDirectory(path));
        else
            EXPECT_EQ(fileText(path), tooLarge);
        RegCloseKey(key);
    }
}

TEST_F(RegistryTest, WritingAfterTheFileWentMakesItAnew)
{
    const std::string path = config.path() + "/Corvantis/Vuzo.conf";
    writeSettings("InstallDir=/opt/vuzo\n");
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ | KEY_WRITE, &key), ERROR_SUCCESS);
    std::filesystem::remove(path);
    EXPECT_EQ(setValue(key, "LastOpenKVZPath", "/tmp/x"), ERROR_SUCCESS);
    EXPECT_EQ(fileText(path), "LastOpenKVZPath=/tmp/x\n");
    RegCloseKey(key);
}

TEST_F(RegistryTest, DeletingAValueKeepsTheOthers)
{
    const std::string path = config.path() + "/Corvantis/Vuzo.conf";
    writeSettings("InstallDir=/opt/vuzo\nLastOpenKVZPath=/tmp/x\n");
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ | KEY_WRITE, &key), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueA(key, "LastOpenKVZPath"), ERROR_SUCCESS);
    EXPECT_EQ(fileText(path), "InstallDir=/opt/vuzo\n");
    EXPECT_EQ(RegDeleteValueA(key, "LastOpenKVZPath"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(fileText(path), "InstallDir=/opt/vuzo\n");
    RegCloseKey(key);

    // Opened for reading only: deleting is refused.
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueA(key, "InstallDir"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(fileText(path), "InstallDir=/opt/vuzo\n");
    RegCloseKey(key);
    EXPECT_EQ(RegDeleteValueA(HKEY_LOCAL_MACHINE, "InstallDir"), ERROR_INVALID_HANDLE);
}
