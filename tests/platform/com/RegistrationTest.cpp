/*
 * Tests that registering a class writes its values into the settings file behind the registry
 * calls, and that unregistering takes them out again. The fixture points the configuration folder
 * at a temporary one and puts a small settings file there before each test. readBack fetches
 * single values through the registry calls, while settingsText returns the file's bytes, so a test
 * can show that nothing else changed.
 */
#include "platform/com/Registration.h"

#include "platform/base/Cp949.h"
#include "platform/base/Files.h"
#include "platform/base/Registry.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

const CLSID kPlayerClass = { 0x3C2D1E0F, 0x1A2B, 0x4C3D, { 0x8E, 0x9F, 0x10, 0x21, 0x32, 0x43, 0x54, 0x65 } };
const CLSID kEditorClass = { 0x4D3E2F10, 0x2B3C, 0x4D4E, { 0x9F, 0xA0, 0x21, 0x32, 0x43, 0x54, 0x65, 0x76 } };

// The plain case: no further program ID and no extra values.
ClassRegistration playerClass()
{
    return { kPlayerClass, "VuzoPlayerCtl Class", "VuzoPlayer.VuzoPlayerCtl.1", "VuzoPlayer.VuzoPlayerCtl", {},
        "Apartment", {} };
}

// The fuller case. The single name in braces gets just a CurVer that leads to the current program
// ID, and no CLSID of its own. The pairs at the end become values below the class key, and one of
// them is nested a level deeper.
ClassRegistration editorClass()
{
    return { kEditorClass, "ZestraOrvelCtl QRT Class", "ZestraOrvelQRT.ZestraOrvelCtlQRT.1",
        "ZestraOrvelQRT.ZestraOrvelCtlQRT", { "ZestraOrvel.ZestraOrvelCtl" }, "Apartment",
        { { "Control", "" }, { "MiscStatus", "0" }, { "MiscStatus\\1", "131473" } } };
}

class RegistrationTest : public testing::Test {
protected:
    // Must stay the first member: env and settingsPath are initialised from its path, and members
    // are initialised in the order they are declared.
    TempDir config;
    ScopedEnv env { "XDG_CONFIG_HOME", config.path() };
    const std::string settingsPath = config.path() + "/Corvantis/Vuzo.conf";

    void SetUp() override
    {
        std::filesystem::create_directories(config.path() + "/Corvantis");
        // settingsFile is declared last in the class, but SetUp runs after construction, so it is
        // ready here.
        writeBytes(settingsPath, settingsFile);
    }

    std::string settingsText() const
    {
        auto file = readWholeFileUtf8(settingsPath, 1 << 20);
        return std::string(file.bytes.begin(), file.bytes.end());
    }

    // The value as the settings file holds it; "<missing>" when it has none.
    static std::string readBack(const std::string& name)
    {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvantis\\Vuzo", 0, KEY_READ, &key) != ERROR_SUCCESS)
            return "<no settings>";
        // Zeroed so that a value shorter than the buffer ends properly even if it is stored
        // without a terminator.
        char text[512] = {};
        DWORD size = sizeof text;
        // The whole path, backslashes included, is passed as the name of a value under the one
        // settings key; no subkey is opened for it.
        LONG result = RegQueryValueExA(key, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size);
        RegCloseKey(key);
        return result == ERROR_SUCCESS ? std::string(text) : "<missing>";
    }

    // The file is UTF-8; values read back are CP949.
    const std::string settingsFile = cp949ToUtf8("InstallDir=/opt/vuzo/\nLastOpenKVZPath=/home/user/앨범\n");
};

} // namespace

TEST_F(RegistrationTest, TheClassIsWrittenBesideTheSettingsAndReadsBack)
{
    const std::string module = "/opt/vuzo/libVuzo.so";
    ASSERT_EQ(registerClass(editorClass(), module), S_OK);

    // The class ID in registry form. Its fourth group, 9FA0, is made of the first two bytes of the
    // ID's trailing array.
    const std::string classKey = "Classes\\CLSID\\{4D3E2F10-2B3C-4D4E-9FA0-213243546576}";
    const struct {
        std::string name;
        std::string value;
    } expected[] = {
        { classKey, "ZestraOrvelCtl QRT Class" },
        { classKey + "\\ProgID", "ZestraOrvelQRT.ZestraOrvelCtlQRT.1" },
        { classKey + "\\VersionIndependentProgID", "ZestraOrvelQRT.ZestraOrvelCtlQRT" },
        { classKey + "\\InprocServer32", module },
        { classKey + "\\InprocServer32\\ThreadingModel", "Apartment" },
        { classKey + "\\Control", "" },
        { classKey + "\\MiscStatus", "0" },
        { classKey + "\\MiscStatus\\1", "131473" },
        { "Classes\\ZestraOrvelQRT.ZestraOrvelCtlQRT.1", "ZestraOrvelCtl QRT Class" },
        { "Classes\\ZestraOrvelQRT.ZestraOrvelCtlQRT.1\\CLSID", "{4D3E2F10-2B3C-4D4E-9FA0-213243546576}" },
        { "Classes\\ZestraOrvelQRT.ZestraOrvelCtlQRT\\CLSID", "{4D3E2F10-2B3C-4D4E-9FA0-213243546576}" },
        { "Classes\\ZestraOrvelQRT.ZestraOrvelCtlQRT\\CurVer", "ZestraOrvelQRT.ZestraOrvelCtlQRT.1" },
        { "Classes\\ZestraOrvel.ZestraOrvelCtl\\CurVer", "ZestraOrvelQRT.ZestraOrvelCtlQRT.1" },
        { "Classes\\ZestraOrvel.ZestraOrvelCtl\\CLSID", "<missing>" },
        { "InstallDir", "/opt/vuzo/" },
        { "LastOpenKVZPath", "/home/user/앨범" },
    };
    // The last two rows are the settings that were there before, which registering must leave as
    // they were.
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(readBack(e.name), e.value);
    }
    // Goes through the list that the registration code itself gives, so a value absent from the
    // table above is checked as well.
    for (const RegistrationValue& v : registrationValues(editorClass(), module)) {
        SCOPED_TRACE(v.name);
        EXPECT_EQ(readBack(v.name), v.value);
    }
}

TEST_F(RegistrationTest, UnregisteringRemovesTheClassAndNothingElse)
{
    ASSERT_EQ(registerClass(playerClass(), "/opt/vuzo/libVuzoPlayer.so"), S_OK);
    // Taken between the two registrations: removing the second class must bring back exactly this
    // text, with the first class still in it.
    const std::string withPlayer = settingsText();
    ASSERT_EQ(registerClass(editorClass(), "/opt/vuzo/libVuzo.so"), S_OK);

    EXPECT_EQ(unregisterClass(editorClass()), S_OK);
    EXPECT_EQ(settingsText(), withPlayer);
    EXPECT_EQ(readBack("Classes\\VuzoPlayer.VuzoPlayerCtl\\CurVer"), "VuzoPlayer.VuzoPlayerCtl.1");
    // Again: nothing of it is left, which is no failure.
    EXPECT_EQ(unregisterClass(editorClass()), S_OK);
    EXPECT_EQ(unregisterClass(playerClass()), S_OK);
    // With both classes out, the file is the same as before the first registration, byte for byte.
    EXPECT_EQ(settingsText(), settingsFile);
}

TEST_F(RegistrationTest, SettingsThatCannotBeWrittenRegisterNothing)
{
    const struct {
        const char* name;
        bool folder; // a folder where the settings file belongs; else no file
    } cases[] = { { "no settings file", false }, { "a folder in its place", true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the file from SetUp, or whatever the row before left, so each row sets up its
        // own obstacle.
        std::filesystem::remove_all(settingsPath);
        if (c.folder)
            std::filesystem::create_directory(settingsPath);
        EXPECT_EQ(registerClass(playerClass(), "/opt/vuzo/libVuzoPlayer.so"), SELFREG_E_CLASS);
        EXPECT_EQ(std::filesystem::is_directory(settingsPath), c.folder);
        // A failed registration must not create the settings file as a side effect.
        EXPECT_EQ(std::filesystem::is_regular_file(settingsPath), false);
        // Nothing was registered, so there is nothing to remove, and that counts as success even
        // without a usable file.
        EXPECT_EQ(unregisterClass(playerClass()), S_OK);
    }
}
