/*
 * Drives the open and save dialogs through a scripted runner that replaces the user. A test queues
 * answers in a ScriptedFileDialog, points an OPENFILENAMEA at a local buffer, calls
 * GetOpenFileNameA or GetSaveFileNameA, then compares the buffer with the requests the script
 * recorded. The script has to exist before the call, since a call with no runner installed fails.
 * Where a save meets an existing file, a RecordingMessageBox supplies the answer to the overwrite
 * question as well.
 */
#include "platform/ui/FileDialog.h"

#include "platform/base/Files.h"
#include "platform/base/RecordingMessageBox.h"
#include "platform/ui/ScriptedFileDialog.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The filters of the album dialogs.
constexpr char kFilters[] = "Vuzo Files (*.kvz)\0*.kvz\0All Files (*.*)\0*.*\0";

// A request ready to use, with ofn pointing into the file buffer beside it. Don't copy a Dialog:
// the copy's ofn would still write to the original's buffer.
struct Dialog {
    char file[512] = {};
    OPENFILENAMEA ofn { nullptr, kFilters, 1, file, sizeof file, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "kvz", nullptr };
};

// Creates an empty file, or empties one that exists. A failed ASSERT leaves this helper but not
// the calling test, which carries on without the file.
void touch(const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fclose(f);
}

} // namespace

TEST(FileDialog, TheRunnerIsAskedWithTheFiltersAndItsAnswerFillsTheBuffer)
{
    ScriptedFileDialog script({ { "/music/노래.kvz", 1 } });
    Dialog d;
    // nFilterIndex counts from 1 while the runner counts from 0. The 2 set here reaches the
    // request as 1, and the script's answer of 1 comes back as 2.
    d.ofn.nFilterIndex = 2;
    d.ofn.hwndOwner = reinterpret_cast<HWND>(0x1234);
    ASSERT_TRUE(GetOpenFileNameA(&d.ofn));
    EXPECT_STREQ(d.file, "/music/노래.kvz");
    EXPECT_EQ(d.ofn.nFilterIndex, 2u);
    ASSERT_EQ(script.requests().size(), 1u);
    const FileDialogRequest& r = script.requests()[0];
    EXPECT_FALSE(r.save);
    EXPECT_EQ(r.owner, reinterpret_cast<HWND>(0x1234));
    ASSERT_EQ(r.filters.size(), 2u);
    EXPECT_EQ(r.filters[0].description, "Vuzo Files (*.kvz)");
    EXPECT_EQ(r.filters[0].patterns, std::vector<std::string> { "*.kvz" });
    EXPECT_EQ(r.filters[1].patterns, std::vector<std::string> { "*.*" });
    EXPECT_EQ(r.filterIndex, 1);
    EXPECT_EQ(r.defaultExtension, "kvz");
}

TEST(FileDialog, FiltersListTheirPatterns)
{
    struct Case {
        const char* name;
        std::string list; // NULs included
        std::vector<FileFilter> filters;
    };
    // The explicit lengths keep the NULs inside each string, which a plain literal conversion
    // would cut at the first one. "Pictures" (8), a NUL, "*.jpg;*.bmp" (11) and two closing NULs
    // make 22.
    const Case cases[] = {
        { "none", std::string(), {} },
        { "several patterns", std::string("Pictures\0*.jpg;*.bmp\0\0", 22), { { "Pictures", { "*.jpg", "*.bmp" } } } },
        { "blanks around patterns", std::string("Pictures\0 *.jpg ; *.gif\0\0", 25),
            { { "Pictures", { "*.jpg", "*.gif" } } } },
        { "an empty pattern", std::string("Any\0\0", 5), { { "Any", {} } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedFileDialog script({ { "/a.jpg", 0 } });
        Dialog d;
        // An empty list is passed as a null pointer, so the first case covers a caller that gives
        // no filters at all.
        d.ofn.lpstrFilter = c.list.empty() ? nullptr : c.list.c_str();
        ASSERT_TRUE(GetOpenFileNameA(&d.ofn));
        const auto& filters = script.requests().at(0).filters;
        ASSERT_EQ(filters.size(), c.filters.size());
        for (std::size_t i = 0; i < filters.size(); ++i) {
            EXPECT_EQ(filters[i].description, c.filters[i].description);
            EXPECT_EQ(filters[i].patterns, c.filters[i].patterns);
        }
    }
}

TEST(FileDialog, ASavedNameWithoutAnExtensionTakesTheDefaultOne)
{
    struct Case {
        const char* answer;
        const char* defaultExtension;
        bool save;
        const char* path;
    };
    // A dot counts as an extension only inside the last path component and not at its start. So
    // "/albums.d/봄" and "/albums/.hidden" both gain ".kvz", while "봄.zip" stays as typed. Dialog
    // sets OFN_OVERWRITEPROMPT, so none of the saved paths may exist on the machine running the
    // test.
    const Case cases[] = {
        { "/albums/봄", "kvz", true, "/albums/봄.kvz" },
        { "/albums/봄.zip", "kvz", true, "/albums/봄.zip" },
        { "/albums.d/봄", "kvz", true, "/albums.d/봄.kvz" },
        { "/albums/.hidden", "kvz", true, "/albums/.hidden.kvz" },
        { "/albums/봄", nullptr, true, "/albums/봄" },
        { "/albums/봄", "kvz", false, "/albums/봄" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ScriptedFileDialog script({ { c.answer, 0 } });
        Dialog d;
        d.ofn.lpstrDefExt = c.defaultExtension;
        ASSERT_TRUE(c.save ? GetSaveFileNameA(&d.ofn) : GetOpenFileNameA(&d.ofn));
        EXPECT_STREQ(d.file, c.path);
        EXPECT_EQ(script.requests().at(0).save, c.save);
    }
}

TEST(FileDialog, AnExistingFileIsReplacedOnlyWhenTheUserSaysYes)
{
    TempDir dir;
    const std::string existing = joinPath(dir.path(), "album.kvz");
    touch(existing);
    const std::string fresh = joinPath(dir.path(), "new.kvz");
    struct Case {
        const char* name;
        DWORD flags;
        int answer; // the message box's
        std::string path; // empty: cancelled
        std::size_t boxes;
    };
    // The script first answers "album", which becomes "album.kvz" and meets the existing file.
    // After IDNO the runner is asked again and gives the fresh path; that file doesn't exist, so
    // the count of boxes stays at 1.
    const Case cases[] = {
        { "yes replaces it", OFN_OVERWRITEPROMPT, IDYES, existing, 1 },
        { "no asks again", OFN_OVERWRITEPROMPT, IDNO, fresh, 1 },
        { "without the prompt nothing is asked", 0, IDNO, existing, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMessageBox box(c.answer);
        // The name typed without its extension still finds the file.
        ScriptedFileDialog script({ { joinPath(dir.path(), "album"), 0 }, { fresh, 0 } });
        Dialog d;
        d.ofn.Flags = c.flags;
        ASSERT_TRUE(GetSaveFileNameA(&d.ofn));
        EXPECT_EQ(d.file, c.path);
        ASSERT_EQ(box.count(), c.boxes);
        if (c.boxes) {
            EXPECT_EQ(box.calls()[0].style, MB_YESNO | MB_ICONWARNING);
            EXPECT_NE(box.calls()[0].text.find("album.kvz"), std::string::npos);
        }
        // IDNO alone isn't enough: in the last case it is the box's prepared answer, but without
        // the prompt flag no box appears and the runner is asked once.
        const bool askedAgain = c.answer == IDNO && c.boxes;
        ASSERT_EQ(script.requests().size(), askedAgain ? 2u : 1u);
        if (askedAgain) {
            EXPECT_EQ(script.requests()[1].initialPath, existing);
        }
    }
}

TEST(FileDialog, CancellingOrAPathTooLongFails)
{
    struct Case {
        const char* name;
        bool runner;
        std::vector<FileDialogAnswer> script;
        DWORD bufferSize;
    };
    const Case cases[] = {
        { "no runner installed", false, {}, 512 },
        { "the user cancels", true, {}, 512 },
        { "an empty path", true, { { "", 0 } }, 512 },
        { "a path with no room for its NUL", true, { { "/a/b.kvz", 0 } }, 8 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Left empty for the first case, so that the call finds no runner. A runner with an empty
        // script has no answer to give, which counts as cancelling.
        std::optional<ScriptedFileDialog> script;
        if (c.runner)
            script.emplace(c.script);
        Dialog d;
        d.ofn.nMaxFile = c.bufferSize;
        EXPECT_FALSE(GetSaveFileNameA(&d.ofn));
        EXPECT_STREQ(d.file, "");
    }
    // The boundary from the other side: "/a/b.kvz" has 8 characters, so a size of 8 fails above
    // and 9, with room for the NUL, succeeds.
    Dialog fits;
    fits.ofn.nMaxFile = 9;
    ScriptedFileDialog script({ { "/a/b.kvz", 0 } });
    EXPECT_TRUE(GetSaveFileNameA(&fits.ofn));
    EXPECT_STREQ(fits.file, "/a/b.kvz");
}
