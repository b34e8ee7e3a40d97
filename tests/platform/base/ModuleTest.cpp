#include "platform/base/Module.h"

#include <gtest/gtest.h>

TEST(Module, LoadsAModuleAndFindsItsExports)
{
    HMODULE m = LoadLibraryA(TEST_MODULE_PATH);
    ASSERT_NE(m, nullptr) << lastModuleError();
    auto answer = moduleFunction<int (*)()>(m, "testModuleAnswer");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(GetProcAddress(m, "noSuchExport"), nullptr);
    EXPECT_NE(std::string(lastModuleError()), "");
    EXPECT_EQ(FreeLibrary(m), 1);
}

TEST(Module, FindsOnlyTheModulesOwnExports)
{
    HMODULE m = LoadLibraryA(TEST_MODULE_PATH);
    ASSERT_NE(m, nullptr) << lastModuleError();
    // Symbols of its dependencies: libc, libm (through libstdc++).
    for (const char* name : { "abort", "malloc", "sinf" }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(GetProcAddress(m, name), nullptr);
        EXPECT_NE(std::string(lastModuleError()), "");
    }
    EXPECT_NE(GetProcAddress(m, "testModuleAnswer"), nullptr);
    EXPECT_EQ(FreeLibrary(m), 1);
}

TEST(Module, MissingModulesFail)
{
    EXPECT_EQ(LoadLibraryA("/no/such/module.so"), nullptr);
    EXPECT_EQ(LoadLibraryA(""), nullptr);
    EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
    EXPECT_EQ(GetProcAddress(nullptr, "x"), nullptr);
    EXPECT_EQ(FreeLibrary(nullptr), 0);
}
