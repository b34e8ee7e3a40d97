// The build step that turns dialog template files into the dialog table: what
// it writes for well-formed files and how it stops on a malformed one.

#include "tests/platform/ui/ResourceScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the dialog table script over the given texts, one text for each template file, and returns
// its status, messages and output.
ScriptRun generate(const TempDir& dir, const std::vector<std::string>& texts)
{
    return runResourceScript(dir, VUZO_DIALOG_TABLE_SCRIPT, "DIALOG_FILES", "dialog", texts);
}

constexpr const char* kHead = "dialog 5\nsize 10 20\nfont 8 \"Face\"\n";

} // namespace

TEST(DialogTableScript, WritesTheRowsOfWellFormedFiles)
{
    TempDir dir;
    // The first text gathers what the reader must put up with: a comment, an empty line, CRLF
    // ends, spaces around words, an id with leading zeros (00300 becomes 300) and a last line
    // without an end. The second has the lower id but is given last, so the output order shows the
    // sorting.
    const ScriptRun run = generate(dir,
        { "# comment\r\n  dialog 00300 \r\n\r\nsize 201 108\r\nstyle WS_POPUP WS_CAPTION\r\nstyle   DS_SETFONT "
          "WS_EX_CONTROLPARENT\r\ncaption \"a \"b\" \\c\"\r\nfont 9 \"굴림\"\r\ncontrol -1 STATIC 0 32767 7 8 "
          "\"순서(&O) \\\"x\\\"\"\r\ncontrol 65535 SysTabControl32 1 2 3 4 \"\" WS_CHILD  WS_VISIBLE BS_DEFPUSHBUTTON",
            std::string(kHead) });
    // The table is worth comparing only if the script succeeded; otherwise its messages are shown.
    ASSERT_EQ(run.status, 0) << run.messages;
    // In the files a backslash is an ordinary character and only the outermost quotes delimit a
    // text, so inner quotes and backslashes reach the table escaped for C++. Styles become
    // numbers: WS_CHILD 0x40000000, WS_VISIBLE 0x10000000 and BS_DEFPUSHBUTTON 1 give 0x50000001.
    // The dialog's two style lines add up to 0x80c00040, while WS_EX_CONTROLPARENT goes into the
    // next column as 0x10000.
    const char* expected[] = {
        "constexpr Control kControls300[] = {\n"
        "    { -1, \"STATIC\", \"순서(&O) \\\\\\\"x\\\\\\\"\", 0, 32767, 7, 8, 0x0, 0x0 },\n"
        "    { 65535, \"SysTabControl32\", \"\", 1, 2, 3, 4, 0x50000001, 0x0 },\n"
        "};\n",
        // Sorted by id; styles added up, the extended one apart; no controls: an empty list.
        "constexpr DialogTemplate kDialogs[] = {\n"
        "    { 5, 0x0, 0x0, 10, 20, \"\", 8, \"Face\", {} },\n"
        "    { 300, 0x80c00040, 0x10000, 201, 108, \"a \\\"b\\\" \\\\c\", 9, \"굴림\", kControls300 },\n"
        "};\n",
    };
    // Looked for as parts of the output, so text around these blocks may change without failing
    // the test.
    for (const char* text : expected)
        EXPECT_NE(run.output.find(text), std::string::npos) << text << "\nin\n" << run.output;
}

// Each case has a name, the texts of its files and a part of the message expected. A fault in a
// statement is reported with its line even if the file also lacks its size or font; a missing
// statement has no line to name. In the last case both files are valid alone and only clash
// together.
TEST(DialogTableScript, StopsOnMalformedFilesNamingTheLine)
{
    // A std::string, because two character pointers cannot be joined with +.
    const std::string head = kHead;
    expectEachRefused(VUZO_DIALOG_TABLE_SCRIPT, "DIALOG_FILES", "dialog",
        {
            { "statements before the dialog", { "size 1 1\ndialog 1\n" }, "m0.dialog:1: statements before the dialog" },
            { "two dialog statements", { "dialog 1\ndialog 2\n" }, "m0.dialog:2: a second dialog statement" },
            { "no dialog statement", { "# nothing\n" }, "no dialog statement" },
            { "no size", { "dialog 1\nfont 8 \"F\"\n" }, "no size statement" },
            { "no font", { "dialog 1\nsize 1 1\n" }, "no font statement" },
            { "two sizes", { head + "size 3 4\n" }, "m0.dialog:4: a second size statement" },
            { "two captions", { head + "caption \"a\"\ncaption \"b\"\n" }, "m0.dialog:5: a second caption statement" },
            { "a size of 0", { "dialog 1\nsize 0 5\n" }, "m0.dialog:2: '0' is no number from 1 to 32767" },
            { "a font of 100 points", { "dialog 1\nsize 1 1\nfont 100 \"F\"\n" }, "'100' is no number from 1 to 72" },
            { "dialog 65536", { "dialog 65536\n" }, "m0.dialog:1: '65536' is no number from 1 to 65535" },
            { "an unknown style", { head + "style WS_POPUP WS_FLOATING\n" },
                "m0.dialog:4: no style is named 'WS_FLOATING'" },
            { "a style of no name", { head + "style 0x10\n" }, "no style is named '0x10'" },
            { "a control id below -1", { head + "control -2 STATIC 0 0 1 1 \"\"\n" },
                "'-2' is no number from -1 to 65535" },
            { "a control out of place", { head + "control 1 STATIC -1 0 1 1 \"\"\n" },
                "'-1' is no number from 0 to 32767" },
            { "a control without its text", { head + "control 1 STATIC 0 0 1 1\n" }, "m0.dialog:4: not a control" },
            { "a control's unknown style", { head + "control 1 STATIC 0 0 1 1 \"\" SS_HUGE\n" },
                "no style is named 'SS_HUGE'" },
            { "an unknown statement", { head + "menu 3\n" }, "m0.dialog:4: not a statement: menu 3" },
            { "one dialog in two files", { head, head }, "dialog 5 is defined twice" },
        });
}
