#pragma once

// The playback timeline: one entry per scene of an album (its picture or
// clip, the picture's bytes once they are there, its effects and times) and,
// derived from the entries, one record per scene that places the scene and
// its outgoing transition on one time axis in seconds. The scene player reads
// nothing else to know which scene is on screen, when a transition starts and
// when the album ends. Held by the document object. One thread at a time:
// the window thread fills it, the loader thread attaches the pictures of
// scenes that playback has not reached, the scene player's worker reads it.

#include "platform/base/WinTypes.h"
#include "platform/xml/XmlDom.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

class ContentDoc;

struct SceneEntry {
    // As ContentDoc::mediaKindOf: 0 no media (the scene shows its background
    // colour), 1 a picture, 2 a movie clip.
    int mediaKind = 0;
    // The picture's or clip's source: a path in the work folder, a
    // "color://" spec, or for a clip an "http://" URL; empty when the scene
    // names none that may be used.
    std::string path;
    // The picture's bytes (a file image, or the text of a "color://" spec);
    // empty until they are attached.
    std::vector<BYTE> data;
    std::string imgEffect = "null";
    float playTime = 5;
    std::string transEffect = "null";
    // The length of the transition that leads out of this scene.
    float transPlayTime = 2;
};

// Seconds on the album's time axis.
struct SceneTimeRecord {
    float visibleStart = 0; // the scene first appears: its incoming transition starts
    float visibleLength = 0; // on screen, transitions included
    float transitionStart = 0; // its outgoing transition starts
    float transitionLength = 0; // centred on the boundary with the next scene
    float nominalStart = 0; // its own play time starts
    float playTime = 0;
};

class SceneTimeline {
public:
    // The play times an entry takes, whatever its scene says: no time is
    // negative, a scene is on screen for a while, and none comes near what
    // playback's millisecond counts can hold.
    static constexpr float kMinPlayTime = 0.1f;
    static constexpr float kMaxPlayTime = 3600.0f;

    // Appends an entry read from a "scene" element (nothing for a null node):
    // its picture (or clip) source, effects and times, missing ones by their
    // defaults. A source from the album is a bare name in the work folder or
    // a "color://" spec (a clip may be an "http://" URL too); any other
    // leaves the path empty.
    void buildEntry(const XmlNode& scene);
    // Clears, then the entry of that one scene (the editor's one-slide preview).
    void addScene(const XmlNode& scene);
    // Clears, then the entries of the album's scenes start to start + count - 1
    // (the editor's transition preview); false, with the entries of those
    // that exist, when the range leaves the album.
    bool addScenes(const ContentDoc& album, int start, int count);
    // Clears, then an entry for every "scene" element below node in document
    // order; false for a null node.
    bool loadAll(const XmlNode& node);
    // Only with exactly two entries: both play times become the first
    // transition's time * 0.5 + 0.2 and both image effects "null".
    bool setupTransitionPreview();
    // The first entry's image effect, when there is an entry.
    void setFirstImageEffect(std::string_view name);
    // Every entry and record goes, the total time becomes 0 and the last
    // transition counts as not suppressed.
    void clear();

    // Attaches picture bytes to entry index, in place of earlier ones; false past the end.
    bool setSceneData(int index, std::vector<BYTE> bytes);
    // The entry's bytes; empty past the end or before they are attached.
    std::span<const BYTE> sceneData(int index) const;
    // False past the end.
    bool scenePath(int index, std::string* path) const;
    // Null past the end.
    const SceneEntry* entry(int index) const;

    int entryCount() const { return static_cast<int>(m_entries.size()); }
    int recordCount() const { return static_cast<int>(m_records.size()); }
    // 0 for an index of no record.
    float visibleStart(int index) const { return field(index, &SceneTimeRecord::visibleStart); }
    float visibleLength(int index) const { return field(index, &SceneTimeRecord::visibleLength); }
    float transitionStart(int index) const { return field(index, &SceneTimeRecord::transitionStart); }
    float transitionLength(int index) const { return field(index, &SceneTimeRecord::transitionLength); }
    float nominalStart(int index) const { return field(index, &SceneTimeRecord::nominalStart); }
    float playTime(int index) const { return field(index, &SceneTimeRecord::playTime); }
    // The sum of the play times as of the last rebuild (transitions not added).
    float totalTime() const { return m_totalTime; }

    // The album's index of the first entry: the editor's preview sets it
    // before it adds scenes, so that the scene player finds each entry's scene.
    int baseScene() const { return m_baseScene; }
    void setBaseScene(int index) { m_baseScene = index; }

    // Playback shows no transition out of the last scene: its time is kept
    // aside and set to 0, and the records are rebuilt. Again while suppressed
    // it only rebuilds, so the time kept aside stays the scene's own.
    void suppressLastTransition();
    // Gives the last entry its transition time back when it was suppressed;
    // the records keep the suppressed one until the next rebuild.
    void restoreLastTransition();
    // Recomputes every record and the total time from the entries.
    void rebuild();

    // The scene on screen at t seconds: a scene stays current until its
    // outgoing transition has ended. -1 without records.
    int sceneAt(float t) const;
    // The scene whose own play time holds t (the last one past the end); -1
    // without records. Seeking works on this division.
    int sceneAtNominal(float t) const;

private:
    const SceneTimeRecord* record(int index) const;
    float field(int index, float SceneTimeRecord::*member) const;
    // Half of entry index's outgoing transition: never more than half of
    // either scene beside it.
    float halfTransition(std::size_t index) const;

    std::vector<SceneEntry> m_entries;
    std::vector<SceneTimeRecord> m_records;
    float m_totalTime = 0;
    int m_baseScene = 0;
    bool m_lastSuppressed = false;
    float m_savedTransition = 0; // the last entry's own, while it is suppressed
};
