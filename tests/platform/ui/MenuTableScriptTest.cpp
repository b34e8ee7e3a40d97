// The build step that turns menu files into the menu table: what it writes for
// a well-formed file and how it stops on a malformed one.

#include "tests/platform/ui/ResourceScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each text becomes a menu file of its own, the first one named m0.menu, which is the name the
// error messages carry.
ScriptRun generate(const TempDir& dir, const std::vector<std::string>& texts)
{
    return runResourceScript(dir, VUZO_MENU_TABLE_SCRIPT, "MENU_FILES", "menu", texts);
}

} // namespace

TEST(MenuTableScript, WritesTheRowsOfAWellFormedFile)
{
    TempDir dir;
    // The first file mixes CRLF line ends, a comment, blank lines, indentation, leading zeros, a
    // space after the closing quote and no newline at its end. Its text holds quotes, a backslash,
    // a semicolon and brackets, so it must run to the last quote on the line. The second file is
    // plain and uses LF.
    const ScriptRun run = generate(dir,
        { "# comment\r\nmenu 9\r\n\r\n  popup \"\"\r\n    item 00012 \"a;b[c]\\d\"q\"\" \r\n    separator\r\n  end\r\nitem "
          "65535 \"순서(&O)\"",
            "menu 3\nitem 1 \"one\"\n" });
    ASSERT_EQ(run.status, 0) << run.messages;
    // Sorted by id, texts kept byte for byte and escaped for C++.
    const std::size_t three = run.output.find("{ 3, kMenu3 },");
    // Menu 9 is given first and menu 3 second, so finding 3 ahead of 9 shows that the order comes
    // from the ids and not from the files.
    const std::size_t nine = run.output.find("{ 9, kMenu9 },");
    ASSERT_NE(three, std::string::npos) << run.output;
    EXPECT_GT(nine, three);
    // Whole arrays are matched, so an extra or missing row fails too. 00012 has to come out as 12,
    // because C++ would read a leading zero as octal and make 10 of it.
    const char* rows[] = {
        "constexpr Item kMenu9[] = {\n"
        "    { Item::Popup, 0, \"\" },\n"
        "    { Item::Command, 12, \"a;b[c]\\\\d\\\"q\\\"\" },\n"
        "    { Item::Separator, 0, \"\" },\n"
        "    { Item::End, 0, \"\" },\n"
        "    { Item::Command, 65535, \"순서(&O)\" },\n"
        "};\n",
        "constexpr Item kMenu3[] = {\n"
        "    { Item::Command, 1, \"one\" },\n"
        "};\n",
    };
    for (const char* expected : rows)
        EXPECT_NE(run.output.find(expected), std::string::npos) << expected << "\nin\n" << run.output;
}

TEST(MenuTableScript, StopsOnMalformedFilesNamingTheLine)
{
    expectEachRefused(VUZO_MENU_TABLE_SCRIPT, "MENU_FILES", "menu", {
        { "a popup without its end", { "menu 1\npopup \"a\"\nitem 2 \"b\"\n" }, "m0.menu:3: a popup without its end" },
        { "an end without its popup", { "menu 1\nitem 2 \"b\"\nend\n" }, "m0.menu:3: an end without its popup" },
        { "items before the menu", { "item 2 \"b\"\nmenu 1\n" }, "m0.menu:1: items before the menu" },
        { "two menu statements", { "menu 1\nmenu 2\n" }, "m0.menu:2: a second menu statement" },
        { "no menu statement", { "# nothing\n" }, "no menu statement" },
        { "a menu without items", { "menu 1\n" }, "a menu without items" },
        { "command 0", { "menu 1\nitem 0 \"b\"\n" }, "m0.menu:2: '0' is no number" },
        { "command 65536", { "menu 1\nitem 65536 \"b\"\n" }, "m0.menu:2: '65536' is no number" },
        { "a command of no number", { "menu 1\nitem 0x10 \"b\"\n" }, "m0.menu:2: '0x10' is no number" },
        { "menu 99999999999", { "menu 99999999999\nitem 1 \"b\"\n" }, "m0.menu:1: '99999999999' is no number" },
        { "a text without quotes", { "menu 1\nitem 2 b\n" }, "m0.menu:2: not a statement" },
        { "an unknown statement", { "menu 1\nitem 2 \"b\"\nbreak\n" }, "m0.menu:3: not a statement: break" },
        { "one menu in two files", { "menu 7\nitem 1 \"a\"\n", "menu 7\nitem 1 \"b\"\n" }, "menu 7 is defined twice" },
    });
}
