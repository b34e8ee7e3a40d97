#pragma once

// The album document "__stream_core.xml" in memory: the DOM, and beside it
// one picture and one component list per scene, the current scene, the scene
// count and the total play time, kept in step with the "scene" elements.
// Owned by the document object; window thread only.
//
// Scene operations raise ComError (E_POINTER for a scene or node that is
// missing) as the DOM does; load and save report failure with a message box.

#include "engine/scene/DocResource.h"
#include "platform/xml/XmlDom.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ComponentListBorrower;
class ImageSurface;
class QV_Component;
class QV_SceneObserver;

using SceneImagePtr = std::unique_ptr<ImageSurface>;
// A scene's items, the same list type as ItemList, so that the slide can show
// a scene by borrowing its list.
using ComponentPtr = std::unique_ptr<QV_Component>;
using ComponentList = std::vector<ComponentPtr>;

class ContentDoc {
public:
    // The empty album: the declaration, "vimsy" and an empty "scenes".
    ContentDoc();
    ~ContentDoc();
    ContentDoc(const ContentDoc&) = delete;
    ContentDoc& operator=(const ContentDoc&) = delete;
    ContentDoc(ContentDoc&&) noexcept;
    ContentDoc& operator=(ContentDoc&&) noexcept;

    // --- The document ---
    // Replaces the album by the file's only when the file is a readable album;
    // otherwise shows the load message and leaves everything as it was.
    bool load(std::string_view path);
    // Writes beside the old file and renames over it: a failed save (with the
    // save message) leaves the old file as it was.
    bool save(std::string_view path) const;

    // Takes other's album (loaded, its lists built or not) in place of this
    // one's all at once, as a successful load does: this document's observer
    // and list borrower stay attached and are told. other is only fit to be
    // destroyed afterwards.
    void adopt(ContentDoc&& other);

    int countScenes() const;
    float sumPlayTimes() const;
    // Builds every scene's list afresh from the items of its "components"
    // through the ComponentFactory, made with parent; the lists it replaces
    // are deleted after the observer is told. A malformed item raises its
    // ComError and changes nothing.
    bool buildComponents(QV_Component* parent);

    XmlDocument& document() { return m_document; }
    const XmlDocument& document() const { return m_document; }
    XmlNode scenesElement() const { return m_scenes; }
    int sceneCount() const { return m_sceneCount; }
    float totalPlayTime() const { return m_totalPlayTime; }

    // Entry i belongs to scene i. The span is invalidated by any scene-list edit.
    std::span<const SceneImagePtr> sceneImages() const { return m_sceneImages; }
    // Scene index's items; null for an index out of range. A list keeps its
    // address while its scene moves and other scenes come and go, so the
    // slide can borrow it; it is deleted with its scene, and load, clear and
    // buildComponents delete every list, each after telling the observer and
    // the list borrower.
    ComponentList* componentList(int index);
    const ComponentList* componentList(int index) const;
    std::size_t componentListCount() const { return m_componentLists.size(); }

    // Borrowed: the slide strip attaches itself and detaches before it goes.
    void setObserver(QV_SceneObserver* observer) { m_observer = observer; }
    // Borrowed: the slide attaches itself and detaches before it goes. It is
    // told before each list is deleted (by removeScene, load, clear and
    // buildComponents), after the observer.
    void setListBorrower(ComponentListBorrower* borrower) { m_borrower = borrower; }

    // --- Album-wide settings and resources ---
    // The canvas size ("width" and "height" of "scenes"); false when either is absent.
    bool getSize(int& width, int& height) const;
    // kind 0 removes the music, 1 a local file, 2 a web source with its description.
    void setBkMusic(int kind, std::string_view source, std::string_view description);
    // Any output may be null. False (kind 0) when there is no music; a type
    // other than "local" or "url" leaves *kind as it was.
    bool getBkMusic(int* kind, std::string* source, std::string* description) const;
    int getBkMusicType() const;
    // Modes 1 to 3; anything else is stored as 1.
    void setBkMusicSync(int mode);
    int getBkMusicSync() const;
    // Prepares local music for packaging in workDir (ending in '/'): the pair
    // is (file to copy into the package, name it is stored under).
    bool stageBkMusicFile(const std::string& workDir, std::pair<std::string, std::string>& staged);
    // An empty identifier removes the skin.
    void setSkin(std::string iid, std::string url, std::string description);
    // url and description may be null.
    void getSkin(std::string& iid, std::string* url, std::string* description) const;
    void setFont(bool embed, std::string_view path);
    // Created empty, as the last child of "scenes", when absent.
    XmlNode masterScene();
    // Appends the resources of scene index, or of the master scene for a
    // negative index; false for an index past the last scene.
    bool collectResources(int index, std::vector<DocResource>& resources);

    // --- Scenes ---
    // A null handle for -1 or an index out of range.
    XmlNode findScene(int index) const;
    void selectScene(int index);
    XmlNode currentScene() const { return m_current; }
    int currentIndex() const { return m_currentIndex; }
    XmlNode sceneImageNode(int index) const;

    // 0 no media, 1 an "image" child, 2 a "movie" child.
    static int mediaKindOf(const XmlNode& scene);
    int getMediaKind(int index) const;
    static std::string getMediaPath(const XmlNode& scene);
    std::string getSceneMediaPath(int index) const;
    // Empty when the media has no identifier.
    static std::string getMediaIid(const XmlNode& scene);
    void setImagePath(int index, std::string_view path);
    void setCurrentImagePath(std::string_view path);

    // The scene's "imgEffect"; "null" when it has none, or for no scene.
    std::string getImgEffect(int index) const;
    // An empty iid leaves an earlier "imgEffectIID" in place.
    void setImgEffect(int index, std::string_view name, std::string_view iid);
    void setTransEffect(int index, std::string_view name);

    // Seconds; a missing or unreadable time reads as 0.
    static float playTimeOf(const XmlNode& scene);
    float getPlayTime(int index) const;
    float getCurrentPlayTime() const;
    void setPlayTime(int index, float seconds);
    void setCurrentPlayTime(float seconds);
    float getTransPlayTime(int index) const;
    float getCurrentTransPlayTime() const;
    void setTransPlayTime(int index, float seconds);
    void setCurrentTransPlayTime(float seconds);

    // kind 1 a picture scene, any other a movie (iid is kept for kind 2 only);
    // placed after the current scene, or first when there is none.
    XmlNode insertScene(int kind, std::string_view path, std::string_view iid);
    // Inserts a prepared "scene" element (from this document or another, not
    // yet a scene here) after reference, or first for a null reference, with
    // its items built through the ComponentFactory; the current scene stays
    // at its index. Returns scene.
    XmlNode insertSceneAfter(const XmlNode& reference, const XmlNode& scene, QV_Component* parent);
    void removeScene(int index);
    // Moves the scenes at indices (ascending, distinct) to stand together
    // before the scene now at target (0 to the scene count).
    void moveScenes(int target, std::span<const int> indices);
    // Removes every scene and the background music; the other settings stay.
    void clear();
    void setSceneImage(int index, SceneImagePtr image);
    // Tells the observer when index names a scene.
    void notifySceneChanged(int index, int what);

    // The one reading of time texts: the leading number, 0 for a text
    // without one (or none) or outside the float range, so a damaged scene
    // can still be retimed, removed or played.
    static float secondsFrom(const std::optional<std::u16string>& text);

private:
    void notify(int index, const XmlNode& scene, int what);
    // Puts lists in place of every scene's list; the old ones are deleted
    // only after the observer has been told.
    void replaceLists(std::vector<std::unique_ptr<ComponentList>> lists);
    static ComponentList buildList(const XmlNode& scene, QV_Component* parent);
    // Inserts scene before the element before (null: at the end) as scene
    // at, with its entries, or changes nothing when that fails.
    void placeScene(const XmlNode& scene, const XmlNode& before, int at, ComponentList list, float seconds);
    void setPlayTimeOf(int index, XmlNode scene, float seconds);

    XmlDocument m_document;
    XmlNode m_scenes;
    std::vector<SceneImagePtr> m_sceneImages;
    XmlNode m_current;
    int m_currentIndex = -1;
    // Each list on the heap, so that its address outlives edits of the scene list.
    std::vector<std::unique_ptr<ComponentList>> m_componentLists;
    QV_SceneObserver* m_observer = nullptr;
    ComponentListBorrower* m_borrower = nullptr;
    // Set when the user picked the local music since construction or the last load.
    bool m_bkMusicChosen = false;
    int m_sceneCount = 0;
    float m_totalPlayTime = 0;
};
