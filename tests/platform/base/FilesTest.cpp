#include "platform/base/Files.h"

#include "platform/base/LastError.h"
#include "platform/base/Registry.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

TEST(Files, ReadWholeFileHonoursTheCap)
{
    TempDir dir;
    writeBytes(dir.file("a.bin"), std::string("hello"));
    auto ok = readWholeFile(dir.file("a.bin"), 5);
    ASSERT_TRUE(ok.ok());
    EXPECT_EQ(std::string(ok.bytes.begin(), ok.bytes.end()), "hello");
    EXPECT_EQ(readWholeFile(dir.file("a.bin"), 4).error, FileError::TooLarge);
    EXPECT_EQ(readWholeFile(dir.file("missing"), 100).error, FileError::CannotOpen);
    EXPECT_EQ(readWholeFile(dir.path(), 100).error, FileError::CannotOpen); // a folder is no file
}

TEST(Files, ReadersRefuseWhatIsNoRegularFile)
{
    TempDir dir;
    const std::string fifo = dir.file("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Reader {
        const char* name;
        std::function<bool(const std::string&)> refuses;
    } readers[] = {
        { "readWholeFile",
            [](const std::string& path) {
                FileBytes r = readWholeFile(path, 1 << 20);
                return r.error == FileError::CannotOpen && r.bytes.empty();
            } },
        { "openRegularFile", [](const std::string& path) { return openRegularFile(path) == nullptr; } },
    };
    for (const Reader& reader : readers)
        for (const std::string& path : { fifo, std::string("/dev/zero"), std::string("/dev/null"), dir.path() }) {
            SCOPED_TRACE(std::string(reader.name) + " " + path);
            // A FIFO without a writer blocks a blocking open; a read that hangs
            // is let go by opening the writing end, and then fails the test.
            std::mutex mutex;
            std::condition_variable done;
            bool finished = false;
            bool refused = false;
            std::thread worker([&] {
                bool r = reader.refuses(path);
                std::scoped_lock lock(mutex);
                refused = r;
                finished = true;
                done.notify_one();
            });
            bool blocked = false;
            {
                std::unique_lock lock(mutex);
                blocked = !done.wait_for(lock, std::chrono::seconds(30), [&] { return finished; });
            }
            if (blocked) {
                const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
                if (writer >= 0)
                    ::close(writer);
            }
            worker.join();
            EXPECT_FALSE(blocked);
            EXPECT_TRUE(refused);
        }
}

TEST(Files, KoreanPathsReachTheFileSystemAsUtf8)
{
    TempDir dir;
    // CP949 name in the program, UTF-8 on disk.
    std::string name = "사진.jpg";
    std::string cp949Path = dir.path() + "/" + name;
    FilePtr f = openFile(cp949Path, "wb");
    ASSERT_TRUE(f);
    f.reset();
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/\xEC\x82\xAC\xEC\xA7\x84.jpg"));
    auto names = listPlainFiles(dir.path());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], name);
}

TEST(Files, TempFilesAreCreatedExclusively)
{
    TempDir dir;
    std::string first, second;
    FilePtr a = createTempFile(dir.path() + "/", "pic.jpg", 1000, &first);
    ASSERT_TRUE(a);
    EXPECT_EQ(first, dir.path() + "/pic.jpg_1000");
    // The same start number moves past the existing name instead of reusing it.
    FilePtr b = createTempFile(dir.path(), "pic.jpg", 1000, &second);
    ASSERT_TRUE(b);
    EXPECT_EQ(second, dir.path() + "/pic.jpg_1001");
    EXPECT_FALSE(createTempFile(dir.file("no-such-folder"), "x", 1, nullptr));
}

// A replacement is made beside its target, never in its place, with the
// target's mode; two at once get files of their own.
TEST(Files, FilesBesideATargetAreTheirOwnUntilRenamed)
{
    TempDir dir;
    const std::string target = dir.file("album.kvz");
    writeBytes(target, std::string("old"));
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    std::string first, second;
    FilePtr a = createFileBeside(target, &first);
    FilePtr b = createFileBeside(target, &second);
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_NE(first, second);
    EXPECT_EQ(first.rfind(target, 0), 0u);
    ASSERT_EQ(std::fputs("new", a.get()), 1);
    ASSERT_EQ(std::fclose(a.release()), 0);
    auto old = readWholeFile(target, 100);
    EXPECT_EQ(std::string(old.bytes.begin(), old.bytes.end()), "old");
    ASSERT_TRUE(renameFile(first, target));
    auto replaced = readWholeFile(target, 100);
    EXPECT_EQ(std::string(replaced.bytes.begin(), replaced.bytes.end()), "new");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    b.reset();
    EXPECT_TRUE(deleteFile(second));
    EXPECT_EQ(listPlainFiles(dir.path()), (std::vector<std::string> { "album.kvz" }));
    EXPECT_FALSE(createFileBeside(dir.file("no-such-folder/x"), &first));
    EXPECT_FALSE(renameFile(dir.file("missing"), target));
}

TEST(Files, TempFoldersAreTheirOwnAndGoWithTheirFiles)
{
    TempDir dir;
    std::string kept;
    {
        TempFolder a, b;
        ASSERT_TRUE(a.create(dir.path(), "__open"));
        ASSERT_TRUE(b.create(dir.path() + "/", "__open"));
        EXPECT_NE(a.path(), b.path());
        EXPECT_EQ(a.path().rfind(dir.path() + "/__open_", 0), 0u);
        EXPECT_TRUE(isDirectory(a.path()));
        writeBytes(a.file("x"), std::string("1"));
        EXPECT_EQ(a.file("x"), a.path() + "/x");
        kept = a.path();
        b.remove();
        EXPECT_TRUE(b.path().empty());
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    TempFolder missing;
    EXPECT_FALSE(missing.create(dir.file("no-such-folder"), "x"));
    EXPECT_TRUE(missing.path().empty());
}

TEST(Files, ListAndDeleteOnlyPlainFiles)
{
    TempDir dir;
    writeBytes(dir.file("one"), std::string("1"));
    writeBytes(dir.file("two"), std::string("2"));
    std::filesystem::create_directory(dir.file("sub"));
    writeBytes(dir.file("sub/three"), std::string("3"));
    auto names = listPlainFiles(dir.path());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string> { "one", "two" }));
    for (const auto& n : names)
        EXPECT_TRUE(deleteFile(joinPath(dir.path(), n)));
    EXPECT_TRUE(listPlainFiles(dir.path()).empty());
    EXPECT_TRUE(fileExists(dir.file("sub/three")));
    EXPECT_FALSE(deleteFile(dir.file("one")));
    EXPECT_TRUE(listPlainFiles(dir.file("missing")).empty());
}

TEST(Files, WriteAtomicallyReplacesWholeFilesAndMakesFolders)
{
    TempDir dir;
    std::string path = dir.file("a/b/settings.conf");
    ASSERT_TRUE(writeFileAtomicallyUtf8(path, "first"));
    ASSERT_TRUE(writeFileAtomicallyUtf8(path, "second"));
    auto r = readWholeFileUtf8(path, 100);
    EXPECT_EQ(std::string(r.bytes.begin(), r.bytes.end()), "second");
    EXPECT_EQ(listPlainFiles(dir.file("a/b")).size(), 1u); // no temporary left behind
}

TEST(Files, WriteAtomicallyKeepsTheModeOfAReplacedFile)
{
    struct Case {
        mode_t umaskBits;
        int existingMode; // -1: no file before the first write
        mode_t expected;
    } cases[] = {
        { 022, -1, 0644 },
        { 077, -1, 0600 },
        { 002, -1, 0664 },
        { 022, 0640, 0640 },
        { 077, 0755, 0755 },
        { 022, 0604, 0604 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.umaskBits) + " " + std::to_string(c.existingMode));
        TempDir dir;
        std::string path = dir.file("settings.conf");
        if (c.existingMode >= 0) {
            ASSERT_TRUE(writeFileAtomicallyUtf8(path, "old"));
            ASSERT_EQ(::chmod(path.c_str(), static_cast<mode_t>(c.existingMode)), 0);
        }
        const mode_t before = ::umask(c.umaskBits);
        const bool written = writeFileAtomicallyUtf8(path, "new");
        ::umask(before);
        ASSERT_TRUE(written);
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.expected);
        EXPECT_EQ(listPlainFiles(dir.path()).size(), 1u);
    }
}

TEST(Files, CopyFileCopiesRegularFilesAndLeavesNoPartialTarget)
{
    // Sources and targets by name in the case's folder; "" for a target
    // means none exists before the copy.
    struct Case {
        const char* name;
        const char* source;
        const char* target;
        const char* targetBefore;
        BOOL failIfExists;
        DWORD error; // 0: the copy succeeds
        const char* targetAfter; // nullptr: no target file afterwards
    } cases[] = {
        { "new target", "a.bin", "b.bin", "", TRUE, 0, "source bytes" },
        { "korean name", "a.bin", "사진 #1 %20.jpg", "", TRUE, 0, "source bytes" },
        { "existing target kept", "a.bin", "b.bin", "old", TRUE, ERROR_FILE_EXISTS, "old" },
        { "existing target replaced", "a.bin", "b.bin", "older and longer", FALSE, 0, "source bytes" },
        { "missing source", "missing", "b.bin", "", TRUE, static_cast<DWORD>(ERROR_FILE_NOT_FOUND), nullptr },
        { "folder as source", "sub", "b.bin", "", TRUE, static_cast<DWORD>(ERROR_FILE_NOT_FOUND), nullptr },
        { "fifo as source", "pipe", "b.bin", "", TRUE, static_cast<DWORD>(ERROR_FILE_NOT_FOUND), nullptr },
        { "target in a missing folder", "a.bin", "none/b.bin", "", TRUE, static_cast<DWORD>(ERROR_ACCESS_DENIED),
            nullptr },
        { "onto itself", "a.bin", "a.bin", "", FALSE, static_cast<DWORD>(ERROR_ACCESS_DENIED), "source bytes" },
        { "fifo as target", "a.bin", "pipe", "", FALSE, static_cast<DWORD>(ERROR_ACCESS_DENIED), nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        writeBytes(dir.file("a.bin"), std::string("source bytes"));
        std::filesystem::create_directory(dir.file("sub"));
        ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);
        if (*c.targetBefore)
            writeBytes(dir.file(c.target), std::string(c.targetBefore));
        SetLastError(0);
        const BOOL copied = CopyFileA(dir.file(c.source).c_str(), dir.file(c.target).c_str(), c.failIfExists);
        EXPECT_EQ(copied, c.error == 0 ? TRUE : FALSE);
        if (c.error != 0) {
            EXPECT_EQ(GetLastError(), c.error);
        }
        const FileBytes after = readWholeFile(dir.file(c.target), 1 << 20);
        if (c.targetAfter) {
            ASSERT_TRUE(after.ok());
            EXPECT_EQ(std::string(after.bytes.begin(), after.bytes.end()), c.targetAfter);
        } else {
            EXPECT_EQ(after.error, FileError::CannotOpen);
        }
    }
}

TEST(Files, CopyFileCopiesLargeFilesWhole)
{
    TempDir dir;
    std::string bytes(300000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 256);
    writeBytes(dir.file("big"), bytes);
    ASSERT_TRUE(CopyFileA(dir.file("big").c_str(), dir.file("copy").c_str(), TRUE));
    const FileBytes copy = readWholeFile(dir.file("copy"), 1 << 20);
    ASSERT_TRUE(copy.ok());
    EXPECT_TRUE(std::string(copy.bytes.begin(), copy.bytes.end()) == bytes);
}

// A copy whose writes fail part way (the file size limit of a child
// process) removes what it wrote.
TEST(Files, CopyFileThatBreaksOffLeavesNoTarget)
{
    TempDir dir;
    writeBytes(dir.file("big"), std::string(300000, 'x'));
    const std::string source = dir.file("big");
    const std::string target = dir.file("copy");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit { 100000, 100000 };
        setrlimit(RLIMIT_FSIZE, &limit);
        const BOOL copied = CopyFileA(source.c_str(), target.c_str(), TRUE);
        _exit(!copied && GetLastError() == ERROR_WRITE_FAULT ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST(Files, JoinPathAndSafeNames)
{
    EXPECT_EQ(joinPath("/w/", "x"), "/w/x");
    EXPECT_EQ(joinPath("/w", "x"), "/w/x");
    EXPECT_EQ(joinPath("", "x"), "x");
    struct Case {
        const char* name;
        bool safe;
    } cases[] = {
        { "pic.jpg", true }, { "", false }, { ".", false }, { "..", false }, { "../x", false },
        { "a/b", false }, { "/etc", false }, { "a\\b", false }, { "..x", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isSafeFileName(c.name), c.safe);
    }
}

TEST(Files, FileNamesAreCutAtEitherSeparator)
{
    struct Case {
        const char* path;
        const char* name;
    } cases[] = {
        { "b.jpg", "b.jpg" }, { "/a/b.jpg", "b.jpg" }, { "C:\\a\\b.jpg", "b.jpg" }, { "a\\b/c", "c" },
        { "a/b\\c", "c" }, { "a/", "" }, { "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(fileNameOf(c.path), c.name);
    }
}
