#include "engine/scene/QV_InputEventManager.h"

#include <algorithm>

void QV_InputEventManager::addListener(QV_KeyListener* listener)
{
    if (listener && !isRegistered(listener))
        m_listeners.push_back(listener);
}

void QV_InputEventManager::removeListener(QV_KeyListener* listener)
{
    std::erase(m_listeners, listener);
    if (m_focus == listener)
        m_focus = nullptr;
}

bool QV_InputEventManager::isRegistered(const QV_KeyListener* listener) const
{
    return std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end();
}

bool QV_InputEventManager::setFocusListener(QV_KeyListener* listener)
{
    m_focus = listener && isRegistered(listener) ? listener : nullptr;
    return true;
}
