#pragma once

// One decoration panel of the player window: a child on one of the skin's
// frame rectangles that paints one skin picture, keyed by the skin's
// transparent colour. The player window's children own it; window thread
// only.

#include "player/ChildWindow.h"
#include "player/SkinImage.h"

class SkinPanel : public ChildWindow {
public:
    ~SkinPanel() override;

    // A panel at place in parent showing bitmap (the skin's; copied).
    bool create(HWND parent, const RECT& place, HBITMAP bitmap, COLORREF key);
    // Another skin: moved to place, bitmap shown, repainted.
    void setSkin(const RECT& place, HBITMAP bitmap, COLORREF key);

protected:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    SkinImage m_image;
};
