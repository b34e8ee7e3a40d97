// vuzo-player itself, with the player's own loader and window: a package
// from the fixture builder played once to its end without a display, and
// packages it cannot read.

#include "engine/scene/PackageStream.h"
#include "platform/base/Cp949.h"
#include "tests/support/InstallationCopy.h"
#include "tests/support/PackageBuilder.h"
#include "tests/support/TempDir.h"
#include "tests/tools/ToolRun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Two colour scenes of a second each, cross-fading for a second between them.
std::string twoColourScenes()
{
    const std::string colours[] = { "color://32 24 200 30 30", "color://32 24 30 30 200" };
    PackageSpec spec;
    std::string scenes;
    for (const std::string& colour : colours) {
        scenes += "<scene playTime=\"1\" transEffect=\"null\" transPlayTime=\"1\"><image path=\"" + colour
            + "\"/><components/></scene>";
        spec.scenes.push_back({ { packageItem(colour, "", "file") } });
        spec.scenes.back().items[0].size = "0";
    }
    spec.album = albumText(scenes, R"(width="32" height="24")");
    return buildPackage(spec);
}

class PlayerRun : public testing::Test {
protected:
    // vuzo-player's exit code; its output in out.txt and err.txt. The time
    // limit only keeps a hang from stalling the suite.
    int play(const std::string& arguments) const
    {
        // Qt asks for a runtime folder of the user's own.
        return run("XDG_RUNTIME_DIR=" + quoted(dir.path()) + " timeout 120 " + quoted(VUZO_PLAYER_PATH) + " " + arguments + " >" + quoted(dir.file("out.txt"))
            + " 2>" + quoted(dir.file("err.txt")));
    }
    std::string package(const std::string& name, const std::string& bytes) const
    {
        const std::string path = dir.file(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    InstallationCopy installation { VUZO_INSTALLATION };
    TempDir dir;
};

TEST_F(PlayerRun, OncePlaysAPackageToItsEndAndExits)
{
    const std::string album = package("album.kvz", twoColourScenes());
    ASSERT_EQ(play("--headless --once " + quoted(album)), 0) << fileText(dir.file("err.txt"));
    EXPECT_EQ(fileText(dir.file("out.txt")), "PlayState 100 0\nPlayState 110 0\n");
    EXPECT_EQ(fileText(dir.file("err.txt")), "");
}

// One line on standard error: the page's, with the package reader's reason.
TEST_F(PlayerRun, APackageItCannotReadEndsWithOneCannotOpenLineAndANonZeroExit)
{
    const std::string whole = twoColourScenes();
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason; // CP949
    } cases[] = {
        { "not a package", "this is no package at all", kDamagedContentMessage },
        { "an empty file", "", kNotContentMessage },
        { "cut inside its map", whole.substr(0, 40), kDamagedContentMessage },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string album = package("bad.kvz", c.bytes);
        EXPECT_NE(play("--headless --once " + quoted(album)), 0);
        EXPECT_EQ(fileText(dir.file("err.txt")), "vuzo-player: cannot open " + album + ": " + cp949ToUtf8(c.reason) + "\n");
        EXPECT_EQ(fileText(dir.file("out.txt")), "");
    }
}

} // namespace
