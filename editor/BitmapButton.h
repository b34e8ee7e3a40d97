#pragma once

// A button whose face is a picture: one image of a bitmap strip (images of
// one width side by side) for each of its states, normal, pushed, focused
// and disabled, and with hover tracking one while the pointer is over it.
// The images may be swapped while the button shows. The button takes the
// size of its image. Without its bitmap
// it stays a blank push button of the same id. Owned by the dialog or panel
// that makes it, which destroys its window; window thread.

#include "platform/ui/Window.h"

#include <string>

class BitmapButton {
public:
    BitmapButton() = default;
    ~BitmapButton();
    BitmapButton(const BitmapButton&) = delete;
    BitmapButton& operator=(const BitmapButton&) = delete;

    // The strip of the bitmap resource named; false when it cannot be loaded.
    bool loadImages(const std::string& bitmapName, int imageWidth);
    // The images of the states by index (-1: the normal one).
    // Takes effect at once on a button that shows.
    void setImages(int normal, int pushed = -1, int focused = -1, int disabled = -1);
    // The image while the pointer is over the enabled button (-1: the normal
    // one); shown only with hover tracking on.
    void setHoverImage(int hover);
    void setHoverTracking(bool track) { m_trackHover = track; }

    // A visible child of parent at rect's top left with the id, sized to one
    // image when there is one (else to rect); null when it cannot be made.
    HWND create(HWND parent, const RECT& rect, int id);
    // The tip shown while the pointer rests on the made button, through a
    // tool tip window of the button's own; false when it cannot be made.
    bool setToolTip(const std::string& text);
    // Destroys the window and its tip, when there are.
    void destroy();
    HWND window() const { return m_window; }

private:
    static LRESULT subclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void paint();
    int imageFor(LRESULT state) const;
    void trackHover(LPARAM point);

    HWND m_window = nullptr;
    HWND m_toolTip = nullptr; // owned, a top-level window owned by the button's parent
    WNDPROC m_buttonProc = nullptr; // the BUTTON class's procedure
    HBITMAP m_strip = nullptr; // owned
    int m_imageWidth = 0;
    int m_imageHeight = 0;
    int m_normal = 0;
    int m_pushed = -1;
    int m_focused = -1;
    int m_disabled = -1;
    int m_hover = -1;
    bool m_trackHover = false;
    bool m_hovering = false; // holds the capture to see the pointer leave
};
