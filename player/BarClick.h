#pragma once

// The control bar's two bars as the skin places them, in the bar's own
// coordinates, and what a left click on them asks for. Plain values; any
// thread.

#include "platform/gdi/Gdi.h"

class SkinData;

struct BarGeometry {
    RECT progress {}; // the progress bar; the thumb slides inside it
    RECT thumb {}; // the thumb's size and height ("dragbar"); its left is moved
    RECT volume {};

    static BarGeometry of(const SkinData& skin);
    int thumbWidth() const { return thumb.right - thumb.left; }
    // Where the thumb's left edge stands at progress (0..1).
    int thumbX(float fraction) const;
    // The right edge of the volume bar's fill at volume (0..1).
    int volumeX(float fraction) const;
};

struct BarClick {
    enum Kind { None, PreviousScene, NextScene, SeekMovie, Volume };
    Kind kind = None;
    float fraction = 0; // SeekMovie and Volume: 0..1
};

// Left of the thumb goes back a scene, right of the thumb's middle on; a
// movie album seeks to the click's place on the bar instead. The volume bar
// takes clicks up to 4 pixels above and below it.
BarClick barClickAt(const BarGeometry& bars, float progress, bool movieAlbum, POINT at);
