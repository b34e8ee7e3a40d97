// Source names as outside input: what becomes a URI for the pipeline, and
// what is refused before anything is opened.

#include "platform/media/MediaSource.h"

#include "platform/base/Files.h"
#include "platform/media/MediaPlayer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(MediaSource, UrlsAreEscapedAndOtherSchemesRefused)
{
    // An accepted name keeps its meaning in a form fit for a URI: the scheme goes to lower case, a
    // blank becomes %20, Korean becomes its escaped UTF-8 bytes, and an existing escape such as
    // %41 is not escaped again. A line break turns into %0D%0A, so it cannot start a new header
    // line in a request. A '%' without two hex digits after it, as in "100%.mp3", is refused.
    struct Case {
        const char* name;
        HRESULT error;
        const char* uri;
    } cases[] = {
        { "http://127.0.0.1:8080/music/a.mp3", S_OK, "http://127.0.0.1:8080/music/a.mp3" },
        { "HTTP://example.test/a.wma", S_OK, "http://example.test/a.wma" },
        { "http://example.test/a b.mp3?x=1&y=%41", S_OK, "http://example.test/a%20b.mp3?x=1&y=%41" },
        { "http://example.test/음악.mp3", S_OK, "http://example.test/%EC%9D%8C%EC%95%85.mp3" },
        { "http://example.test/a\r\nHost: evil", S_OK, "http://example.test/a%0D%0AHost:%20evil" },
        { "http://", MEDIA_E_REFUSED, "" },
        { "http:///no-host.mp3", MEDIA_E_REFUSED, "" },
        { "http://example.test/100%.mp3", MEDIA_E_REFUSED, "" },
        { "https://example.test/a.mp3", MEDIA_E_REFUSED, "" },
        { "ftp://example.test/a.mp3", MEDIA_E_REFUSED, "" },
        { "file:///etc/passwd", MEDIA_E_REFUSED, "" },
        { "FILE:/etc/passwd", MEDIA_E_REFUSED, "" },
        { "mms://example.test/a.asf", MEDIA_E_REFUSED, "" },
        { "", MEDIA_E_REFUSED, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MediaSource source = resolveMediaSource(c.name, {});
        EXPECT_EQ(source.error, c.error);
        // A refused name leaves the URI empty, so there is nothing that could be handed to a
        // pipeline by mistake.
        EXPECT_EQ(source.uri, c.uri);
        EXPECT_EQ(source.network, c.error == S_OK);
        // The description is filled in exactly when there is an error.
        EXPECT_EQ(source.description.empty(), c.error == S_OK);
    }
}

TEST(MediaSource, LocalFilesBecomeEscapedFileUris)
{
    TempDir dir;
    const std::string names[] = { "plain.wav", "a b#1 100%?.wav", "%41.wav", "배경음악.wav" };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string path = dir.path() + "/" + name;
        // The file is created under its converted name, but the unconverted one is resolved below,
        // so the conversion is part of what is tested.
        writeBytes(systemPath(path), std::string("x"));
        const MediaSource source = resolveMediaSource(path, {});
        ASSERT_TRUE(source.ok()) << source.description;
        EXPECT_FALSE(source.network);
        // Three slashes: an empty host followed by an absolute path.
        EXPECT_EQ(source.uri.rfind("file:///", 0), 0u) << source.uri;
        // Nothing of the name is left for a URI reader to take as syntax.
        EXPECT_EQ(source.uri.find_first_of(" #?"), std::string::npos) << source.uri;
        // The '%' of a file name has to be escaped itself, giving "%2541.wav". A "%41" left as it
        // is would be read back as "A".
        EXPECT_EQ(source.uri.find("%41"), std::string::npos) << source.uri;
    }
    const MediaSource relative = resolveMediaSource("no/such/file.wav", {});
    EXPECT_EQ(relative.error, MEDIA_E_NOT_FOUND);
    // A C string would end at the zero and name plain.wav, which exists, so the name checked and
    // the name opened could differ. The zero is added as a string of length 1 because one inside a
    // literal would cut the literal short.
    const MediaSource withZero = resolveMediaSource(std::string(dir.file("plain.wav")) + std::string(1, '\0') + "x", {});
    EXPECT_EQ(withZero.error, MEDIA_E_REFUSED);
}

TEST(MediaSource, AllowedFoldersHoldLocalFiles)
{
    TempDir work;
    TempDir install;
    TempDir elsewhere;
    std::filesystem::create_directories(work.file("sub"));
    writeBytes(work.file("sub/a.wav"), std::string("x"));
    writeBytes(install.file("b.wav"), std::string("x"));
    writeBytes(elsewhere.file("c.wav"), std::string("x"));
    // One link leads out of an allowed folder and the next leads into one from outside; together
    // they show that the target decides, not the place of the link.
    std::filesystem::create_symlink(elsewhere.file("c.wav"), work.file("link.wav"));
    std::filesystem::create_symlink(work.file("sub/a.wav"), elsewhere.file("back.wav"));
    // A folder whose name starts like an allowed one is another folder.
    std::filesystem::create_directories(work.path() + "-twin");
    // Its path begins with the whole path of the work folder, so comparing prefixes without regard
    // to the separator would let it in.
    writeBytes(work.path() + "-twin/d.wav", std::string("x"));

    // One folder is given with a slash at the end and one without; both spellings have to work.
    const std::vector<std::string> allowed = { work.path() + "/", install.path() };
    // The dotted paths are judged by where they end. "sub/../sub/a.wav" comes back inside and is
    // allowed, while "sub/../../" climbs out of the work folder to its parent and from there goes
    // down into the elsewhere folder, so it is refused.
    struct Case {
        const char* name;
        std::string path;
        bool allowed;
    } cases[] = {
        { "in the work folder", work.file("sub/a.wav"), true },
        { "in the installation", install.file("b.wav"), true },
        { "with dots back inside", work.file("sub/../sub/a.wav"), true },
        { "elsewhere", elsewhere.file("c.wav"), false },
        { "a link out", work.file("link.wav"), false },
        { "a link in from outside", elsewhere.file("back.wav"), true },
        { "dots out", work.file("sub/../../") + std::filesystem::path(elsewhere.path()).filename().string() + "/c.wav",
            false },
        { "a twin folder", work.path() + "-twin/d.wav", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MediaSource source = resolveMediaSource(c.path, allowed);
        EXPECT_EQ(source.ok(), c.allowed) << source.description;
        if (!c.allowed) {
            EXPECT_EQ(source.error, MEDIA_E_REFUSED);
        }
        // Without allowed folders every regular file may be played.
        EXPECT_TRUE(resolveMediaSource(c.path, {}).ok());
    }
    // The twin lies beside the work folder and not in it, so it is removed by name.
    std::filesystem::remove_all(work.path() + "-twin");
}

} // namespace
