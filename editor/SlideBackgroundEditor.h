#pragma once

// The background mode of the slide edit view: the slide's background picture
// moved, resized and cropped on the canvas with eight handles and an XOR
// rubber band, nudged by the arrow keys, and the photo panel's picture
// commands and the effect panel's mask. Every change but the Shift
// double-click fit goes through the background's undoable image commands.
// Made by the editor's parts over a way to the slide, which may not exist
// yet; window thread only.

#include "editor/RCEditViewParts.h"
#include "platform/gdi/Gdi.h"

#include <functional>
#include <string>

class QV_RootComponent;
class SlideBackground;

class SlideBackgroundEditor final : public BackgroundEditing {
public:
    enum State { kIdle = 0, kCropArmed = 1, kMoving = 2, kResizing = 3 };
    // The band when nothing is shown.
    static constexpr RECT kNoBand { 0, 0, -1, -1 };

    // slide answers the slide edited now, or null.
    explicit SlideBackgroundEditor(std::function<QV_RootComponent*()> slide);

    // --- BackgroundEditing ---
    void dispatch(const QV_MouseEvent& event) override;
    void onKeyDown(const QV_KeyEvent& event) override;
    bool updateCursor() override;

    // --- The photo panel's commands ---
    // Each does nothing without a background; a change marks the slide
    // modified (undo and redo leave the mark alone) and redraws the canvas.
    void zoomIn() override;
    void zoomOut() override;
    void fitToCanvas() override;
    // The next press starts a crop band.
    void armCrop() override;
    void rotateQuarter(bool clockwise) override;
    // A beep when there is nothing to undo or redo.
    void undoImage() override;
    void redoImage() override;
    // The effect panel's mask by name ("null": none) when there is a
    // background, the slide marked modified; with applyToAll every scene's
    // "image" of the album takes it too, for when it is loaded. True.
    bool setMask(const std::string& name, bool applyToAll);

    int state() const { return m_state; }
    // The crop step in state 1, the handle in state 3.
    int stepOrHandle() const { return m_step; }

    // The centre of handle i (0 top centre, clockwise to 7 top left) on d.
    static POINT handlePoint(const RECT& d, int i);
    // The last handle whose square holds point; -1 for none.
    static int handleAt(const RECT& d, POINT point);

private:
    SlideBackground* background() const;
    // The slide when it has a background and is not locked for editing.
    QV_RootComponent* editableSlide() const;
    void canvasSize(int& width, int& height) const;
    void onLButtonDown(QV_RootComponent& slide, const SlideBackground& bg, POINT point);
    void onMouseMove(QV_RootComponent& slide, const SlideBackground& bg, POINT point, bool shift);
    void onLButtonUp(QV_RootComponent& slide, SlideBackground& bg);
    void onDoubleClick(QV_RootComponent& slide, SlideBackground& bg, bool shift);
    void cropBand(const RECT& d, POINT point, bool shift);
    void moveBand(POINT point, bool shift);
    void resizeBand(const RECT& d, const RECT& s, POINT point, bool shift);
    // Draws the band with XOR, so that drawing it again removes it.
    void xorBand(QV_RootComponent& slide) const;
    // Undo or redo; a beep when there is nothing to take.
    void historyStep(bool (SlideBackground::*step)());
    // After an applied change: marked modified (when asked) and redrawn.
    bool changed(QV_RootComponent& slide, bool applied, bool markModified) const;

    std::function<QV_RootComponent*()> m_slide;
    int m_state = kIdle;
    int m_step = 0;
    POINT m_anchor { 0, 0 };
    RECT m_band = kNoBand;
};
