#pragma once

// What the package asks of the document object that owns it, beside what a
// slide asks: the background music's source and state, the slide that the
// album's items are made for, and the skin that the package names. The document object lives in a layer
// above the scene and implements this; the package borrows it for its life.

#include "engine/scene/SlideDocument.h"

struct MusicSource;
class QV_RootComponent;
class SkinData;

class PackageDocument : public SlideDocument {
public:
    // The background music's source and whether it is a repeating playlist.
    virtual MusicSource& musicSource() = 0;
    // The slide on the canvas; null while the document has none.
    virtual QV_RootComponent* currentSlide() = 0;
    // The music state and the playing flag back to 0: no music was taken
    // from the package.
    virtual void resetMusicState() = 0;
    // The skin an opened package applies; null while the document has none.
    virtual SkinData* skin() { return nullptr; }
};
