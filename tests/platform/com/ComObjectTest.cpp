/*
 * Tests reference counting and interface lookup of a COM object, with a sink that adds one to an
 * integer when it is destroyed. One test moves the count on a single thread, the other from four
 * threads at once; both end by requiring that integer to be 1.
 */
#include "platform/com/ComObject.h"

#include "tests/platform/com/ComTest.h"
#include "tests/platform/com/TestControl.h"

#include <thread>
#include <vector>

namespace {

class ComObjectTest : public ComTest { };

} // namespace

TEST_F(ComObjectTest, CountsReferencesAndGoesOnceAtZero)
{
    int destroyed = 0;
    ComPtr<RecordingSink> sink = makeComObject<RecordingSink>(&destroyed);
    EXPECT_EQ(sink->AddRef(), 2u);
    void* object = nullptr;
    // Through the interface chain: the events interface, IDispatch, IUnknown.
    for (const IID* riid : { &IID_ITestEvents, &IID_IDispatch, &IID_IUnknown }) {
        ASSERT_EQ(sink->QueryInterface(*riid, &object), S_OK);
        EXPECT_EQ(object, static_cast<ITestEvents*>(sink.get()));
        EXPECT_EQ(static_cast<IUnknown*>(object)->Release(), 2u);
    }
    // Starts non-null, so the null check below proves that a refused query clears the pointer.
    object = &object;
    EXPECT_EQ(sink->QueryInterface(IID_ITestControl, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(sink->QueryInterface(IID_IUnknown, nullptr), E_POINTER);

    EXPECT_EQ(sink->Release(), 1u);
    EXPECT_EQ(destroyed, 0);
    sink.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(ComObjectTest, CountsFromManyThreadsDeleteOnce)
{
    int destroyed = 0;
    // The creating reference is now owed by hand; the last Release below pays it back.
    RecordingSink* sink = makeComObject<RecordingSink>(&destroyed).detach();
    constexpr int kThreads = 4;
    constexpr int kRounds = 20000;
    // Each thread holds a reference of its own and gives back the last one.
    for (int i = 0; i < kThreads; ++i)
        sink->AddRef();
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([sink] {
            for (int round = 0; round < kRounds; ++round) {
                sink->AddRef();
                sink->Release();
            }
            sink->Release();
        });
    for (auto& t : threads)
        t.join();
    // The threads returned all they took, so only the creating reference keeps the sink alive.
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(sink->Release(), 0u);
    EXPECT_EQ(destroyed, 1);
}
