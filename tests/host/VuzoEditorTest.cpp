// vuzo-editor as a program: the script from standard input or a file, the
// page's parameters, and the one-line errors with their exit codes.

#include "platform/base/Cp949.h"
#include "platform/base/Files.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/InstallationCopy.h"
#include "tests/support/JpegFixture.h"
#include "tests/support/PackageBuilder.h"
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
    // The last URL opens with the window; there is no such server.
    EXPECT_EQ(out, "SetItemMallURL\nopenurl\nOpenURL\nMessageBox OK Vuzo: " + cp949ToUtf8("URL에서 파일을 로드하지 못했습니다")
            + "\nSetMusicMallURL\nGetItemList \n");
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

// The strip's add-picture button answered with three pictures: they are
// copied into the work folder (emptied as the editor ends) and become
// slides, with nothing to report.
TEST_F(VuzoEditorProgram, AddedPicturesBecomeSlidesWithNothingToReport)
{
    JpegRecipe recipe;
    recipe.width = 32;
    recipe.height = 24;
    std::string paths;
    for (const char* name : { "c.jpg", "a.jpg", "b.jpg" }) {
        writeBytes(dir.file(name), makeJpeg(recipe));
        paths += " " + dir.file(name);
    }
    // The button lies at (495, 22) to (549, 42) of the strip, at the control's top left.
    ASSERT_EQ(editor("File" + paths + "\nClick 522 32\nGetItemList\n", "--script -"), 0) << err;
    EXPECT_EQ(out, "FileDialog open" + paths + "\nGetItemList \n");
}

// An album from a loopback server, given a text box typed into with the
// text tool, saved with the question answered Yes into a new file, opened
// again from that file (the box as it was), and posted with a form to a
// server that keeps the body.
TEST_F(VuzoEditorProgram, AnAlbumIsOpenedSavedReopenedAndUploaded)
{
    PackageSpec spec;
    spec.album = albumText(R"(<scene playTime="2"><image path="color://8 8 200 0 0"/></scene>)"
                           R"(<scene playTime="4"><image path="color://8 8 0 200 0"/></scene>)",
        R"(width="8" height="8")");
    spec.scenes = { { { packageItem("color://8 8 200 0 0", "", "file") } },
        { { packageItem("color://8 8 0 200 0", "", "file") } } };
    HttpTestServer server;
    HttpReply album;
    album.body = buildPackage(spec);
    server.route("/album.kvz", album);
    HttpReply thanks;
    thanks.body = "ok";
    server.route("/up", thanks);
    writeText(dir.file("form.xml"), "<form action=\"" + server.url("/up") + "\"><input type=\"text\" name=\"title\" "
        "value=\"spring\"/><input type=\"checkbox\" name=\"hidden\" value=\"1\"/></form>");
    const std::string saved = dir.file("saved.kvz");
    // The text tool's button, a text box added (it starts with its sample
    // text, the caret at its start) and clicked into after that text, then
    // Latin and Korean typed.
    const std::string script = "OpenURL " + server.url("/album.kvz") + "\nClick 47 167\nKey Ctrl+T\nClick 300 186\n"
        + cp949ToUtf8("Type Spring 봄") + "\nTextBoxes\nAnswer Yes\nFile " + saved + "\nConfirmSave\nAnswer No\nFile "
        + saved + "\nOpen\nTextBoxes\nUploadEx " + dir.file("form.xml") + "\n";
    ASSERT_EQ(editor(script, "--script -"), 0) << err;
    const std::string question = cp949ToUtf8("변경된 내용을 저장하시겠습니까?");
    const std::string boxLines = cp949ToUtf8("TextBoxes 1\nTextBox 40 20 120 60 0 \"글자입력Spring 봄\" regular:#FFFFFF:12\n");
    EXPECT_EQ(out, "OpenURL\n" + boxLines + "MessageBox Yes Vuzo: " + question + "\nFileDialog save " + saved
        + "\nConfirmSave 1\nMessageBox No Vuzo: " + question + "\nFileDialog open " + saved + "\nOpen\n" + boxLines
        + "Navigate 200 " + server.url("/up") + "\nUploadEx 1\n");

    const FileBytes written = readWholeFile(saved, 1u << 20);
    const ParsedPackage package = parsePackage(std::string(written.bytes.begin(), written.bytes.end()));
    EXPECT_EQ(package.error, "");
    EXPECT_EQ(package.scenes.size(), 2u);
    // The box in the first scene, its text in one run.
    const std::size_t box = package.album.find("<textbox ");
    ASSERT_NE(box, std::string::npos) << package.album;
    EXPECT_LT(box, package.album.find("</scene>"));
    EXPECT_NE(package.album.find(cp949ToUtf8(">글자입력Spring 봄</style>"), box), std::string::npos) << package.album;
    EXPECT_EQ(package.album.find("<textbox ", box + 1), std::string::npos);

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].method, "POST");
    const std::string boundary = "--------------------ZestraVuzo";
    EXPECT_EQ(requests[1].contentType, "multipart/form-data; boundary=" + boundary);
    const std::string& body = requests[1].body;
    EXPECT_EQ(body.rfind("--" + boundary + "\r\nContent-Disposition: form-data; name=\"title\"\r\n\r\nspring\r\n", 0), 0u);
    EXPECT_EQ(body.find("hidden"), std::string::npos);
    const std::string start = "filename=\"zestra.kvz\"\r\nContent-Type: application/octet-stream\r\n\r\n";
    const std::size_t from = body.find(start);
    const std::size_t to = body.rfind("\r\n--" + boundary + "--\r\n");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    const ParsedPackage posted = parsePackage(body.substr(from + start.size(), to - from - start.size()));
    EXPECT_EQ(posted.error, "");
    EXPECT_EQ(posted.scenes.size(), 2u);
    EXPECT_NE(posted.album.find("playTime=\"4\""), std::string::npos);
    EXPECT_NE(posted.album.find(cp949ToUtf8(">글자입력Spring 봄</style>")), std::string::npos);
}

} // namespace
