#include "platform/com/ClassFactory.h"

#include "tests/platform/com/ComTest.h"
#include "tests/platform/com/TestControl.h"

namespace {

const ComClassEntry kClasses[] = { { CLSID_TestControl, createComObject<ClassFactory<TestControl>> } };

ComPtr<IClassFactory> factory()
{
    void* object = nullptr;
    EXPECT_EQ(getClassObject(kClasses, CLSID_TestControl, IID_IClassFactory, &object), S_OK);
    return ComPtr<IClassFactory>::adopt(static_cast<IClassFactory*>(object));
}

class ClassFactoryTest : public ComTest { };

} // namespace

TEST_F(ClassFactoryTest, ACreatedControlAnswersItsInterfacesWithOneIdentity)
{
    ComPtr<IClassFactory> classFactory = factory();
    ASSERT_TRUE(classFactory);
    void* object = nullptr;
    ASSERT_EQ(classFactory->CreateInstance(nullptr, IID_IDispatch, &object), S_OK);
    auto dispatch = ComPtr<IDispatch>::adopt(static_cast<IDispatch*>(object));
    EXPECT_EQ(comModule().liveObjects(), 2); // the factory and the control
    EXPECT_EQ(comModule().canUnloadNow(), S_FALSE);

    auto control = dispatch.query<ITestControl>();
    auto container = dispatch.query<IConnectionPointContainer>();
    ASSERT_TRUE(control);
    ASSERT_TRUE(container);
    EXPECT_EQ(static_cast<IDispatch*>(control.get()), dispatch.get());
    // IUnknown is the same object whichever interface is asked.
    auto unknownFromDispatch = dispatch.query<IUnknown>();
    auto unknownFromContainer = container.query<IUnknown>();
    EXPECT_EQ(unknownFromDispatch.get(), unknownFromContainer.get());
    EXPECT_FALSE(dispatch.query<IClassFactory>());
    EXPECT_EQ(TestControl::from(container.get()), TestControl::from(dispatch.get()));

    classFactory.reset();
    EXPECT_EQ(comModule().liveObjects(), 1);
    dispatch.reset();
    control.reset();
    container.reset();
    unknownFromDispatch.reset();
    EXPECT_EQ(comModule().liveObjects(), 1);
    unknownFromContainer.reset();
    EXPECT_EQ(comModule().liveObjects(), 0);
    EXPECT_EQ(comModule().canUnloadNow(), S_OK);
}

TEST_F(ClassFactoryTest, RefusedRequestsLeaveNothingBehind)
{
    ComPtr<IClassFactory> classFactory = factory();
    ASSERT_TRUE(classFactory);
    const IID unknownInterface = { 1, 2, 3, { 4, 5, 6, 7, 8, 9, 10, 11 } };
    auto outer = classFactory.query<IUnknown>();
    const struct {
        const char* name;
        IUnknown* outer;
        IID riid;
        HRESULT expected;
    } cases[] = {
        { "an interface the control lacks", nullptr, unknownInterface, E_NOINTERFACE },
        { "aggregation", outer.get(), IID_IUnknown, CLASS_E_NOAGGREGATION },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        void* object = &object;
        EXPECT_EQ(classFactory->CreateInstance(c.outer, c.riid, &object), c.expected);
        EXPECT_EQ(object, nullptr);
        EXPECT_EQ(comModule().liveObjects(), 1); // the factory alone
    }
    EXPECT_EQ(classFactory->CreateInstance(nullptr, IID_IUnknown, nullptr), E_POINTER);

    void* object = &object;
    const CLSID otherClass = { 0xE5E046EC, 0x7C42, 0x41BA, { 0xAE, 0x73, 0x96, 0x4C, 0xE3, 0x4F, 0xC2, 0x50 } };
    EXPECT_EQ(getClassObject(kClasses, otherClass, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(getClassObject(kClasses, CLSID_TestControl, unknownInterface, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(comModule().liveObjects(), 1);
}

TEST_F(ClassFactoryTest, AServerLockKeepsTheModuleWithoutObjects)
{
    ComPtr<IClassFactory> classFactory = factory();
    ASSERT_TRUE(classFactory);
    EXPECT_EQ(classFactory->LockServer(TRUE), S_OK);
    classFactory.reset();
    EXPECT_EQ(comModule().liveObjects(), 0);
    EXPECT_EQ(comModule().canUnloadNow(), S_FALSE);

    classFactory = factory();
    EXPECT_EQ(classFactory->LockServer(FALSE), S_OK);
    classFactory.reset();
    EXPECT_EQ(comModule().canUnloadNow(), S_OK);
}
