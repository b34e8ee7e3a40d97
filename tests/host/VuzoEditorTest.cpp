// vuzo-editor as a program: the script from standard input or a file, the
// page's parameters, and the one-line errors with their exit codes.

#include "tests/support/InstallationCopy.h"
#include "tests/support/TempDir.h"
#include "tests/tools/ToolRun.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

namespace {

class VuzoEditorProgram : public testing::Test {
protected:
    // The program's exit code, with what it wrote kept in out and err.
    int editor(const std::string& input, const std::string& arguments)
    {
        writeText(dir.file("in.txt"), input);
        const int code = run(quoted(VUZO_EDITOR_PATH) + " --headless " + arguments + " <" + quoted(dir.file("in.txt"))
            + " >" + quoted(dir.file("out.txt")) + " 2>" + quoted(dir.file("err.txt")));
        out = fileText(dir.file("out.txt"));
        err = fileText(dir.file("err.txt"));
        return code;
    }
    static std::string ownFolder(const TempDir& folder)
    {
        chmod(folder.path().c_str(), 0700);
        return folder.path();
    }
    static void writeText(const std::string& path, const std::string& text)
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }

    InstallationCopy installation { VUZO_INSTALLATION };
    TempDir dir;
    // Qt warns on standard error without a runtime folder of the user's own.
    TempDir runtime;
    ScopedEnv runtimeEnv { "XDG_RUNTIME_DIR", ownFolder(runtime) };
    std::string out;
    std::string err;
};

TEST_F(VuzoEditorProgram, AnEmptyAlbumHasAnEmptyItemList)
{
    EXPECT_EQ(editor("GetItemList\n", "--script -"), 0) << err;
    EXPECT_EQ(out, "GetItemList \n");
    EXPECT_EQ(err, "");
}

TEST_F(VuzoEditorProgram, TheParamsGoFirstInTheirOrderThenTheSourceThenTheScript)
{
    writeText(dir.file("script.txt"), "\nSetMusicMallURL http://music/\n  \nKey Ctrl+T\nGetItemList\n");
    EXPECT_EQ(editor("", "--param SetItemMallURL=http://mall/?a=b --param openurl=http://a/1.kvz --script "
                      + quoted(dir.file("script.txt")) + " http://a/2.kvz"),
        0)
        << err;
    EXPECT_EQ(out, "SetItemMallURL\nopenurl\nOpenURL\nSetMusicMallURL\nGetItemList \n");
}

TEST_F(VuzoEditorProgram, AFailedLineStopsTheScriptWithOneLine)
{
    struct Case {
        const char* script;
        const char* out;
        const char* err;
    };
    const Case cases[] = {
        { "GetItemList\nKey Ctrl+Q+\nGetItemList\n", "GetItemList \n", "vuzo-editor: line 2: no key Ctrl+Q+\n" },
        { "Frobnicate 1\n", "", "vuzo-editor: line 1: no method Frobnicate\n" },
        { "AddItem k\n", "", "vuzo-editor: line 1: AddItem: wrong number of arguments\n" },
        { "Click 1\n", "", "vuzo-editor: line 1: Click takes two whole numbers, X and Y\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(editor(c.script, "--script -"), 1);
        EXPECT_EQ(out, c.out);
        EXPECT_EQ(err, c.err);
    }
}

TEST_F(VuzoEditorProgram, BadOptions)
{
    struct Case {
        const char* arguments;
        const char* firstLine;
    };
    const Case cases[] = {
        { "--param Nothing=1", "vuzo-editor: --param takes SetItemMallURL, SetMusicMallURL or OpenURL=VALUE, not Nothing=1" },
        { "--script", "vuzo-editor: --script needs a value" },
        { "--frame 3", "vuzo-editor: unknown option --frame" },
        { "a.kvz b.kvz", "vuzo-editor: more than one URL or file: b.kvz" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        EXPECT_EQ(editor("", c.arguments), 2);
        EXPECT_EQ(err.substr(0, err.find('\n')), c.firstLine);
        EXPECT_EQ(out, "");
    }
    EXPECT_EQ(editor("", "--script " + quoted(dir.file("missing.txt"))), 1);
    EXPECT_EQ(err, "vuzo-editor: cannot read " + dir.file("missing.txt") + "\n");
}

} // namespace
