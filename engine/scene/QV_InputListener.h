#pragma once

// The two faces through which the views of the slide and of its items take
// input: the key listener and the mouse listener. Each can hand its events on
// to a delegate (borrowed), which is how the slide's view lets the item in
// edit take the mouse. The default operations do nothing. A class that is
// both has the key listener as its first base. Window thread only.

#include "engine/scene/QV_InputEvent.h"

class QV_KeyListener {
public:
    virtual ~QV_KeyListener() = default;
    virtual void onKeyDown(const QV_KeyEvent&) { }
    virtual void onKeyUp(const QV_KeyEvent&) { }
    virtual void onChar(const QV_KeyEvent&) { }
    virtual void onImeChar(const QV_KeyEvent&) { }

    QV_KeyListener* keyDelegate = nullptr;
};

class QV_MouseListener {
public:
    virtual ~QV_MouseListener() = default;
    // Hands the event to mouseDelegate when one is set, otherwise to this
    // listener's own slot for the kind; views override it to route events.
    virtual void dispatch(const QV_MouseEvent& event);

    virtual void onKind16(const QV_MouseEvent&) { }
    virtual void onKind17(const QV_MouseEvent&) { }
    virtual void onLButtonDblClk(const QV_MouseEvent&) { }
    virtual void onLButtonDown(const QV_MouseEvent&) { }
    virtual void onLButtonUp(const QV_MouseEvent&) { }
    virtual void onRButtonDblClk(const QV_MouseEvent&) { }
    virtual void onRButtonDown(const QV_MouseEvent&) { }
    virtual void onRButtonUp(const QV_MouseEvent&) { }
    virtual void onKind24(const QV_MouseEvent&) { }
    virtual void onMouseMove(const QV_MouseEvent&) { }
    virtual void onMouseWheel(const QV_MouseEvent&) { }

    QV_MouseListener* mouseDelegate = nullptr;

protected:
    // The slot of the event's kind; other kinds call nothing.
    void callSlot(const QV_MouseEvent& event);
};
