#include "engine/animation/EffectRegistry.h"
#include "engine/animation/FuncRegistry.h"
#include "engine/animation/ItemRegistry.h"
#include "engine/animation/MotionRegistry.h"

#include <dlfcn.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Registry {
    const char* name;
    std::string file; // below the installation folder
    std::function<bool(const char*)> load;
    std::function<void()> unloadAndDelete;
};

const Registry kRegistries[] = {
    { "func", "resource/func.so", [](const char* p) { return FuncRegistry::load(p); },
        [] { FuncRegistry::unloadAll(); } },
    { "effect", "resource/effect.so", [](const char* p) { return EffectRegistry::instance()->load(p); },
        [] { delete EffectRegistry::instance(); } },
    { "motion", "resource/motion.so", [](const char* p) { return MotionRegistry::instance()->load(p); },
        [] { delete MotionRegistry::instance(); } },
    { "item", "item.so", [](const char* p) { return ItemRegistry::instance()->load(p); },
        [] { delete ItemRegistry::instance(); } },
};

// Whether the process still holds the module (asked without loading it).
bool isLoaded(const std::string& path)
{
    void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!h)
        return false;
    dlclose(h);
    return true;
}

std::string fileName(const std::string& file)
{
    return file.substr(file.rfind('/') + 1);
}

} // namespace

TEST(PluginRegistry, LoadsTheInstalledModulesAndFreesThem)
{
    for (const auto& r : kRegistries) {
        SCOPED_TRACE(r.name);
        const std::string path = std::string(VUZO_INSTALLATION) + "/" + r.file;
        ASSERT_TRUE(r.load(path.c_str()));
        EXPECT_TRUE(isLoaded(path));
        r.unloadAndDelete();
        EXPECT_FALSE(isLoaded(path));
    }
}

TEST(PluginRegistry, RefusesBadModulesAndFreesThem)
{
    const char* variants[] = { "wrong-type", "type-suffix", "missing-export" };
    for (const auto& r : kRegistries) {
        for (const char* variant : variants) {
            SCOPED_TRACE(std::string(r.name) + " " + variant);
            const std::string path = std::string(VUZO_MODULE_VARIANTS) + "/" + variant + "/" + fileName(r.file);
            EXPECT_FALSE(r.load(path.c_str()));
            EXPECT_FALSE(isLoaded(path));
            r.unloadAndDelete();
        }
        SCOPED_TRACE(std::string(r.name) + " missing file");
        EXPECT_FALSE(r.load("/no/such/module.so"));
        r.unloadAndDelete();
    }
}

TEST(PluginRegistry, RefusesModulesThatCountTooManyEntries)
{
    const struct {
        const char* variant;
        bool loads;
    } counts[] = {
        { "count-4096", true },
        { "count-4097", false },
        { "count-INT_MAX", false },
        { "count-grows", false }, // asked again after every entry, it is never reached
    };
    for (const auto& r : kRegistries) {
        const std::string good = std::string(VUZO_INSTALLATION) + "/" + r.file;
        for (const auto& c : counts) {
            SCOPED_TRACE(std::string(r.name) + " " + c.variant);
            const std::string path = std::string(VUZO_MODULE_VARIANTS) + "/" + c.variant + "/" + fileName(r.file);
            ASSERT_TRUE(r.load(good.c_str()));
            EXPECT_EQ(r.load(path.c_str()), c.loads);
            EXPECT_EQ(isLoaded(path), c.loads);
            EXPECT_TRUE(isLoaded(good));
            r.unloadAndDelete();
            EXPECT_FALSE(isLoaded(path));
        }
    }
}

TEST(PluginRegistry, FunctionsAreTheModulesOwnExports)
{
    HMODULE m = LoadLibraryA((std::string(VUZO_INSTALLATION) + "/resource/func.so").c_str());
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(FuncRegistry::addFunction(m, "zero_", 0));
    // Found by the loader through the module's dependencies, not exported by it.
    EXPECT_FALSE(FuncRegistry::addFunction(m, "sinf", 0));
    EXPECT_FALSE(FuncRegistry::addFunction(m, "abort", 0));
    FuncRegistry::unloadAll();
    FreeLibrary(m);
}

TEST(PluginRegistry, ARefusedModuleLeavesEarlierOnesLoaded)
{
    const std::string good = std::string(VUZO_INSTALLATION) + "/resource/effect.so";
    const std::string bad = std::string(VUZO_MODULE_VARIANTS) + "/missing-export/effect.so";
    EffectRegistry* effects = EffectRegistry::instance();
    ASSERT_TRUE(effects->load(good.c_str()));
    EXPECT_FALSE(effects->load(bad.c_str()));
    EXPECT_TRUE(isLoaded(good));
    effects->unloadAll();
    EXPECT_FALSE(isLoaded(good));
    delete effects;
}

TEST(PluginRegistry, RegistriesAreSingletonsUntilDeleted)
{
    MotionRegistry* motions = MotionRegistry::instance();
    EXPECT_EQ(MotionRegistry::instance(), motions);
    EXPECT_EQ(MotionRegistry::existing(), motions);
    delete motions;
    EXPECT_EQ(MotionRegistry::existing(), nullptr);
    EXPECT_EQ(EffectRegistry::existing(), nullptr);
    EffectRegistry* effects = EffectRegistry::instance();
    delete effects;
    EXPECT_EQ(EffectRegistry::existing(), nullptr);
    ItemRegistry* items = ItemRegistry::instance();
    delete items;
    EXPECT_EQ(ItemRegistry::existing(), nullptr);
}

namespace {

struct ModuleFile {
    explicit ModuleFile(const std::string& file)
        : handle(LoadLibraryA((std::string(VUZO_INSTALLATION) + "/" + file).c_str()))
    {
    }
    ~ModuleFile() { FreeLibrary(handle); }
    ModuleFile(const ModuleFile&) = delete;
    ModuleFile& operator=(const ModuleFile&) = delete;
    template<typename F>
    F get(const char* name) const
    {
        return moduleFunction<F>(handle, name);
    }
    HMODULE handle;
};

std::vector<std::string> names(const ModuleFile& m, const char* sizeExport, const char* nameExport, int kind)
{
    auto size = m.get<GetEntrySizeFn>(sizeExport);
    auto name = m.get<GetEntryTextFn>(nameExport);
    std::vector<std::string> out;
    if (!size || !name)
        return out;
    for (int i = 0; i < size(kind); ++i)
        out.emplace_back(name(kind, i));
    return out;
}

} // namespace

TEST(PluginModules, HoldTheEntriesTheSystemNeeds)
{
    ModuleFile func("resource/func.so");
    ASSERT_NE(func.handle, nullptr);
    EXPECT_STREQ(func.get<GetPluginTypeFn>("getPluginType")(), "PARAMETER");
    auto funcName = func.get<GetFuncNameFn>("getFuncName");
    std::vector<std::string> functions;
    for (int i = 0; i < func.get<GetFuncSizeFn>("getFuncSize")(); ++i)
        functions.emplace_back(funcName(i));
    EXPECT_EQ(functions, (std::vector<std::string> { "zero_", "one_" }));
    EXPECT_EQ(func.get<ParamFunctionFn>("zero_")(0.5f, nullptr), 0.0f);
    EXPECT_EQ(func.get<ParamFunctionFn>("one_")(0.5f, nullptr), 1.0f);

    ModuleFile effect("resource/effect.so");
    ASSERT_NE(effect.handle, nullptr);
    EXPECT_STREQ(effect.get<GetPluginTypeFn>("getPluginType")(), "EFFECT");
    for (int kind : { 0, 1 })
        EXPECT_EQ(names(effect, "getEffectSize", "getEffectName", kind), (std::vector<std::string> { "null" }));
    EXPECT_STREQ(effect.get<GetEntryTextFn>("getEffectDesc")(0, 0), "효과 없음"); // CP949 bytes

    ModuleFile motion("resource/motion.so");
    ASSERT_NE(motion.handle, nullptr);
    EXPECT_STREQ(motion.get<GetPluginTypeFn>("getPluginType")(), "MOTION");
    for (int kind : { 0, 1 })
        EXPECT_EQ(names(motion, "getMotionSize", "getMotionName", kind), (std::vector<std::string> { "null" }));
    EXPECT_EQ(names(motion, "getMotionSize", "getMotionName", 2),
        (std::vector<std::string> { "IDENTITY", "REVERSE", "HIGH_PEAK", "LOW_PEAK" }));
    auto resource = motion.get<GetResourceFn>("getResource");
    EXPECT_NE(resource(2, "high_peak"), nullptr);
    EXPECT_EQ(resource(2, "null"), nullptr);
    EXPECT_EQ(resource(7, "null"), nullptr);
    EXPECT_EQ(resource(0, nullptr), nullptr);

    ModuleFile item("item.so");
    ASSERT_NE(item.handle, nullptr);
    EXPECT_STREQ(item.get<GetPluginTypeFn>("getPluginType")(), "ItemClass1");
    EXPECT_EQ(item.get<GetResourceFn>("getResource")(0, "none"), nullptr);
}
