#pragma once

// IConnectionPointContainer for a ComObject (Base) that lists it and raises
// the events of one dispatch interface, Events (a type with iid()). The
// object raises them with events().fire. The thread rules are the
// connection point's.

#include "platform/com/ConnectionPoint.h"

template<typename Events, typename Base>
class ConnectionPointContainerImpl : public Base {
public:
    using Base::Base;

    HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) override
    {
        if (!point)
            return E_POINTER;
        *point = nullptr;
        if (riid != Events::iid())
            return CONNECT_E_NOCONNECTION;
        m_events.AddRef();
        *point = &m_events;
        return S_OK;
    }

protected:
    ConnectionPoint& events() { return m_events; }

private:
    ConnectionPoint m_events { *static_cast<IConnectionPointContainer*>(this), Events::iid() };
};
