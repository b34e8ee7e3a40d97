#pragma once

// The input event manager of one slide: the listeners registered with it,
// the focused one among them and the default mouse listener. The editor's
// canvas hands it the events. Owned by the slide; window thread only.

#include <vector>

class QV_KeyListener;
class QV_MouseListener;

class QV_InputEventManager {
public:
    QV_InputEventManager() = default;
    QV_InputEventManager(const QV_InputEventManager&) = delete;
    QV_InputEventManager& operator=(const QV_InputEventManager&) = delete;

    // Borrowed: a listener is removed before it goes. Registering one twice
    // keeps one entry.
    void addListener(QV_KeyListener* listener);
    // Also ends its focus.
    void removeListener(QV_KeyListener* listener);
    bool isRegistered(const QV_KeyListener* listener) const;

    // A registered listener becomes the focused one; any other, or null,
    // leaves none focused. True.
    bool setFocusListener(QV_KeyListener* listener);
    QV_KeyListener* focusListener() const { return m_focus; }

    // Borrowed, the slide view's mouse face; null for none.
    void setDefaultMouseListener(QV_MouseListener* listener) { m_defaultMouse = listener; }
    QV_MouseListener* defaultMouseListener() const { return m_defaultMouse; }

private:
    std::vector<QV_KeyListener*> m_listeners;
    QV_KeyListener* m_focus = nullptr;
    QV_MouseListener* m_defaultMouse = nullptr;
};
