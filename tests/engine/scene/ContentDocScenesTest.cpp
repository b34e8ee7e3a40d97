#include "engine/scene/ContentDoc.h"

#include "tests/engine/scene/ContentDocFixture.h"

#include <gtest/gtest.h>

namespace {

using Layout = std::vector<std::string>;
using Call = RecordingSceneObserver::Call;

const Layout kFilled = { "a.jpg/1/11,12", "b.jpg/2/21,22", "c.avi/3/31,32" };

// Four picture scenes p0 to p3 with play times 1 to 4, written without indentation.
const std::string kFourScenes = "<vimsy><scenes>"
                                "<scene playTime='1'><image path='p0'/></scene>"
                                "<scene playTime='2'><image path='p1'/></scene>"
                                "<scene playTime='3'><image path='p2'/></scene>"
                                "<scene playTime='4'><image path='p3'/></scene>"
                                "</scenes></vimsy>";

} // namespace

// Kind 1 makes an image element and drops the third argument, kind 2 makes a movie element with
// that argument as its iid, and kind 5 makes a movie element without it. Only the picture scene
// gets a transPlayTime. The XML is compared as text, so the order of the attributes counts too.
TEST(ContentDocScenes, NewPictureAndMovieScenes)
{
    ContentDoc doc;
    XmlNode picture = doc.insertScene(1, "pic.jpg", "ignored");
    EXPECT_EQ(utf16ToUtf8(picture.xml()),
        "<scene imgEffect=\"null\" transEffect=\"null\" playTime=\"3\" transPlayTime=\"1\"><image path=\"pic.jpg\"/></scene>");
    EXPECT_EQ(doc.sceneCount(), 1);
    EXPECT_FLOAT_EQ(doc.totalPlayTime(), 3.0f);
    // Inserting selects nothing: the index stays -1 although scene 0 now exists, so the test has
    // to select it by hand before the next insert.
    EXPECT_EQ(doc.currentIndex(), -1);
    EXPECT_FALSE(doc.currentScene());

    doc.selectScene(0);
    XmlNode movie = doc.insertScene(2, "clip.avi", "mv-7");
    EXPECT_EQ(utf16ToUtf8(movie.xml()),
        "<scene imgEffect=\"null\" transEffect=\"null\" playTime=\"3\"><movie path=\"clip.avi\" iid=\"mv-7\"/></scene>");
    XmlNode other = doc.insertScene(5, "other.avi", "not kept");
    EXPECT_EQ(utf16ToUtf8(other.xml()), "<scene imgEffect=\"null\" transEffect=\"null\" playTime=\"3\"><movie path=\"other.avi\"/></scene>");
    // Scene 0 is still current after the movie went in, so the third scene also lands directly
    // behind it and pushes the movie from index 1 to 2.
    EXPECT_EQ(doc.findScene(1), other);
    EXPECT_EQ(doc.findScene(2), movie);
    EXPECT_FLOAT_EQ(doc.totalPlayTime(), 9.0f);
    expectInStep(doc);
}

// The new scene goes behind the current node, or to the front when there is none, and its list
// slots must open at the same position. The newcomer reads "new/0/", with no picture and no
// components, so slots opened elsewhere would show up as numbers beside the wrong path.
TEST(ContentDocScenes, InsertPlacesTheSceneAfterTheCurrentOne)
{
    // A master scene between scenes 1 and 2 (made before scene 2 was added).
    const std::string withMaster = "<vimsy><scenes>"
                                   "<scene playTime='2.5'><image path='a.jpg'/></scene>"
                                   "<scene playTime='4'><image path='b.jpg'/></scene>"
                                   "<masterScene/>"
                                   "<scene><movie path='c.avi'/></scene>"
                                   "</scenes></vimsy>";
    struct Case {
        const char* name;
        // A reference, so the string has to outlive the table: kThreeScenes is a global and
        // withMaster lives until the test ends.
        const std::string& album;
        int current;
        Layout expected;
    } cases[] = {
        { "no current scene", kThreeScenes, -1, { "new/0/", "a.jpg/1/11,12", "b.jpg/2/21,22", "c.avi/3/31,32" } },
        { "after the first, indented", kThreeScenes, 0, { "a.jpg/1/11,12", "new/0/", "b.jpg/2/21,22", "c.avi/3/31,32" } },
        { "after the middle", kThreeScenes, 1, { "a.jpg/1/11,12", "b.jpg/2/21,22", "new/0/", "c.avi/3/31,32" } },
        { "after the last", kThreeScenes, 2, { "a.jpg/1/11,12", "b.jpg/2/21,22", "c.avi/3/31,32", "new/0/" } },
        { "before a master scene", withMaster, 1, { "a.jpg/1/11,12", "b.jpg/2/21,22", "new/0/", "c.avi/3/31,32" } },
        { "current past the end", kThreeScenes, 7, { "new/0/", "a.jpg/1/11,12", "b.jpg/2/21,22", "c.avi/3/31,32" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture fills the lists, selects the scene, attaches the observer and only then
        // clears the deletion record. Numbers left by the previous row's album, destroyed at the
        // end of its loop pass, are wiped there as well.
        FilledAlbum album(c.album, c.current);
        ContentDoc& doc = album.doc;
        XmlNode current = doc.currentScene();

        XmlNode scene = doc.insertScene(1, "new", "");
        EXPECT_EQ(layout(doc), c.expected);
        EXPECT_EQ(doc.sceneCount(), 4);
        // Both albums hold play times of 2.5 and 4 and a scene without one, which counts as 0. The
        // 6.5 plus the new scene's 3 gives 9.5.
        EXPECT_FLOAT_EQ(doc.totalPlayTime(), 9.5f);
        // Even the 7 of the last row is kept, although it names no scene; the current node is then
        // null both before and after the insert.
        EXPECT_EQ(doc.currentIndex(), c.current);
        EXPECT_EQ(doc.currentScene(), current);
        EXPECT_EQ(scene.parentNode(), doc.scenesElement());
        EXPECT_TRUE(album.observer.calls.empty());
        EXPECT_TRUE(deletedStandIns().empty());
        expectInStep(doc);
    }
}

// Removal keeps the current position, not the current scene. With scene 1 current, removing scene
// 0 leaves the index at 1, which now names c.avi instead of b.jpg. The index gives way only when
// it would fall past the end: removing scene 2 while it is current leaves 1.
TEST(ContentDocScenes, RemoveKeepsTheListsAndTheCurrentPosition)
{
    struct Case {
        const char* name;
        int current;
        int removed;
        Layout expected;
        int currentAfter;
        // The 6.5 of the full album less the removed play time: 4.0 without scene 0, 2.5 without
        // scene 1, and still 6.5 without scene 2, which has none.
        float total;
        // Ascending, because it is compared with sortedDeletions(); the order in which a picture
        // and its components die is left open. Scene i owns picture 1 + i and components 10 * (i +
        // 1) + 1 and + 2, so scene 2 gives 3, 31, 32.
        std::vector<int> deleted;
    } cases[] = {
        { "the current last scene", 2, 2, { "a.jpg/1/11,12", "b.jpg/2/21,22" }, 1, 6.5f, { 3, 31, 32 } },
        { "before the current", 1, 0, { "b.jpg/2/21,22", "c.avi/3/31,32" }, 1, 4.0f, { 1, 11, 12 } },
        { "after the current", 0, 1, { "a.jpg/1/11,12", "c.avi/3/31,32" }, 0, 2.5f, { 2, 21, 22 } },
        { "the current middle", 1, 1, { "a.jpg/1/11,12", "c.avi/3/31,32" }, 1, 2.5f, { 2, 21, 22 } },
        { "no current scene", -1, 0, { "b.jpg/2/21,22", "c.avi/3/31,32" }, -1, 4.0f, { 1, 11, 12 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FilledAlbum album(kThreeScenes, c.current);
        ContentDoc& doc = album.doc;

        doc.removeScene(c.removed);
        EXPECT_EQ(layout(doc), c.expected);
        EXPECT_EQ(doc.currentIndex(), c.currentAfter);
        EXPECT_EQ(doc.sceneCount(), 2);
        EXPECT_FLOAT_EQ(doc.totalPlayTime(), c.total);
        EXPECT_EQ(sortedDeletions(), c.deleted);
        EXPECT_TRUE(album.observer.calls.empty());
        expectInStep(doc);
    }
}

// With no scene left to fall back on, the index drops to -1 instead of staying at 0.
TEST(ContentDocScenes, RemovingTheOnlySceneLeavesNoCurrentScene)
{
    ContentDoc doc;
    doc.insertScene(1, "a.jpg", "");
    doc.selectScene(0);
    doc.setSceneImage(0, standInImage(5));
    // The record may still hold numbers from tests run earlier in the same process; after this,
    // picture 5 is the only entry the removal can add.
    deletedStandIns().clear();
    doc.removeScene(0);
    EXPECT_EQ(doc.currentIndex(), -1);
    EXPECT_FALSE(doc.currentScene());
    EXPECT_EQ(doc.sceneCount(), 0);
    // Compared exactly, so subtracting the scene's 3 may leave no rounding remainder.
    EXPECT_EQ(doc.totalPlayTime(), 0.0f);
    EXPECT_EQ(deletedStandIns(), std::vector<int> { 5 });
    expectInStep(doc);
}

// The target counts positions in the order before the move, 0 to 4 here, and the chosen scenes
// land in front of the scene that stood there, in their own order. Target 3 with { 0, 2 } puts p0
// and p2 in front of p3 while p1 slides forward: p1, p0, p2, p3. Target 2 with { 1, 2 } lies
// inside the selection and changes nothing.
TEST(ContentDocScenes, MoveCarriesPicturesAndComponents)
{
    struct Case {
        const char* name;
        int target;
        std::vector<int> indices;
        Layout expected;
    } cases[] = {
        { "first two to the end", 4, { 0, 1 }, { "p2/3/31,32", "p3/4/41,42", "p0/1/11,12", "p1/2/21,22" } },
        { "last two to the front", 0, { 2, 3 }, { "p2/3/31,32", "p3/4/41,42", "p0/1/11,12", "p1/2/21,22" } },
        { "onto their own place", 2, { 1, 2 }, { "p0/1/11,12", "p1/2/21,22", "p2/3/31,32", "p3/4/41,42" } },
        { "one backwards", 1, { 3 }, { "p0/1/11,12", "p3/4/41,42", "p1/2/21,22", "p2/3/31,32" } },
        { "gathered in the middle", 3, { 0, 2 }, { "p1/2/21,22", "p0/1/11,12", "p2/3/31,32", "p3/4/41,42" } },
        { "nothing", 1, {}, { "p0/1/11,12", "p1/2/21,22", "p2/3/31,32", "p3/4/41,42" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FilledAlbum album(kFourScenes, 1);
        ContentDoc& doc = album.doc;
        XmlNode current = doc.currentScene();

        doc.moveScenes(c.target, c.indices);
        EXPECT_EQ(layout(doc), c.expected);
        // Node and index can part ways here. In the first row p1 is still the current node
        // although it now stands at position 3, while the index stays 1, where p3 has moved in.
        EXPECT_EQ(doc.currentScene(), current);
        EXPECT_EQ(doc.currentIndex(), 1);
        EXPECT_FLOAT_EQ(doc.totalPlayTime(), 10.0f);
        EXPECT_EQ(doc.sceneCount(), 4);
        EXPECT_TRUE(deletedStandIns().empty());
        EXPECT_TRUE(album.observer.calls.empty());
        // Selecting the unchanged index again binds the current node to the scene now standing
        // there. Without this, expectInStep() would fail for the first row, because it compares
        // the current node with the scene at the current index.
        doc.selectScene(doc.currentIndex());
        expectInStep(doc);
    }
}

// Indices count scene elements, not child nodes: scene 0 is the second child here, behind a
// comment. Only the scene itself travels, so both comments end up side by side at the front.
TEST(ContentDocScenes, MovedScenesKeepTheirNodesAndTheOtherNodesStay)
{
    FilledAlbum album("<vimsy><scenes><!--a--><scene playTime='1'><image path='p0'/></scene><!--b-->"
                      "<scene playTime='2'><image path='p1'/></scene><scene playTime='3'><image path='p2'/></scene>"
                      "</scenes></vimsy>",
        0);
    ContentDoc& doc = album.doc;
    XmlNode image = doc.findScene(0).firstChild();

    doc.moveScenes(3, std::vector<int> { 0 });
    EXPECT_EQ(utf16ToUtf8(doc.scenesElement().xml()),
        "<scenes><!--a--><!--b--><scene playTime=\"2\"><image path=\"p1\"/></scene>"
        "<scene playTime=\"3\"><image path=\"p2\"/></scene><scene playTime=\"1\"><image path=\"p0\"/></scene></scenes>");
    // A handle taken inside a moved scene still reaches it in the tree.
    EXPECT_EQ(image.parentNode(), doc.findScene(2));
    image.setAttribute(u"path", u"moved");
    // The list entries follow the scene, so picture 1 and components 11 and 12 now sit beside the
    // renamed path.
    EXPECT_EQ(layout(doc), (Layout { "p1/2/21,22", "p2/3/31,32", "moved/1/11,12" }));
}

// After the move the index still says 1 while the current node stands last, at position 3. The
// insert goes behind the node, so the list slots must open there too. Opened behind index 1, they
// would leave p3 without a picture and shift picture 4 to p1 and picture 2 to the new scene.
TEST(ContentDocScenes, InsertRightAfterAMoveKeepsTheListsInStep)
{
    // The current scene moved to the end, not selected afresh yet.
    FilledAlbum album(kFourScenes, 1);
    album.doc.moveScenes(4, std::vector<int> { 1 });
    album.doc.insertScene(1, "new", "");
    EXPECT_EQ(layout(album.doc), (Layout { "p0/1/11,12", "p2/3/31,32", "p3/4/41,42", "p1/2/21,22", "new/0/" }));
}

// Indices must rise strictly and lie within 0 to 3, and the target within 0 to 4, where 4 means
// the end. The checks have to come before the first node moves, since the DOM, the lists, the
// total and the current scene are all compared afterwards.
TEST(ContentDocScenes, MoveRefusesABadSelectionAndChangesNothing)
{
    struct Case {
        const char* name;
        int target;
        std::vector<int> indices;
    } cases[] = {
        { "unsorted", 0, { 2, 1 } },
        { "repeated", 0, { 1, 1 } },
        { "index past the end", 0, { 4 } },
        { "negative index", 0, { -1 } },
        { "target past the end", 5, { 0 } },
        { "negative target", -1, { 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FilledAlbum album(kFourScenes, 1);
        ContentDoc& doc = album.doc;
        std::string before = albumState(doc);
        // raised() gives the HRESULT of a ComError, or S_OK when nothing was thrown. Other
        // exception types pass through it and fail the test.
        EXPECT_EQ(raised([&] { doc.moveScenes(c.target, c.indices); }), E_INVALIDARG);
        EXPECT_EQ(albumState(doc), before);
    }
}

// A play time change reports 2, an image effect 8 and a transition effect 16, while
// notifySceneChanged() hands on the code it is given. Transition times and picture paths change
// silently. setPlayTime() reports even an index without a scene, with a null node, whereas
// notifySceneChanged() drops such an index.
TEST(ContentDocScenes, ObserverCodes)
{
    struct Case {
        const char* name;
        std::function<void(ContentDoc&)> change;
        // A function rather than a ready list, because the expected calls hold nodes that exist
        // only once the row's album is loaded.
        std::vector<Call> (*expected)(const ContentDoc&);
        // Replacing the play time of scene 0 gives 6.5 - 2.5 + 5 = 9, of the current scene 1 6.5 -
        // 4 + 1 = 3.5, and of scene 2, which had none, 6.5 + 5 = 11.5.
        float total;
    } cases[] = {
        { "play time", [](ContentDoc& d) { d.setPlayTime(0, 5); },
            [](const ContentDoc& d) { return std::vector<Call> { { 0, d.findScene(0), 2 } }; }, 9.0f },
        { "play time of a scene without one", [](ContentDoc& d) { d.setPlayTime(2, 5); },
            [](const ContentDoc& d) { return std::vector<Call> { { 2, d.findScene(2), 2 } }; }, 11.5f },
        { "play time of no scene", [](ContentDoc& d) { d.setPlayTime(3, 5); },
            [](const ContentDoc&) { return std::vector<Call> { { 3, XmlNode(), 2 } }; }, 6.5f },
        { "current play time", [](ContentDoc& d) { d.setCurrentPlayTime(1); },
            [](const ContentDoc& d) { return std::vector<Call> { { 1, d.findScene(1), 2 } }; }, 3.5f },
        { "current play time without a current scene", [](ContentDoc& d) { d.selectScene(-1), d.setCurrentPlayTime(1); },
            [](const ContentDoc&) { return std::vector<Call> { { -1, XmlNode(), 2 } }; }, 6.5f },
        { "image effect", [](ContentDoc& d) { d.setImgEffect(1, "wave", ""); },
            [](const ContentDoc& d) { return std::vector<Call> { { 1, d.findScene(1), 8 } }; }, 6.5f },
        { "transition effect", [](ContentDoc& d) { d.setTransEffect(0, "slide"); },
            [](const ContentDoc& d) { return std::vector<Call> { { 0, d.findScene(0), 16 } }; }, 6.5f },
        { "picture", [](ContentDoc& d) { d.notifySceneChanged(2, 1); },
            [](const ContentDoc& d) { return std::vector<Call> { { 2, d.findScene(2), 1 } }; }, 6.5f },
        { "picture of no scene", [](ContentDoc& d) { d.notifySceneChanged(-1, 1), d.notifySceneChanged(3, 1); },
            [](const ContentDoc&) { return std::vector<Call> {}; }, 6.5f },
        { "transition time", [](ContentDoc& d) { d.setTransPlayTime(0, 2), d.setCurrentTransPlayTime(2); },
            [](const ContentDoc&) { return std::vector<Call> {}; }, 6.5f },
        { "picture path", [](ContentDoc& d) { d.setImagePath(0, "n.jpg"), d.setCurrentImagePath("m.jpg"); },
            [](const ContentDoc&) { return std::vector<Call> {}; }, 6.5f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FilledAlbum album(kThreeScenes, 1);
        ContentDoc& doc = album.doc;
        std::vector<Call>& calls = album.observer.calls;
        c.change(doc);
        EXPECT_EQ(calls, c.expected(doc));
        EXPECT_FLOAT_EQ(doc.totalPlayTime(), c.total);
        expectInStep(doc);
        // Without an observer the same change tells nobody and still works.
        doc.setObserver(nullptr);
        EXPECT_NO_THROW(c.change(doc));
        // The second run sets the same values again, so the recorded calls must still equal the
        // list from the first run; one more entry would mean the detached observer was reached.
        EXPECT_EQ(calls, c.expected(doc));
    }
}

TEST(ContentDocScenes, SceneAttributesAreWritten)
{
    TempDir dir;
    ContentDoc doc;
    loadAlbum(doc, dir, kThreeScenes);
    doc.selectScene(1);
    doc.setImgEffect(1, "wave", "");
    doc.setImgEffect(0, "ripple", "fx-2");
    doc.setTransEffect(2, "cut");
    doc.setPlayTime(0, 2.25f);
    doc.setCurrentPlayTime(0.5f);
    doc.setTransPlayTime(0, 1.5f);
    doc.setCurrentTransPlayTime(0.25f);
    doc.setImagePath(0, "n.jpg");
    doc.setCurrentImagePath("m.jpg");
    auto attrs = [&](int i) { return utf16ToUtf8(doc.findScene(i).xml()); };
    EXPECT_EQ(doc.findScene(0).getAttribute(u"imgEffect"), u"ripple");
    EXPECT_EQ(doc.findScene(0).getAttribute(u"imgEffectIID"), u"fx-2");
    EXPECT_EQ(doc.findScene(1).getAttribute(u"imgEffect"), u"wave");
    // The empty identifier given for scene 1 leaves the stored fx-1 alone, while the non-empty
    // fx-2 for scene 0 is written.
    EXPECT_EQ(doc.findScene(1).getAttribute(u"imgEffectIID"), u"fx-1") << attrs(1);
    EXPECT_EQ(doc.findScene(2).getAttribute(u"transEffect"), u"cut");
    EXPECT_EQ(doc.findScene(0).getAttribute(u"playTime"), u"2.25");
    EXPECT_EQ(doc.findScene(1).getAttribute(u"playTime"), u"0.5");
    EXPECT_EQ(doc.findScene(0).getAttribute(u"transPlayTime"), u"1.5");
    EXPECT_FLOAT_EQ(doc.getCurrentTransPlayTime(), 0.25f);
    EXPECT_FLOAT_EQ(doc.getCurrentPlayTime(), 0.5f);
    EXPECT_EQ(doc.getSceneMediaPath(0), "n.jpg");
    EXPECT_EQ(doc.getSceneMediaPath(1), "m.jpg");
    EXPECT_EQ(doc.sceneImageNode(1).getAttribute(u"path"), u"m.jpg");
    // A movie scene has no image element and yields a null node here; an index without a scene
    // raises instead, as the next test shows.
    EXPECT_FALSE(doc.sceneImageNode(2));
    // 2.25 for scene 0 and 0.5 for scene 1; scene 2 still has no play time and adds nothing.
    EXPECT_FLOAT_EQ(doc.totalPlayTime(), 2.75f);
    expectInStep(doc);
}

// A missing target has two outcomes. Getters, effect setters, setImagePath() and removeScene()
// raise E_POINTER, while the time setters return quietly, as does setCurrentImagePath() without a
// current scene. That last one does raise when the current scene is a movie, since there is a
// scene but no image to write to.
TEST(ContentDocScenes, MissingScenesRaiseAndChangeNothing)
{
    auto dropPicture = [](ContentDoc& d) { d.findScene(0).removeChild(d.findScene(0).selectSingleNode(u"image")); };
    struct Case {
        const char* name;
        int current;
        std::function<void(ContentDoc&)> call;
        HRESULT error;
        // Defaulted so that rows can leave it out; the loop skips an empty function.
        std::function<void(ContentDoc&)> setup = nullptr;
    } cases[] = {
        { "getPlayTime", 1, [](ContentDoc& d) { d.getPlayTime(3); }, E_POINTER },
        { "getTransPlayTime", 1, [](ContentDoc& d) { d.getTransPlayTime(-1); }, E_POINTER },
        { "getCurrentPlayTime", -1, [](ContentDoc& d) { d.getCurrentPlayTime(); }, E_POINTER },
        { "getCurrentTransPlayTime", 5, [](ContentDoc& d) { d.getCurrentTransPlayTime(); }, E_POINTER },
        { "setImgEffect", 1, [](ContentDoc& d) { d.setImgEffect(3, "x", "y"); }, E_POINTER },
        { "setTransEffect", 1, [](ContentDoc& d) { d.setTransEffect(3, "x"); }, E_POINTER },
        { "setImagePath", 1, [](ContentDoc& d) { d.setImagePath(3, "x"); }, E_POINTER },
        { "setImagePath of a movie", 1, [](ContentDoc& d) { d.setImagePath(2, "x"); }, E_POINTER },
        { "setCurrentImagePath of a movie", 2, [](ContentDoc& d) { d.setCurrentImagePath("x"); }, E_POINTER },
        { "sceneImageNode", 1, [](ContentDoc& d) { d.sceneImageNode(3); }, E_POINTER },
        { "getMediaKind", 1, [](ContentDoc& d) { d.getMediaKind(3); }, E_POINTER },
        { "getSceneMediaPath", 1, [](ContentDoc& d) { d.getSceneMediaPath(3); }, E_POINTER },
        { "getSceneMediaPath without media", 1, [](ContentDoc& d) { d.getSceneMediaPath(0); }, E_POINTER, dropPicture },
        { "removeScene", 1, [](ContentDoc& d) { d.removeScene(3); }, E_POINTER },
        { "removeScene of none", 1, [](ContentDoc& d) { d.removeScene(-1); }, E_POINTER },
        { "setSceneImage", 1, [](ContentDoc& d) { d.setSceneImage(3, standInImage(99)); }, E_INVALIDARG },
        { "setTransPlayTime", 1, [](ContentDoc& d) { d.setTransPlayTime(3, 1); }, S_OK },
        { "setCurrentTransPlayTime", -1, [](ContentDoc& d) { d.setCurrentTransPlayTime(1); }, S_OK },
        { "setCurrentImagePath", -1, [](ContentDoc& d) { d.setCurrentImagePath("x"); }, S_OK },
        { "setPlayTime", 1, [](ContentDoc& d) { d.setPlayTime(3, 1); }, S_OK },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FilledAlbum album(kThreeScenes, c.current);
        ContentDoc& doc = album.doc;
        if (c.setup)
            c.setup(doc);
        // Taken after the setup, which changes the DOM itself; an earlier snapshot would blame the
        // call for that change.
        std::string before = albumState(doc);

        EXPECT_EQ(raised([&] { c.call(doc); }), c.error);
        EXPECT_EQ(albumState(doc), before);
        std::vector<int> deleted = deletedStandIns();
        // Ownership of 99 passes to the call, so that picture dies although the call is refused. A
        // number belonging to the album's own lists would mean the refused call had destroyed
        // something.
        std::erase(deleted, 99); // the picture handed to setSceneImage
        EXPECT_TRUE(deleted.empty());
        expectInStep(doc);
    }
}

// clear() drops the scenes with their lists and the music type and path, but keeps the canvas
// size, the sync mode, the skin, the font and the master scene.
TEST(ContentDocScenes, ClearKeepsTheAlbumSettings)
{
    TempDir dir;
    ContentDoc doc;
    loadAlbum(doc, dir, kThreeScenes);
    fillLists(doc);
    // Called for its side effect: it creates the masterScene element that clear() has to leave in
    // place.
    doc.masterScene();
    doc.setFont(true, "font.kvf");
    doc.selectScene(1);
    deletedStandIns().clear();

    doc.clear();
    // Three scenes with one picture and two components each.
    EXPECT_EQ(deletedStandIns().size(), 9u);
    EXPECT_EQ(doc.sceneCount(), 0);
    EXPECT_EQ(doc.currentIndex(), -1);
    EXPECT_FALSE(doc.currentScene());
    EXPECT_EQ(doc.totalPlayTime(), 0.0f);
    expectInStep(doc);
    // The blank lines are the whitespace nodes that stood between the scenes; only the scene
    // elements are taken out.
    EXPECT_EQ(utf16ToUtf8(doc.document().documentElement().xml()),
        "<vimsy>\n  <scenes width=\"640\" height=\"480\" bkMusicSync=\"2\">\n    \n    \n    \n  <masterScene/></scenes>\n"
        "  <skin iid=\"sk-1\" url=\"http://skins/sk-1.skn\" desc=\"blue\"/>\n<font embed=\"true\" path=\"font.kvf\"/></vimsy>");
}

// The document owns the pictures: the old one dies as soon as its slot is set again, and null
// empties the slot without removing it.
TEST(ContentDocScenes, ReplacingAPictureDeletesTheOldOne)
{
    TempDir dir;
    ContentDoc doc;
    loadAlbum(doc, dir, kThreeScenes);
    doc.setSceneImage(1, standInImage(7));
    deletedStandIns().clear();
    doc.setSceneImage(1, standInImage(8));
    EXPECT_EQ(deletedStandIns(), std::vector<int> { 7 });
    doc.setSceneImage(1, nullptr);
    EXPECT_EQ(deletedStandIns(), (std::vector<int> { 7, 8 }));
    EXPECT_EQ(layout(doc)[1], "b.jpg/0/");
}

TEST(ContentDocScenes, DestroyingTheAlbumDeletesItsLists)
{
    deletedStandIns().clear();
    {
        // The inner block ends the document's life before the deletions are counted.
        TempDir dir;
        ContentDoc doc;
        loadAlbum(doc, dir, kThreeScenes);
        fillLists(doc);
    }
    EXPECT_EQ(deletedStandIns().size(), 9u);
}
