// The about dialog on the window layer without a display: its tabs with
// and without the access code, the texts of its pages, the content page of
// an album that the loader opened, and "Save  KVZ" copying the package from
// a file and from the loopback server, a broken copy leaving nothing.

#include "player/AboutDialog.h"

#include "platform/base/Files.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/ui/ButtonControl.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ScriptedFileDialog.h"
#include "platform/ui/StandardControls.h"
#include "platform/ui/StaticControl.h"
#include "platform/ui/TabControl.h"
#include "platform/ui/WindowPlacement.h"
#include "player/PlayerPreferences.h"
#include "tests/player/AboutDialogProbe.h"
#include "tests/player/LoaderFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Tests that show the dialog give it to the fixture's run together with a callback. The fixture
// posts this message to the owner window and then enters the dialog, whose loop delivers the
// message, and the owner's handler calls the callback with the dialog's window. The callback
// presses tabs and buttons through the probe helpers and has to end with a click on IDOK, since
// run returns only once the dialog has closed. What the dialog leaves behind, such as saved files
// and message boxes, is checked after that.
constexpr UINT kAct = WM_USER + 50;

// Joins the owner window to one running dialog at a time: act and showing are the only link
// between run and the window's handler.
class AboutDialogTest : public LoaderTest {
protected:
    void SetUp() override
    {
        LoaderTest::SetUp();
        // The dialog's items are made from the standard control classes, so these must be
        // registered before a test runs a dialog.
        ASSERT_TRUE(registerStandardControls());
        owner = createWindow(400, 300, [this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
            // Outside run, showing is null, so a late message does nothing. Without that check it
            // could call an old act whose captured locals are gone.
            if (message == kAct && act && showing)
                act(showing->window());
            return DefWindowProcA(hwnd, message, wParam, lParam);
        });
    }
    void TearDown() override
    {
        DestroyWindow(owner);
        LoaderTest::TearDown();
    }

    // Runs the dialog over owner; what does runs once it shows, inside its loop.
    INT_PTR run(AboutDialog& dialog, std::function<void(HWND)> does)
    {
        act = std::move(does);
        showing = &dialog;
        // Posted rather than sent: the message waits in the queue until the dialog's loop takes
        // it. Sent, it would call act at once, before the dialog has a window.
        PostMessageA(owner, kAct, 0, 0);
        const INT_PTR result = dialog.run(owner);
        showing = nullptr;
        return result;
    }

    // Where the timeline keeps entry index's picture.
    std::string scenePath(int index)
    {
        std::string path;
        EXPECT_TRUE(doc.timeline().scenePath(index, &path));
        return path;
    }

    // Opens the album at url and waits for it to finish before gathering its content, because the
    // loader's map and the document's timeline describe whichever album was opened last.
    ContentInfo openedContent(const std::string& url)
    {
        EXPECT_EQ(openAndWait(url), 1);
        EXPECT_TRUE(finish());
        return contentInfoOf(url, loader->resourceMap(), doc.timeline());
    }

    // Keeps requests to the loopback server from going through a proxy set in the environment. As
    // a member it is in place before SetUp and until after TearDown.
    ScopedEnv noProxy { "no_proxy", "127.0.0.1" };
    HWND owner = nullptr;
    AboutDialog* showing = nullptr;
    std::function<void(HWND)> act;
};

// Two scenes on pictures, a master item, a scene item, no music and no skin.
PackageSpec twoScenes()
{
    PackageSpec spec;
    spec.album = albumText(sceneXml("p0.jpg") + sceneXml("p1.jpg"), R"(width="32" height="24")");
    spec.masterItems = { packageItem("logo.bin", "LOGO", "memory") };
    // The first scene has a picture and a memory item, the second a picture alone. The content
    // page counts these as 2 images and 1 item, with the logo as 1 master item.
    spec.scenes = { { { packageItem("p0.jpg", "PICTURE-0", "file"), packageItem("s0.bin", "S0", "memory") } },
        { { packageItem("p1.jpg", "PICTURE-1", "file") } } };
    return spec;
}

// Typed text and code are compared without regard to case, and the whole text must match:
// VOKMAB198 is one character short and leaves 3 tabs. Two empty strings are equal, yet they do not
// unlock the fourth tab either.
TEST_F(AboutDialogTest, TheContentTabIsOfferedOnlyForTheAccessCode)
{
    struct Case {
        const char* name;
        const char* typed;
        const char* code;
        int tabs;
    } cases[] = {
        { "no code set", "", "", 3 },
        { "the code typed", "VOKMAB1987", "vokmab1987", 4 },
        { "the code in another case", "VOKMAB1987", "VokMab1987", 4 },
        { "another text typed", "VOKMAB198", "vokmab1987", 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AboutDialog about(c.typed, c.code, ContentInfo {});
        int tabs = 0;
        const INT_PTR result = run(about, [&](HWND dialog) {
            EXPECT_FALSE(shown(dialog, AboutDialog::kSaveKvz)) << "hidden at first";
            EXPECT_FALSE(shown(dialog, AboutDialog::kText));
            EXPECT_TRUE(shown(dialog, AboutDialog::kLogo));
            // Counting presses along the whole row and so changes the page, which is why the
            // checks of the first page come before it.
            tabs = tabCount(dialog);
            click(dialog, IDOK);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(tabs, c.tabs);
        EXPECT_EQ(about.unlocked(), c.tabs == 4);
        // The dialog object outlives its window, and window() must be null again once run has
        // returned.
        EXPECT_EQ(about.window(), nullptr);
    }
}

TEST_F(AboutDialogTest, EachTabShowsItsPage)
{
    ContentInfo content;
    content.url = "http://example.com/a.kvz";
    content.imagePaths = { "p0.jpg" };
    AboutDialog about("ABC1", "abc1", content);
    struct Page {
        int tab;
        bool text;
        bool logo;
        bool save;
        std::string content;
    };
    // The product page comes last although the dialog opens on it. Selecting it then is a real
    // change of page, which must hide the text and the save button that the content page showed
    // and bring the logo back.
    const Page pages[] = {
        { AboutDialog::kShortcutTab, true, false, false, aboutShortcutText() },
        { AboutDialog::kHistoryTab, true, false, false, aboutHistoryText() },
        { AboutDialog::kContentTab, true, false, true, contentInfoText(content) },
        { AboutDialog::kProductTab, false, true, false, "" },
    };
    run(about, [&](HWND dialog) {
        HBITMAP logo = reinterpret_cast<HBITMAP>(SendMessageA(GetDlgItem(dialog, AboutDialog::kLogo), STM_GETIMAGE, IMAGE_BITMAP, 0));
        EXPECT_NE(logo, nullptr) << "the logo's bitmap";
        for (const Page& page : pages) {
            SCOPED_TRACE(page.tab);
            ASSERT_TRUE(selectTab(dialog, page.tab));
            EXPECT_EQ(shown(dialog, AboutDialog::kText), page.text);
            EXPECT_EQ(shown(dialog, AboutDialog::kLogo), page.logo);
            EXPECT_EQ(shown(dialog, AboutDialog::kSaveKvz), page.save);
            // The product page shows no text, so its empty content is only a placeholder and is
            // not compared.
            if (page.text) {
                EXPECT_EQ(itemText(dialog, AboutDialog::kText), page.content);
            }
        }
        click(dialog, IDOK);
    });
}

TEST_F(AboutDialogTest, ThePagesTextsAreCp949WithCrLfLines)
{
    const std::string& keys = aboutShortcutText();
    // "⊙ 재생" in CP949: A2 C1, a blank, C0 E7 BB FD.
    EXPECT_EQ(keys.substr(0, 7), "\xA2\xC1 \xC0\xE7\xBB\xFD");
    // These literals match only if the compiler stores them in the same encoding as the dialog's
    // texts. The escaped bytes above do not depend on that, so they pin the encoding itself.
    EXPECT_NE(keys.find("\r\n - 정지\t\t: ESC \r\n"), std::string::npos);
    EXPECT_NE(keys.find(" - 다음장면\t: 오른쪽 화살표 (→), PageDown\r\n"), std::string::npos);
    EXPECT_NE(keys.find("End \r\n\r\n⊙ 볼륨\r\n"), std::string::npos);
    EXPECT_TRUE(keys.ends_with(" - 소리끄기\t: M (Mute)"));
    
    const std::string& history = aboutHistoryText();
    EXPECT_TRUE(history.starts_with("v2005.1.31.1 에서 변경된 사항\r\n===="));
    EXPECT_NE(history.find("=\r\n1. 최초 재생시 가끔씩 paused되는 문제 수정\r\n2. 폰트 임베딩시 인덱스 오류 수정\r\n"),
        std::string::npos);
    EXPECT_LT(history.find("v2004.10.14.1"), history.find("v2004.10.11.1")) << "newest first";
    EXPECT_TRUE(history.ends_with("5. Windows XP Visual Style 적용\r\n"));
    for (const std::string* text : { &keys, &history })
        for (std::size_t i = 0; i < text->size(); ++i)
            if ((*text)[i] == '\n') {
                // A line feed at index 0 fails here through i > 0, which also keeps i - 1 from
                // wrapping around.
                EXPECT_TRUE(i > 0 && (*text)[i - 1] == '\r') << i;
            }
}

TEST_F(AboutDialogTest, TheContentPageListsTheOpenedAlbum)
{
    const std::string url = served(buildPackage(twoScenes()));
    const ContentInfo content = openedContent(url);
    // The whole page is compared, so order and blank lines count too. An album without music keeps
    // the heading with an empty line under it, while one without a skin gets a fixed text instead
    // of an address.
    EXPECT_EQ(contentInfoText(content),
        "⊙ 컨텐츠 URL\r\n" + url + "\r\n\r\n"
        "⊙ Music URL\r\n\r\n\r\n"
        "⊙ Skin URL\r\n내장스킨 사용\r\n\r\n"
        "⊙ Scene Info\r\nImage 갯수 : 2\r\nItem 갯수 : 1\r\nMaster Item 갯수 : 1\r\nEmbedded Font Size : 0\r\n\r\n"
        "⊙ Image Info\r\nImage[0] : " + scenePath(0) + "\r\nImage[1] : " + scenePath(1) + "\r\n\r\n");
    EXPECT_TRUE(scenePath(1).ends_with("/p1.jpg")) << scenePath(1);

    // With music and a skin in the map, both are named.
    ResourceMap map;
    // With kind 1 the page gives the music's name, not its source, although both are set.
    map.musicKind = 1;
    map.musicName = "bgm.mp3";
    map.musicSource = work + "bgm.mp3";
    map.skinSource = "http://example.com/blue.skn";
    map.fontSize = 1234;
    const std::string text = contentInfoText(contentInfoOf(url, map, doc.timeline()));
    EXPECT_NE(text.find("⊙ Music URL\r\nbgm.mp3\r\n\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("⊙ Skin URL\r\nhttp://example.com/blue.skn\r\n\r\n"), std::string::npos);
    EXPECT_NE(text.find("Embedded Font Size : 1234\r\n"), std::string::npos);
    // The name is still bgm.mp3 here, so it is the kind, not an empty name, that makes the page
    // give the source.
    map.musicKind = 0;
    map.musicSource = "http://example.com/a.mp3";
    EXPECT_NE(contentInfoText(contentInfoOf(url, map, doc.timeline())).find("⊙ Music URL\r\nhttp://example.com/a.mp3\r\n"),
        std::string::npos);
}

TEST_F(AboutDialogTest, SaveKvzCopiesThePackageThatReadsAgain)
{
    const std::string bytes = buildPackage(twoScenes());
    int copies = 0;
    // The same bytes come once over HTTP and once from a file. Both must give the same copy.
    for (const std::string& url : { served(bytes), packageFile(bytes) }) {
        SCOPED_TRACE(url);
        // Drops what the previous round left, so that the waits and counts below concern this
        // round's album alone.
        posted.clear();
        doc.clearAlbum();
        // Each round saves under its own name, saved1.kvz and then saved2.kvz, so the second
        // cannot pass on the first one's file.
        const std::string target = dir.file("saved" + std::to_string(++copies) + ".kvz");
        AboutDialog about("ABC1", "abc1", openedContent(url));
        ScriptedFileDialog dialogs({ { target, 0 } });
        run(about, [&](HWND dialog) {
            ASSERT_TRUE(selectTab(dialog, AboutDialog::kContentTab));
            click(dialog, AboutDialog::kSaveKvz);
            click(dialog, IDOK);
        });
        ASSERT_EQ(dialogs.requests().size(), 1u);
        EXPECT_TRUE(dialogs.requests()[0].save);
        EXPECT_EQ(dialogs.requests()[0].defaultExtension, "kvz");
        const FileBytes saved = readWholeFile(target, 1 << 20);
        ASSERT_TRUE(saved.ok());
        EXPECT_EQ(std::string(saved.bytes.begin(), saved.bytes.end()), bytes);
        // The copy opens as the album it came from.
        posted.clear();
        doc.clearAlbum();
        ASSERT_EQ(openAndWait(target), 1);
        ASSERT_TRUE(finish());
        EXPECT_EQ(doc.timeline().entryCount(), 2);
        EXPECT_EQ(doc.arrivedPictures(), 2);
    }
    // A message box would mean that a save or an opening complained. Its text becomes the failure
    // message.
    for (const auto& box : boxes.calls())
        ADD_FAILURE() << box.text;
}

TEST_F(AboutDialogTest, ABrokenCopyLeavesNoFile)
{
    const std::string bytes = buildPackage(twoScenes());
    HttpReply cut;
    // The reply promises 100 bytes more than the package has, so the body ends before the declared
    // length and the copy is incomplete.
    cut.declaredLength = bytes.size() + 100;
    ContentInfo content = openedContent(served(bytes));
    // The album is opened from an intact reply first. Only the address is then exchanged, so the
    // cut reply is met by the save and not by the opening.
    content.url = served(bytes, cut);
    const std::string target = dir.file("broken.kvz");
    AboutDialog about("ABC1", "abc1", content);
    ScriptedFileDialog dialogs({ { target, 0 } });
    run(about, [&](HWND dialog) {
        ASSERT_TRUE(selectTab(dialog, AboutDialog::kContentTab));
        click(dialog, AboutDialog::kSaveKvz);
        click(dialog, IDOK);
    });
    EXPECT_FALSE(fileExists(target));
    // Looks past the target's name: a partial copy under a temporary name would be found here as
    // well.
    for (const std::string& name : listPlainFiles(dir.path()))
        EXPECT_TRUE(name.starts_with("album")) << name << " left behind";
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.calls()[0].caption, "Vuzo Player");

    // Cancelled: nothing is fetched or told.
    ScriptedFileDialog cancelled;
    // The same dialog object runs a second time, still with the address of the cut reply, so a
    // save that went ahead would fail and add a box.
    run(about, [&](HWND dialog) {
        ASSERT_TRUE(selectTab(dialog, AboutDialog::kContentTab));
        click(dialog, AboutDialog::kSaveKvz);
        click(dialog, IDOK);
    });
    // The count includes the first run, so it stays at the one box of the broken copy.
    EXPECT_EQ(boxes.count(), 1u);
}

} // namespace
