// The playback timeline built from album documents: entries with their
// sources, effects and clamped times, the records that place scenes and
// transitions, the last transition suppressed and given back, the scene at a
// time at every boundary, and clearing before the next album.

#include "engine/animation/SceneTimeline.h"

#include "engine/scene/ContentDoc.h"
#include "platform/base/RecordingMessageBox.h"
#include "tests/engine/scene/ContentDocFixture.h"
#include "tests/engine/scene/WorkSession.h"
#include "tests/support/InstallationCopy.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// An album of the given "scene" elements.
std::string albumOf(const std::vector<std::string>& scenes)
{
    std::string text = "<?xml version=\"1.0\"?>\n<vimsy><scenes width=\"64\" height=\"48\">\n";
    for (const std::string& scene : scenes)
        text += scene + "\n";
    return text + "<masterScene><components/></masterScene></scenes></vimsy>\n";
}

// A picture scene of play time p and transition time t.
std::string timed(float p, float t)
{
    // std::to_string writes a float in fixed form with six decimals, so 0.5 becomes "0.500000" and
    // the times used here reach the parser without an exponent.
    return "<scene playTime=\"" + std::to_string(p) + "\" transPlayTime=\"" + std::to_string(t)
        + "\"><image path=\"color://64 48 0 0 0\"/></scene>";
}

using Times = std::vector<std::pair<float, float>>;

std::string timedAlbum(const Times& times)
{
    std::vector<std::string> scenes;
    for (const auto& [p, t] : times)
        scenes.push_back(timed(p, t));
    return albumOf(scenes);
}

// The order of the six values is the layout of every expected record in the tests: visible start
// and length, transition start and length, nominal start, play time. Changing it here means
// changing all those lists, since a mismatch shows up just as "field k".
std::vector<float> recordOf(const SceneTimeline& timeline, int i)
{
    return { timeline.visibleStart(i), timeline.visibleLength(i), timeline.transitionStart(i),
        timeline.transitionLength(i), timeline.nominalStart(i), timeline.playTime(i) };
}

void expectRecord(const SceneTimeline& timeline, int i, const std::vector<float>& expected)
{
    SCOPED_TRACE("record " + std::to_string(i));
    const std::vector<float> actual = recordOf(timeline, i);
    // The loop indexes both lists by the expected size, so unequal sizes have to end the function
    // before it. ASSERT leaves this helper alone; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_NEAR(actual[k], expected[k], 1e-5) << "field " << k;
    }
}

// Each test gets a fresh fixture with its own work session, so no entry, record or suppressed time
// carries over between tests. Inside one test the timeline is reused on purpose, to show that a
// new load replaces what was there.
class SceneTimelineTest : public testing::Test {
protected:
    void SetUp() override
    {
        work = startWorkSession(loader);
        // The expected paths are built from this folder, so an empty one is fatal: googletest then
        // skips the test body but still runs TearDown.
        ASSERT_FALSE(work.empty());
    }
    // TearDown runs before the fixture's members are destroyed, so the loader and the installation
    // copy still exist when the session ends.
    void TearDown() override { endWorkSession(); }

    // The timeline of every scene of the album text.
    void loadTimeline(const std::string& text)
    {
        loadAlbum(album, dir, text);
        // loadAll fills the entries but builds no records. A test that reads records first calls
        // rebuild or suppressLastTransition.
        ASSERT_TRUE(timeline.loadAll(album.document()));
    }

    InstallationCopy installation { VUZO_INSTALLATION };
    AcceptingLoader loader;
    RecordingMessageBox boxes;
    TempDir dir;
    // Ends with its own separator: the tests append a file name directly, as in work + "b.jpg".
    std::string work;
    ContentDoc album;
    SceneTimeline timeline;
};

TEST_F(SceneTimelineTest, EntriesTakeTheirScenesSourcesEffectsAndTimes)
{
    const struct {
        const char* scene;
        // 0 is a scene without media, 1 a picture, 2 a movie. The kind stays 1 or 2 even where the
        // path is refused and comes back empty.
        int kind;
        std::string path; // "~" stands for the work folder
        const char* imgEffect;
        // A missing attribute gives 5 seconds, and what is read is held between 0.1 and 3600. So
        // "abc" ends at 0.1, and 1e30 at 3600. 1e39 does not fit a float and ends at 0.1 rather
        // than at the upper limit.
        float playTime;
        const char* transEffect;
        // A missing attribute gives 2 seconds. Unlike the play time this one may be 0, so -1
        // becomes 0; the upper limit is again 3600. Of "2.5 s" the leading number counts.
        float transPlayTime;
    } cases[] = {
        { R"(<scene playTime="3" transPlayTime="1.5" imgEffect="blur" transEffect="fade"><image path="a.jpg"/></scene>)",
            1, "~a.jpg", "blur", 3, "fade", 1.5f },
        { R"(<scene><image path="color://64 48 1 2 3"/></scene>)", 1, "color://64 48 1 2 3", "null", 5, "null", 2 },
        { R"(<scene playTime="12"><movie path="clip.avi" iid="mv-1"/></scene>)", 2, "~clip.avi", "null", 12, "null", 2 },
        { R"(<scene><movie path="http://host/clip.wmv"/></scene>)", 2, "http://host/clip.wmv", "null", 5, "null", 2 },
        // A picture's bytes never come from the network.
        { R"(<scene><image path="http://host/p.jpg"/></scene>)", 1, "", "null", 5, "null", 2 },
        // Names that would leave the work folder.
        { R"(<scene><image path="../escape.jpg"/></scene>)", 1, "", "null", 5, "null", 2 },
        { R"(<scene><image path="/etc/passwd"/></scene>)", 1, "", "null", 5, "null", 2 },
        { R"(<scene><image path="photos/p.jpg"/></scene>)", 1, "", "null", 5, "null", 2 },
        { R"(<scene><image path="C:\photos\p.jpg"/></scene>)", 1, "", "null", 5, "null", 2 },
        { R"(<scene><movie path=".."/></scene>)", 2, "", "null", 5, "null", 2 },
        { R"(<scene><image/></scene>)", 1, "", "null", 5, "null", 2 },
        // No media: the scene shows its background colour.
        { R"(<scene playTime="4"><components/></scene>)", 0, "", "null", 4, "null", 2 },
        // Times are clamped, and read as the album document reads them.
        { R"(<scene playTime="-3" transPlayTime="-1"><image path="b.jpg"/></scene>)", 1, "~b.jpg", "null", 0.1f,
            "null", 0 },
        { R"(<scene playTime="0" transPlayTime="0"><image path="b.jpg"/></scene>)", 1, "~b.jpg", "null", 0.1f, "null",
            0 },
        { R"(<scene playTime="1e30" transPlayTime="3e38"><image path="b.jpg"/></scene>)", 1, "~b.jpg", "null", 3600,
            "null", 3600 },
        { R"(<scene playTime="abc" transPlayTime="2.5 s"><image path="b.jpg"/></scene>)", 1, "~b.jpg", "null", 0.1f,
            "null", 2.5f },
        { R"(<scene playTime="1e39"><image path="b.jpg"/></scene>)", 1, "~b.jpg", "null", 0.1f, "null", 2 },
    };
    // All cases go into one album, so entry i belongs to case i and a scene that is refused a path
    // must still take up its place.
    std::vector<std::string> scenes;
    for (const auto& c : cases)
        scenes.push_back(c.scene);
    loadTimeline(albumOf(scenes));
    // Fatal because cases is indexed by the entry number below.
    ASSERT_EQ(timeline.entryCount(), static_cast<int>(std::size(cases)));
    for (int i = 0; i < timeline.entryCount(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.scene);
        const SceneEntry* entry = timeline.entry(i);
        ASSERT_NE(entry, nullptr);
        std::string path = c.path;
        if (path.starts_with("~"))
            path = work + path.substr(1);
        EXPECT_EQ(entry->mediaKind, c.kind);
        EXPECT_EQ(entry->path, path);
        EXPECT_EQ(entry->imgEffect, c.imgEffect);
        EXPECT_FLOAT_EQ(entry->playTime, c.playTime);
        EXPECT_EQ(entry->transEffect, c.transEffect);
        EXPECT_FLOAT_EQ(entry->transPlayTime, c.transPlayTime);
        // Loading takes the path from the document but no picture bytes; those are handed over
        // separately through setSceneData.
        EXPECT_TRUE(entry->data.empty());
    }
    // Entries wait for a rebuild to have records.
    EXPECT_EQ(timeline.recordCount(), 0);
    // Suppressing also rebuilds, which is why the records exist right after it with no call to
    // rebuild.
    timeline.suppressLastTransition();
    ASSERT_EQ(timeline.recordCount(), timeline.entryCount());
    for (int i = 0; i < timeline.recordCount(); ++i) {
        SCOPED_TRACE(i);
        // Even the clamped extremes must give usable records: a scene of 0.1 seconds between long
        // transitions stays visible, and a 3600 second transition leaves no infinity or NaN in the
        // starts.
        EXPECT_GT(timeline.visibleLength(i), 0.0f);
        EXPECT_TRUE(std::isfinite(timeline.transitionStart(i)));
    }
}

TEST_F(SceneTimelineTest, RecordsPlaceScenesAndTransitionsOnOneAxis)
{
    const struct {
        const char* name;
        // A transition is centred on the nominal boundary between its two scenes. With 5 and 5
        // seconds and a transition of 2 it runs from 4 to 6: the first scene stays visible until 6
        // and the second appears at 4.
        Times times;
        bool suppress;
        // Fields in the order of recordOf. In the second case the transition of 8 is cut to 3, so
        // that 1.5 seconds lie on each side of the boundary at 3, half of the shorter scene. It
        // runs from 1.5 to 4.5.
        std::vector<std::vector<float>> records;
        // The sum of the play times, not the end of the last visible span: in the third case the
        // last transition has no following scene to cut it and runs from 9.5 to 14.5, while the
        // total stays 12.
        float total;
    } cases[] = {
        { "two scenes, the last transition suppressed", { { 5, 2 }, { 5, 2 } }, true,
            { { 0, 6, 4, 2, 0, 5 }, { 4, 6, 10, 0, 5, 5 } }, 10 },
        { "a transition cut to half of the shorter scene", { { 3, 8 }, { 10, 2 } }, true,
            { { 0, 4.5f, 1.5f, 3, 0, 3 }, { 1.5f, 11.5f, 13, 0, 3, 10 } }, 13 },
        { "the last transition as it stands", { { 4, 2 }, { 6, 3 }, { 2, 5 } }, false,
            { { 0, 5, 3, 2, 0, 4 }, { 3, 8, 9, 2, 4, 6 }, { 9, 5.5f, 9.5f, 5, 10, 2 } }, 12 },
        { "no transitions", { { 1, 0 }, { 2, 0 } }, false, { { 0, 1, 1, 0, 0, 1 }, { 1, 2, 3, 0, 1, 2 } }, 3 },
        { "one scene", { { 7, 4 } }, true, { { 0, 7, 7, 0, 0, 7 } }, 7 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loadTimeline(timedAlbum(c.times));
        // Either branch leaves fresh records; suppressing first sets the last entry's transition
        // to 0, so the last scene ends exactly at the total time.
        if (c.suppress)
            timeline.suppressLastTransition();
        else
            timeline.rebuild();
        ASSERT_EQ(timeline.recordCount(), static_cast<int>(c.records.size()));
        for (int i = 0; i < timeline.recordCount(); ++i)
            expectRecord(timeline, i, c.records[static_cast<std::size_t>(i)]);
        EXPECT_FLOAT_EQ(timeline.totalTime(), c.total);
        // Past the records every getter answers 0.
        for (int i : { -1, timeline.recordCount() }) {
            // Both indexes lie just outside the valid range, one below it and one past its end.
            expectRecord(timeline, i, { 0, 0, 0, 0, 0, 0 });
        }
    }
}

TEST_F(SceneTimelineTest, TheSceneAtATimeChangesAtEveryBoundary)
{
    const struct {
        const char* name;
        Times times;
        // Where sceneAt moves on to the next scene, and where sceneAtNominal does.
        std::vector<float> shown;
        // The two lookups differ during a transition. With 5 and 5 seconds and a transition of 2,
        // sceneAt keeps the outgoing scene until the transition ends at 6, while sceneAtNominal
        // changes in its middle, at 5. Without transitions both change together.
        std::vector<float> nominal;
    } cases[] = {
        { "two scenes", { { 5, 2 }, { 5, 2 } }, { 6 }, { 5 } },
        { "three scenes", { { 4, 2 }, { 6, 3 }, { 2, 5 } }, { 5, 11 }, { 4, 10 } },
        { "no transitions", { { 1, 0 }, { 2, 0 }, { 0.5f, 0 } }, { 1, 3 }, { 1, 3 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loadTimeline(timedAlbum(c.times));
        timeline.suppressLastTransition();
        const int last = timeline.recordCount() - 1;
        // The last scene is left out because it has no next scene to move on to; shown and nominal
        // therefore hold one value fewer than there are scenes.
        for (int i = 0; i < last; ++i) {
            SCOPED_TRACE(i);
            const float shown = c.shown[static_cast<std::size_t>(i)];
            const float nominal = c.nominal[static_cast<std::size_t>(i)];
            // nextafter gives the largest float below the boundary, so the pair of checks pins the
            // change to the exact value: the boundary itself already belongs to the next scene.
            EXPECT_EQ(timeline.sceneAt(std::nextafter(shown, 0.0f)), i);
            EXPECT_EQ(timeline.sceneAt(shown), i + 1);
            EXPECT_EQ(timeline.sceneAtNominal(std::nextafter(nominal, 0.0f)), i);
            EXPECT_EQ(timeline.sceneAtNominal(nominal), i + 1);
        }
        // Before the start the first scene, past the end the last.
        EXPECT_EQ(timeline.sceneAt(-1), 0);
        EXPECT_EQ(timeline.sceneAtNominal(-1), 0);
        EXPECT_EQ(timeline.sceneAt(timeline.totalTime() + 100), last);
        EXPECT_EQ(timeline.sceneAtNominal(timeline.totalTime()), last);
        // NaN compares false with every number, so how the lookup orders its comparisons decides
        // the answer. The last scene is expected, a valid index.
        EXPECT_EQ(timeline.sceneAtNominal(NAN), last);
    }
    // One scene, and none.
    loadTimeline(timedAlbum(Times { { 3, 1 } }));
    timeline.suppressLastTransition();
    for (float t : { -5.0f, 0.0f, 2.9f, 3.0f, 1000.0f }) {
        EXPECT_EQ(timeline.sceneAt(t), 0);
    }
    timeline.clear();
    // With no records there is no valid index to give, so the answer is -1 and callers must check
    // it before using it.
    EXPECT_EQ(timeline.sceneAt(0), -1);
    EXPECT_EQ(timeline.sceneAtNominal(0), -1);
}

TEST_F(SceneTimelineTest, TheLastTransitionIsSuppressedAndGivenBack)
{
    loadTimeline(timedAlbum(Times { { 4, 1 }, { 4, 3 } }));
    timeline.suppressLastTransition();
    // The 0 is written into the entry itself, so the entry's own 3 seconds have to be kept aside
    // for restoreLastTransition. The other entry keeps its time.
    EXPECT_FLOAT_EQ(timeline.entry(1)->transPlayTime, 0);
    EXPECT_FLOAT_EQ(timeline.entry(0)->transPlayTime, 1);
    // The boundary lies at 4 and the transition of 1 begins at 3.5, so the last scene shows from
    // 3.5 to 8, which is 4.5 seconds.
    expectRecord(timeline, 1, { 3.5f, 4.5f, 8, 0, 4, 4 });
    // Playback started again before it stopped keeps the scene's own time aside.
    timeline.suppressLastTransition();
    // One restore answers two suppressions. Had the second one saved the current value, the kept
    // time would now be 0 instead of 3.
    timeline.restoreLastTransition();
    EXPECT_FLOAT_EQ(timeline.entry(1)->transPlayTime, 3);
    // The records keep the suppressed time until the next rebuild.
    EXPECT_FLOAT_EQ(timeline.transitionLength(1), 0);
    timeline.rebuild();
    // The transition of 3 is centred on the end at 8: it starts at 6.5 and ends at 9.5, so the
    // scene is visible for 6 seconds from 3.5.
    expectRecord(timeline, 1, { 3.5f, 6, 6.5f, 3, 4, 4 });
    // Given back once; a second restore changes nothing.
    timeline.restoreLastTransition();
    EXPECT_FLOAT_EQ(timeline.entry(1)->transPlayTime, 3);

    // With no entries neither does anything.
    timeline.clear();
    timeline.suppressLastTransition();
    timeline.restoreLastTransition();
    EXPECT_EQ(timeline.recordCount(), 0);
}

TEST_F(SceneTimelineTest, AClearForgetsTheAlbumBeforeTheNextIsBuilt)
{
    loadTimeline(timedAlbum(Times { { 5, 2 }, { 5, 2 } }));
    ASSERT_TRUE(timeline.setSceneData(1, { 1, 2, 3 }));
    // Leaves 2 seconds kept aside and not restored, the state that clear has to drop along with
    // the entries, records and picture bytes.
    timeline.suppressLastTransition();
    ASSERT_EQ(timeline.recordCount(), 2);
    timeline.clear();
    EXPECT_EQ(timeline.entryCount(), 0);
    EXPECT_EQ(timeline.recordCount(), 0);
    EXPECT_FLOAT_EQ(timeline.totalTime(), 0);
    EXPECT_TRUE(timeline.sceneData(1).empty());
    EXPECT_EQ(timeline.entry(0), nullptr);
    expectRecord(timeline, 0, { 0, 0, 0, 0, 0, 0 });

    // The next album: its own records, and its last transition not overwritten
    // by the one the earlier album had kept aside.
    loadTimeline(timedAlbum(Times { { 2, 0.5f }, { 3, 1 }, { 1, 1.5f } }));
    // Nothing of this album has been suppressed yet, so the call must change nothing. A leftover
    // from the earlier album would put 2 in place of 1.5.
    timeline.restoreLastTransition();
    EXPECT_FLOAT_EQ(timeline.entry(2)->transPlayTime, 1.5f);
    EXPECT_EQ(timeline.recordCount(), 0);
    timeline.suppressLastTransition();
    ASSERT_EQ(timeline.recordCount(), 3);
    // The nominal start is 2 + 3 = 5 and the transition of 1 before it begins at 4.5, so the scene
    // shows for 1.5 seconds up to 6.
    expectRecord(timeline, 2, { 4.5f, 1.5f, 6, 0, 5, 1 });
    EXPECT_FLOAT_EQ(timeline.totalTime(), 6);
    // Entry 1 exists again, but the three bytes set for the earlier album's entry 1 must not turn
    // up in it.
    EXPECT_TRUE(timeline.sceneData(1).empty());
}

TEST_F(SceneTimelineTest, ScenesAreAddedOneOrTwoAtATime)
{
    loadAlbum(album, dir,
        albumOf({ R"(<scene playTime="1" transPlayTime="2" imgEffect="a"><image path="a.jpg"/></scene>)",
            R"(<scene playTime="2" imgEffect="b"><image path="b.jpg"/></scene>)",
            R"(<scene playTime="3" imgEffect="c"><movie path="c.avi"/></scene>)" }));
    // Each scene has a one-letter effect, so the joined string shows which scenes were taken and
    // in what order.
    const auto effects = [&] {
        std::string out;
        for (int i = 0; i < timeline.entryCount(); ++i)
            out += timeline.entry(i)->imgEffect;
        return out;
    };
    const struct {
        const char* name;
        int start;
        int count;
        // True when every scene asked for was found. When some are missing the others are still
        // added: from -1 with a count of 2 just scene 0 exists, giving "a" and false. Adding 2 to
        // 2147483646 would overflow an int, so the range end cannot simply be computed in that
        // type.
        bool whole;
        const char* effects;
    } ranges[] = {
        { "two", 0, 2, true, "ab" },
        { "the last two", 1, 2, true, "bc" },
        { "past the end", 2, 2, false, "c" },
        { "before the start", -1, 2, false, "a" },
        { "none", 1, 0, true, "" },
        { "far past the end", 2147483646, 2, false, "" },
    };
    for (const auto& r : ranges) {
        SCOPED_TRACE(r.name);
        // Puts scene 0 in first, so that an addScenes which appended would show as "aab" instead
        // of "ab". The empty results show that the old entry goes even when nothing replaces it.
        timeline.addScene(album.findScene(0));
        EXPECT_EQ(timeline.addScenes(album, r.start, r.count), r.whole);
        EXPECT_EQ(effects(), r.effects);
    }
    timeline.addScene(album.findScene(1));
    EXPECT_EQ(effects(), "b");
    // Unlike addScene, buildEntry appends to the entries already there.
    timeline.buildEntry(album.findScene(2));
    EXPECT_EQ(effects(), "bc");
    // An empty node has no scene to add, yet the earlier entries are still dropped.
    timeline.addScene(XmlNode());
    EXPECT_EQ(timeline.entryCount(), 0);
    EXPECT_FALSE(timeline.loadAll(XmlNode()));
    ASSERT_TRUE(timeline.loadAll(album.scenesElement()));
    EXPECT_EQ(effects(), "abc");
}

TEST_F(SceneTimelineTest, ATransitionPreviewTimesBothScenesByTheTransition)
{
    loadAlbum(album, dir,
        albumOf({ R"(<scene playTime="6" transPlayTime="2" imgEffect="blur"><image path="a.jpg"/></scene>)",
            R"(<scene playTime="9" transPlayTime="4" imgEffect="wave"><image path="b.jpg"/></scene>)",
            R"(<scene playTime="3" imgEffect="c"><image path="c.jpg"/></scene>)" }));
    ASSERT_TRUE(timeline.addScenes(album, 0, 2));
    // The preview needs exactly two entries; three and one are refused below.
    ASSERT_TRUE(timeline.setupTransitionPreview());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(timeline.entry(i)->playTime, 1.2f);
        EXPECT_EQ(timeline.entry(i)->imgEffect, "null");
    }
    // The play times and picture effects are replaced, but the second scene's transition time is
    // left alone.
    EXPECT_FLOAT_EQ(timeline.entry(1)->transPlayTime, 4);
    // Loading again brings back 6 and "wave", so the preview had changed the entries and not the
    // document. The refused call that follows must leave these values as they are.
    ASSERT_TRUE(timeline.loadAll(album.scenesElement()));
    EXPECT_FALSE(timeline.setupTransitionPreview());
    EXPECT_FLOAT_EQ(timeline.entry(0)->playTime, 6);
    EXPECT_EQ(timeline.entry(1)->imgEffect, "wave");
    timeline.addScene(album.findScene(2));
    EXPECT_FALSE(timeline.setupTransitionPreview());
    timeline.setFirstImageEffect("ripple");
    EXPECT_EQ(timeline.entry(0)->imgEffect, "ripple");
    timeline.clear();
    timeline.setFirstImageEffect("ripple");
    EXPECT_EQ(timeline.entryCount(), 0);
}

TEST_F(SceneTimelineTest, PicturesAndPathsAreReachedByCheckedIndexes)
{
    loadTimeline(albumOf({ R"(<scene><image path="a.jpg"/></scene>)", R"(<scene><image path="b.jpg"/></scene>)" }));
    ASSERT_TRUE(timeline.setSceneData(0, { 'c', 'o', 'l' }));
    ASSERT_TRUE(timeline.setSceneData(1, { 0xFF, 0xD8 }));
    // A second call replaces the bytes: the size is 3 afterwards, not 2 + 3.
    ASSERT_TRUE(timeline.setSceneData(1, { 0xFF, 0xD8, 0xFF }));
    EXPECT_EQ(timeline.sceneData(0).size(), 3u);
    EXPECT_EQ(timeline.sceneData(1).size(), 3u);
    EXPECT_EQ(timeline.sceneData(1)[2], 0xFF);
    // 2 is the entry count and so the first index past the end.
    for (int index : { -1, 2, 1000 }) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(timeline.setSceneData(index, { 1 }));
        EXPECT_TRUE(timeline.sceneData(index).empty());
        std::string path = "kept";
        EXPECT_FALSE(timeline.scenePath(index, &path));
        // On failure the caller's string is left untouched, neither cleared nor partly written.
        EXPECT_EQ(path, "kept");
        EXPECT_EQ(timeline.entry(index), nullptr);
    }
    std::string path;
    ASSERT_TRUE(timeline.scenePath(1, &path));
    EXPECT_EQ(path, work + "b.jpg");
}

TEST_F(SceneTimelineTest, AMovieAlbumTakesTheClipsLengthOnceTheDocumentHasIt)
{
    loadAlbum(album, dir, albumOf(std::vector<std::string> { R"(<scene playTime="0"><movie path="clip.avi"/></scene>)" }));
    ASSERT_TRUE(timeline.loadAll(album.scenesElement()));
    ASSERT_EQ(timeline.entryCount(), 1);
    EXPECT_EQ(timeline.entry(0)->mediaKind, 2);
    EXPECT_EQ(timeline.entry(0)->path, work + "clip.avi");
    // Before the length is known the scene is still on screen for a while.
    timeline.suppressLastTransition();
    EXPECT_FLOAT_EQ(timeline.visibleLength(0), SceneTimeline::kMinPlayTime);
    // The new length is set in the document, and the timeline takes it over with the next loadAll.
    // Entries are replaced by that load, so the suppression has to be done again after it.
    album.setPlayTime(0, 12);
    ASSERT_TRUE(timeline.loadAll(album.scenesElement()));
    timeline.suppressLastTransition();
    EXPECT_FLOAT_EQ(timeline.totalTime(), 12);
    // The default transition of 2 is suppressed, so an empty transition sits exactly at the clip's
    // end.
    EXPECT_FLOAT_EQ(timeline.transitionStart(0), 12);
}

} // namespace
