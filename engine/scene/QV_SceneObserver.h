#pragma once

// Told by the album document about changes of one scene; the slide strip
// implements it. The document only relies on the call returning.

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
};
