#pragma once

// What the slide property dialog opens beyond itself: the add-picture
// dialog with the item cache behind it, and the effect dialog with the
// effect registry's descriptions. Borrowed from the editor control, which
// outlives every dialog that uses them; a missing one leaves its field as it
// is. Window thread only.

#include "platform/base/WinTypes.h"

#include <string>

class ImageSurface;

class SlidePictureChooser {
public:
    virtual ~SlidePictureChooser() = default;
    // Runs the add-picture dialog over owner from current; on OK fetches the
    // picked file (downloaded or copied into the work folder) into picked.
    virtual bool choosePicture(HWND owner, const std::string& current, std::string& picked) = 0;
};

class SlideEffectChooser {
public:
    // The effect dialog's kinds that a slide uses.
    static constexpr int kImageEffect = 2;
    static constexpr int kTransition = 3;

    virtual ~SlideEffectChooser() = default;
    // The registry's description of the effect of kind (2 or 3); empty for
    // a name it does not know.
    virtual std::string describe(int kind, const std::string& name) = 0;
    // Runs the effect dialog of kind from current, previewed on the pictures
    // (borrowed, either may be null); true with the name on OK.
    virtual bool chooseEffect(HWND owner, int kind, const std::string& current, const ImageSurface* picture1,
        const ImageSurface* picture2, std::string& chosen)
        = 0;
};

struct SlidePropertyChoosers {
    SlidePictureChooser* picture = nullptr;
    SlideEffectChooser* effect = nullptr;
};
