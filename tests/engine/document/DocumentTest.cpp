/*
 * Drives a document through its life: built empty, given its parts by init, filled from an album
 * file, cleared, and set up again or destroyed. The fixture supplies a work folder, a framebuffer
 * window, fake media players and test items that log their deletion. Most tests call init and then
 * openAlbum, and check who owns which items and in what order things go. Two use a second thread,
 * to show that a scene change waits for the render lock and that messages wait for the window
 * thread. The last makes each allocation of init fail in turn.
 */
#include "engine/document/Document.h"

#include "engine/animation/BackgroundMusic.h"
#include "engine/animation/QV_MoviePlayer.h"

#include "engine/graphics/text/QV_CharData.h"
#include "engine/graphics/text/QV_TextManager.h"
#include "engine/scene/ItemCache.h"
#include "engine/scene/MasterComponentList.h"
#include "engine/scene/QV_RootComponent.h"
#include "engine/scene/QV_RasterClipArt.h"
#include "engine/scene/SceneItemList.h"
#include "engine/scene/SkinData.h"
#include "platform/media/FakeMediaPlayer.h"
#include "tests/engine/animation/AllocationFault.h"
#include "tests/engine/scene/SlideFixture.h"
#include "tests/support/GifWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// The scenes hold two, no and one item, and the master scene one, so a list can be recognised by
// its size. The one-letter names are what deletions() joins into strings such as "ABCM".
const std::string kAlbum = R"(<?xml version="1.0"?>
<vimsy><scenes width="64" height="48">
  <scene playTime="3"><components>
    <textbox name="A" x="1" y="1" width="8" height="8"/>
    <textbox name="B" x="4" y="4" width="8" height="8"/>
  </components></scene>
  <scene playTime="3"><components/></scene>
  <scene playTime="3"><components><textbox name="C" x="2" y="2" width="8" height="8"/></components></scene>
  <masterScene><components><textbox name="M" x="0" y="0" width="4" height="4"/></components></masterScene>
</scenes></vimsy>
)";

class DocumentTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The returned folder ends in a separator, since the tests append file names to it
        // directly.
        work = startWorkSession(loader);
        ASSERT_FALSE(work.empty());
        installTestItems(true);
        window = createFramebufferWindow(64, 48);
        ASSERT_NE(window, nullptr);
        writeBytes(dir.file("album.xml"), kAlbum);
    }
    void TearDown() override
    {
        // Documents are locals of the test bodies, so they are destroyed before the window that
        // they draw to.
        destroyFramebufferWindow(window);
        installTestItems(false);
        endWorkSession();
    }
    // Opens the album as a package opening would: the document, the items
    // with the slide as their parent, the current scene on the slide.
    void openAlbum(Document& doc)
    {
        // Needs a document that has been through init, since the items get its slide as their
        // parent. The scene can only be shown once its items are built.
        ASSERT_TRUE(doc.albumDocument().load(dir.file("album.xml")));
        doc.albumDocument().buildComponents(doc.slide());
        doc.slide()->loadScene();
        doc.slide()->masterItems().load();
    }
    // Doubles of the media-player control, kept sight of as init makes them;
    // each belongs to the document's music.
    MediaPlayerMaker fakePlayers()
    {
        // Captures the fixture, which outlives the documents made in a test. The raw pointers kept
        // in made own nothing and are valid only while the music holds its player.
        return [this](const MediaPlayerSetup& setup) -> std::unique_ptr<IMediaPlayer> {
            auto player = std::make_unique<FakeMediaPlayer>(*setup.poster, setup.sink);
            made.push_back(player.get());
            return player;
        };
    }
    // How often each item was deleted, by name.
    static std::string deletions()
    {
        std::vector<std::string> names;
        for (const std::string& entry : slideLog())
            if (entry.rfind("deleted ", 0) == 0)
                names.push_back(entry.substr(8));
        // Sorted, so the result does not depend on the order of deletion. An item name logged
        // twice stays twice, as in "ABCCM".
        std::sort(names.begin(), names.end());
        std::string out;
        for (const std::string& n : names)
            out += n;
        return out;
    }

    InstallationCopy installation { VUZO_INSTALLATION };
    AcceptingLoader loader;
    RecordingMessageBox boxes;
    TempDir dir;
    std::string work;
    HWND window = nullptr;
    std::vector<FakeMediaPlayer*> made;
};

TEST_F(DocumentTest, ConstructionMakesAnEmptyAlbumAndInitTheParts)
{
    Document doc;
    EXPECT_EQ(doc.albumDocument().sceneCount(), 0);
    EXPECT_TRUE(doc.albumDocument().scenesElement());
    EXPECT_EQ(doc.slide(), nullptr);
    EXPECT_EQ(doc.sceneItems(), nullptr);
    EXPECT_EQ(doc.itemCache(), nullptr);
    EXPECT_EQ(doc.textManager(), nullptr);
    EXPECT_EQ(doc.canvasWindow(), nullptr);
    EXPECT_EQ(doc.package(), nullptr);
    EXPECT_EQ(doc.skin(), nullptr);
    // Before init both opening and choosing a scene are refused without needing any of the parts.
    EXPECT_FALSE(doc.open(dir.file("album.xml")));
    EXPECT_EQ(doc.musicSource().source, "");
    EXPECT_FALSE(doc.musicSource().musicRepeats);
    EXPECT_FALSE(doc.setCurrentScene(0));

    doc.init(window, fakePlayers());
    EXPECT_EQ(doc.canvasWindow(), window);
    ASSERT_NE(doc.slide(), nullptr);
    EXPECT_EQ(doc.slide()->getWindow(), window);
    EXPECT_EQ(doc.slide()->getWidth(), 64);
    EXPECT_EQ(doc.slide()->getHeight(), 48);
    ASSERT_NE(doc.slide()->getRenderInterface(), nullptr);
    ASSERT_NE(doc.textManager(), nullptr);
    EXPECT_EQ(doc.textManager()->renderInterface(), doc.slide()->getRenderInterface());
    ASSERT_NE(doc.sceneItems(), nullptr);
    // -1 means that no scene's items are held.
    EXPECT_EQ(doc.sceneItems()->sceneIndex(), -1);
    ASSERT_NE(doc.itemCache(), nullptr);
    std::string path;
    EXPECT_TRUE(doc.itemCache()->localPath("photo.jpg", &path));
    EXPECT_EQ(path, work + "photo.jpg");
    ASSERT_NE(doc.package(), nullptr);
    // Empty until a skin is loaded.
    ASSERT_NE(doc.skin(), nullptr);
    EXPECT_EQ(doc.skin()->frameBitmaps[0], nullptr);
    // Opened through the package: the album file is no package.
    EXPECT_FALSE(doc.open(dir.file("album.xml")));
    // One message in all: the refused open before init showed none, and this one showed its own.
    EXPECT_EQ(boxes.count(), 1u);
    EXPECT_EQ(doc.currentSlide(), doc.slide());
    // Unlike the album and the item cache, the package and the skin go with the canvas.
    doc.clear();
    EXPECT_EQ(doc.package(), nullptr);
    EXPECT_EQ(doc.skin(), nullptr);
}

TEST_F(DocumentTest, InitMakesTheMusicAndTheMoviePlayerThatClearStopsAndCloses)
{
    Document doc;
    EXPECT_EQ(doc.backgroundMusic(), nullptr);
    EXPECT_EQ(doc.moviePlayer(), nullptr);
    doc.init(window, fakePlayers());
    ASSERT_NE(doc.backgroundMusic(), nullptr);
    ASSERT_NE(doc.moviePlayer(), nullptr);
    // The music's control is made at once; the editor's movie player makes none.
    ASSERT_EQ(made.size(), 1u);
    // The open is refused without asking the maker for a second player and without a message.
    EXPECT_FALSE(doc.moviePlayer()->open(work + "clip.avi"));
    EXPECT_EQ(made.size(), 1u);
    EXPECT_EQ(doc.moviePlayer()->playState(), 0);
    EXPECT_EQ(boxes.count(), 0u);

    BackgroundMusic* music = doc.backgroundMusic();
    music->setFile("song.mp3");
    ASSERT_TRUE(music->play());
    // The fake does not begin to play by itself, so its state is set by hand; then there is
    // something for clear to stop. The calls made so far are dropped so that only those of clear
    // are seen.
    FakeMediaPlayer::State state = made[0]->state();
    state.playState = MediaPlayState::Playing;
    state.openState = MediaOpenState::Open;
    made[0]->setState(state);
    made[0]->clearCalls();
    // The album's scenes for playback.
    openAlbum(doc);
    ASSERT_TRUE(doc.timeline().loadAll(doc.albumDocument().document()));
    // One entry for each ordinary scene; the master scene gives none.
    EXPECT_EQ(doc.timeline().entryCount(), 3);

    // The canvas goes: the music stays, stopped, and so do the timeline's entries.
    doc.clear();
    EXPECT_EQ(doc.backgroundMusic(), music);
    EXPECT_NE(doc.moviePlayer(), nullptr);
    // The player can still be asked because the music that owns it outlived the clear.
    EXPECT_EQ(made[0]->calls(), (std::vector<std::string> { "Stop" }));
    EXPECT_TRUE(music->isReady());
    EXPECT_EQ(doc.timeline().entryCount(), 3);
    // A new init makes a new music control.
    doc.init(window, fakePlayers());
    EXPECT_EQ(made.size(), 2u);
    // The music is fetched again, as the pointer taken earlier came from the first init. The new
    // one has no file yet, so it is not ready.
    EXPECT_FALSE(doc.backgroundMusic()->isReady());

    // Without a media player the music says so once and stays silent.
    Document silent;
    silent.init(window, [](const MediaPlayerSetup&) { return std::unique_ptr<IMediaPlayer>(); });
    // No message had been shown before this init, so the one counted here is for the missing
    // player.
    EXPECT_EQ(boxes.count(), 1u);
    ASSERT_NE(silent.backgroundMusic(), nullptr);
    silent.backgroundMusic()->setFile("song.mp3");
    EXPECT_FALSE(silent.backgroundMusic()->isReady());
}

TEST_F(DocumentTest, ClearAndDestructionFreeEveryItemOnce)
{
    // Each case leaves the items in different hands before the document goes: on the slide,
    // active, selected in master mode, or in the separate scene list. An item freed by two owners,
    // or by none, changes the string of names.
    const struct {
        const char* name;
        std::function<void(Document&)> state;
    } cases[] = {
        { "a scene shown", [](Document&) {} },
        { "an item active", [](Document& d) { d.slide()->setActive(d.slide()->items().back().get()); } },
        { "the master scene shown",
            [](Document& d) {
                d.slide()->enterMasterMode();
                d.slide()->setSelected(d.slide()->items().front().get());
            } },
        { "another scene's items held",
            [](Document& d) {
                // Loads the third scene's element into the separate list, which builds a second C
                // beside the album's own. That is why this case expects C twice.
                d.sceneItems()->load(d.albumDocument().findScene(2).selectSingleNode(u"components"), 2);
            } },
    };
    // Runs each state both ways, as the destructor alone must free the same items as clear
    // followed by the destructor.
    for (bool clearFirst : { true, false })
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (clearFirst ? ", cleared first" : ""));
            // The log is shared by all cases, so it has to be emptied for each.
            slideLog().clear();
            {
                // The inner scope ends the document's life before the log is read for the final
                // count.
                Document doc;
                doc.init(window, fakePlayers());
                openAlbum(doc);
                c.state(doc);
                if (clearFirst) {
                    doc.clear();
                    EXPECT_EQ(doc.slide(), nullptr);
                    EXPECT_EQ(doc.sceneItems(), nullptr);
                    EXPECT_EQ(doc.textManager(), nullptr);
                    EXPECT_NE(doc.itemCache(), nullptr);
                    // The slide's items and the master items went; the album keeps its own.
                    const std::string cleared = deletions();
                    // Only the master item goes here, with the extra C when the separate list held
                    // one.
                    EXPECT_TRUE(cleared == "M" || cleared == "CM") << cleared;
                    doc.clear();
                    // A second clear finds nothing left to delete.
                    EXPECT_EQ(deletions(), cleared);
                    EXPECT_EQ(doc.albumDocument().componentList(0)->size(), 2u);
                }
            }
            const std::string expected = c.name == std::string("another scene's items held") ? "ABCCM" : "ABCM";
            EXPECT_EQ(deletions(), expected);
        }
}

// Glyph data that the render interface made; reads the interface as it is released.
class SurfaceGlyph : public QV_CharData {
public:
    // The vector is borrowed and must outlive the glyph data, which the text manager releases
    // later.
    explicit SurfaceGlyph(std::vector<int>* sizes)
        : m_sizes(sizes)
    {
    }
    void writeRecord(std::vector<std::uint8_t>&) const override { }
    void draw(RenderInterface*, int, int, const GlyphKey&, std::uint32_t, std::uint32_t) override { }
    void release(RenderInterface* renderInterface) override
    {
        // -1 stays if no interface is passed, so a recorded 64, the window's width, shows that the
        // interface was there and still answered.
        int width = -1;
        int height = -1;
        if (renderInterface)
            renderInterface->getSize(&width, &height);
        m_sizes->push_back(width);
    }

private:
    std::vector<int>* m_sizes;
};

TEST_F(DocumentTest, GlyphDataGoesWhileTheSlidesRenderInterfaceLives)
{
    // Declared outside the scope so that it outlives the document, whose destruction might write
    // to it.
    std::vector<int> sizes;
    {
        Document doc;
        doc.init(window, fakePlayers());
        QV_TextManager* text = doc.textManager();
        // The text manager takes over the glyph data, so its release happens inside the document's
        // own clearing.
        ASSERT_TRUE(text->addCharData(text->findOrCreateFont("돋움", 12, 1), 'a', 100,
            std::make_unique<SurfaceGlyph>(&sizes)));
        openAlbum(doc);
        doc.clear();
        EXPECT_EQ(sizes, (std::vector<int> { 64 }));
    }
    // Still a single entry: the destructor did not release the glyph data again after clear.
    EXPECT_EQ(sizes, (std::vector<int> { 64 }));
}

TEST_F(DocumentTest, SetCurrentSceneShowsTheAlbumsListOfThatScene)
{
    Document doc;
    doc.init(window, fakePlayers());
    openAlbum(doc);
    RenderInterfaceEx* ri = doc.slide()->getRenderInterface();
    // The refused indices come after scene 0 with its two items, so the expected 0 proves that a
    // refusal empties the slide instead of leaving the former scene on it.
    const struct {
        int index;
        bool result;
        std::size_t items;
    } cases[] = { { 2, true, 1 }, { 1, true, 0 }, { 0, true, 2 }, { 3, false, 0 }, { -1, false, 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // Set by hand so that the call has to reset it; if it stayed true, the slide would still
        // count as unchanged after the scene was switched.
        ri->contentUnchanged = true;
        EXPECT_EQ(doc.setCurrentScene(c.index), c.result);
        EXPECT_EQ(doc.slide()->shownList(), doc.albumDocument().componentList(c.index));
        EXPECT_EQ(doc.slide()->items().size(), c.items);
        EXPECT_FALSE(ri->contentUnchanged);
    }
}

// The scene player changes scene on its worker thread while the window
// thread draws: the change waits for the drawing to end.
TEST_F(DocumentTest, ASceneChangeOnAnotherThreadWaitsForTheDrawing)
{
    Document doc;
    doc.init(window, fakePlayers());
    openAlbum(doc);
    RenderInterfaceEx* ri = doc.slide()->getRenderInterface();
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
    // This thread plays the part of the drawing and holds the lock while the other tries to change
    // the scene.
    ASSERT_TRUE(ri->lock());
    std::thread player([&] {
        doc.setCurrentScene(2);
        // The flag is written under the mutex because the waiting thread reads it in its
        // predicate.
        std::scoped_lock hold(mutex);
        done = true;
        changed.notify_one();
    });
    {
        std::unique_lock hold(mutex);
        // With a predicate, wait_for returns the predicate's last value, so false means that the
        // change had not finished in 100 ms. The lock on the mutex ends with this block, leaving
        // the other thread free to set the flag.
        EXPECT_FALSE(changed.wait_for(hold, std::chrono::milliseconds(100), [&] { return done; }));
    }
    EXPECT_EQ(doc.slide()->shownList(), doc.albumDocument().componentList(0));
    // This must come before the join: the other thread waits for the render lock, and joining
    // first would block both for good.
    ri->unlock();
    player.join();
    EXPECT_EQ(doc.slide()->shownList(), doc.albumDocument().componentList(2));
}

// An item started on the scheduler's worker leaves its message with the
// document, which shows it on the window thread, oldest first.
TEST_F(DocumentTest, MessagesFromOtherThreadsWaitForTheWindowThread)
{
    Document doc;
    doc.init(window, fakePlayers());
    ASSERT_NE(doc.itemCache(), nullptr);
    const Bytes frames = solidFrames(2, 2, { 0xFF0000, 0x00FF00 }, { 10, 10 });
    // The images are in the cache while the two items are built and are removed before the start,
    // so that starting them fails and leaves a message.
    for (const char* name : { "a", "b" })
        std::copy(frames.begin(), frames.end(), doc.itemCache()->addMemoryItem(name, frames.size()));
    QV_RasterClipArt a(doc.slide(), true, "a", 0, 0, 0);
    QV_RasterClipArt b(doc.slide(), true, "b", 0, 0, 0);
    doc.itemCache()->clearMemoryItems();
    std::thread worker([&] {
        a.start();
        b.start();
    });
    worker.join();
    // Nothing is shown from the worker, not even after it has ended; the messages only wait in the
    // document.
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(doc.pendingMessages().count(), 2u);
    doc.showPendingMessages();
    EXPECT_EQ(doc.pendingMessages().count(), 0u);
    const auto calls = boxes.calls();
    ASSERT_EQ(calls.size(), 2u);
    // Each message names its item, so the order of the two can be checked.
    EXPECT_EQ(calls[0].text, "(a) 리소스를 로드하지 못했습니다");
    EXPECT_EQ(calls[1].text, "(b) 리소스를 로드하지 못했습니다");
    EXPECT_EQ(calls[0].caption, "Vuzo");
    a.stop();
    b.stop();
}

TEST_F(DocumentTest, InitAgainMakesFreshParts)
{
    Document doc;
    doc.init(window, fakePlayers());
    openAlbum(doc);
    // No clear comes between: init itself has to replace the parts that are in use, and the new
    // slide starts without a scene although the album is still loaded.
    doc.init(window, fakePlayers());
    ASSERT_NE(doc.slide(), nullptr);
    EXPECT_EQ(doc.slide()->shownList(), nullptr);
    EXPECT_EQ(doc.textManager()->renderInterface(), doc.slide()->getRenderInterface());
    // The new slide is the one the album tells.
    doc.setCurrentScene(0);
    // Removing the shown scene has to reach the new slide, which would otherwise keep pointing to
    // a list that the album has dropped.
    doc.albumDocument().removeScene(0);
    EXPECT_EQ(doc.slide()->shownList(), nullptr);
}

// Whichever allocation of init fails, the document goes on without that
// part and is cleared and destroyed cleanly.
TEST_F(DocumentTest, AnAllocationThatFailsInInitLeavesThatPartOut)
{
    bool fired = true;
    // Each pass fails the allocation numbered at. The loop ends at the first number that init
    // never reaches, when it has run through with nothing failing.
    for (long at = 0; fired; ++at) {
        SCOPED_TRACE(at);
        // Stops a loop that would otherwise not end if init kept reaching the failing number.
        ASSERT_LT(at, 20000);
        Document doc;
        {
            // The inner scope limits the fault to init, so the checks and the clearing below
            // allocate normally. The result is read while the fault still exists.
            AllocationFault fault(at);
            AllocationFault::Counting counting(fault);
            doc.init(window, fakePlayers());
            fired = fault.fired();
        }
        if (!doc.package()) {
            EXPECT_FALSE(doc.open(dir.file("album.xml")));
        }
        if (!doc.slide()) {
            EXPECT_EQ(doc.sceneItems(), nullptr);
            // The text manager can exist without a slide, but then it has no render interface to
            // point to.
            if (doc.textManager()) {
                EXPECT_EQ(doc.textManager()->renderInterface(), nullptr);
            }
        } else {
            openAlbum(doc);
            ASSERT_TRUE(doc.setCurrentScene(0));
            // The interface may itself be the part left out, and its lock may fail; rendering and
            // unlocking happen only when the lock was taken.
            if (RenderInterfaceEx* ri = doc.slide()->getRenderInterface(); ri && ri->lock()) {
                doc.slide()->render(ri);
                ri->unlock();
            }
            // A part the slide asks for may be missing.
            doc.slide()->setBackground("color://64 48 1 2 3", true);
        }
        // The album's items go while the slide still lives, then the canvas, and the destructor
        // follows at the end of each pass, so all three have to cope with whatever part is absent.
        doc.albumDocument().clear();
        doc.clear();
    }
}

} // namespace
