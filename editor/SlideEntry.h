#pragma once

// One slide of the strip: its thumbnail, and the play-time edit with its
// spin control. Owned by the strip, which destroys it with its windows;
// window thread.

#include "editor/QV_ExtSpinCtl.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiFont.h"
#include "platform/ui/Window.h"

#include <memory>

struct SlideEntry {
    SlideEntry(HBITMAP thumbnail, int width, int height);
    ~SlideEntry();
    SlideEntry(const SlideEntry&) = delete;
    SlideEntry& operator=(const SlideEntry&) = delete;

    // Makes the edit (id 152) and the up-down (id 153) as children of strip,
    // the edit showing seconds; false when a window cannot be made.
    bool createControls(HWND strip, HFONT font, float seconds);
    void showPlayTime(float seconds);
    // Replaces the thumbnail, deleting the old one.
    void setThumbnail(HBITMAP thumbnail, int width, int height);

    HBITMAP thumbnail; // owned
    int width;
    int height;
    HWND edit = nullptr;
    HWND upDown = nullptr;
    std::unique_ptr<QV_ExtSpinCtl> spin;
};

// "3.0 초": how the strip shows a play time.
std::string playTimeText(double seconds);
