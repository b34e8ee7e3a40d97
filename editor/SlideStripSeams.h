#pragma once

// What the slide strip reaches outside itself, behind small interfaces: the
// slide on the canvas, the tool panel host, the slide clipboard and the
// slide property dialog. Each is borrowed from the editor control, which
// outlives the strip's use of it; a missing one turns its calls into
// nothing. Window thread only.

#include "platform/ui/Window.h"

#include <string>

class ImageSurface;

// The slide on the canvas, which shows the album's current scene.
class SlideStripSlide {
public:
    virtual ~SlideStripSlide() = default;
    // Writes pending edits into the current scene.
    virtual void storeScene() = 0;
    // Rebuilds the slide from the current scene.
    virtual void loadScene() = 0;
    // Shows nothing: no background and no items.
    virtual void clearSlide() = 0;
    virtual void clearItemSelection() = 0;
    // The current scene's picture changed to source.
    virtual void loadBackground(const std::string& source) = 0;
};

// The tool panel host's side that the strip calls.
class SlideStripHost {
public:
    virtual ~SlideStripHost() = default;
    virtual void refreshPanels() = 0;
    // 105 shows the photo panel, 145 stops a preview.
    virtual void command(int id, int argument) = 0;
};

// The slide clipboard, over the strip's selection.
class SlideClipboard {
public:
    virtual ~SlideClipboard() = default;
    virtual void copySlides() = 0;
    virtual void cutSlides() = 0;
    virtual void pasteSlides() = 0;
    virtual bool canPaste() = 0;
};

// The fields of the slide property dialog: empty texts and times of -1
// stand for values that differ among the slides shown.
struct SlideProperties {
    std::string picture;
    std::string imgEffect;
    std::string transEffect;
    float playTime = -1.0f;
    float transPlayTime = -1.0f;
    // Borrowed from the album document; null with several slides.
    const ImageSurface* preview = nullptr;
    const ImageSurface* nextPreview = nullptr;
    // Set by the dialog when the user picked a new picture (in picture).
    bool pictureChanged = false;
};

class SlidePropertyDialog {
public:
    virtual ~SlidePropertyDialog() = default;
    // Runs modally over parent; true on OK, with fields as the user left them.
    virtual bool run(HWND parent, SlideProperties& fields) = 0;
};
