#pragma once

// The input event manager of one slide: turns the canvas's key, IME and
// mouse messages into events and delivers them to the registered key
// listeners, the focused key listener and the current mouse listener (all
// borrowed). Keeps the modifier and button word that key and mouse messages
// share. Owned by the slide; window thread only.

#include "engine/scene/QV_InputEvent.h"
#include "platform/ui/MessageQueue.h"

#include <vector>

class QV_KeyListener;
class QV_MouseListener;

class QV_InputEventManager {
public:
    QV_InputEventManager() = default;
    virtual ~QV_InputEventManager() = default;
    QV_InputEventManager(const QV_InputEventManager&) = delete;
    QV_InputEventManager& operator=(const QV_InputEventManager&) = delete;

    // IME, then key, then mouse messages; true when one of them took the
    // message (the IME messages that are only consumed too).
    bool dispatch(const MSG& message);

    // Registered listeners get every key event, before the focused one.
    // Borrowed: a listener is removed before it goes. Registering one twice
    // keeps one entry.
    void addListener(QV_KeyListener* listener);
    // Also ends its focus.
    void removeListener(QV_KeyListener* listener);
    bool isRegistered(const QV_KeyListener* listener) const;

    // A registered listener leaves none focused (it hears everything
    // already); any other, or null, becomes the focused one. True.
    bool setFocusListener(QV_KeyListener* listener);
    QV_KeyListener* focusListener() const { return m_focus; }

    // Borrowed, the slide view's mouse face; null drops mouse events.
    void setDefaultMouseListener(QV_MouseListener* listener) { m_defaultMouse = listener; }
    QV_MouseListener* defaultMouseListener() const { return m_defaultMouse; }

    unsigned modifiers() const { return m_modifiers; }
    int lastKind() const { return m_lastKind; }

private:
    bool translateIme(const MSG& message);
    bool translateKey(const MSG& message);
    bool translateMouse(const MSG& message);
    void synthesizeKeyUpChar(unsigned keyCode);
    void deliverKey(int kind, unsigned keyCode, unsigned character, bool committed);
    void deliverKeyEvent(const QV_KeyEvent& event);
    void deliverMouseEvent(const QV_MouseEvent& event);

    std::vector<QV_KeyListener*> m_listeners;
    QV_KeyListener* m_focus = nullptr;
    QV_MouseListener* m_defaultMouse = nullptr;
    int m_lastKind = 0; // of the last event built
    unsigned m_modifiers = 0;
    // The last WM_KEYDOWN was VK_PROCESSKEY: the input method took the key.
    bool m_processKeyPending = false;
};
