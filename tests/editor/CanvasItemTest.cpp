// The canvas's items: every item type against albums that refuse it, the
// text-box cascade, items from a loopback server standing for the item mall,
// and the music item's way to the open music dialog.

#include "editor/MusicDialogRegistry.h"
#include "editor/TextBoxCascade.h"
#include "engine/document/PlaybackControl.h"
#include "engine/graphics/text/CharStyle.h"
#include "engine/graphics/text/TextFont.h"
#include "engine/scene/QV_Glyph.h"
#include "engine/scene/QV_SceneObserver.h"
#include "engine/scene/QV_TextBalloon.h"
#include "engine/scene/QV_TextBox.h"
#include "engine/scene/TextCaret.h"
#include "tests/editor/CanvasFixture.h"
#include "tests/support/FontFileBuilder.h"
#include "tests/support/GifWriter.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/PackageEffectRecord.h"
#include "tests/support/SkinFileBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

const std::string kEmptyAlbum = R"(<?xml version="1.0"?>
<vimsy><scenes width="335" height="181"/></vimsy>
)";

constexpr const char* kAddPictureFirst = "먼저 사진을 추가하세요";
constexpr const char* kNotWhilePreview = "미리보기 상태에서는 아이템을 추가할 수 없습니다";
constexpr const char* kEmoticonNeedsTextBox = "이모티콘은 글상자에만 삽입할 수 있습니다.";

// Scene (index) and flags the album told, in order.
class RecordingObserver : public QV_SceneObserver {
public:
    void onSceneChanged(int index, const XmlNode&, int what) override { changes.emplace_back(index, what); }
    void onScenesReplaced() override { }
    std::vector<std::pair<int, int>> changes;
};

class RecordingMusicDialog : public MusicItemReceiver {
public:
    void receiveMusicItem(const std::string& key, const std::string& url, const std::string& desc) override
    {
        received.push_back(key + "|" + url + "|" + desc);
    }
    std::vector<std::string> received;
};

HttpReply ok(const Bytes& body)
{
    HttpReply reply;
    reply.body.assign(body.begin(), body.end());
    return reply;
}

// The text of the glyphs of face in the box, in order.
std::string glyphsInFace(const QV_TextBox& box, const std::string& face)
{
    std::string text;
    for (const Component* paragraph : box)
        for (const Component* g : *paragraph) {
            const auto* glyph = static_cast<const QV_Glyph*>(g);
            if (!glyph->isParagraphEnd() && glyph->font() && glyph->font()->face == face)
                text += static_cast<char>(glyph->code());
        }
    return text;
}

int glyphCount(const QV_TextBox& box)
{
    int count = 0;
    for (const Component* paragraph : box)
        for (const Component* g : *paragraph)
            count += static_cast<const QV_Glyph*>(g)->isParagraphEnd() ? 0 : 1;
    return count;
}

std::pair<float, float> positionOf(const QV_Component& item)
{
    return { item.transform().m[12], item.transform().m[13] };
}

} // namespace

class CanvasItemTest : public CanvasTest { };

// Every refusal says what it must or nothing, answers false and leaves the
// album and the slide as they were.
TEST_F(CanvasItemTest, ItemTypesThatTheAlbumRefuses)
{
    enum Album { kEmpty, kPictures, kMovie, kPlaying };
    struct Case {
        const char* name;
        Album album;
        const char* type;
        const char* message; // null: none
    };
    const Case cases[] = {
        { "music without slides, no dialog", kEmpty, "BM", nullptr },
        { "movie clip without slides", kEmpty, "MV", kAddPictureFirst },
        { "movie clip is ignored", kPictures, "MV", nullptr },
        { "movie clip under a preview", kPlaying, "MV", kNotWhilePreview },
        { "clip-art without slides", kEmpty, "CA", kAddPictureFirst },
        { "effect without slides", kEmpty, "EF", kAddPictureFirst },
        { "emoticon without slides", kEmpty, "EM", kAddPictureFirst },
        { "balloon under a preview", kPlaying, "TB", kNotWhilePreview },
        { "skin under a preview", kPlaying, "SK", kNotWhilePreview },
        { "clip-art on a movie slide", kMovie, "CA", nullptr },
        { "balloon on a movie slide", kMovie, "TB", nullptr },
        { "emoticon on a movie slide", kMovie, "EM", nullptr },
        { "emoticon without a selected text box", kPictures, "EM", kEmoticonNeedsTextBox },
        { "unknown type", kPictures, "XY", nullptr },
        { "types are compared exactly", kPictures, "ca", nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadAlbum(c.album == kEmpty ? kEmptyAlbum : kCanvasAlbum, c.album == kMovie ? 2 : 0);
        if (c.album == kPlaying) {
            doc.loadTimeline();
            ASSERT_TRUE(doc.playbackControl()->start(true, false));
        }
        const std::string before = albumXml();
        const std::size_t items = slide().shownList() ? slide().shownList()->size() : 0;
        const std::size_t shown = boxes.count();
        EXPECT_FALSE(canvas->addItem("k1", c.type, "http://127.0.0.1:1/none", "desc", "face:ab"));
        const auto texts = messageTexts();
        if (c.message) {
            ASSERT_EQ(texts.size(), shown + 1);
            EXPECT_EQ(texts.back(), c.message);
        } else {
            EXPECT_EQ(texts.size(), shown) << cp949ToUtf8(texts.back());
        }
        EXPECT_EQ(albumXml(), before);
        EXPECT_EQ(slide().shownList() ? slide().shownList()->size() : 0, items);
        if (c.album == kPlaying)
            doc.playbackControl()->stop(false);
    }
}

// From (40, 20) by 10 each time; the fifteenth box is back at the start.
TEST(TextBoxCascade, FifteenthBoxStartsAgain)
{
    TextBoxCascade cascade;
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE(i);
        const POINT p = cascade.take();
        EXPECT_EQ(p.x, 40 + 10 * i);
        EXPECT_EQ(p.y, 20 + 10 * i);
    }
    const POINT fifteenth = cascade.take();
    EXPECT_EQ(fifteenth.x, 40);
    EXPECT_EQ(fifteenth.y, 20);
}

// One cascade for the process: a box of a second control lands where the
// first control's next one would have; each box is new, in edit and holds
// the sample text.
TEST_F(CanvasItemTest, TheCascadeIsSharedByEveryControl)
{
    loadAlbum(kCanvasAlbum, 0);
    Document otherDoc;
    CVimsyWnd other;
    ASSERT_TRUE(other.create(control, kCanvasRect, otherDoc, seams));
    otherDoc.init(other.window(), players.maker(), systemPerformanceCounter());
    ASSERT_TRUE(canvas->addTextBox());
    ASSERT_TRUE(other.addTextBox());
    const QV_Component* first = slide().getSelected();
    const QV_Component* second = otherDoc.slide()->getSelected();
    ASSERT_TRUE(first && second);
    const auto [x, y] = positionOf(*first);
    const bool wraps = x + 10 > 240 || y + 10 > 150;
    EXPECT_EQ(positionOf(*second), std::make_pair(wraps ? 40.0f : x + 10, wraps ? 20.0f : y + 10));
    EXPECT_EQ(first->getWidth(), 120);
    EXPECT_EQ(first->getHeight(), 60);
    EXPECT_EQ(first->getTypeName(), u"textbox");
    EXPECT_EQ(glyphCount(static_cast<const QV_TextBox&>(*first)), 4);
    ASSERT_EQ(slide().shownList()->size(), 1u);
    EXPECT_EQ(slide().shownList()->front().get(), first);
}

class CanvasMallTest : public CanvasItemTest {
protected:
    void SetUp() override
    {
        CanvasItemTest::SetUp();
        loadAlbum(kCanvasAlbum, 0);
        doc.albumDocument().setObserver(&observer);
    }
    void TearDown() override
    {
        doc.albumDocument().setObserver(nullptr);
        CanvasItemTest::TearDown();
    }
    ScopedEnv noProxy { "no_proxy", "127.0.0.1" };
    HttpTestServer server;
    RecordingObserver observer;
};

// A clip-art and a balloon land centred on the canvas, in edit, with the message.
TEST_F(CanvasMallTest, ClipArtAndBalloonArePlacedCentred)
{
    server.route("/red.gif", ok(solidFrames(20, 10, { 0xFF0000 }, { 0 })));
    for (const char* type : { "CA", "TB" }) {
        SCOPED_TRACE(type);
        const std::string key = std::string("item-") + type;
        ASSERT_TRUE(canvas->addItem(key, type, server.url("/red.gif"), "빨강", ""));
        const QV_Component* placed = slide().getSelected();
        ASSERT_TRUE(placed);
        EXPECT_EQ(slide().shownList()->back().get(), placed);
        EXPECT_EQ(placed->getTypeName(), std::string_view(type) == "CA" ? u"rasterClipart" : u"textBalloon");
        const auto [x, y] = positionOf(*placed);
        EXPECT_EQ(x, static_cast<float>((335 - placed->getWidth()) / 2));
        EXPECT_EQ(y, static_cast<float>((181 - placed->getHeight()) / 2));
        EXPECT_TRUE(slide().isModified());
        ASSERT_FALSE(boxes.calls().empty());
        EXPECT_EQ(boxes.calls().back().text.rfind("[빨강] 효과아이템이 적용되었습니다.", 0), 0u);
    }
}

// The emoticon font file's face and the text after the colon go in at the
// caret of the selected box; its own face stays the caret's.
TEST_F(CanvasMallTest, AnEmoticonGoesIntoTheSelectedTextBox)
{
    server.route("/emoticons.kvf", ok(testFontFile()));
    ASSERT_TRUE(canvas->addTextBox());
    auto* box = static_cast<QV_TextBox*>(slide().getSelected());
    ASSERT_TRUE(box);
    const std::string face = box->caret()->style().font->face;
    ASSERT_TRUE(canvas->addItem("emo1", "EM", server.url("/emoticons.kvf"), "", std::string(kTestFace) + ":AB"));
    EXPECT_EQ(glyphsInFace(*box, kTestFace), "AB");
    EXPECT_EQ(glyphCount(*box), 6);
    EXPECT_EQ(box->caret()->style().font->face, face);
    EXPECT_EQ(slide().getSelected(), box);
    // A font file that is not there inserts nothing.
    EXPECT_FALSE(canvas->addItem("emo2", "EM", server.url("/missing.kvf"), "", std::string(kTestFace) + ":C"));
    EXPECT_EQ(glyphCount(*box), 6);
}

// A record downloaded now is registered and named by the scene; one the
// cache holds already is only named.
TEST_F(CanvasMallTest, AnEffectItemIsRegisteredOnceAndNamedByTheScene)
{
    const auto record = packageEffectRecord({ "pkgwave", "물결", "null", "seed=1" });
    server.route("/wave.eff", ok(record));
    ASSERT_TRUE(canvas->addItem("eff1", "EF", server.url("/wave.eff"), "", ""));
    const XmlNode scene = doc.albumDocument().findScene(0);
    EXPECT_EQ(scene.getAttribute(u"imgEffect"), u"pkgwave");
    EXPECT_EQ(scene.getAttribute(u"imgEffectIID"), u"eff1");
    EXPECT_EQ(observer.changes, (std::vector<std::pair<int, int>> { { 0, kSceneImgEffectChanged } }));
    EXPECT_EQ(boxes.calls().back().text, "영상효과 <물결>가 삽입되었습니다.");
    EXPECT_EQ(boxes.calls().back().style, MB_OK);
    // Registering the same name again would be refused: the cached record is not.
    showScene(1);
    ASSERT_TRUE(canvas->addItem("eff1", "EF", server.url("/wave.eff"), "", ""));
    EXPECT_EQ(doc.albumDocument().findScene(1).getAttribute(u"imgEffect"), u"pkgwave");
    EXPECT_EQ(server.requests().size(), 1u);
}

// Effect records that do not read, a download that fails and a skin that
// does not load change nothing of the album and tell no scene change.
TEST_F(CanvasMallTest, ItemsThatDoNotArriveWholeChangeNothing)
{
    auto unterminated = packageEffectRecord({ std::string(64, 'n'), "d", "null", "" });
    auto shortRecord = packageEffectRecord({ "short", "d", "null", "" });
    shortRecord.resize(100);
    server.route("/short.eff", ok(shortRecord));
    server.route("/unterminated.eff", ok(unterminated));
    server.route("/broken.skn", ok(Bytes { 'n', 'o', 't', ' ', 'a', ' ', 's', 'k', 'i', 'n' }));
    struct Case {
        const char* name;
        const char* type;
        const char* path;
    };
    const Case cases[] = {
        { "a short record", "EF", "/short.eff" },
        { "a field without its NUL", "EF", "/unterminated.eff" },
        { "a 404", "EF", "/missing.eff" },
        { "a skin that does not load", "SK", "/broken.skn" },
        { "a skin that is not there", "SK", "/missing.skn" },
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = albumXml();
        EXPECT_FALSE(canvas->addItem("bad" + std::to_string(n++), c.type, server.url(c.path), "desc", ""));
        EXPECT_EQ(albumXml(), before);
        EXPECT_TRUE(observer.changes.empty());
        for (const std::string& text : messageTexts())
            EXPECT_EQ(text.find("적용되었습니다"), std::string::npos) << text;
    }
    EXPECT_EQ(host.skinPreviews, 0);
}

// A skin that loads is written into the album, shown around the canvas and
// reported; also on an album without slides.
TEST_F(CanvasMallTest, ASkinThatLoadsIsWrittenAndShown)
{
    loadAlbum(kEmptyAlbum, -1);
    SkinRecipe recipe;
    recipe.xml = R"(<skin><screen x="1" y="2" width="3" height="4"/></skin>)";
    server.route("/blue.skn", ok(makeSkinFile(recipe)));
    ASSERT_TRUE(canvas->addItem("skin7", "SK", server.url("/blue.skn"), "파랑", ""));
    std::string iid, url, desc;
    doc.albumDocument().getSkin(iid, &url, &desc);
    EXPECT_EQ(iid, "skin7");
    EXPECT_EQ(url, server.url("/blue.skn"));
    EXPECT_EQ(desc, "파랑");
    EXPECT_EQ(host.skinPreviews, 1);
    EXPECT_EQ(boxes.calls().back().text.rfind("[파랑] Vuzo스킨이 적용되었습니다.", 0), 0u);
}

// With no dialog open the music goes nowhere; the dialog opened last gets it.
TEST_F(CanvasItemTest, MusicGoesToTheOpenMusicDialog)
{
    loadAlbum(kEmptyAlbum, -1);
    EXPECT_FALSE(canvas->addItem("m1", "BM", "http://music/a.mp3", "노래", ""));
    EXPECT_EQ(boxes.count(), 0u);
    RecordingMusicDialog first, last;
    MusicDialogRegistry::instance().add(&first);
    MusicDialogRegistry::instance().add(&last);
    EXPECT_TRUE(canvas->addItem("m1", "BM", "http://music/a.mp3", "노래", ""));
    MusicDialogRegistry::instance().remove(&last);
    EXPECT_TRUE(canvas->addItem("m2", "BM", "http://music/b.mp3", "", ""));
    MusicDialogRegistry::instance().remove(&first);
    EXPECT_EQ(last.received, std::vector<std::string> { "m1|http://music/a.mp3|노래" });
    EXPECT_EQ(first.received, std::vector<std::string> { "m2|http://music/b.mp3|" });
    EXPECT_FALSE(canvas->addItem("m3", "BM", "http://music/c.mp3", "", ""));
    EXPECT_EQ(boxes.count(), 0u);
}
