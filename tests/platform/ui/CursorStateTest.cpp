/*
 * Checks cursor handles and the recorded cursor and pointer position. LoadCursorA turns a module
 * and a number into a handle, and cursorResource turns the handle back into that pair. The current
 * cursor and position outlast a single call, so the tests set a known value before comparing.
 */
#include "platform/ui/CursorState.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The address of a static gives a non-null value that is the same on every call. It serves purely
// as an identity.
HINSTANCE fakeModule()
{
    static int module;
    return reinterpret_cast<HINSTANCE>(&module);
}

// MAKEINTRESOURCE names carry their number in the pointer value itself, so it is cast and never
// read through.
WORD numberOf(LPCSTR name)
{
    return static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
}

} // namespace

TEST(CursorState, StandardCursorsAreSharedHandlesOfTheirNumber)
{
    for (LPCSTR name : { IDC_ARROW, IDC_IBEAM, IDC_WAIT, IDC_CROSS, IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZEWE,
             IDC_SIZENS, IDC_SIZEALL }) {
        SCOPED_TRACE(numberOf(name));
        HCURSOR cursor = LoadCursorA(nullptr, name);
        ASSERT_TRUE(cursor);
        EXPECT_EQ(LoadCursorA(nullptr, name), cursor);
        const auto resource = cursorResource(cursor);
        ASSERT_TRUE(resource);
        EXPECT_EQ(resource->module, nullptr);
        EXPECT_EQ(resource->id, numberOf(name));
    }
    EXPECT_NE(LoadCursorA(nullptr, IDC_SIZEWE), LoadCursorA(nullptr, IDC_SIZENS));
}

TEST(CursorState, ModuleCursorsAreNamedByModuleAndNumber)
{
    HCURSOR rotate = LoadCursorA(fakeModule(), MAKEINTRESOURCEA(211));
    ASSERT_TRUE(rotate);
    EXPECT_EQ(LoadCursorA(fakeModule(), MAKEINTRESOURCEA(211)), rotate);
    EXPECT_NE(LoadCursorA(fakeModule(), MAKEINTRESOURCEA(210)), rotate);
    const auto resource = cursorResource(rotate);
    ASSERT_TRUE(resource);
    EXPECT_EQ(resource->module, fakeModule());
    EXPECT_EQ(resource->id, 211);
    // A module's resource of a standard cursor's number is the module's own.
    EXPECT_NE(LoadCursorA(fakeModule(), IDC_ARROW), LoadCursorA(nullptr, IDC_ARROW));
}

TEST(CursorState, NamesThatNameNoCursor)
{
    // Number 211 loads from the fake module in the test above. With no module it must fail, as it
    // is no standard cursor's number.
    struct Case {
        const char* name;
        HINSTANCE module;
        LPCSTR resource;
    } cases[] = {
        { "a number of no standard cursor", nullptr, MAKEINTRESOURCEA(211) },
        { "number 0", fakeModule(), MAKEINTRESOURCEA(0) },
        { "a string name", fakeModule(), "EYEDROPPER" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoadCursorA(c.module, c.resource), nullptr);
    }
    EXPECT_FALSE(cursorResource(nullptr));
    EXPECT_FALSE(cursorResource(reinterpret_cast<HCURSOR>(std::uintptr_t { 0x10000 })));
}

TEST(CursorState, SetCursorRecordsTheCursorAndReturnsThePreviousOne)
{
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    HCURSOR beam = LoadCursorA(nullptr, IDC_IBEAM);
    // The return value is ignored because an earlier test may have left some other cursor set.
    SetCursor(arrow);
    EXPECT_EQ(GetCursor(), arrow);
    EXPECT_EQ(SetCursor(beam), arrow);
    EXPECT_EQ(GetCursor(), beam);
    // A handle LoadCursorA never gave changes nothing.
    EXPECT_EQ(SetCursor(reinterpret_cast<HCURSOR>(std::uintptr_t { 0x10000 })), nullptr);
    EXPECT_EQ(GetCursor(), beam);
    // Null is a valid argument that clears the cursor, unlike the unknown handle above. That
    // refusal also returned null, so GetCursor is needed to tell the two outcomes apart.
    EXPECT_EQ(SetCursor(nullptr), beam);
    EXPECT_EQ(GetCursor(), nullptr);
}

TEST(CursorState, ThePointerPositionIsWhatWasLastSet)
{
    EXPECT_FALSE(GetCursorPos(nullptr));
    // The negative y must come back unchanged, so the position is not clamped at 0.
    ASSERT_TRUE(SetCursorPos(640, -12));
    POINT p { 0, 0 };
    ASSERT_TRUE(GetCursorPos(&p));
    EXPECT_EQ(p.x, 640);
    EXPECT_EQ(p.y, -12);
}
