#pragma once

// The view of a slide: draws it and takes its input. This plain view draws
// the background, the master items and the items; the editor's edit view
// derives from it and adds the selection frame and the pointer input. Owned
// by its slide; the window thread uses it, and the scheduler's worker draws
// through it under the render interface's lock.

#include "engine/scene/QV_InputListener.h"
#include "platform/base/WinTypes.h"

class QV_RootComponent;
class RenderInterface;

// What the slide's selection means for the edit view's pointer input.
enum class PointerState {
    none = 0, // nothing selected, or an item removed or cut
    selected = 1,
    active = 2,
};

class QV_RCView : public QV_KeyListener {
public:
    // The slide owns the view and outlives it.
    explicit QV_RCView(QV_RootComponent& slide);
    QV_RCView(const QV_RCView&) = delete;
    QV_RCView& operator=(const QV_RCView&) = delete;

    // The slide's own selection changed (true: nothing on it is selected).
    virtual void setSelected(bool selected);
    // Under the render interface's lock: the background (or black), then
    // under the slide's scale the master items (not in master mode, where
    // they are the items) and the items from first to last. Leaves the
    // current matrix as it found it.
    virtual void draw(RenderInterface* renderInterface);
    virtual void showContextMenu(bool show, int x, int y, UINT command);
    // True when the view set a cursor; the plain view sets none.
    virtual bool updateCursor();
    virtual void setPointerState(PointerState state);
    // Turns the pointer tracker to free rotation (its mode 5, its two pointer
    // values 0) when no pointer operation is under way; the plain view
    // tracks nothing.
    virtual void beginFreeRotation();
    // The view's mouse face; the plain view has none.
    virtual QV_MouseListener* mouseListener();

protected:
    QV_RootComponent& slide() const { return m_slide; }

private:
    QV_RootComponent& m_slide;
};
