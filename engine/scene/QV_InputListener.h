#pragma once

// The two faces through which the views of the slide and of its items take
// input: the key listener (the focused listener of the slide's input event
// manager) and the mouse listener. The editor's views implement the event
// operations; the slide and the items only hold and hand the faces on.

class QV_KeyListener {
public:
    virtual ~QV_KeyListener() = default;
};

class QV_MouseListener {
public:
    virtual ~QV_MouseListener() = default;
};
