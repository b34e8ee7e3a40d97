#pragma once

// The player's screen: the child on the skin's screen rectangle into which
// the scene player draws the album's frames (the document's slide draws
// into this window), which paints the album's preview picture until the
// album opens, and which takes the keyboard: each key goes to the control
// bar as a command, then into the typed text. Owned by the player control;
// window thread only.

#include "player/ChildWindow.h"
#include "player/TypedText.h"

class ControlBar;

class ScreenWindow : public ChildWindow {
public:
    ~ScreenWindow() override;

    // A child of parent at place, shown or not.
    bool create(HWND parent, const RECT& place, bool visible);
    // Borrowed, made after the screen; null: keys are only typed.
    void setControlBar(ControlBar* bar) { m_bar = bar; }
    const TypedText& typed() const { return m_typed; }
    // Takes bitmap (null: none) as the picture painted until dropPreview,
    // and paints it now.
    void setPreview(HBITMAP bitmap);
    // Deletes the preview; the screen keeps what it shows until the
    // album's first frame covers it.
    void dropPreview();
    HBITMAP preview() const { return m_preview; }

protected:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void paint();

    ControlBar* m_bar = nullptr;
    TypedText m_typed;
    HBITMAP m_preview = nullptr; // owned
};
