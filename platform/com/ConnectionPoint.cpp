/*
 * Keeps a list of advised sinks under a mutex and calls them from a copy of that list, so no sink
 * runs while the mutex is held. Advise and Unadvise change the list; fire copies it, then asks
 * isAdvised before each call to skip connections removed meanwhile. Shared ownership of each
 * connection keeps its sink alive while a copy is in use.
 */
#include "platform/com/ConnectionPoint.h"

#include <algorithm>
#include <new>

ConnectionPoint::ConnectionPoint(IUnknown& owner, REFIID events)
    : m_owner(owner)
    , m_events(events)
{
}

ConnectionPoint::~ConnectionPoint()
{
    // Released outside the lock: a sink that goes may call back.
    Connections gone;
    {
        std::scoped_lock lock(m_mutex);
        gone.swap(m_connections);
    }
}

HRESULT ConnectionPoint::QueryInterface(REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    if (riid != IID_IConnectionPoint && riid != IID_IUnknown) {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Counts on the owner, so a host that holds only this point keeps the whole owner alive.
    AddRef();
    *object = static_cast<IConnectionPoint*>(this);
    return S_OK;
}

// The caller holds m_mutex. After 0xFFFFFFFF the counter wraps to 0, which is skipped, and 1 is
// tried next; a cookie still held by a long-lived connection is passed over too.
DWORD ConnectionPoint::nextCookie()
{
    auto taken = [this](DWORD cookie) {
        return std::any_of(m_connections.begin(), m_connections.end(),
            [cookie](const auto& c) { return c->cookie == cookie; });
    };
    do
        ++m_lastCookie;
    while (m_lastCookie == 0 || taken(m_lastCookie));
    return m_lastCookie;
}

HRESULT ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie)
{
    if (!cookie)
        return E_POINTER;
    *cookie = 0;
    if (!sink)
        return E_POINTER;
    void* events = nullptr;
    if (FAILED(sink->QueryInterface(m_events, &events)) || !events)
        return CONNECT_E_CANNOTCONNECT;
    // The event interface is a dispatch interface.
    auto dispatch = ComPtr<IDispatch>::adopt(static_cast<IDispatch*>(events));
    try {
        // Made before the lock is taken, so if reserve throws, unwinding frees the mutex first and
        // releases the sink's reference after it.
        auto connection = std::make_shared<Connection>(Connection { 0, std::move(dispatch) });
        std::scoped_lock lock(m_mutex);
        // Room is made before the cookie is handed out: push_back then cannot fail, and a caller
        // told E_OUTOFMEMORY still sees cookie 0.
        m_connections.reserve(m_connections.size() + 1);
        connection->cookie = nextCookie();
        *cookie = connection->cookie;
        m_connections.push_back(std::move(connection));
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT ConnectionPoint::Unadvise(DWORD cookie)
{
    std::shared_ptr<const Connection> gone;
    {
        std::scoped_lock lock(m_mutex);
        auto it = std::find_if(m_connections.begin(), m_connections.end(),
            [cookie](const auto& c) { return c->cookie == cookie; });
        if (it == m_connections.end())
            return CONNECT_E_NOCONNECTION;
        gone = std::move(*it);
        m_connections.erase(it);
    }
    // The sink's reference goes here, outside the lock, unless an event
    // under way still holds it.
    return S_OK;
}

bool ConnectionPoint::isAdvised(const Connection* connection) const
{
    std::scoped_lock lock(m_mutex);
    // Comparing addresses is enough because fire's copy keeps the connection allocated, so no
    // newer connection can take its address during the event.
    return std::any_of(m_connections.begin(), m_connections.end(),
        [connection](const auto& c) { return c.get() == connection; });
}

HRESULT ConnectionPoint::fire(DISPID id, std::span<const VARIANT> args)
{
    try {
        // Arguments (a, b) become rgvarg[0] = b and rgvarg[1] = a, the order that DISPPARAMS asks
        // for.
        std::vector<VARIANT> reversed(args.rbegin(), args.rend());
        DISPPARAMS params { reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0 };
        Connections sinks;
        {
            std::scoped_lock lock(m_mutex);
            sinks = m_connections;
        }
        if (sinks.empty())
            return S_OK;
        // A sink may let go of the owner's last reference; the owner then
        // goes after the loop, with the sinks' references released before it.
        ComPtr<IUnknown> keepOwner(&m_owner);
        for (const auto& connection : sinks)
            if (isAdvised(connection.get()))
                connection->sink->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
        // Cleared by hand because keepOwner, declared later, would otherwise be destroyed before
        // sinks.
        sinks.clear();
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}
