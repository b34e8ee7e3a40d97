#include "platform/base/Files.h"

#include "tests/support/TempDir.h"

#include <algorithm>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <sys/stat.h>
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
