// The upload over a document: the refusals with their texts and results,
// the 3 MB limit at its edge (the album's local music sets the package's
// size), the body handed to the browser with the form's fields and a
// package that opens as the album, and the package of the call's own gone
// from the work folder on every path.

#include "editor/AlbumUploader.h"

#include "editor/ControlSite.h"
#include "editor/UploadBody.h"
#include "engine/document/Document.h"
#include "platform/base/Files.h"
#include "platform/base/MessageBox.h"
#include "platform/ui/Window.h"
#include "tests/editor/FakeForm.h"
#include "tests/engine/scene/WorkSession.h"
#include "tests/support/InstallationCopy.h"
#include "tests/support/PackageBuilder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Plays both the site and the browser behind it: hostBrowser gives this object, or null when
// hasBrowser is off. What navigate was handed is kept for the checks, and answer is what it
// returns.
class BrowserSite : public ControlSite, public HostBrowser {
public:
    HWND container() override { return nullptr; }
    HRESULT downloadToFile(const std::string&, const std::string&) override { return E_FAIL; }
    HRESULT translateAccelerator(const MSG&) override { return S_FALSE; }
    HostBrowser* hostBrowser() override { return hasBrowser ? this : nullptr; }
    HRESULT browserVersion(BrowserVersion* v) override
    {
        *v = version;
        return S_OK;
    }
    HRESULT navigate(const std::string& url, const std::string& target, std::span<const BYTE> body,
        const std::string& headers) override
    {
        navigations.push_back(url + " " + target);
        // Copied, because the span only refers to the caller's bytes and the tests read them after
        // the call.
        lastBody.assign(body.begin(), body.end());
        lastHeaders = headers;
        return answer;
    }
    bool hasBrowser = true;
    BrowserVersion version { 6, 0, 2900 };
    HRESULT answer = S_OK;
    std::vector<std::string> navigations;
    std::string lastBody;
    std::string lastHeaders;
};

// The bytes of the package part of an unencoded body.
std::string packagePartOf(const std::string& body, const std::string& boundary)
{
    const std::string start = "filename=\"zestra.kvz\"\r\nContent-Type: application/octet-stream\r\n\r\n";
    const std::size_t from = body.find(start);
    // The closing boundary is searched from the end, since the package is binary and its bytes are
    // not to be taken for the frame. A missing mark, or an end before the start, gives an empty
    // string.
    const std::size_t to = body.rfind("\r\n--" + boundary + "--\r\n");
    if (from == std::string::npos || to == std::string::npos || to < from + start.size())
        return {};
    return body.substr(from + start.size(), to - from - start.size());
}

class AlbumUploaderTest : public testing::Test {
protected:
    void SetUp() override
    {
        work = startWorkSession(loader);
        ASSERT_FALSE(work.empty());
        // Answers OK to whatever is shown and keeps caption and text, so a refusal can be told by
        // its wording.
        m_oldBoxes = setMessageBoxHandler([this](HWND, const std::string& text, const std::string& caption, UINT) {
            boxes.push_back(caption + ": " + text);
            return IDOK;
        });
        control = createWindow(640, 480, {});
        doc.init(control, MediaPlayerMaker());
        uploader = std::make_unique<AlbumUploader>(AlbumUploadLinks { &doc, control, nullptr, &site });
        form = makeComObject<FakeForm>();
        form->action = u"http://127.0.0.1/up";
        // The checkbox is there to be left out: the test of the fields expects no trace of its
        // name in the body.
        form->elements = { input(u"text", u"title", u"봄"), input(u"checkbox", u"public", u"1") };
    }
    void TearDown() override
    {
        // The uploader holds pointers to the document, the window and the site, so it goes before
        // they do.
        uploader.reset();
        doc.clear();
        DestroyWindow(control);
        setMessageBoxHandler(m_oldBoxes);
        endWorkSession();
    }
    void addScenes(int count)
    {
        // Selecting the new scene puts the next one behind it. The red value rises by 40, so seven
        // scenes, up to 240, stay below 256.
        for (int i = 0; i < count; ++i) {
            doc.albumDocument().insertScene(1, "color://8 8 " + std::to_string(i * 40) + " 0 0", "");
            doc.albumDocument().selectScene(i);
        }
    }
    // Local music of size bytes in the work folder.
    void setMusic(std::size_t size)
    {
        // The music goes into the package byte for byte, so size moves the package size one to
        // one.
        writeBytes(work + "song.wav", std::string(size, 'm'));
        doc.albumDocument().setBkMusic(1, "song.wav", "");
    }
    LONG upload() { return uploader->uploadEx(form.get()); }
    // The work folder holds nothing of an upload.
    bool workFolderClean() const
    {
        // song.wav is the test's own file; anything else, or the upload folder itself, counts as
        // left behind.
        for (const std::string& name : listPlainFiles(work))
            if (name != "song.wav")
                return false;
        return !isDirectory(work + "upload");
    }

    InstallationCopy installation { VUZO_INSTALLATION };
    AcceptingLoader loader;
    std::string work;
    std::vector<std::string> boxes;
    HWND control = nullptr;
    Document doc;
    BrowserSite site;
    ComPtr<FakeForm> form;
    std::unique_ptr<AlbumUploader> uploader;

private:
    MessageBoxHandler m_oldBoxes;
};

TEST_F(AlbumUploaderTest, RefusalsShowTheirTextAndGiveZero)
{
    // The cases build on one another: the scene added in the second stays for the rest, and the
    // fourth puts back the action that the third cleared. Their order has to be kept.
    const struct {
        const char* name;
        std::function<void()> set;
        bool viaForm;
        std::string box;
    } cases[] = {
        { "an empty album", [] {}, true, std::string("Error: ") + AlbumUploader::kEmptyAlbum },
        { "no form", [this] { addScenes(1); }, false,
            std::string("Vuzo: ") + AlbumUploader::kNotAForm },
        { "no action", [this] { form->action.clear(); }, true,
            std::string("Vuzo: ") + AlbumUploader::kNoAction },
        { "no browser", [this] { form->action = u"http://h/up"; site.hasBrowser = false; }, true,
            std::string("Vuzo: ") + AlbumUploader::kNoBrowser },
        { "the browser refuses", [this] { site.hasBrowser = true; site.answer = E_FAIL; }, true,
            std::string("Vuzo: ") + AlbumUploader::kRefused },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        boxes.clear();
        EXPECT_EQ(c.viaForm ? upload() : uploader->uploadEx(nullptr), 0);
        EXPECT_EQ(boxes, std::vector<std::string> { c.box });
        EXPECT_TRUE(workFolderClean());
    }
}

TEST_F(AlbumUploaderTest, ThreeMegabytesAreSentAndOneByteMoreIsRefused)
{
    addScenes(2);
    // A size of as many digits as the edge's, so that the map is as long.
    setMusic(3000000);
    ASSERT_EQ(upload(), 1);
    const std::string boundary(kUploadBoundary);
    // What the package holds besides the music. Music of size - overhead bytes then makes a
    // package of exactly size bytes: a 3000500-byte package here would give an overhead of 500.
    const std::size_t overhead = packagePartOf(site.lastBody, boundary).size() - 3000000;
    for (const std::size_t size : { kMaxUploadPackageBytes, kMaxUploadPackageBytes + 1 }) {
        SCOPED_TRACE(size);
        setMusic(size - overhead);
        boxes.clear();
        // An empty body afterwards shows that the browser was not called for the refused package.
        site.lastBody.clear();
        const bool fits = size == kMaxUploadPackageBytes;
        EXPECT_EQ(upload(), fits ? 1 : 0);
        if (fits) {
            EXPECT_EQ(packagePartOf(site.lastBody, boundary).size(), size);
            EXPECT_TRUE(boxes.empty());
        } else {
            EXPECT_EQ(boxes, std::vector<std::string> { std::string("Vuzo: ") + AlbumUploader::kTooLarge });
            EXPECT_TRUE(site.lastBody.empty());
        }
        EXPECT_TRUE(workFolderClean());
    }
}

TEST_F(AlbumUploaderTest, TheBrowserGetsTheFormsFieldsAndThePackage)
{
    addScenes(3);
    form->target = u"result";
    ASSERT_EQ(upload(), 1);
    // The record made by navigate is the address, a space and the target.
    EXPECT_EQ(site.navigations, std::vector<std::string> { "http://127.0.0.1/up result" });
    const std::string boundary(kUploadBoundary);
    EXPECT_EQ(site.lastHeaders, "Content-Type: multipart/form-data; boundary=" + boundary + "\r\n");
    const std::string title = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"title\"\r\n\r\n봄\r\n";
    // A result of 0 means the body starts with the title field.
    EXPECT_EQ(site.lastBody.rfind(title, 0), 0u);
    EXPECT_EQ(site.lastBody.find("public"), std::string::npos);
    const ParsedPackage sent = parsePackage(packagePartOf(site.lastBody, boundary));
    EXPECT_EQ(sent.error, "");
    EXPECT_EQ(sent.scenes.size(), 3u);
    EXPECT_TRUE(workFolderClean());
    // Compared inside EXPECT_TRUE, so a mismatch does not print the binary body. postData still
    // holds the bytes after the call.
    EXPECT_TRUE(std::string(uploader->postData().begin(), uploader->postData().end()) == site.lastBody);
}

TEST_F(AlbumUploaderTest, Browser550GetsThePackageInBase64)
{
    addScenes(1);
    // 5.50 and 5.5 are told apart by the minor number, 50 against 5: the first gets base64, the
    // second the plain bytes.
    site.version = { 5, 50, 4807 };
    ASSERT_EQ(upload(), 1);
    EXPECT_NE(site.lastBody.find("Content-Transfer-Encoding: base64\r\n\r\n"), std::string::npos);
    site.version = { 5, 5, 0 };
    ASSERT_EQ(upload(), 1);
    EXPECT_EQ(site.lastBody.find("Content-Transfer-Encoding"), std::string::npos);
}

} // namespace
