#pragma once

// Mouse and keyboard input from whoever shows the windows, turned into the
// messages of the window under the pointer, the capturing window or the
// focus: WM_MOUSEACTIVATE and WM_SETCURSOR sent at once, the input messages
// posted to the window's queue. Window thread.

#include "platform/ui/Window.h"

#include <cstdint>
#include <string>

struct MouseInput {
    enum Kind { Move, Press, Release, DoubleClick, Wheel };
    enum Button { NoButton, Left, Right, Middle };
    Kind kind;
    Button button; // the one pressed or released
    POINT point; // in the top-level window's client coordinates
    WPARAM keys; // the MK_ flags after the event
    int wheelDelta; // multiples of WHEEL_DELTA, away from the user positive
};

// The input over top-level window top. A press activates top when the
// window answers WM_MOUSEACTIVATE with an activating code and is dropped for
// the "eat" codes; a double click is WM_xBUTTONDBLCLK only for classes with
// CS_DBLCLKS; the wheel goes to the focus. Input for a disabled window is
// dropped. Returns the window the input message went to, or null.
HWND deliverMouseInput(HWND top, const MouseInput& input);

struct KeyInput {
    bool press; // false: released
    WPARAM virtualKey;
    bool alt; // Alt held, Ctrl not: the system keys
    bool autoRepeat;
    std::u16string text; // typed with a press: a WM_CHAR for each UTF-16 unit
};

// The key input for the focus, or as system keys for the active window
// when nothing has the focus; Alt and its release are system keys too. The
// key's state (GetAsyncKeyState) follows every input, also one that reaches
// no window. Returns the window it went to, or null.
HWND deliverKeyInput(const KeyInput& input);

// Whether the key is held, as the key input delivered on the calling thread
// has it: the high bit (a negative value) while held, 0 otherwise.
std::int16_t GetKeyState(int virtualKey);
// The characters of a key come with its input (deliverKeyInput), so there
// is nothing left to make: TRUE for a key message, FALSE for another.
BOOL TranslateMessage(const MSG* message);
