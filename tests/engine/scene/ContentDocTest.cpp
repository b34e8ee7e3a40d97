#include "engine/scene/ContentDoc.h"

#include "platform/base/RecordingMessageBox.h"
#include "tests/engine/scene/ContentDocFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char kLoadMessage[] = "파일을 로드하지 못했습니다. 파일이 손상되었는지 확인하세요.";
const char kSaveMessage[] = "파일을 저장하는 도중 오류가 발생했습니다";

std::vector<std::string> filesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void expectOneMessage(const RecordingMessageBox& box, const char* text)
{
    auto calls = box.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, text);
    EXPECT_EQ(calls[0].caption, "Vuzo");
    EXPECT_EQ(calls[0].style, MB_OK | MB_ICONINFORMATION);
}

// Writes to files in this process stop at limit bytes (EFBIG), as on a full device.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = m_old;
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old {};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

TEST(ContentDoc, NewDocumentIsTheEmptySkeleton)
{
    TempDir dir;
    ContentDoc doc;
    EXPECT_EQ(doc.sceneCount(), 0);
    EXPECT_EQ(doc.currentIndex(), -1);
    EXPECT_FALSE(doc.currentScene());
    EXPECT_EQ(doc.totalPlayTime(), 0.0f);
    EXPECT_EQ(doc.scenesElement(), doc.document().documentElement().firstChild());
    ASSERT_TRUE(doc.save(dir.file("new.xml")));
    EXPECT_EQ(fileText(dir.file("new.xml")), "<?xml version=\"1.0\"?>\n<vimsy><scenes/></vimsy>\n");
}

TEST(ContentDoc, LoadsThreeScenes)
{
    TempDir dir;
    ContentDoc doc;
    loadAlbum(doc, dir, kThreeScenes);
    EXPECT_EQ(doc.sceneCount(), 3);
    EXPECT_EQ(doc.countScenes(), 3);
    EXPECT_FLOAT_EQ(doc.totalPlayTime(), 6.5f);
    EXPECT_EQ(doc.currentIndex(), 0);
    EXPECT_EQ(doc.currentScene(), doc.findScene(0));
    EXPECT_EQ(layout(doc), (std::vector<std::string> { "a.jpg/0/", "b.jpg/0/", "c.avi/0/" }));
    expectInStep(doc);
    EXPECT_EQ(doc.getMediaKind(0), 1);
    EXPECT_EQ(doc.getMediaKind(2), 2);
    EXPECT_EQ(doc.getMediaIid(doc.findScene(2)), "mv-1");
    EXPECT_FLOAT_EQ(doc.getTransPlayTime(1), 0.5f);
    EXPECT_EQ(doc.getPlayTime(2), 0.0f);
}

TEST(ContentDoc, LoadAcceptsAnyRootAndAnEmptySceneList)
{
    struct Case {
        const char* name;
        const char* text;
        int scenes;
        float total;
    } cases[] = {
        { "other root name", "<album><scenes><scene playTime='1.5'><image path='x'/></scene></scenes></album>", 1, 1.5f },
        { "no scenes", "<?xml version='1.1'?><vimsy><scenes/></vimsy>", 0, 0 },
        { "only a master scene", "<vimsy><scenes><masterScene/></scenes></vimsy>", 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ContentDoc doc;
        RecordingMessageBox box;
        loadAlbum(doc, dir, c.text);
        EXPECT_EQ(box.count(), 0u);
        EXPECT_EQ(doc.sceneCount(), c.scenes);
        EXPECT_FLOAT_EQ(doc.totalPlayTime(), c.total);
        EXPECT_EQ(doc.currentIndex(), c.scenes ? 0 : -1);
        expectInStep(doc);
    }
}

TEST(ContentDoc, LoadReplacesThePreviousAlbumAndItsLists)
{
    TempDir dir;
    ContentDoc doc;
    loadAlbum(doc, dir, kThreeScenes);
    fillLists(doc);
    doc.selectScene(2);
    doc.setBkMusic(1, "/home/me/picked.mp3", "");
    deletedStandIns().clear();

    loadAlbum(doc, dir,
        "<vimsy><scenes bkMusicType='local' bkMusic='/elsewhere/x.mp3'>"
        "<scene playTime='1'><image path='z.jpg'/></scene></scenes></vimsy>",
        "other.xml");
    EXPECT_EQ(sortedDeletions(), (std::vector<int> { 1, 2, 3, 11, 12, 21, 22, 31, 32 }));
    EXPECT_EQ(layout(doc), (std::vector<std::string> { "z.jpg/0/" }));
    EXPECT_EQ(doc.currentIndex(), 0);
    EXPECT_FLOAT_EQ(doc.totalPlayTime(), 1.0f);
    expectInStep(doc);
    // The music picked for the old album is forgotten: the loaded path is
    // taken as a bare name in the work folder, not copied from.
    std::pair<std::string, std::string> staged;
    ASSERT_TRUE(doc.stageBkMusicFile(dir.path() + "/", staged));
    EXPECT_EQ(staged, std::make_pair(dir.file("x.mp3"), std::string("x.mp3")));
}

TEST(ContentDoc, FailedLoadLeavesTheAlbumAsItWas)
{
    struct Case {
        const char* name;
        const char* text; // null: no file at all
    } cases[] = {
        { "missing file", nullptr },
        { "empty file", "" },
        { "not well-formed", "<vimsy><scenes><scene playTime='1'></scenes>" },
        { "no scenes element", "<vimsy><scene playTime='1'><image path='q.jpg'/></scene></vimsy>" },
        { "scenes below another element", "<vimsy><a><scenes><scene/></scenes></a></vimsy>" },
        { "a DTD", "<!DOCTYPE vimsy [<!ENTITY e 'x'>]><vimsy><scenes/></vimsy>" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FilledAlbum album(kThreeScenes, 1);
        ContentDoc& doc = album.doc;
        const TempDir& dir = album.dir;
        XmlNode current = doc.currentScene();
        std::string before = albumState(doc);

        std::string path = dir.file("bad.xml");
        if (c.text)
            writeBytes(path, std::string(c.text));
        RecordingMessageBox box;
        bool loaded = true;
        EXPECT_NO_THROW(loaded = doc.load(path));
        EXPECT_FALSE(loaded);
        expectOneMessage(box, kLoadMessage);
        EXPECT_EQ(albumState(doc), before);
        EXPECT_EQ(doc.currentScene(), current);
        EXPECT_TRUE(deletedStandIns().empty());
        EXPECT_TRUE(album.observer.calls.empty());
        // Nothing was detached: the old album is what gets saved.
        ASSERT_TRUE(doc.save(dir.file("after.xml")));
        ContentDoc reread;
        loadAlbum(reread, dir, fileText(dir.file("after.xml")), "reread.xml");
        EXPECT_EQ(layout(reread), (std::vector<std::string> { "a.jpg/0/", "b.jpg/0/", "c.avi/0/" }));
    }
}

TEST(ContentDoc, DamagedPlayTimesCountAsZero)
{
    TempDir dir;
    ContentDoc doc;
    loadAlbum(doc, dir,
        "<vimsy><scenes>"
        "<scene playTime='abc' transPlayTime='x'><image path='a'/></scene>"
        "<scene playTime='2.5 s'><image path='b'/></scene>"
        "<scene playTime='1e99'><image path='c'/></scene>"
        "<scene playTime=''><image path='d'/></scene>"
        "<scene playTime='nan'><image path='e'/></scene>"
        "</scenes></vimsy>");
    EXPECT_FLOAT_EQ(doc.totalPlayTime(), 2.5f);
    EXPECT_FLOAT_EQ(doc.sumPlayTimes(), 2.5f);
    float times[5] = {};
    for (int i = 0; i < 5; ++i)
        EXPECT_NO_THROW(times[i] = doc.getPlayTime(i));
    EXPECT_EQ(std::vector<float>(times, times + 5), (std::vector<float> { 0, 2.5f, 0, 0, 0 }));
    EXPECT_EQ(doc.getTransPlayTime(0), 0.0f);

    // The damaged scenes can still be retimed and removed.
    doc.setPlayTime(0, 4);
    EXPECT_FLOAT_EQ(doc.totalPlayTime(), 6.5f);
    doc.removeScene(2);
    doc.removeScene(3);
    EXPECT_FLOAT_EQ(doc.totalPlayTime(), 6.5f);
    EXPECT_EQ(doc.sceneCount(), 3);
    expectInStep(doc);
}

TEST(ContentDoc, SaveThenLoadKeepsTheAlbum)
{
    TempDir dir;
    ContentDoc doc;
    loadAlbum(doc, dir, kThreeScenes);
    doc.setPlayTime(0, 1.25f);
    doc.insertScene(1, "\xB0\xA1.jpg", ""); // a Korean file name in CP949
    ASSERT_TRUE(doc.save(dir.file("out.xml")));

    ContentDoc again;
    loadAlbum(again, dir, fileText(dir.file("out.xml")), "again.xml");
    EXPECT_EQ(layout(again), layout(doc));
    EXPECT_FLOAT_EQ(again.totalPlayTime(), doc.totalPlayTime());
    EXPECT_EQ(again.getSceneMediaPath(1), "\xB0\xA1.jpg");
    EXPECT_EQ(utf16ToUtf8(again.document().xml()), utf16ToUtf8(doc.document().xml()));
}

TEST(ContentDoc, SaveThatFailsOnAFullDeviceKeepsTheOldFile)
{
    TempDir dir;
    std::string path = dir.file("album.xml");
    ContentDoc doc;
    ASSERT_TRUE(doc.save(path));
    std::string old = fileText(path);
    for (int i = 0; i < 20; ++i)
        doc.insertScene(1, "a-long-picture-name-" + std::to_string(i) + ".jpg", "");
    ASSERT_GT(doc.document().xml().size(), 4 * old.size());

    RecordingMessageBox box;
    bool saved = true;
    {
        FileSizeLimit full(static_cast<rlim_t>(2 * old.size()));
        saved = doc.save(path);
    }
    EXPECT_FALSE(saved);
    expectOneMessage(box, kSaveMessage);
    EXPECT_EQ(fileText(path), old);
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string> { "album.xml" }));
}

TEST(ContentDoc, SaveIntoAReadOnlyFolderKeepsTheOldFile)
{
    TempDir dir;
    std::string path = dir.file("album.xml");
    {
        ContentDoc doc;
        ASSERT_TRUE(doc.save(path));
    }
    std::string old = fileText(path);
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);

    // Root writes anywhere, so the save runs in a child that has given up
    // its rights. Exit codes: 0 the save failed with its message, 1 it
    // succeeded, 2 the child could not read the folder, 3 no message.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(4);
        if (access(path.c_str(), R_OK) != 0)
            _exit(2);
        RecordingMessageBox box;
        ContentDoc doc;
        doc.insertScene(1, "new.jpg", "");
        bool saved = doc.save(path);
        _exit(saved ? 1 : box.count() == 1 ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(fileText(path), old);
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string> { "album.xml" }));
}
