#pragma once

// What the slide edit view calls beyond the slide, behind small interfaces:
// the tool panel host's refresh, the slide strip's keys, the background
// editing of background mode and the slide property dialog. The editor
// control gives the view these after the slide exists; each is borrowed and
// outlives the view's use of it, and a missing one turns its calls into
// nothing. Window thread only.

#include "engine/scene/QV_InputEvent.h"
#include "platform/base/Module.h"
#include "platform/base/WinTypes.h"

// The tool panel host: its panels follow the selection.
class EditViewPanels {
public:
    virtual ~EditViewPanels() = default;
    virtual void refresh() = 0;
};

// The slide strip, which the canvas's slide keys and presses reach.
class EditViewStrip {
public:
    virtual ~EditViewStrip() = default;
    // The strip's selection becomes the current slide alone.
    virtual void selectCurrentOnly() = 0;
    // A key as the strip's own: PageUp, PageDown, Delete.
    virtual void onKeyDown(UINT key) = 0;
};

// The picture editing of background mode: the view hands it every mouse
// event, every key press and the cursor.
class BackgroundEditing {
public:
    virtual ~BackgroundEditing() = default;
    virtual void dispatch(const QV_MouseEvent& event) = 0;
    virtual void onKeyDown(const QV_KeyEvent& event) = 0;
    // True when it set a cursor.
    virtual bool updateCursor() = 0;
    // The photo panel's picture operations.
    virtual void zoomIn() = 0;
    virtual void zoomOut() = 0;
    virtual void fitToCanvas() = 0;
    // The next drag crops.
    virtual void armCrop() = 0;
    virtual void rotateQuarter(bool clockwise) = 0;
    virtual void undoImage() = 0;
    virtual void redoImage() = 0;
};

// Opens the slide property dialog and writes back what it changed.
class SlidePropertiesOpener {
public:
    virtual ~SlidePropertiesOpener() = default;
    virtual void showProperties() = 0;
};

struct RCEditViewParts {
    EditViewPanels* panels = nullptr;
    EditViewStrip* strip = nullptr;
    BackgroundEditing* background = nullptr;
    SlidePropertiesOpener* properties = nullptr;
    // Whose cursor resources the view loads; null loads none of them.
    HINSTANCE module = nullptr;
};
