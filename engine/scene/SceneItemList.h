#pragma once

// The items of one further scene, built from its XML for the scene player
// with the slide as their parent; the scene player draws its fixed items as
// that scene's background layer. Owned by the document object; used by the
// thread that plays the album.

#include "engine/scene/ContentDoc.h"

class QV_RootComponent;
class RenderInterface;

class SceneItemList {
public:
    // The slide outlives the list.
    explicit SceneItemList(QV_RootComponent& slide);
    ~SceneItemList();
    SceneItemList(const SceneItemList&) = delete;
    SceneItemList& operator=(const SceneItemList&) = delete;

    // Deletes the items the list holds (a caller that takes items moves them
    // out of items() first) and forgets the scene.
    void clear();
    // The items of the components element for scene index, in place of the
    // held ones. True; a malformed item raises its ComError with the list
    // as it was.
    bool load(const XmlNode& components, int index);
    // With no texture stage: the slide's master items fixed to the image
    // (unless the slide shows the master scene), then the own fixed ones,
    // each under its transform.
    void renderFixed(RenderInterface* renderInterface);

    ComponentList& items() { return m_items; }
    // -1 when empty.
    int sceneIndex() const { return m_sceneIndex; }

private:
    ComponentList m_items;
    QV_RootComponent& m_slide;
    int m_sceneIndex = -1;
};
