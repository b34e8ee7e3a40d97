// The file commands over a document and the slide strip: the save question
// with scripted answers, checked saves, cancels that stop, the open dialog's
// remembered file, and albums opened from files and a loopback server.

#include "editor/AlbumFiles.h"

#include "editor/CSlideWnd.h"
#include "editor/ControlSite.h"
#include "engine/document/Document.h"
#include "engine/scene/QV_RootComponent.h"
#include "platform/base/Files.h"
#include "platform/base/MessageBox.h"
#include "platform/net/UrlMon.h"
#include "platform/ui/ScriptedFileDialog.h"
#include "platform/ui/StandardControls.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowPlacement.h"
#include "tests/engine/scene/WorkSession.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/InstallationCopy.h"
#include "tests/support/PackageBuilder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

// The strip's slide seam over the document's slide.
class DocumentSlide : public SlideStripSlide {
public:
    explicit DocumentSlide(Document& d) : doc(d) { }
    void storeScene() override { doc.slide()->saveScene(); }
    void loadScene() override { doc.slide()->loadScene(); }
    void clearSlide() override { doc.slide()->clearSlide(); }
    void clearItemSelection() override { }
    void loadBackground(const std::string&) override { }
    Document& doc;
};

// A site that really downloads, so the loopback server is reached over HTTP. Target paths are
// noted before the transfer starts, so a failed download is listed too.
class DownloadingSite : public ControlSite {
public:
    HWND container() override { return nullptr; }
    HRESULT downloadToFile(const std::string& url, const std::string& path) override
    {
        downloads.push_back(path);
        return URLDownloadToFileA(nullptr, url.c_str(), path.c_str(), 0, nullptr);
    }
    HRESULT translateAccelerator(const MSG&) override { return S_FALSE; }
    std::vector<std::string> downloads;
};

std::string fileString(const std::string& path)
{
    // Reads up to 1 << 24 bytes, 16 MiB, far above the small packages made here.
    const FileBytes read = readWholeFile(path, 1u << 24);
    return std::string(read.bytes.begin(), read.bytes.end());
}

std::string twoSceneAlbum(int red)
{
    const std::string a = "color://8 8 " + std::to_string(red) + " 0 0";
    const std::string b = "color://8 8 0 " + std::to_string(red) + " 0";
    PackageSpec spec;
    spec.album = albumText("<scene playTime=\"2\"><image path=\"" + a + "\"/></scene><scene playTime=\"4\"><image path=\""
        + b + "\"/></scene>", "width=\"8\" height=\"8\"");
    spec.scenes = { { { packageItem(a, "", "file") } }, { { packageItem(b, "", "file") } } };
    return buildPackage(spec);
}

class AlbumFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(startWorkSession(loader).empty());
        ASSERT_TRUE(registerStandardControls());
        // Answers are used up from the front, one for each box. Once they run out, a box gets the
        // default for its style, so an unplanned question cannot stop the test; it still shows up
        // in boxes.
        m_oldBoxes = setMessageBoxHandler([this](HWND, const std::string& text, const std::string& caption, UINT style) {
            boxes.push_back(caption + ": " + text);
            if (answers.empty())
                return defaultAnswerFor(style);
            const int next = answers.front();
            answers.pop_front();
            return next;
        });
        control = createWindow(640, 480, {});
        ShowWindow(control, SW_SHOW);
        doc.init(control, MediaPlayerMaker());
        strip.create(control, RECT { 0, 0, 562, 89 });
        SlideStripLinks links;
        // Strip and document work on one album and one slide, so what AlbumFiles changes through
        // the document shows in the strip's counts.
        links.album = &doc.albumDocument();
        links.slide = &slideSeam;
        links.canvas = control;
        strip.attach(links);
        files = std::make_unique<AlbumFiles>(AlbumFileLinks { &doc, control, &strip, &site, [this] { ++refreshes; } });
        writeBytes(dir.file("first.kvz"), twoSceneAlbum(200));
    }
    void TearDown() override
    {
        // AlbumFiles holds pointers to the document, the strip and the window, so it goes first;
        // the document is cleared while the window it was given still exists.
        files.reset();
        doc.clear();
        DestroyWindow(control);
        setMessageBoxHandler(m_oldBoxes);
        endWorkSession();
    }
    // The package opened through the dialog, the empty album not saved.
    void openFirst()
    {
        // The answer is for the save question, which comes up even for the empty album. boxes is
        // emptied at the end, but dialogs keeps its one request, so later tests count from 1.
        answers = { IDNO };
        dialogs.choose({ dir.file("first.kvz"), 0 });
        files->openAlbumFile();
        ASSERT_EQ(doc.albumDocument().sceneCount(), 2);
        boxes.clear();
    }
    void edit()
    {
        doc.slide()->setModified(true);
    }
    std::string question() const { return std::string("Vuzo: ") + AlbumFiles::kQuestion; }

    InstallationCopy installation { VUZO_INSTALLATION };
    AcceptingLoader loader;
    TempDir dir;
    std::deque<int> answers;
    std::vector<std::string> boxes;
    ScriptedFileDialog dialogs;
    HWND control = nullptr;
    Document doc;
    // Keeps a reference to doc and so has to be declared after it.
    DocumentSlide slideSeam { doc };
    CSlideWnd strip;
    DownloadingSite site;
    int refreshes = 0;
    std::unique_ptr<AlbumFiles> files;

private:
    MessageBoxHandler m_oldBoxes;
};

TEST_F(AlbumFilesTest, TheQuestionIsAskedEvenWhenNothingChanged)
{
    openFirst();
    answers = { IDCANCEL };
    EXPECT_FALSE(files->closeAlbum(false));
    EXPECT_EQ(boxes, std::vector<std::string> { question() });
    EXPECT_EQ(doc.albumDocument().sceneCount(), 2);
    // Without the prompt nothing is asked.
    EXPECT_TRUE(files->closeAlbum(true));
    // Still the one box from the cancelled close above.
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(doc.albumDocument().sceneCount(), 0);
    EXPECT_EQ(strip.slideCount(), 0);
    EXPECT_TRUE(files->albumPath().empty());
}

TEST_F(AlbumFilesTest, NoClearsTheMarksAndALaterYesSaves)
{
    openFirst();
    edit();
    answers = { IDNO };
    EXPECT_TRUE(files->confirmSave(AlbumFiles::kQuestion, MB_YESNOCANCEL));
    EXPECT_FALSE(doc.slide()->isModified());
    EXPECT_FALSE(strip.modified());
    const long long before = fileSize(dir.file("first.kvz"));
    // With the package deleted, finding it again later proves that Yes wrote it, although No had
    // cleared the modified marks.
    deleteFile(dir.file("first.kvz"));
    answers = { IDYES };
    EXPECT_TRUE(files->confirmSave(AlbumFiles::kQuestion, MB_YESNOCANCEL));
    EXPECT_EQ(boxes.size(), 2u);
    // The album's own path: no dialog, and the package is there again.
    EXPECT_EQ(dialogs.requests().size(), 1u);
    EXPECT_GT(fileSize(dir.file("first.kvz")), 0);
    EXPECT_GT(before, 0);
}

TEST_F(AlbumFilesTest, ANewAlbumsYesShowsTheSaveDialogALaterOneDoesNot)
{
    doc.albumDocument().insertScene(1, "color://8 8 1 2 3", "");
    doc.albumDocument().selectScene(0);
    strip.rebuild();
    writeLastOpenPath(dir.file("first.kvz"));
    // The name has no extension; the default one is added, so the album ends up at new.kvz.
    dialogs.choose({ dir.file("new"), 0 });
    // One Yes for each of the two confirmSave calls.
    answers = { IDYES, IDYES };
    EXPECT_TRUE(files->confirmSave(AlbumFiles::kQuestion, MB_YESNO));
    ASSERT_EQ(dialogs.requests().size(), 1u);
    const FileDialogRequest& request = dialogs.requests()[0];
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.defaultExtension, "kvz");
    // The remembered value is the path of the last opened file, and it is handed over whole, file
    // name included.
    EXPECT_EQ(request.initialFolder, dir.file("first.kvz"));
    ASSERT_EQ(request.filters.size(), 2u);
    EXPECT_EQ(request.filters[0].description, "Vuzo Files (*.kvz)");
    EXPECT_EQ(files->albumPath(), dir.file("new.kvz"));
    const ParsedPackage saved = parsePackage(fileString(dir.file("new.kvz")));
    EXPECT_EQ(saved.error, "");
    EXPECT_EQ(saved.scenes.size(), 1u);
    EXPECT_TRUE(files->confirmSave(AlbumFiles::kQuestion, MB_YESNO));
    EXPECT_EQ(dialogs.requests().size(), 1u);
}

TEST_F(AlbumFilesTest, AFailedSaveKeepsTheAlbumAndItsMarks)
{
    openFirst();
    edit();
    // A target in a missing folder cannot be written.
    dialogs.choose({ dir.file("missing/x.kvz"), 0 });
    // A Yes whose save fails counts as not saved: closeAlbum gives false, and the scenes, the
    // modified mark and the empty path stay.
    answers = { IDYES };
    // A fresh editor for the album: it has no path of its own.
    files = std::make_unique<AlbumFiles>(AlbumFileLinks { &doc, control, &strip, &site, {} });
    EXPECT_FALSE(files->closeAlbum(false));
    EXPECT_EQ(doc.albumDocument().sceneCount(), 2);
    EXPECT_TRUE(doc.slide()->isModified());
    EXPECT_TRUE(files->albumPath().empty());
}

TEST_F(AlbumFilesTest, YesThenACancelledDialogKeepsTheAlbum)
{
    openFirst();
    files = std::make_unique<AlbumFiles>(AlbumFileLinks { &doc, control, &strip, &site, {} });
    edit();
    // No dialog answer is scripted, so the save dialog is cancelled in each case. The album is
    // left as it was, which lets the cases share one document.
    const struct {
        const char* name;
        std::function<void()> run;
    } cases[] = {
        { "close", [this] { EXPECT_FALSE(files->closeAlbum(false)); } },
        { "open", [this] { EXPECT_EQ(files->openAlbumFile(), S_OK); } },
        { "URL open", [this] { files->openAlbumURL(dir.file("first.kvz")); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t shown = dialogs.requests().size();
        answers = { IDYES };
        c.run();
        // The save dialog was cancelled; no open dialog followed.
        ASSERT_EQ(dialogs.requests().size(), shown + 1);
        EXPECT_TRUE(dialogs.requests().back().save);
        EXPECT_EQ(doc.albumDocument().sceneCount(), 2);
        EXPECT_TRUE(doc.slide()->isModified());
    }
}

TEST_F(AlbumFilesTest, CancelBeforeAUrlOpenDownloadsNothing)
{
    openFirst();
    HttpTestServer server;
    HttpReply reply;
    reply.body = twoSceneAlbum(9);
    server.route("/a.kvz", reply);
    // The question comes before the transfer, so Cancel leaves both the server's request list and
    // the site's download list empty.
    answers = { IDCANCEL };
    files->openAlbumURL(server.url("/a.kvz"));
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(site.downloads.empty());
    EXPECT_EQ(files->albumPath(), dir.file("first.kvz"));
}

TEST_F(AlbumFilesTest, TheOpenDialogRemembersTheFileForBothDialogs)
{
    // Clears a path left from before, so that the first dialog is expected to start with an empty
    // folder.
    writeLastOpenPath("");
    openFirst();
    ASSERT_EQ(dialogs.requests().size(), 1u);
    EXPECT_EQ(boxes.size(), 0u);
    EXPECT_FALSE(dialogs.requests()[0].save);
    EXPECT_EQ(dialogs.requests()[0].filters[0].description, "Zestra Files (*.kvz)");
    EXPECT_EQ(dialogs.requests()[0].initialFolder, "");
    EXPECT_EQ(readLastOpenPath(), dir.file("first.kvz"));
    EXPECT_EQ(files->albumPath(), dir.file("first.kvz"));
    EXPECT_EQ(strip.slideCount(), 2);
    EXPECT_EQ(refreshes, 1);
    // The next open starts there; a cancelled open dialog opens nothing and
    // writes nothing.
    answers = { IDNO };
    // The question is answered No, yet the album survives the cancelled dialog: the old album is
    // closed only after a file has been chosen.
    files->openAlbumFile();
    ASSERT_EQ(dialogs.requests().size(), 2u);
    EXPECT_EQ(dialogs.requests()[1].initialFolder, dir.file("first.kvz"));
    EXPECT_EQ(doc.albumDocument().sceneCount(), 2);
    EXPECT_EQ(readLastOpenPath(), dir.file("first.kvz"));
}

TEST_F(AlbumFilesTest, AlbumsOpenFromALoopbackServerAndTheTemporaryFileGoes)
{
    TempDir temp;
    // Sends temporary files to a folder of the test's own, where a leftover is easy to find.
    ScopedEnv tmpdir { "TMPDIR", temp.path() };
    HttpTestServer server;
    HttpReply good;
    good.body = twoSceneAlbum(77);
    server.route("/good.kvz", good);
    HttpReply damaged;
    // Three bytes short: the download works but the package does not open. The load message is for
    // files that could not be fetched, so this case expects none.
    damaged.body = good.body.substr(0, good.body.size() - 3);
    server.route("/damaged.kvz", damaged);
    const struct {
        const char* name;
        std::string url;
        int scenes;
        bool loadMessage;
    } cases[] = {
        { "a package", server.url("/good.kvz"), 2, false },
        { "a 404", server.url("/none.kvz"), 0, true },
        { "a damaged package", server.url("/damaged.kvz"), 0, false },
        { "another scheme", "ftp://127.0.0.1/a.kvz", 0, true },
        { "a local file in place", dir.file("first.kvz"), 2, false },
        { "a missing local file", dir.file("none.kvz"), 0, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the album without a question, so that the 2 scenes of one case cannot be counted
        // for the next.
        files->closeAlbum(true);
        boxes.clear();
        site.downloads.clear();
        files->openAlbumURL(c.url);
        EXPECT_EQ(doc.albumDocument().sceneCount(), c.scenes);
        EXPECT_EQ(strip.slideCount(), c.scenes);
        // An album opened by URL gets no path of its own, not even when the URL is a local file.
        EXPECT_TRUE(files->albumPath().empty());
        const bool shown = std::find(boxes.begin(), boxes.end(), std::string("Vuzo: ") + AlbumFiles::kLoadFailed)
            != boxes.end();
        EXPECT_EQ(shown, c.loadMessage);
        EXPECT_TRUE(listPlainFiles(temp.path()).empty());
        // Downloads go to names that begin with kvz in the temporary folder; by now they are
        // deleted, as the check before showed.
        for (const std::string& path : site.downloads)
            EXPECT_EQ(path.rfind(temp.path() + "/kvz", 0), 0u) << path;
    }
    // The clean-up must not touch a file that was opened in place.
    EXPECT_TRUE(fileExists(dir.file("first.kvz")));
}

} // namespace
