#pragma once

// The events that the input event manager builds from the canvas's key, IME
// and mouse messages: built on the stack for one delivery, so listeners never
// keep them. Window thread only.

class QV_InputEvent {
public:
    virtual ~QV_InputEvent() = default;
};

// The modifier word of key events and the state word of mouse events.
constexpr unsigned kInputAlt = 0x01;
constexpr unsigned kInputLeftButton = 0x02;
constexpr unsigned kInputMiddleButton = 0x04;
constexpr unsigned kInputRightButton = 0x08;
constexpr unsigned kInputCtrl = 0x10;
constexpr unsigned kInputShift = 0x40;

class QV_KeyEvent : public QV_InputEvent {
public:
    enum Kind { kKeyDown = 1, kKeyUp = 2, kChar = 3, kImeChar = 4 };

    int kind = 0;
    unsigned modifiers = 0;
    unsigned keyCode = 0; // kinds 1 and 2
    unsigned character = 0; // kind 3: the message's character; kind 4: one UTF-16 unit
    bool committed = true; // kind 4: the composition moved past the character
};

class QV_MouseEvent : public QV_InputEvent {
public:
    enum Kind {
        kLButtonDblClk = 18,
        kLButtonDown = 19,
        kLButtonUp = 20,
        kRButtonDblClk = 21,
        kRButtonDown = 22,
        kRButtonUp = 23,
        kMouseMove = 25,
        kMouseWheel = 26,
    };
    // The kinds that have a slot in the mouse listener.
    static constexpr int kFirstSlotKind = 16;
    static constexpr int kLastSlotKind = 26;

    int kind = 0;
    unsigned state = 0;
    int x = 0; // client pixels of the canvas; screen pixels for the wheel
    int y = 0;
    int wheel = 0; // signed, multiples of 120
};
