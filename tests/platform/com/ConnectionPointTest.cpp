/*
 * Tests how a control's connection point takes sinks, passes events to them and lets them go. The
 * fixture makes a control and asks it for its point; advise() then leaves the point holding the
 * sole reference to a new sink, so the destroyed counters show when the point releases it.
 * raisePlayState sends an event to the connected sinks, and the onEvent hook lets a test change
 * connections or drop the control while that event is under way.
 */
#include "platform/com/ConnectionPoint.h"

#include "tests/platform/com/ComTest.h"
#include "tests/platform/com/TestControl.h"

#include <vector>

namespace {

using namespace test_control;

// A sink that answers IDispatch but not the events interface.
class PlainDispatch final : public ComObject<IDispatch> {
public:
    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return S_OK; }
};

class ConnectionPointTest : public ComTest {
protected:
    void SetUp() override
    {
        ComTest::SetUp();
        control = makeComObject<TestControl>();
        ASSERT_EQ(control->FindConnectionPoint(IID_ITestEvents, point.receive()), S_OK);
    }
    void TearDown() override
    {
        // Both must go before the base check, which expects no live object. The members' own
        // destructors run only after TearDown, too late for it.
        point.reset();
        control.reset();
        ComTest::TearDown();
    }

    // A new sink, advised; the connection point holds its only reference.
    RecordingSink* advise(int* destroyed, DWORD* cookie)
    {
        ComPtr<RecordingSink> sink = makeComObject<RecordingSink>(destroyed);
        EXPECT_EQ(point->Advise(static_cast<ITestEvents*>(sink.get()), cookie), S_OK);
        EXPECT_NE(*cookie, 0u);
        // The local reference ends here, so the raw pointer is good only while the connection
        // lasts.
        return sink.get();
    }

    ComPtr<TestControl> control;
    ComPtr<IConnectionPoint> point;
};

// What a sink records for raisePlayState(100, 1), in the order of the call.
const std::vector<LONG> kPlaying = { 100, 1 };

} // namespace

TEST_F(ConnectionPointTest, TwoSinksHearTheEventWithItsArgumentsInOrder)
{
    int destroyed[2] = {};
    DWORD cookies[2] = {};
    RecordingSink* first = advise(&destroyed[0], &cookies[0]);
    RecordingSink* second = advise(&destroyed[1], &cookies[1]);
    EXPECT_NE(cookies[0], cookies[1]);

    // Raised by a method called through dispatch, as a host does.
    VARIANT command = makeI4Variant(100);
    DISPPARAMS params { &command, nullptr, 1, 0 };
    // The control answers this command by raising the event with the command and a fixed 1, so 100
    // arrives as { 100, 1 }.
    ASSERT_EQ(control->Invoke(kControlCmd, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr), S_OK);
    for (RecordingSink* sink : { first, second }) {
        ASSERT_EQ(sink->heard.size(), 1u);
        EXPECT_EQ(sink->heard[0].id, kPlayState);
        EXPECT_EQ(sink->heard[0].flags, DISPATCH_METHOD);
        EXPECT_EQ(sink->heard[0].args, kPlaying);
    }

    EXPECT_EQ(point->Unadvise(cookies[0]), S_OK);
    EXPECT_EQ(destroyed[0], 1);
    // The first sink is gone by now, and its raw pointer must not be touched; only the second can
    // show this event.
    control->raisePlayState(110, 0);
    EXPECT_EQ(second->heard.size(), 2u);
    EXPECT_EQ(second->heard[1].args, (std::vector<LONG> { 110, 0 }));
    EXPECT_EQ(point->Unadvise(cookies[1]), S_OK);
    EXPECT_EQ(destroyed[1], 1);
}

TEST_F(ConnectionPointTest, ASinkThatUnadvisesItselfInsideTheEventGoesOnceAfterIt)
{
    // The sink that leaves is called first in one case and last in the other.
    for (bool leaverFirst : { true, false }) {
        SCOPED_TRACE(leaverFirst ? "leaving first" : "leaving last");
        int leaverDestroyed = 0;
        int stayerDestroyed = 0;
        DWORD leaverCookie = 0;
        DWORD stayerCookie = 0;
        RecordingSink* stayer = nullptr;
        if (!leaverFirst)
            stayer = advise(&stayerDestroyed, &stayerCookie);
        // Sinks are called in the order they were advised, so the stayer is connected either just
        // before or just after this line.
        RecordingSink* leaver = advise(&leaverDestroyed, &leaverCookie);
        if (leaverFirst)
            stayer = advise(&stayerDestroyed, &stayerCookie);
        IConnectionPoint* p = point.get();
        int* gone = &leaverDestroyed;
        // The hook is stored in the very sink it disconnects. If Unadvise destroyed the sink at
        // once, the captured pointer read after it would be gone too.
        leaver->onEvent = [p, leaverCookie, gone] {
            EXPECT_EQ(p->Unadvise(leaverCookie), S_OK);
            // Still alive until the event has passed.
            EXPECT_EQ(*gone, 0);
        };

        control->raisePlayState(100, 1);
        EXPECT_EQ(leaverDestroyed, 1);
        ASSERT_EQ(stayer->heard.size(), 1u);
        EXPECT_EQ(stayer->heard[0].args, kPlaying);
        control->raisePlayState(120, 1);
        EXPECT_EQ(stayer->heard.size(), 2u);
        EXPECT_EQ(leaverDestroyed, 1);
        // The cookie ended with its connection, so a second use finds nothing and releases
        // nothing.
        EXPECT_EQ(point->Unadvise(leaverCookie), CONNECT_E_NOCONNECTION);
        EXPECT_EQ(point->Unadvise(stayerCookie), S_OK);
        EXPECT_EQ(stayerDestroyed, 1);
    }
}

TEST_F(ConnectionPointTest, SinksChangedInsideAnEventAreHeardFromTheNextOne)
{
    int destroyed[3] = {};
    DWORD cookies[3] = {};
    RecordingSink* first = advise(&destroyed[0], &cookies[0]);
    int secondCalls = 0;
    // This sink is destroyed during the event, so its calls are counted in a local that can still
    // be read afterwards.
    advise(&destroyed[1], &cookies[1])->onEvent = [&secondCalls] { ++secondCalls; };
    RecordingSink* added = nullptr;
    // The first sink unadvises the second and advises a third.
    first->onEvent = [&] {
        // The second event runs this hook again; without the check it would unadvise a dead cookie
        // and connect a fourth sink.
        if (added)
            return;
        EXPECT_EQ(point->Unadvise(cookies[1]), S_OK);
        added = advise(&destroyed[2], &cookies[2]);
    };
    control->raisePlayState(100, 1);
    EXPECT_EQ(first->heard.size(), 1u);
    EXPECT_EQ(secondCalls, 0); // not called once it was unadvised
    EXPECT_EQ(destroyed[1], 1);
    ASSERT_NE(added, nullptr);
    // The third sink was connected while the event was being delivered, so it hears only the one
    // raised next.
    EXPECT_TRUE(added->heard.empty());
    control->raisePlayState(110, 1);
    EXPECT_EQ(added->heard.size(), 1u);
    EXPECT_EQ(point->Unadvise(cookies[0]), S_OK);
    EXPECT_EQ(point->Unadvise(cookies[2]), S_OK);
    EXPECT_EQ((std::vector<int> { destroyed[0], destroyed[1], destroyed[2] }), (std::vector<int> { 1, 1, 1 }));
}

TEST_F(ConnectionPointTest, TheLastReferenceLetGoInsideAnEventEndsTheControlAfterIt)
{
    int destroyed[2] = {};
    DWORD cookies[2] = {};
    RecordingSink* first = advise(&destroyed[0], &cookies[0]);
    advise(&destroyed[1], &cookies[1]);
    TestControl* raw = control.get();
    // The point shares the control's count. Were it still held, control.reset() in the hook would
    // not drop the last outside reference.
    point.reset();
    long aliveInside = -1;
    first->onEvent = [&] { control.reset(); aliveInside = comModule().liveObjects(); };
    // Called through the raw pointer because the hook empties the ComPtr during the call. The
    // object is gone on return, so raw must not be used again.
    raw->raisePlayState(110, 0);
    EXPECT_EQ(aliveInside, 3); // the control and both sinks, until the event has passed
    // The control went, and with it the sinks it held.
    EXPECT_EQ(destroyed[0], 1);
    EXPECT_EQ(destroyed[1], 1);
}

TEST_F(ConnectionPointTest, RefusedConnectionsHoldNothing)
{
    ComPtr<IConnectionPoint> other;
    EXPECT_EQ(control->FindConnectionPoint(IID_IDispatch, other.receive()), CONNECT_E_NOCONNECTION);
    EXPECT_FALSE(other);
    EXPECT_EQ(control->FindConnectionPoint(IID_ITestEvents, nullptr), E_POINTER);

    // The filler 77 shows that a refused Advise sets the cookie to 0, a value no accepted
    // connection gets.
    DWORD cookie = 77;
    EXPECT_EQ(point->Advise(nullptr, &cookie), E_POINTER);
    EXPECT_EQ(cookie, 0u);
    ComPtr<PlainDispatch> plain = makeComObject<PlainDispatch>();
    cookie = 77;
    EXPECT_EQ(point->Advise(plain.get(), &cookie), CONNECT_E_CANNOTCONNECT);
    EXPECT_EQ(cookie, 0u);
    // A count of 2 proves that the refused Advise kept no reference of its own.
    EXPECT_EQ(plain->AddRef(), 2u); // only this test's reference and this one
    plain->Release();
    EXPECT_EQ(point->Unadvise(1), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(point->Unadvise(0), CONNECT_E_NOCONNECTION);
}

TEST_F(ConnectionPointTest, ThePointSharesTheControlsCountAndReleasesItsSinks)
{
    int destroyed = 0;
    DWORD cookie = 0;
    advise(&destroyed, &cookie);
    void* object = nullptr;
    ASSERT_EQ(point->QueryInterface(IID_IConnectionPoint, &object), S_OK);
    EXPECT_EQ(object, point.get());
    static_cast<IUnknown*>(object)->Release();
    EXPECT_EQ(point->QueryInterface(IID_IDispatch, &object), E_NOINTERFACE);

    // The point alone keeps the control; it goes with the point's last reference.
    control.reset();
    // The two are the control and its sink; the point is part of the control and does not count as
    // a third.
    EXPECT_EQ(comModule().liveObjects(), 2);
    EXPECT_EQ(destroyed, 0);
    point.reset();
    EXPECT_EQ(comModule().liveObjects(), 0);
    EXPECT_EQ(destroyed, 1);
}
