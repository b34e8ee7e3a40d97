#pragma once

// Shared pieces of the album document tests: a recording scene observer,
// numbered stand-ins for the per-scene pictures and components, albums
// loaded from XML text, and a view of the whole album state for comparing.

#include "engine/graphics/surface/ImageSurface.h"
#include "engine/scene/ContentDoc.h"
#include "engine/scene/QV_SceneObserver.h"

#include "platform/base/Cp949.h"
#include "platform/base/Files.h"
#include "tests/engine/scene/SceneItem.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

class RecordingSceneObserver : public QV_SceneObserver {
public:
    struct Call {
        int index;
        XmlNode scene;
        int what;
        friend bool operator==(const Call&, const Call&) = default;
    };
    void onSceneChanged(int index, const XmlNode& scene, int what) override { calls.push_back({ index, scene, what }); }
    void onScenesReplaced() override { ++replaced; }

    std::vector<Call> calls;
    int replaced = 0;
};

inline std::ostream& operator<<(std::ostream& os, const RecordingSceneObserver::Call& c)
{
    return os << "(" << c.index << ", " << (c.scene ? "scene" : "none") << ", " << c.what << ")";
}

// Numbered stand-ins for the per-scene pictures and components; their
// deletion is recorded by number.
inline std::vector<int>& deletedStandIns()
{
    static std::vector<int> deleted;
    return deleted;
}

inline std::vector<int> sortedDeletions()
{
    std::vector<int> deleted = deletedStandIns();
    std::sort(deleted.begin(), deleted.end());
    return deleted;
}

class StandInComponent : public SceneItem {
public:
    explicit StandInComponent(int id)
        : SceneItem(nullptr)
        , id(id)
    {
    }
    ~StandInComponent() override { deletedStandIns().push_back(id); }
    const int id;
};

inline ComponentPtr standInComponent(int id)
{
    return std::make_unique<StandInComponent>(id);
}

inline int componentId(const Component* c)
{
    auto* s = dynamic_cast<const StandInComponent*>(c);
    return s ? s->id : 0;
}

class StandInImage : public ImageSurface {
public:
    explicit StandInImage(int id)
        : id(id)
    {
    }
    ~StandInImage() override { deletedStandIns().push_back(id); }
    const int id;
};

inline SceneImagePtr standInImage(int id)
{
    return std::make_unique<StandInImage>(id);
}

inline int imageId(const ImageSurface* p)
{
    auto* s = dynamic_cast<const StandInImage*>(p);
    return s ? s->id : 0;
}

inline HRESULT raised(const std::function<void()>& f)
{
    try {
        f();
    } catch (const ComError& e) {
        return e.hresult();
    }
    return S_OK;
}

inline std::string fileText(const std::string& path)
{
    FileBytes f = readWholeFile(path, 1 << 20);
    return f.ok() ? std::string(f.bytes.begin(), f.bytes.end()) : std::string("<unreadable>");
}

// Writes text as the album file in dir and loads it.
inline void loadAlbum(ContentDoc& doc, const TempDir& dir, const std::string& text, const char* name = "album.xml")
{
    writeBytes(dir.file(name), text);
    ASSERT_TRUE(doc.load(dir.file(name))) << text;
}

// Three picture and movie scenes, indented as an editor would write them;
// scene 2 has no "playTime".
inline const std::string kThreeScenes = R"(<?xml version="1.0"?>
<vimsy>
  <scenes width="640" height="480" bkMusicSync="2" bkMusicType="local" bkMusic="song.mp3">
    <scene playTime="2.5" transPlayTime="1" imgEffect="null" transEffect="fade">
      <image path="a.jpg"/>
    </scene>
    <scene playTime="4" transPlayTime="0.5" imgEffect="blur" imgEffectIID="fx-1" transEffect="null">
      <image path="b.jpg"/>
      <components>
        <rasterClipart type="remote" iid="r-1"/>
      </components>
    </scene>
    <scene imgEffect="null" transEffect="null">
      <movie path="c.avi" iid="mv-1"/>
    </scene>
  </scenes>
  <skin iid="sk-1" url="http://skins/sk-1.skn" desc="blue"/>
</vimsy>
)";

// Gives scene i the picture 1 + i and the components 10 * (i + 1) + 1 and + 2.
inline void fillLists(ContentDoc& doc)
{
    for (int i = 0; i < static_cast<int>(doc.sceneImages().size()); ++i) {
        doc.setSceneImage(i, standInImage(1 + i));
        ComponentList* list = doc.componentList(i);
        list->push_back(standInComponent(10 * (i + 1) + 1));
        list->push_back(standInComponent(10 * (i + 1) + 2));
    }
}

// One entry per scene: "media path/picture/components", e.g. "a.jpg/1/11,12".
inline std::vector<std::string> layout(const ContentDoc& doc)
{
    std::vector<std::string> out;
    XmlNodeList scenes = doc.scenesElement().selectNodes(u"scene");
    for (int i = 0; i < scenes.length(); ++i) {
        XmlNode path = scenes.item(i).selectSingleNode(u"image/@path | movie/@path");
        std::string entry = path ? utf16ToCp949(path.nodeValue()) : "-";
        auto at = static_cast<std::size_t>(i);
        entry += "/" + std::to_string(at < doc.sceneImages().size() ? imageId(doc.sceneImages()[at].get()) : -1) + "/";
        if (const ComponentList* list = doc.componentList(i))
            for (std::size_t k = 0; k < list->size(); ++k)
                entry += (k ? "," : "") + std::to_string(componentId((*list)[k].get()));
        out.push_back(entry);
    }
    return out;
}

// Everything an operation could change, as one comparable text.
inline std::string albumState(const ContentDoc& doc)
{
    std::string out = utf16ToUtf8(doc.document().xml());
    out += "count=" + std::to_string(doc.sceneCount()) + " total=" + std::to_string(doc.totalPlayTime())
        + " current=" + std::to_string(doc.currentIndex()) + (doc.currentScene() ? "" : " (none)") + "\n";
    for (const std::string& entry : layout(doc))
        out += entry + "\n";
    return out;
}

// The per-scene lists, the count, the total and the current scene agree with the DOM.
inline void expectInStep(const ContentDoc& doc)
{
    int scenes = doc.countScenes();
    EXPECT_EQ(doc.sceneCount(), scenes);
    EXPECT_EQ(doc.sceneImages().size(), static_cast<std::size_t>(scenes));
    EXPECT_EQ(doc.componentListCount(), static_cast<std::size_t>(scenes));
    EXPECT_NEAR(doc.totalPlayTime(), doc.sumPlayTimes(), 1e-4);
    EXPECT_EQ(doc.currentScene(), doc.findScene(doc.currentIndex()));
}

// An album loaded from text with its lists filled, a current scene and a
// recording observer; deletions are recorded from here on.
struct FilledAlbum {
    FilledAlbum(const std::string& text, int current)
    {
        loadAlbum(doc, dir, text);
        fillLists(doc);
        doc.selectScene(current);
        doc.setObserver(&observer);
        deletedStandIns().clear();
    }
    TempDir dir;
    ContentDoc doc;
    RecordingSceneObserver observer;
};
