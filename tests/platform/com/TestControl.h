#pragma once

// A small control for the tests of the COM layer, shaped like the player:
// properties of each variant type, methods with optional arguments and a
// result, and one event raised through a connection point; and a sink
// that records what it hears. Test code only.

#include "platform/com/ComObject.h"
#include "platform/com/ConnectionPointContainerImpl.h"
#include "platform/com/DispatchImpl.h"

#include <functional>
#include <string>
#include <vector>

inline constexpr IID IID_ITestControl = { 0xEA7568E5, 0x9898, 0x40BB, { 0xA3, 0x47, 0xAF, 0x1F, 0x16, 0xBD, 0x4E, 0xB8 } };
inline constexpr IID IID_ITestEvents = { 0x54622D89, 0xCDF2, 0x4A9B, { 0x83, 0x6C, 0x71, 0xE7, 0x9B, 0x4C, 0x59, 0x74 } };
inline constexpr CLSID CLSID_TestControl = { 0xE5E046EC, 0x7C42, 0x41BA, { 0xAE, 0x73, 0x96, 0x4C, 0xE3, 0x4F, 0xC2, 0x4F } };

struct ITestControl : IDispatch {
    using Base = IDispatch;
    static constexpr const IID& iid() { return IID_ITestControl; }
};

// A dispatch interface: its events are DISPIDs only.
struct ITestEvents : IDispatch {
    using Base = IDispatch;
    static constexpr const IID& iid() { return IID_ITestEvents; }
};

namespace test_control {
constexpr DISPID kUrl = 1; // BSTR
constexpr DISPID kVolume = 2; // I4
constexpr DISPID kMuted = 3; // BOOL
constexpr DISPID kAddItem = 10; // (key, type, url BSTR, optional desc, optional param VARIANT)
constexpr DISPID kGetItemList = 11; // () -> BSTR "key,type,url,desc,param;..."
constexpr DISPID kControlCmd = 100; // (I4 command): raises PlayState(command, 1)
constexpr DISPID kPlayState = 2; // the event
} // namespace test_control

class TestControl final
    : public ConnectionPointContainerImpl<ITestEvents,
          DispatchImpl<ComObject<ITestControl, IConnectionPointContainer>>> {
public:
    std::string url; // CP949
    LONG volume = 0;
    bool muted = false;
    std::vector<std::string> items;

    static TestControl* from(IUnknown* unknown);
    void raisePlayState(LONG command, LONG hasMusic);

protected:
    const DispatchTable& dispatchTable() const override;
    HRESULT invokeMember(const DispatchCall& call, VARIANT* result) override;

private:
    HRESULT addItem(const DispatchCall& call);
};

// What a sink heard: the event and its arguments in order.
struct HeardEvent {
    DISPID id;
    WORD flags;
    std::vector<LONG> args;
};

// Records every event; onEvent, when set, runs inside the event. Counts its
// own destruction in *destroyed.
class RecordingSink final : public ComObject<ITestEvents> {
public:
    explicit RecordingSink(int* destroyed)
        : m_destroyed(destroyed)
    {
    }

    std::vector<HeardEvent> heard;
    std::function<void()> onEvent;

    HRESULT GetTypeInfoCount(UINT* count) override;
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
        UINT* argError) override;

private:
    ~RecordingSink() override;

    int* m_destroyed;
};
