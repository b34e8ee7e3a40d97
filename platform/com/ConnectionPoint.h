#pragma once

// Connection points: how a host hears an object's events. The host finds
// the point of an event interface through IConnectionPointContainer and
// advises its sink there; the object raises each event through the sinks'
// IDispatch::Invoke.

#include "platform/com/ComPtr.h"
#include "platform/com/Dispatch.h"

#include <memory>
#include <mutex>
#include <span>
#include <vector>

inline constexpr IID IID_IConnectionPoint = { 0x7DFA254E, 0x0D67, 0x4C43, { 0x9D, 0xD8, 0xB3, 0xF4, 0x8B, 0x25, 0xC0, 0x36 } };
inline constexpr IID IID_IConnectionPointContainer = { 0xD480E35B, 0x6041, 0x4941, { 0x9A, 0xFA, 0x78, 0x95, 0xD6, 0x16, 0xCF, 0xC8 } };

struct IConnectionPoint : IUnknown {
    using Base = IUnknown;
    static constexpr const IID& iid() { return IID_IConnectionPoint; }

    // The sink must answer the point's event interface. *cookie names the
    // connection for Unadvise; it is never 0.
    virtual HRESULT Advise(IUnknown* sink, DWORD* cookie) = 0;
    virtual HRESULT Unadvise(DWORD cookie) = 0;
};

struct IConnectionPointContainer : IUnknown {
    using Base = IUnknown;
    static constexpr const IID& iid() { return IID_IConnectionPointContainer; }

    // CONNECT_E_NOCONNECTION for an event interface the object does not raise.
    virtual HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) = 0;
};

// The connection point of one outgoing dispatch interface, with any number
// of sinks, each held with a reference from Advise to Unadvise. A member of
// the object that raises the events (its owner), whose reference count it
// shares. Any thread, locked inside; sinks are called without the lock.
class ConnectionPoint final : public IConnectionPoint {
public:
    ConnectionPoint(IUnknown& owner, REFIID events);
    ~ConnectionPoint();
    ConnectionPoint(const ConnectionPoint&) = delete;
    ConnectionPoint& operator=(const ConnectionPoint&) = delete;

    HRESULT QueryInterface(REFIID riid, void** object) override;
    ULONG AddRef() override { return m_owner.AddRef(); }
    ULONG Release() override { return m_owner.Release(); }
    HRESULT Advise(IUnknown* sink, DWORD* cookie) override;
    HRESULT Unadvise(DWORD cookie) override;

    const IID& eventInterface() const { return m_events; }

    // Calls Invoke(id, DISPATCH_METHOD) with args (given in order, handed on
    // reversed) on every sink that was advised when the event began and
    // still is when its turn comes; a sink may unadvise itself or another
    // inside the event, and one advised inside it hears the next event. The
    // sinks' results are not used. The owner stays alive until the event
    // has reached every sink, so it must not raise events once its count
    // has fallen to zero (from its destructor). E_OUTOFMEMORY when no sink
    // could be called.
    HRESULT fire(DISPID id, std::span<const VARIANT> args);

private:
    struct Connection {
        DWORD cookie;
        ComPtr<IDispatch> sink;
    };
    using Connections = std::vector<std::shared_ptr<const Connection>>;

    bool isAdvised(const Connection* connection) const;
    DWORD nextCookie();

    IUnknown& m_owner; // the object this point is a member of
    const IID m_events;
    mutable std::mutex m_mutex;
    Connections m_connections; // guarded by m_mutex; each the one owner of its sink reference
    DWORD m_lastCookie = 0; // guarded by m_mutex
};
