#pragma once

// Told by the album document about changes of one scene, and when every
// scene's item list has been replaced; the slide strip implements it. The
// document only relies on the call returning.

#include "platform/xml/XmlDom.h"

// The bits of onSceneChanged's what.
enum SceneChange : int {
    kScenePictureChanged = 1,
    kScenePlayTimeChanged = 2,
    kSceneImgEffectChanged = 8,
    kSceneTransEffectChanged = 16,
};

class QV_SceneObserver {
public:
    virtual ~QV_SceneObserver() = default;
    // scene is a null handle when the index names no scene.
    virtual void onSceneChanged(int index, const XmlNode& scene, int what) = 0;
    // After a load, a clear or a rebuild of the items: the album is the new
    // one, and the lists borrowed before are deleted as soon as this returns,
    // so whoever shows one borrows its scene's new list here.
    virtual void onScenesReplaced() = 0;
};
